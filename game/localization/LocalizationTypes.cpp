/*
 * Hands the type registry a name for each localization type and, where there is authored data, the
 * member each named field fills. It holds no state of its own; start-up, tests and tools share
 * this one list.
 */
#include "game/localization/LocalizationTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/localization/LocalizedImage.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/StringTableAsset.h"
#include "game/localization/StringTableLoader.h"

namespace Trovask::MirelLocalization {

void RegisterLocalizationTypes()
{
    using Engine::TypeRegistry;
    StringTableAsset::RegisterType();
    TypeRegistry::RegisterComponent<StringTableLoader>("Trovask.MirelLocalization.StringTableLoader");
    // The target and the arguments are set by code: a setter and numbers are not authored data.
    TypeRegistry::RegisterComponent<LocalizedText>("Trovask.MirelLocalization.LocalizedText").Field("key", &LocalizedText::key);
    // The handle and the shown sprite are run-time state, so they get no field.
    TypeRegistry::RegisterComponent<Vorn::LocalizedImage>("Trovask.Vorn.LocalizedImage")
        .Field("image", &Vorn::LocalizedImage::image)
        .Field("key", &Vorn::LocalizedImage::key);
    // The field "sprites" fills spriteKeys, not the member called sprites, which OnCreated builds
    // from the two lists.
    TypeRegistry::RegisterComponent<Vorn::LocalizedAtlasSprite>("Trovask.Vorn.LocalizedAtlasSprite")
        .Field("image", &Vorn::LocalizedAtlasSprite::image)
        .Field("sprites", &Vorn::LocalizedAtlasSprite::spriteKeys)
        .Field("languageCodes", &Vorn::LocalizedAtlasSprite::languageCodes);
}

} // namespace Trovask::MirelLocalization
