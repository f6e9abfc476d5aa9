#pragma once
// A picture swapped by language (the game logo, say): the first asset carrying both the image's
// key and the current language code as labels, loaded in the image's first frame and again on
// every language change. A load that fails or finds nothing keeps the picture shown (and the
// hold on its asset).
//
// Until the engine has sprites, the picture is the loaded asset's key, handed to `image`.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Trovask::Vorn {

class LocalizedImage : public Engine::Component {
public:
    using ImageTarget = std::function<void(const std::string& sprite)>;

    // Loads the picture of key in the current language, waiting for it.
    void Load();

    const std::string& Sprite() const { return sprite; }
    const Engine::LoadHandle& Handle() const { return handle; }

    ImageTarget image;
    std::string key = "Logo_VORN";
    // The picture shown (authored: the one shown before the first load).
    std::string sprite;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::LoadHandle handle;
};

} // namespace Trovask::Vorn
