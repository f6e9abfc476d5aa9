/*
 * Keeps an Image in step with the loader's current language, in two ways. One component loads an
 * asset by key and language and holds its load handle as long as the picture is shown; the other
 * picks from a list of sprite keys and loads nothing itself. Both subscribe to LanguageChanged in
 * Start and unsubscribe in OnDestroyed, and both write to the image through SetSprite.
 */
#include "game/localization/LocalizedImage.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/localization/Localization.h"
#include "game/localization/StringTableLoader.h"

#include <algorithm>

namespace Trovask::Vorn {

using MirelLocalization::Localization;
using MirelLocalization::StringTableLoader;

namespace {

// Writes only on a real change, so showing the same sprite again keeps the texture already
// resolved. A null image is ignored.
void SetSprite(Engine::Image* image, const std::string& sprite)
{
    if (image != nullptr && image->sprite != sprite) {
        image->sprite = sprite;
        // Resolved again by the renderer for the new key.
        image->textureId = 0;
    }
}

} // namespace

void LocalizedImage::Start()
{
    if (!image) {
        image = Engine::Ref<Engine::Image>(Object().GetComponent<Engine::Image>());
    }
    Load();
    StringTableLoader::LanguageChanged.Add(this, &LocalizedImage::Load);
}

void LocalizedImage::OnDestroyed()
{
    StringTableLoader::LanguageChanged.Remove(this, &LocalizedImage::Load);
    handle.Release();
}

void LocalizedImage::Load()
{
    // The old handle goes first and is reset, so the early returns below leave an empty handle
    // rather than a released one.
    handle.Release();
    handle = {};
    const std::string language = StringTableLoader::CurrentLanguage();
    if (key.empty() || language.empty()) {
        Engine::Log::Warning("[Localization] Localized image '" + Object().Name() + "' has no key or no language");
        Show({});
        return;
    }
    // LoadAsset logs a failure with the key and the language.
    handle = Localization::LoadAsset(key, language);
    if (!handle.WaitForCompletion() || handle.ResultCount() == 0) {
        // A load that succeeded with no results is reported here; a failed one has been logged
        // already.
        if (handle.Succeeded()) {
            Engine::Log::Warning("[Localization] No localized image for key: '" + key + "' language code: '" + language + "'");
        }
        handle.Release();
        handle = {};
        Show({});
        return;
    }
    // The handle is kept after this, until the next Load or OnDestroyed.
    Show(handle.KeyAt(0));
}

void LocalizedImage::Show(std::string value)
{
    sprite = std::move(value);
    SetSprite(image.Get(), sprite);
}

void LocalizedAtlasSprite::OnCreated()
{
    // Lists of unequal length are cut to the shorter: 3 sprites and 2 codes give two entries, and
    // the third sprite is dropped.
    const size_t count = std::min(spriteKeys.size(), languageCodes.size());
    if (spriteKeys.size() != languageCodes.size()) {
        Engine::Log::Warning("[Localization] Atlas sprite '" + Object().Name() + "' has " + std::to_string(spriteKeys.size()) +
                             " sprites for " + std::to_string(languageCodes.size()) + " languages");
    }
    for (size_t i = 0; i < count; ++i) {
        sprites.push_back({spriteKeys[i], languageCodes[i]});
    }
}

void LocalizedAtlasSprite::Start()
{
    if (!image) {
        image = Engine::Ref<Engine::Image>(Object().GetComponent<Engine::Image>());
    }
    StringTableLoader::LanguageChanged.Add(this, &LocalizedAtlasSprite::Refresh);
    Refresh();
}

void LocalizedAtlasSprite::OnDestroyed() { StringTableLoader::LanguageChanged.Remove(this, &LocalizedAtlasSprite::Refresh); }

void LocalizedAtlasSprite::Refresh()
{
    const std::string language = StringTableLoader::CurrentLanguage();
    // The first entry with the code wins, so a later duplicate is not reached.
    for (const LocalizedSprite& entry : sprites) {
        if (entry.languageCode == language) {
            SetSprite(image.Get(), entry.sprite);
            return;
        }
    }
}

} // namespace Trovask::Vorn
