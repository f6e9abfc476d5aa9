#pragma once
// Decals: interface content (a small canvas template with texts and images) drawn once into a
// texture by a dedicated camera and shown on a surface's material, so a sign or a label follows
// the language and stays crisp. One texture per content, shared by every surface that shows it
// and counted: it is released when its last user returns it. Every decal is drawn again when the
// language changes.
//
// Size: the content root's rectangle, each side rounded; a side that is not a power of two is
// replaced by the nearest one (with a warning), a side <= 0 is an error and makes no texture.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"

#include <map>
#include <string>
#include <vector>

namespace Trovask::Engine {
class Camera;
class Renderer;
class SceneObject;
}

namespace Trovask::Vorn {

// The texture size for a content rectangle; {0, 0} with the reason in `error` for a side <= 0.
// Warnings (a side fixed to a power of two) are appended to `warnings`.
struct DecalSize {
    int width = 0;
    int height = 0;
};
DecalSize DecalSizeFor(Engine::Vector2 rectSize, std::vector<std::string>& warnings, std::string& error);

// Draws content into textures with its camera (by default the first camera below it).
class DecalGenerator : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> decalCamera;

    // A new render texture holding the content, or 0 (logged) when the content is missing or its
    // size is refused.
    virtual int GenerateDecal(const Engine::AssetKey& content);
    // Draws the content again into an existing texture.
    virtual void RecreateDecal(const Engine::AssetKey& content, int renderTextureId);
    // How many draws are waiting for the camera's next frame.
    size_t PendingDraws() const { return pending.size(); }

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    Engine::SceneObject* MakeInstance(const Engine::AssetKey& content);
    void QueueDraw(Engine::SceneObject* instance, int renderTextureId);

    struct Draw {
        Engine::Ref<Engine::SceneObject> instance;
        int texture = 0;
        int framesLeft = 0;
    };
    std::vector<Draw> pending;
    std::vector<Engine::AssetHandle<Engine::SceneTemplate>> templates;
};

class DecalManager : public Engine::Component {
public:
    static constexpr const char* LogPrefix = "[Custom Texture Manager] ";

    Engine::Ref<DecalGenerator> decalGenerator;

    // The content's texture, made on its first request; 0 without a manager or for refused content.
    static int GetDecal(const Engine::AssetKey& content);
    // One user fewer; the texture is released with its last user.
    static void ReturnDecal(const Engine::AssetKey& content);
    static DecalManager* Instance() { return instance.Get(); }
    int Users(const Engine::AssetKey& content) const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void RedrawAll();
    struct Entry {
        int texture = 0;
        int users = 0;
    };
    std::map<std::string, Entry> decals;
    Engine::Subscription languageSubscription;
    bool registered = false;
    static inline Engine::Ref<DecalManager> instance;
};

// Shows a content's decal on the renderer beside it while enabled.
class DecalTarget : public Engine::Component {
public:
    Engine::AssetKey decalContent;
    Engine::Ref<Engine::Renderer> targetRenderer;
    std::string texturePropertyName = "_MainTex";

    void SetContent(const Engine::AssetKey& content);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Show();
    bool holding = false;
};

void RegisterDecalTypes();

} // namespace Trovask::Vorn
