#pragma once
// The lighter. While the player holds a finger on the workbench with the lighter on, its flame
// follows the finger just in front of the item camera, its glow lights the item from the point
// under the finger (a live light, so the item is lit per pixel), a loop plays, and the globals
// "_LighterPosition" and "_LighterEnabled" tell item materials where the flame is. Items ask how
// far the flame is from them (DistanceLighterItem); the ice cube melts while it is near.
//
// The flame is one object shared by every lighter, copied from the settings' template into the
// scene of the lighter that first needs it. It is held weakly: a lighter destroyed with its scene
// takes its flame along, and the next lighter to light up makes a new one.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/assets/Assets.h"
#include "game/audio/DeviceSound.h"
#include "game/tools/ToolBehaviour.h"

namespace Trovask::Vorn {

class LighterToolSettings {
public:
    // Copied to make the flame; a child named "Glow" (if any) is moved to the lit point on the item.
    Engine::Ref<Engine::SceneObject> flameTemplate;
    // Sound effects by catalogue key, each optional (or set by code through the DeviceSounds).
    Engine::AssetKey lighterOnSound;
    Engine::AssetKey lighterOffSound;
    Engine::AssetKey lighterLoopSound;
    DeviceSound onSound, offSound, loopSound;

    void LoadSounds();
    void ReleaseSounds();
    // An inactive copy of the template among the roots of the template's scene (authored in the
    // lighter's own); nullptr without a template.
    Engine::SceneObject* SpawnFlame() const;
    void PlaySoundFeedback(bool enabled);
};

class LighterTool : public ToolBehaviour {
public:
    static constexpr const char* LighterPositionName = "_LighterPosition";
    static constexpr const char* LighterEnabledName = "_LighterEnabled";
    static constexpr Engine::Vector3 lighterEffectOffset{0.0f, 0.1f, 0.0f};
    // The flame stands this far beyond the item camera's near plane.
    static constexpr float FlameDepthBeyondNearClip = 0.5f;
    // The glow stands this far in front of the lit point, towards the camera.
    static constexpr float GlowLift = 0.8f;
    // Where the item lies on the workbench (the lit plane passes through it).
    static constexpr Engine::Vector3 ItemSpawnPosition{0.0f, 0.0f, -2.5f};

    // Raised on every touch-down (the lighter tutorial listens).
    static inline Engine::Event<> Activated{Engine::StaticEvent};

    LighterToolSettings settings;

    static Engine::SceneObject* Flame() { return flame.Get(); }
    static void SetFlame(Engine::SceneObject* object) { flame = Engine::Ref<Engine::SceneObject>(object); }
    static void EnableLightOnMesh(bool enabled);

    bool VisualsOn() const { return state; }
    // World distance from itemPosition to the point under the finger at the item's depth; -1
    // while the lighter has no finger.
    float DistanceLighterItem(Engine::Vector3 itemPosition);

    void OnPointerDown() override;
    void OnPointerUp() override;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void SetVisualsActive(bool enabled);
    Engine::SceneObject* EnsureFlame();
    void FollowFinger();

    static inline Engine::Ref<Engine::SceneObject> flame;
    bool state = false;
    // This lighter made the shared flame (and removes it when it goes).
    bool ownsFlame = false;
};

} // namespace Trovask::Vorn
