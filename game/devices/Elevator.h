#pragma once
// The lift: a cabin whose panel has one button per floor. A button is missing until the player has
// fitted its button item (fitted when the cable box is entered holding it) and works only while the
// wire panel powers it. Pressing a present, powered button of another floor goes back to the cabin
// view behind the room's black fade; when that fade has cleared the ride runs (interface faded
// out, input blocked, the cabin shakes and the floor needle moves for the ride's time), and the
// cabin's door then leads to the new floor's room. The current floor is the save file's
// ElevatorRoomTarget (the floor room's scene name).
//
// Floors are authored as ElevatorFloor components, one object each, named like the floor
// ("Floor_L"); the elevator lists them, buttons and the lift puzzle name theirs.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/DeviceSound.h"
#include "game/core/SceneReference.h"
#include "game/exploration/AudioRoomTransitionTrigger.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/loading/Transition.h"
#include "game/puzzles/PuzzleBase.h"
#include "game/ui/PlayerInputController.h"

#include <functional>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class ElevatorAnimation;
class WirePanel;

class ElevatorFloor : public Engine::Component {
public:
    // -1 cellar, 0 ground floor, 1 suites.
    int floorIndex = 0;
    SceneReference targetScene;

    const std::string& FloorName() const { return Object().Name(); }
    bool IsFloor(const std::string& sceneName) const { return targetScene.IsValid() && targetScene.Name() == sceneName; }
};

enum class ButtonState : int32_t { None = 0, Default = 1, Pressed = 2, Released = 3 };

class Elevator : public Engine::Component {
public:
    // A ride begins: (current floor, target floor).
    static inline Engine::Event<const ElevatorFloor&, const ElevatorFloor&> FloorChangeStarted{Engine::StaticEvent};

    // The room's black fade: the ride starts when it has cleared after a button press.
    Engine::Ref<BlackFade> blackFade;
    // The cabin's door to the floor room.
    Engine::Ref<RoomTransitionTrigger> roomTransitionTrigger;
    Engine::Ref<ElevatorAnimation> elevatorAnimation;
    std::vector<Engine::Ref<ElevatorFloor>> allFloors;

    // The floor whose room is the save file's ElevatorRoomTarget; none when it names none.
    ElevatorFloor* CurrentFloor() const;
    // Stores the floor's room as ElevatorRoomTarget and points the door at it.
    void SetCurrentFloor(ElevatorFloor& floor);
    ElevatorFloor* GetFloor(const std::string& sceneName) const;
    ElevatorFloor* FindFloorNamed(const std::string& floorName) const;
    bool IsAtFloor(const ElevatorFloor& floor) const;
    // Ignored without a current floor.
    void RequestMove(ElevatorFloor& floor);

    bool HasTarget() const { return hasTarget; }
    bool IsRiding() const { return riding; }
    ElevatorFloor* TargetFloor() const { return targetFloor.Get(); }

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void OnFadeFinished();
    void PointDoorAt(const ElevatorFloor& floor);

    bool hasTarget = false;
    bool riding = false;
    Engine::Ref<ElevatorFloor> targetFloor;
    Engine::Ref<BlackFade> subscribedFade;
    Engine::Subscription fadeFinished{};
};

// A part that moves between floor poses (the floor needle, the shaft seen through the gate).
// Each pose is an object with a FloorTransformReference naming its floor index.
class FloorTransformReference : public Engine::Component {
public:
    int floor = 0;
};

class ElevatorAnimateToPosition : public Engine::Component {
public:
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<Engine::Ref<FloorTransformReference>> transformReferences;

    void AnimateToFloor(int floor, float duration);
    void SetFloorInstant(int floor);
    void Stop() { sequence.Kill(); }

protected:
    void OnDestroyed() override { sequence.Kill(); }

private:
    FloorTransformReference* Find(int floor) const;
    Engine::Tween sequence;
};

class ElevatorAnimation : public Engine::Component {
public:
    static constexpr float ShakeMagnitude = 0.04f;
    static constexpr float ShakeSpeed = 8.0f;

    // Raised when a ride has ended (also when it ended early because the lift went away).
    static inline Engine::Event<> RideFinished{Engine::StaticEvent};

    // Optional; its volume follows the camera shake's strength while the cabin rides.
    Engine::Ref<Engine::AudioSource> movementSound;
    Engine::AssetKey floorReachedSoundKey;
    float animationDurationPerFloor = 7.0f;
    Engine::AnimationCurve cameraShakeEase = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<ElevatorAnimateToPosition> animationSlider;
    Engine::Ref<ElevatorAnimateToPosition> animationBackground;
    float timeTravelAnimationDuration = 12.0f;
    // The pair of floors whose ride is the time-travel ride (no shake, its own length).
    Engine::Ref<ElevatorFloor> floorFromTimeTravel;
    Engine::Ref<ElevatorFloor> floorToTimeTravel;

    // The ride's length in seconds.
    float RideDuration(const ElevatorFloor& from, const ElevatorFloor& to) const;
    bool IsTimeTravelRide(const ElevatorFloor& from, const ElevatorFloor& to) const;
    // The ride: the callback runs once when it ends.
    void AnimateToFloor(const ElevatorFloor& from, const ElevatorFloor& to, std::function<void()> callback);
    void SetAnimationInstant(const ElevatorFloor& floor);
    bool IsAnimating() const { return sequence.IsPlaying(); }

protected:
    void OnCreated() override { floorReachedSound.Load(floorReachedSoundKey); }
    void OnDestroyed() override;

private:
    // The ride's end; the arrival sound only when it got there.
    void Finish(bool arrived);

    DeviceSound floorReachedSound;
    Engine::Sequence sequence;
    std::function<void()> onAnimationFinishedCallback;
    bool holdsBlock = false;
    Engine::Subscription shakeStrength{};
};

// What the parts below a button hear.
class IElevatorButtonInitializedHandler {
public:
    virtual ~IElevatorButtonInitializedHandler() = default;
    virtual void OnElevatorButtonInitialized(bool available, ButtonState state, bool powered, bool buttonIsNew) = 0;
};
class IElevatorButtonPowerChangedHandler {
public:
    virtual ~IElevatorButtonPowerChangedHandler() = default;
    virtual void OnElevatorButtonPowerStateChanged(bool powered) = 0;
};
class IElevatorButtonStateChangedHandler {
public:
    virtual ~IElevatorButtonStateChangedHandler() = default;
    virtual void OnElevatorButtonStateChanged(ButtonState state) = 0;
};

class ElevatorButton : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
public:
    std::string saveKey = "ElevatorButton_";
    std::string elevatorButtonItem;
    Engine::Ref<CloseUpTransition> closeUpTransition;
    Engine::Ref<Engine::SceneObject> transitionTargetOnClick;
    Engine::Ref<Elevator> elevator;
    Engine::Ref<ElevatorFloor> targetFloor;

    // Fits a held button item (archiving it), then tells the handlers below.
    void Initialize(bool powered);
    void PowerButton(bool powered);
    bool IsButtonPresent() const;
    bool Powered() const { return powered; }
    ButtonState State() const { return buttonState; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;
    // The click's effect: a ride request when the button may send the lift.
    void Press();

private:
    template <typename H, typename F>
    void Tell(F&& call);

    ButtonState buttonState = ButtonState::Default;
    bool powered = false;
};

// Shows a button: pressed or resting, its glow while powered, and the fly-in of a button just fitted.
class ElevatorButtonVisuals : public Engine::Component,
                              public IElevatorButtonInitializedHandler,
                              public IElevatorButtonPowerChangedHandler,
                              public IElevatorButtonStateChangedHandler {
public:
    static constexpr float FlyInDelay = 0.75f;
    static constexpr float FlyInSettle = 3.0f;
    // Raised when a fitted button starts flying in from the inventory's edge.
    static inline Engine::Event<const ElevatorButtonVisuals&> FlyInStarted{Engine::StaticEvent};

    Engine::Ref<Engine::SceneObject> pressed;
    Engine::Ref<Engine::SceneObject> resting;
    Engine::Ref<Engine::SceneObject> glow;
    // The object that flies in (the button's look); its collider is off meanwhile.
    Engine::Ref<Engine::SceneObject> flyingPart;
    float duration = 0.75f;
    Engine::AssetKey fitSoundKey;

    void OnElevatorButtonInitialized(bool available, ButtonState state, bool powered, bool buttonIsNew) override;
    void OnElevatorButtonPowerStateChanged(bool powered) override;
    void OnElevatorButtonStateChanged(ButtonState state) override;
    bool IsFlyingIn() const { return flyIn.IsPlaying(); }

protected:
    void OnCreated() override { fitSound.Load(fitSoundKey); }
    void OnDestroyed() override;

private:
    void Show(ButtonState state, bool powered, bool isNew);
    void PlayFlyIn();

    ButtonState displayedState = ButtonState::None;
    bool displayedPowerState = false;
    bool active = true;
    DeviceSound fitSound;
    Engine::Sequence flyIn;
};

class ElevatorButtonAudio : public Engine::Component,
                            public IElevatorButtonInitializedHandler,
                            public IElevatorButtonPowerChangedHandler,
                            public IElevatorButtonStateChangedHandler {
public:
    Engine::AssetKey pressedSoundKey;
    Engine::AssetKey releaseSoundKey;
    Engine::AssetKey poweredSoundKey;

    void OnElevatorButtonInitialized(bool available, ButtonState, bool, bool) override { active = available; }
    void OnElevatorButtonPowerStateChanged(bool) override;
    void OnElevatorButtonStateChanged(ButtonState state) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool active = true;
    DeviceSound pressedSound;
    DeviceSound releaseSound;
    DeviceSound poweredSound;
};

// A button's likeness elsewhere (the cabin's brass panel): shown resting or glowing as the panel
// says. A tap on it presses the button it stands for, powered as the wire panel says.
class ElevatorButtonProxy : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Ref<WirePanel> wirePanel;
    Engine::Ref<ElevatorButton> targetButton;
    Engine::Ref<Engine::SceneObject> defaultButton;
    Engine::Ref<Engine::SceneObject> poweredButton;

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnEnabled() override;
};

// The floor slider in the cable box, standing at the current floor.
class ElevatorCableBoxSliderProxy : public Engine::Component {
public:
    Engine::Ref<Elevator> elevator;
    Engine::Ref<Engine::SceneObject> sliderFloorTwo;
    Engine::Ref<Engine::SceneObject> sliderFloorOne;
    Engine::Ref<Engine::SceneObject> sliderFloorMinusOne;

protected:
    void OnEnabled() override;
};

// The cabin's door: opens when its room load is accepted, and shows shut again the next time a
// view holding it is entered.
class ElevatorDoorTransitionTrigger : public AudioRoomTransitionTrigger, public ICloseUpStateHandler {
public:
    static inline bool TriggerCloseAnimation = false;

    Engine::Ref<Engine::SceneObject> openVisuals;
    Engine::Ref<Engine::SceneObject> closedVisuals;

    void OnCloseUpEnter() override;
    void OnCloseUpExit() override {}

protected:
    void OnTransitionTriggered() override;

private:
    void ShowOpen(bool open);
};

// A floor room's lift gate: before it loads the cabin it calls the cabin to this room's floor.
class LiftCallDoor : public AudioRoomTransitionTrigger {
public:
    // The floor room; authoring default: the door's own scene.
    std::string floorScene;

    void TriggerLoad() override;
};

// Solved by the first ride, while unsolved, to its floor (named like the floor's object).
class ElevatorPuzzle : public PuzzleBase {
public:
    std::string targetFloor;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription floorChange{};
};

} // namespace Trovask::Vorn
