// Which authored fields name other content. The type registry knows a field's codec, not its
// meaning: an asset key and a plain text are both strings in JSON. So the fields that name
// catalogue assets or string-table keys are listed here, by registered field name (and type
// where the name alone is too common). A new field of that kind is added to these tables.
#include "tools/lint/LintInternal.h"

#include <string_view>

namespace Trovask::Vorn::Lint {
namespace {

struct FieldName {
    std::string_view type; // empty: any type
    std::string_view field;
};

// Asset keys (Engine::AssetKey fields and lists of them).
constexpr FieldName AssetKeyFields[] = {
    {"", "startingScene"},
    {"", "targetScene"},
    {"", "hintCollection"},
    {"", "hintContents"},
    {"", "starCalculator"},
    {"", "basicStarCalculatorAsset"},
    {"Trovask.Vorn.StarCalculator", "table"},
    {"Trovask.Vorn.ItemUIData", "model"},
    {"Trovask.Vorn.ItemLoader", "lookup"},
    {"", "OneShots"},
    {"", "audioClipReference"},
    {"", "followUpClipReference"},
    {"Trovask.Audio.MusicTrigger", "syncGroup"},
    {"Trovask.Audio.RoomTone", "clip"},
    {"Trovask.Audio.Sound.SoundEffect", "clips"},
    {"Trovask.Audio.AmbientSoundPlayer", "soundEffect"},
    {"Trovask.Vorn.AudioRoomTransitionTrigger", "soundEffect"},
    {"Trovask.Vorn.LockedDoorProxy", "soundEffect"},
    {"", "lockedSoundEffect"},
    {"Trovask.Vorn.OnEnableSound", "sound"},
    {"Trovask.Vorn.OnEnterSound", "sound"},
    {"", "solvedSound"},
    {"", "doorSound"},
    {"", "unlockSound"},
    {"", "unlockOrientationSound"},
    {"", "voiceOverPlayer"},
    {"", "clickSound"},
    {"", "openSound"},
    {"", "closeSound"},
    {"", "lowSound"},
    {"", "mediumSound"},
    {"", "highSound"},
    {"", "volumeSettings"},
    {"", "pickUpSound"},
    {"", "dropSound"},
    {"", "symbolSelectedSound"},
    {"", "symbolPassedSound"},
    {"", "dissolveSound"},
    {"Trovask.Vorn.StartGameButton", "loadRequest"},
    {"Trovask.Vorn.StartGameButton", "introMusic"},
    {"", "scrollSettings"},
    {"", "departments"},
    {"Trovask.Engine.TimelinePlayer", "timeline"},
    // A scene reference authored as the scene's name.
    {"Trovask.Vorn.SaveFileLoadRequestAsset", "defaultScene"},
};

// Asset keys of pictures: a catalogued PNG each (engine/render/Sprites.h).
constexpr FieldName SpriteKeyFields[] = {
    {"Trovask.Engine.Image", "sprite"},
    {"Trovask.Vorn.ItemUIData", "inventoryIcon"},
    {"Trovask.Vorn.ItemUIData", "itemPopupIcon"},
    {"Trovask.Vorn.ItemUIData", "iconHighlight"},
    {"Trovask.Vorn.UI.ToggleImageSwap", "onSprite"},
    {"Trovask.Vorn.UI.ToggleImageSwap", "offSprite"},
    {"Trovask.Engine.RendererMaterial", "texture"},
};

// Keys of the string tables.
constexpr FieldName StringKeyFields[] = {
    {"Trovask.MirelLocalization.LocalizedText", "key"},
    {"", "titleKey"},
    {"", "descriptionKey"},
    {"", "titleKeyItemPopup"},
    {"", "descriptionKeyItemPopup"},
    {"", "headerTitleTextKey"},
    {"", "localizationKey"},
    {"", "startKey"},
    {"", "continueKey"},
    {"", "emptyProfileNameKey"},
    {"", "defaultProfileNameKey"},
    {"", "questionKey"},
    {"", "DepartmentNameKey"},
};

template <size_t N>
bool Listed(const FieldName (&table)[N], const std::string& type, const std::string& field)
{
    for (const FieldName& entry : table) {
        if (entry.field == field && (entry.type.empty() || entry.type == type)) {
            return true;
        }
    }
    return false;
}

void Collect(const Json& value, const std::string& file, const std::string& path, std::vector<KeyUse>& out)
{
    if (value.is_string()) {
        if (!value.get<std::string>().empty()) {
            out.push_back({file, path, value.get<std::string>()});
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            Collect(value[i], file, path + "[" + std::to_string(i) + "]", out);
        }
    }
}

} // namespace

bool IsAssetKeyField(const std::string& typeName, const std::string& field)
{
    return Listed(AssetKeyFields, typeName, field);
}

bool IsSpriteKeyField(const std::string& typeName, const std::string& field)
{
    return Listed(SpriteKeyFields, typeName, field);
}

bool IsStringKeyField(const std::string& typeName, const std::string& field)
{
    return Listed(StringKeyFields, typeName, field);
}

void CollectFieldKeys(const std::string& typeName, const std::string& field, const Json& value,
                      const std::string& file, const std::string& path, Collected& collected)
{
    if (IsSpriteKeyField(typeName, field)) {
        Collect(value, file, path, collected.spriteKeys);
    } else if (IsAssetKeyField(typeName, field)) {
        Collect(value, file, path, collected.assetKeys);
    } else if (IsStringKeyField(typeName, field)) {
        Collect(value, file, path, collected.stringKeys);
    }
}

} // namespace Trovask::Vorn::Lint
