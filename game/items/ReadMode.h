#pragma once
// Read mode: spreading two fingers on a readable item moves its camera close to the text and
// turns the item face-on; one finger then scrolls the page up and down with inertia, and pinching
// leaves. ReadModeScrollCore is the scrolling maths on plain numbers: a flick keeps going, loses
// all but velocityDamping of its speed per second, and stops at the box's top and bottom.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/exploration/BoxVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/items/ItemInputBase.h"
#include "game/core/RollingBuffer.h"

#include <functional>
#include <memory>
#include <optional>

namespace Trovask::Vorn {

struct ReadModeSettings {
    // Pixels of accumulated finger spread.
    float pinchThreshold = 70.0f;
    float animationDuration = 0.8f;
    // The fraction of scroll speed left after one second.
    float velocityDamping = 0.008f;
};

struct ReadModeScrollCore {
    static constexpr int VelocitySamples = 5;

    FloatRollingBuffer velocity{VelocitySamples};
    // World units per frame.
    float currentVelocity = 0;

    void Reset()
    {
        velocity.Clear();
        currentVelocity = 0;
    }
    // A frame without a finger: returns the new camera y.
    float Coast(float y, float minY, float maxY, float velocityDamping, float deltaTime);
    // A frame of a finger dragging the page by worldDelta (the finger's movement on the page's
    // plane); returns the new camera y. released: the finger lifted in this frame.
    float Drag(float y, Engine::Vector3 worldDelta, float minY, float maxY, bool released);
};

class ReadModeScroll : public ItemInputBase {
public:
    std::shared_ptr<const ReadModeSettings> settings;
    bool WasScrolled = false;
    Engine::Ref<Engine::Camera> cam;
    Engine::Ref<BoxVolume> boxVolume;

    const ReadModeScrollCore& Core() const { return core; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    float Damping() const { return settings ? settings->velocityDamping : ReadModeSettings{}.velocityDamping; }
    void Forget();

    ReadModeScrollCore core;
    Engine::Vector3 previousPagePosition;
    Engine::Vector2 previousTouch0Pos;
    int fingerID = invalidID;
};

class ReadModeZoom : public PinchZoomBase, public ITitleFadeProvider {
public:
    Engine::Event<> Entered;
    Engine::Event<> Exited;

    Engine::Ref<BoxVolume> boxVolume;
    bool useOverrideVolume = false;
    Engine::Vector2 overrideVolume;
    bool useOverridePadding = false;
    PixelPadding overridePixelPadding;
    std::shared_ptr<const ReadModeSettings> settings;
    Engine::Ref<ReadModeScroll> readModeScroll;
    Engine::Ref<CameraItemFitter> fitter;
    bool InReadMode = false;
    // Tutorials clear it to keep the player reading.
    bool AllowExit = true;

    bool TitleShouldShow() const override { return !InReadMode; }
    bool IsAnimating() const { return isAnimating; }
    float AccumulatedZoomDelta() const { return accumulatedZoomDelta; }

    void EnterReadMode(Engine::Vector2 pinchCenterScreen);
    void ExitReadMode(std::function<void()> onFinished);

    void StartGesture(Engine::Vector2 touch0, Engine::Vector2 touch1) override;
    void UpdateGesture(Engine::Vector2 touch0, Engine::Vector2 touch1, Engine::Vector2 previous0,
                       Engine::Vector2 previous1) override;

protected:
    void OnCreated() override;

private:
    const ReadModeSettings& Settings() const;
    Engine::Vector3 ItemPosition() const;
    void MoveTo(Engine::Vector3 target, std::function<void()> onFinished);

    float accumulatedZoomDelta = 0;
    Engine::Vector3 animationTargetPosition;
    Engine::Tween tween;
    bool isAnimating = false;
};

} // namespace Trovask::Vorn
