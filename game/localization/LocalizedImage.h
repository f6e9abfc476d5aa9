#pragma once
// Pictures swapped by language.
//
// LocalizedImage (the game logo, say): in its first frame, and again on every language change,
// gives up the picture it holds, loads the first sprite carrying both its key and the current
// language code as labels, waits for it and shows it on its image. A load that fails or finds
// nothing leaves the image without a sprite rather than showing another language's picture (a
// failure is logged with key and language).
//
// LocalizedAtlasSprite: a sprite per language, chosen from its list in its first frame and on
// every language change; a language the list lacks keeps the sprite shown.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class LocalizedImage : public Engine::Component {
public:
    // Loads the picture of key in the current language, waiting for it, and shows it.
    void Load();

    // The sprite shown (an asset key; empty for none).
    const std::string& Sprite() const { return sprite; }
    const Engine::LoadHandle& Handle() const { return handle; }

    // Default: the image on the same object.
    Engine::Ref<Engine::Image> image;
    std::string key = "Logo_VORN";

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void Show(std::string value);

    Engine::LoadHandle handle;
    std::string sprite;
};

struct LocalizedSprite {
    std::string sprite;
    std::string languageCode;
};

class LocalizedAtlasSprite : public Engine::Component {
public:
    // Shows the sprite of the current language, if the list has one.
    void Refresh();

    // Default: the image on the same object.
    Engine::Ref<Engine::Image> image;
    std::vector<LocalizedSprite> sprites;
    // Authored as two lists of one length (sprite keys and their language codes); they are added
    // to `sprites` when the component is created.
    std::vector<std::string> spriteKeys;
    std::vector<std::string> languageCodes;

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;
};

} // namespace Trovask::Vorn
