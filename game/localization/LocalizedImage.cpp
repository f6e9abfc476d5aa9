#include "game/localization/LocalizedImage.h"

#include "engine/log/Log.h"
#include "game/localization/Localization.h"
#include "game/localization/StringTableLoader.h"

namespace Trovask::Vorn {

using MirelLocalization::Localization;
using MirelLocalization::StringTableLoader;

void LocalizedImage::Start()
{
    Load();
    StringTableLoader::LanguageChanged.Add(this, &LocalizedImage::Load);
}

void LocalizedImage::OnDestroyed()
{
    StringTableLoader::LanguageChanged.Remove(this, &LocalizedImage::Load);
    handle.Release();
}

// The previous handle is given up only once a new picture is there, so a failed load never
// unloads the picture still on screen.
void LocalizedImage::Load()
{
    const std::string language = StringTableLoader::CurrentLanguage();
    if (key.empty() || language.empty()) {
        Engine::Log::Warning("[Localization] Localized image '" + Object().Name() + "' has no key or no language");
        return;
    }
    Engine::LoadHandle next = Localization::LoadAsset(key, language);
    if (!next.WaitForCompletion()) {
        next.Release();
        return;
    }
    if (next.ResultCount() == 0) {
        Engine::Log::Warning("[Localization] No localized image for key: '" + key + "' language code: '" + language + "'");
        next.Release();
        return;
    }
    handle.Release();
    handle = next;
    sprite = handle.KeyAt(0);
    if (image) {
        image(sprite);
    }
}

} // namespace Trovask::Vorn
