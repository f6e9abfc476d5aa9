/*
 * Runs a lift whose current floor is kept in the save file and whose rides start under a black
 * fade. A button press stores a target floor and starts a close-up transition; the next finished
 * fade consumes the request, announces the floor change and hands the ride to the animation. While
 * the cabin moves, the interface is faded out and player input is blocked. The finished ride then
 * calls back to save the new floor and point the cabin door at its scene. Buttons pass their state
 * to visual and sound handlers below them, and proxies elsewhere mirror or press them. Call doors
 * and a puzzle tie into the same saved floor and floor-change event.
 */
#include "game/devices/Elevator.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/devices/WirePanel.h"
#include "game/exploration/CameraShake.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/MainUI.h"

#include <cmath>
#include <cstdlib>

namespace Trovask::Vorn {

using namespace Engine;

namespace {

// A reference with no live object is skipped, so callers can pass visuals that were left unset.
void SetActive(const Ref<SceneObject>& object, bool active)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

} // namespace

// --- Elevator ----------------------------------------------------------------------------------

ElevatorFloor* Elevator::GetFloor(const std::string& sceneName) const
{
    // An empty scene name stands for no floor, so it is never offered to IsFloor.
    if (sceneName.empty()) {
        return nullptr;
    }
    // The first live entry that accepts the scene wins, so the order of allFloors decides between
    // floors that share one.
    for (const Ref<ElevatorFloor>& ref : allFloors) {
        if (ElevatorFloor* floor = ref.Get(); floor != nullptr && floor->IsFloor(sceneName)) {
            return floor;
        }
    }
    return nullptr;
}

// Looks up by floor name where GetFloor goes by scene; returns null when no live entry matches.
ElevatorFloor* Elevator::FindFloorNamed(const std::string& floorName) const
{
    for (const Ref<ElevatorFloor>& ref : allFloors) {
        if (ElevatorFloor* floor = ref.Get(); floor != nullptr && floor->FloorName() == floorName) {
            return floor;
        }
    }
    return nullptr;
}

// Nothing is cached: the floor is looked up from the saved scene name on each call. The result is
// null without a save file or when the saved name belongs to none of allFloors.
ElevatorFloor* Elevator::CurrentFloor() const
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    return saveFile != nullptr ? GetFloor(saveFile->ElevatorRoomTarget()) : nullptr;
}

// Stores the floor's scene name, which CurrentFloor later turns back into a floor. Without a save
// file only the door changes, and CurrentFloor stays null.
void Elevator::SetCurrentFloor(ElevatorFloor& floor)
{
    if (const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current()) {
        saveFile->SetElevatorRoomTarget(floor.targetScene.Name());
    }
    PointDoorAt(floor);
}

// The cabin has one door, so its destination has to be rewritten whenever the floor changes.
void Elevator::PointDoorAt(const ElevatorFloor& floor)
{
    if (RoomTransitionTrigger* door = roomTransitionTrigger.Get()) {
        door->target = floor.targetScene;
    }
}

// Compares floor indices rather than objects, so two floor entries with the same index count as
// the same stop.
bool Elevator::IsAtFloor(const ElevatorFloor& floor) const
{
    const ElevatorFloor* current = CurrentFloor();
    return current != nullptr && current->floorIndex == floor.floorIndex;
}

// Only records the wish; the cabin moves when the next black fade finishes. A second request
// before that replaces the first. Without a current floor there is nothing to ride from, so the
// request is dropped with a warning.
void Elevator::RequestMove(ElevatorFloor& floor)
{
    if (CurrentFloor() == nullptr) {
        Log::Warning("Elevator: no current floor; the move to " + floor.FloorName() + " is ignored.");
        return;
    }
    targetFloor = &floor;
    hasTarget = true;
}

void Elevator::OnCreated()
{
    if (BlackFade* fade = blackFade.Get()) {
        fadeFinished = fade->BlackFadeFinished.Add([this] { OnFadeFinished(); });
        // Remembers which fade was subscribed to, so OnDestroyed unsubscribes from that one even
        // if blackFade has been reassigned since.
        subscribedFade = fade;
    }
}

// Restores the cabin from the save. If the saved target matches no floor, the room the player came
// from is tried and written back as the target. If that fails too, the door and the slider are
// left as they are.
void Elevator::Start()
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    if (CurrentFloor() == nullptr && saveFile != nullptr) {
        if (ElevatorFloor* previous = GetFloor(saveFile->PreviousRoomScene())) {
            saveFile->SetElevatorRoomTarget(previous->targetScene.Name());
        } else {
            Log::Warning("Elevator found no floor for the previous room.");
        }
    }
    ElevatorFloor* current = CurrentFloor();
    if (current == nullptr) {
        Log::Error("Elevator: Unknown floor '" + (saveFile != nullptr ? saveFile->ElevatorRoomTarget() : std::string()) +
                   "', please add a ElevatorFloor ScriptableObject.");
        return;
    }
    PointDoorAt(*current);
    if (ElevatorAnimation* animation = elevatorAnimation.Get()) {
        animation->SetAnimationInstant(*current);
    }
}

void Elevator::OnDestroyed()
{
    if (BlackFade* fade = subscribedFade.Get()) {
        fade->BlackFadeFinished.Remove(fadeFinished);
    }
}

// Runs after every fade of the subscribed BlackFade; hasTarget tells a requested ride from other
// fades. If the object is inactive the request is kept for a later fade.
void Elevator::OnFadeFinished()
{
    if (!Object().ActiveInHierarchy() || !hasTarget) {
        return;
    }
    // The request is cleared before FloorChangeStarted is raised, so a move requested by a
    // listener is not wiped out here.
    hasTarget = false;
    ElevatorFloor* current = CurrentFloor();
    ElevatorFloor* target = targetFloor.Get();
    targetFloor = {};
    if (current == nullptr || target == nullptr) {
        Log::Warning("Elevator: the ride has no floor to start from or to go to; the cabin stays.");
        return;
    }
    FloorChangeStarted.Raise(*current, *target);
    Ref<Elevator> self(this);
    Ref<ElevatorFloor> destination(target);
    // Holds weak references because the ride can end while the lift is being torn down. If only
    // the destination is gone, riding still clears and the saved floor stays the old one.
    auto arrive = [self, destination] {
        Elevator* elevator = self.Get();
        ElevatorFloor* floor = destination.Get();
        if (elevator == nullptr) {
            return;
        }
        elevator->riding = false;
        if (floor != nullptr) {
            elevator->SetCurrentFloor(*floor);
        }
    };
    // Must be set before the ride starts: without an animation arrive runs at once and clears it,
    // and setting it afterwards would leave the lift riding for good.
    riding = true;
    if (ElevatorAnimation* animation = elevatorAnimation.Get()) {
        animation->AnimateToFloor(*current, *target, arrive);
    } else {
        arrive();
    }
}

// --- ElevatorAnimateToPosition ------------------------------------------------------------------

FloorTransformReference* ElevatorAnimateToPosition::Find(int floor) const
{
    // Maps a floor index to its authored marker; the first live match wins, and null tells the
    // callers to leave the part where it is.
    for (const Ref<FloorTransformReference>& ref : transformReferences) {
        if (FloorTransformReference* reference = ref.Get(); reference != nullptr && reference->floor == floor) {
            return reference;
        }
    }
    Log::Warning("Couldn't find floor.");
    return nullptr;
}

// Moves this part from its present pose to the floor's marker. The marker is looked up before the
// running move is stopped, so an unknown floor does not interrupt that move.
void ElevatorAnimateToPosition::AnimateToFloor(int floor, float duration)
{
    FloorTransformReference* reference = Find(floor);
    if (reference == nullptr) {
        return;
    }
    sequence.Kill();
    Transform* transform = &Object().GetTransform();
    // Both end poses are copied now, so a move that replaces an unfinished one carries on from
    // where the part stands, and later changes to the marker have no effect.
    const Vector3 fromPosition = transform->Position();
    const Quaternion fromRotation = transform->Rotation();
    const Vector3 toPosition = reference->Object().GetTransform().Position();
    const Quaternion toRotation = reference->Object().GetTransform().Rotation();
    Ref<ElevatorAnimateToPosition> self(this);
    sequence = Tweens::Float(0.0f, 1.0f, duration, [self, fromPosition, fromRotation, toPosition, toRotation](float t) {
        ElevatorAnimateToPosition* part = self.Get();
        if (part == nullptr) {
            return;
        }
        // The curve turns linear time into progress. If it gives 0.25 at t = 0.5, the part has
        // covered a quarter of the way halfway through the ride.
        const float k = part->animationCurve.Evaluate(t);
        part->Object().GetTransform().SetPosition(fromPosition + (toPosition - fromPosition) * k);
        part->Object().GetTransform().SetRotation(Quaternion::Slerp(fromRotation, toRotation, k));
    });
}

void ElevatorAnimateToPosition::SetFloorInstant(int floor)
{
    FloorTransformReference* reference = Find(floor);
    if (reference == nullptr) {
        return;
    }
    // A move still running would overwrite the pose set below on its next step.
    sequence.Kill();
    Object().GetTransform().SetPosition(reference->Object().GetTransform().Position());
    Object().GetTransform().SetRotation(reference->Object().GetTransform().Rotation());
}

// --- ElevatorAnimation -------------------------------------------------------------------------

bool ElevatorAnimation::IsTimeTravelRide(const ElevatorFloor& from, const ElevatorFloor& to) const
{
    // Compares the floor objects themselves and in this direction only; the way back counts as an
    // ordinary ride.
    return floorFromTimeTravel.Get() == &from && floorToTimeTravel.Get() == &to;
}

// An ordinary ride takes time in proportion to the floors crossed: from index -1 to 1 is |-1 - 1|
// = 2, so twice animationDurationPerFloor. The absolute value makes up and down take equally long.
float ElevatorAnimation::RideDuration(const ElevatorFloor& from, const ElevatorFloor& to) const
{
    if (IsTimeTravelRide(from, to)) {
        return timeTravelAnimationDuration;
    }
    return animationDurationPerFloor * static_cast<float>(std::abs(from.floorIndex - to.floorIndex));
}

void ElevatorAnimation::SetAnimationInstant(const ElevatorFloor& floor)
{
    if (ElevatorAnimateToPosition* slider = animationSlider.Get()) {
        slider->SetFloorInstant(floor.floorIndex);
    }
    if (ElevatorAnimateToPosition* background = animationBackground.Get()) {
        background->SetFloorInstant(floor.floorIndex);
    }
}

// Plays a ride and calls callback once it ends. The slider and background run their own tweens for
// the same duration, while the sequence here keeps the time and calls Finish.
void ElevatorAnimation::AnimateToFloor(const ElevatorFloor& from, const ElevatorFloor& to, std::function<void()> callback)
{
    // A ride still running ends first, with its own callback.
    if (sequence.IsActive()) {
        sequence.Kill(true);
    }
    const bool timeTravel = IsTimeTravelRide(from, to);
    const float duration = RideDuration(from, to);
    // Stored only after the earlier ride has ended, since that ride's Finish still needs the
    // callback held here.
    onAnimationFinishedCallback = std::move(callback);

    UI::MainUI::FadeOut();
    // Records that a block is outstanding, so that Finish revokes it once and OnDestroyed can tell
    // whether the ride was wound up.
    holdsBlock = true;
    PlayerInputController::RequestInputBlock(this);
    if (AudioSource* source = movementSound.Get()) {
        // The sound starts silent and then takes its volume from each camera shake strength
        // update, so it swells and fades with the shake.
        source->volume = 0.0f;
        source->Play();
        Ref<AudioSource> sound(source);
        shakeStrength = CameraShake::StrengthUpdated.Add([sound](float strength) {
            if (AudioSource* s = sound.Get()) {
                s->volume = strength;
            }
        });
    }

    const int floor = to.floorIndex;
    Ref<ElevatorAnimation> self(this);
    sequence = Tweens::NewSequence();
    // Captures the index and duration by value, so the step does not depend on the floor objects
    // still existing when it runs.
    sequence.AppendCallback([self, timeTravel, duration, floor] {
        ElevatorAnimation* animation = self.Get();
        if (animation == nullptr) {
            return;
        }
        if (!timeTravel) {
            if (CameraShake* shake = CameraShake::instance()) {
                shake->PlaySingleShake(duration, ShakeMagnitude, ShakeSpeed, animation->cameraShakeEase);
            }
        }
        if (ElevatorAnimateToPosition* slider = animation->animationSlider.Get()) {
            slider->AnimateToFloor(floor, duration);
        }
        if (ElevatorAnimateToPosition* background = animation->animationBackground.Get()) {
            background->AnimateToFloor(floor, duration);
        }
    });
    // Keeps the sequence open while the slider and background travel, so that arrival falls at the
    // end of their movement.
    sequence.AppendInterval(duration);
    sequence.AppendCallback([self] {
        if (ElevatorAnimation* animation = self.Get()) {
            animation->Finish(true);
        }
    });
}

// Winds up a ride, whether completed or cut short; arrived only decides whether the arrival sound
// plays.
void ElevatorAnimation::Finish(bool arrived)
{
    if (arrived) {
        floorReachedSound.Play(&Object());
    }
    UI::MainUI::FadeIn();
    if (holdsBlock) {
        holdsBlock = false;
        PlayerInputController::RevokeInputBlock(this);
    }
    CameraShake::StrengthUpdated.Remove(shakeStrength);
    shakeStrength = {};
    // Moved out and cleared before it is called, so a callback that starts another ride can store
    // its own without losing it.
    std::function<void()> callback = std::move(onAnimationFinishedCallback);
    onAnimationFinishedCallback = nullptr;
    // Listeners run before the callback, so during a lift's ride they still see it as riding and
    // the old floor as current.
    RideFinished.Raise();
    if (callback) {
        callback();
    }
}

void ElevatorAnimation::OnDestroyed()
{
    // A ride cut short still ends: the interface comes back and the input block goes. The
    // callbacks check what is left of the lift before they touch it.
    if (sequence.IsActive()) {
        sequence.Kill(true);
    }
    // The block is still held only if ending the sequence did not already run Finish, so the
    // wind-up is not done twice.
    if (holdsBlock) {
        Finish(false);
    }
    // The shake was handed to the shared CameraShake instance, outside this sequence, so it has to
    // be stopped separately.
    if (CameraShake* shake = CameraShake::instance(); shake != nullptr && shake->IsShaking()) {
        shake->StopSingleShake();
    }
    floorReachedSound.Release();
}

// --- ElevatorButton ----------------------------------------------------------------------------

template <typename H, typename F>
void ElevatorButton::Tell(F&& call)
{
    // Calls every component found that implements the handler interface H. Visuals and sounds
    // therefore need no registration with the button, only a place in its hierarchy.
    std::vector<Component*> components;
    Object().GetComponentsInChildren(components, true);
    for (Component* component : components) {
        if (auto* handler = dynamic_cast<H*>(component)) {
            call(*handler);
        }
    }
}

// The save file decides whether the button has been fitted; without one it counts as missing.
bool ElevatorButton::IsButtonPresent() const
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    return saveFile != nullptr && saveFile->IsElevatorButtonPresent(saveKey);
}

// Fits the button if the player carries its item, then tells the handlers the starting state. The
// item is archived as it is used, and isNew is true only for the call that fits it, so the fly-in
// does not repeat on later visits.
void ElevatorButton::Initialize(bool isPowered)
{
    bool isNew = false;
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    if (saveFile != nullptr && !IsButtonPresent() && !elevatorButtonItem.empty() && saveFile->IsActiveItem(elevatorButtonItem)) {
        saveFile->AddButtonToElevator(saveKey);
        saveFile->ArchiveItems({elevatorButtonItem});
        isNew = true;
    }
    powered = isPowered;
    buttonState = ButtonState::Default;
    // Read after the fitting step, so a button added just now is already reported as available.
    const bool available = IsButtonPresent();
    Tell<IElevatorButtonInitializedHandler>([&](IElevatorButtonInitializedHandler& h) {
        h.OnElevatorButtonInitialized(available, buttonState, powered, isNew);
    });
}

void ElevatorButton::PowerButton(bool isPowered)
{
    // Handlers hear of real changes only, so repeating the same power state does not replay the
    // power sound.
    if (isPowered == powered) {
        return;
    }
    powered = isPowered;
    Tell<IElevatorButtonPowerChangedHandler>([&](IElevatorButtonPowerChangedHandler& h) {
        h.OnElevatorButtonPowerStateChanged(powered);
    });
}

void ElevatorButton::OnPointerDown(PointerEventData&)
{
    buttonState = ButtonState::Pressed;
    Tell<IElevatorButtonStateChangedHandler>([&](IElevatorButtonStateChangedHandler& h) { h.OnElevatorButtonStateChanged(buttonState); });
}

// Sends two states in a row: Released lets the audio play its release sound, then Default puts the
// button back at rest.
void ElevatorButton::OnPointerUp(PointerEventData&)
{
    for (ButtonState state : {ButtonState::Released, ButtonState::Default}) {
        buttonState = state;
        Tell<IElevatorButtonStateChangedHandler>([&](IElevatorButtonStateChangedHandler& h) { h.OnElevatorButtonStateChanged(state); });
    }
}

void ElevatorButton::OnPointerClick(PointerEventData&) { Press(); }

// Ignores the press unless the button is fitted and powered and the lift is idle at a known,
// different floor.
void ElevatorButton::Press()
{
    Elevator* lift = elevator.Get();
    ElevatorFloor* floor = targetFloor.Get();
    if (!IsButtonPresent() || !powered || floor == nullptr || lift == nullptr || lift->CurrentFloor() == nullptr ||
        lift->IsAtFloor(*floor) || lift->IsRiding()) {
        return;
    }
    // The request must come before the transition, because a fade that finishes with no request
    // pending starts no ride. Without a transition here, the request waits for the next fade.
    lift->RequestMove(*floor);
    if (CloseUpTransition* transition = closeUpTransition.Get()) {
        transition->TransitionTo(transitionTargetOnClick.Get(), TransitionDirection::Backward);
    }
}

// --- Button visuals and sounds -------------------------------------------------------------------

void ElevatorButtonVisuals::OnElevatorButtonInitialized(bool available, ButtonState state, bool powered, bool buttonIsNew)
{
    // Remembered so that later power and state changes cannot make a button that is not fitted
    // appear.
    active = available;
    if (!available) {
        Show(ButtonState::None, false, false);
        return;
    }
    Show(state, powered, buttonIsNew);
}

void ElevatorButtonVisuals::OnElevatorButtonPowerStateChanged(bool powered)
{
    if (active) {
        Show(displayedState, powered, false);
    }
}

void ElevatorButtonVisuals::OnElevatorButtonStateChanged(ButtonState state)
{
    if (active) {
        Show(state, displayedPowerState, false);
    }
}

// Redraws from both state and power and stores them, so a change of one can be shown with the last
// value of the other. Released looks like Default, but only Default can start the fly-in.
void ElevatorButtonVisuals::Show(ButtonState state, bool powered, bool isNew)
{
    displayedState = state;
    displayedPowerState = powered;
    SetActive(pressed, false);
    SetActive(resting, false);
    if (state == ButtonState::None) {
        SetActive(glow, false);
        return;
    }
    SetActive(glow, powered);
    if (state == ButtonState::Pressed) {
        SetActive(pressed, true);
    } else if (state == ButtonState::Default) {
        SetActive(resting, true);
        if (isNew) {
            PlayFlyIn();
        }
    } else {
        SetActive(resting, true);
    }
}

// Brings a newly fitted part in from a point set relative to the main camera's view to its place
// on the panel. Without a part or a camera only the fitting sound plays, and FlyInStarted is not
// raised.
void ElevatorButtonVisuals::PlayFlyIn()
{
    SceneObject* part = flyingPart.Get();
    Camera* camera = Camera::Main();
    if (part == nullptr || camera == nullptr) {
        fitSound.Play(&Object());
        return;
    }
    flyIn.Kill();
    Transform* transform = &part->GetTransform();
    const Vector3 home = transform->Position();
    const Vector3 start = camera->ViewportToWorldPoint({1.0f, 0.6f, 10.0f});
    // The part is moved at once because the tween starts only after FlyInDelay; otherwise it would
    // be seen in place before flying in.
    transform->SetPosition(start);
    Collider2D* collider = Object().GetComponent<Collider2D>();
    // The collider is off during the flight and the settling pause, and comes back only if it was
    // on before.
    const bool colliderWasOn = collider != nullptr && collider->Enabled();
    if (collider != nullptr) {
        collider->SetEnabled(false);
    }
    FlyInStarted.Raise(*this);
    Ref<ElevatorButtonVisuals> self(this);
    Ref<Collider2D> colliderRef(collider);
    flyIn = Tweens::NewSequence();
    flyIn.AppendInterval(FlyInDelay);
    flyIn.Append(Tweens::FromTo(start, home, duration, [self](Vector3 p) {
                     if (ElevatorButtonVisuals* v = self.Get(); v != nullptr && v->flyingPart.Get() != nullptr) {
                         v->flyingPart->GetTransform().SetPosition(p);
                     }
                 }).SetEase(Ease::InOutSine));
    flyIn.AppendCallback([self] {
        if (ElevatorButtonVisuals* v = self.Get()) {
            v->fitSound.Play(&v->Object());
        }
    });
    flyIn.AppendInterval(FlyInSettle);
    flyIn.AppendCallback([colliderRef, colliderWasOn] {
        if (Collider2D* c = colliderRef.Get(); c != nullptr && colliderWasOn) {
            c->SetEnabled(true);
        }
    });
    flyIn.SetOwner(*this);
}

void ElevatorButtonVisuals::OnDestroyed()
{
    flyIn.Kill();
    fitSound.Release();
}

void ElevatorButtonAudio::OnCreated()
{
    pressedSound.Load(pressedSoundKey);
    releaseSound.Load(releaseSoundKey);
    poweredSound.Load(poweredSoundKey);
}

void ElevatorButtonAudio::OnDestroyed()
{
    pressedSound.Release();
    releaseSound.Release();
    poweredSound.Release();
}

// Plays for power going off as well as on, since the new value is not looked at.
void ElevatorButtonAudio::OnElevatorButtonPowerStateChanged(bool)
{
    if (active) {
        poweredSound.Play(&Object());
    }
}

void ElevatorButtonAudio::OnElevatorButtonStateChanged(ButtonState state)
{
    if (!active) {
        return;
    }
    // Default has no sound of its own, so letting go is heard once although two states are sent.
    if (state == ButtonState::Released) {
        releaseSound.Play(&Object());
    } else if (state == ButtonState::Pressed) {
        pressedSound.Play(&Object());
    }
}

// --- Proxies -----------------------------------------------------------------------------------

void ElevatorButtonProxy::OnEnabled()
{
    SetActive(defaultButton, false);
    SetActive(poweredButton, false);
    ElevatorButton* button = targetButton.Get();
    if (button == nullptr || !button->IsButtonPresent()) {
        return;
    }
    // Power is read from the wire panel rather than from the button, whose own flag may not have
    // been updated yet; without a panel the unpowered look is shown.
    WirePanel* panel = wirePanel.Get();
    const bool powered = panel != nullptr && panel->IsButtonPowered(*button);
    SetActive(powered ? poweredButton : defaultButton, true);
}

void ElevatorButtonProxy::OnPointerClick(PointerEventData&)
{
    ElevatorButton* button = targetButton.Get();
    WirePanel* panel = wirePanel.Get();
    if (button == nullptr || panel == nullptr || !button->IsButtonPresent()) {
        return;
    }
    // The panel's power is copied to the button first, because Press refuses a button whose flag
    // still says unpowered.
    button->PowerButton(panel->IsButtonPowered(*button));
    button->Press();
}

void ElevatorCableBoxSliderProxy::OnEnabled()
{
    Elevator* lift = elevator.Get();
    const ElevatorFloor* current = lift != nullptr ? lift->CurrentFloor() : nullptr;
    // Returns before anything is hidden, so with no known floor the sliders keep their last look.
    if (current == nullptr) {
        return;
    }
    SetActive(sliderFloorTwo, false);
    SetActive(sliderFloorOne, false);
    SetActive(sliderFloorMinusOne, false);
    // Index 0 is floor one, 1 is floor two and -1 is the floor below; another index leaves all
    // three sliders hidden.
    switch (current->floorIndex) {
    case 0: SetActive(sliderFloorOne, true); break;
    case 1: SetActive(sliderFloorTwo, true); break;
    case -1: SetActive(sliderFloorMinusOne, true); break;
    default: break;
    }
}

// --- Doors -------------------------------------------------------------------------------------

void ElevatorDoorTransitionTrigger::ShowOpen(bool open)
{
    SetActive(openVisuals, open);
    SetActive(closedVisuals, !open);
}

void ElevatorDoorTransitionTrigger::OnTransitionTriggered()
{
    AudioRoomTransitionTrigger::OnTransitionTriggered();
    ShowOpen(true);
    TriggerCloseAnimation = true;
}

void ElevatorDoorTransitionTrigger::OnCloseUpEnter()
{
    if (TriggerCloseAnimation) {
        TriggerCloseAnimation = false;
    }
    // The door is shown closed on entry whether or not the flag was set.
    ShowOpen(false);
}

void LiftCallDoor::TriggerLoad()
{
    // A repeated trigger during loading must not change the saved floor.
    if (IsLoading()) {
        return;
    }
    // An empty floorScene means the door calls the lift to the room it stands in.
    const std::string room = floorScene.empty() ? Object().OwnerScene().Name() : floorScene;
    if (const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current()) {
        // Saved before loading starts, so that the lift's Start finds this floor as its current
        // one.
        saveFile->SetElevatorRoomTarget(room);
    }
    AudioRoomTransitionTrigger::TriggerLoad();
}

// --- The lift puzzle ---------------------------------------------------------------------------

void ElevatorPuzzle::OnEnabled()
{
    // Solves the puzzle when a ride to the named floor sets off, not when it arrives. The
    // subscription is removed before OnPuzzleSolved, so a later ride cannot solve it again.
    floorChange = Elevator::FloorChangeStarted.Add([this](const ElevatorFloor&, const ElevatorFloor& target) {
        if (PuzzleIsSolved() || target.FloorName() != targetFloor) {
            return;
        }
        Elevator::FloorChangeStarted.Remove(floorChange);
        floorChange = {};
        OnPuzzleSolved();
    });
}

void ElevatorPuzzle::OnDisabled()
{
    // The handler captures a bare this, so it must not stay subscribed once the component is gone.
    Elevator::FloorChangeStarted.Remove(floorChange);
    floorChange = {};
}

} // namespace Trovask::Vorn
