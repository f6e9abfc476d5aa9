/*
 * Runs a view switch as two halves chained through one TweenMonitor. TransitionTo blocks input and
 * starts the fade to black with the first zoom, Update polls the monitor, OnScreenOpaque swaps the
 * views and starts the second half, and OnScreenClear gives input back. Because both halves use
 * the same monitor, it is emptied before each half registers its tweens. The transitionInProgress
 * flag spans the whole chain and turns away further requests, including those that the trigger
 * makes from taps.
 */
#include "game/exploration/CloseUpTransition.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/exploration/AttentionEffect.h"
#include "game/exploration/CameraZoomAnimation.h"
#include "game/exploration/RoomFitter.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/PuzzleSolvedSound.h"
#include "game/ui/PlayerInputController.h"

#include <utility>

namespace Trovask::Vorn {

using namespace Engine;

// --- TweenMonitor ----------------------------------------------------------------------------

TweenMonitor::TweenMonitor(size_t size) : tweens(size == 0 ? 1 : size) {}

void TweenMonitor::Register(Tween tween)
{
    tweens[nextIndex] = tween;
    // The constructor makes at least one slot, so the modulo has a valid divisor. With two slots
    // the index runs 0, 1, 0; Stop leaves it where it is, since it empties every slot anyway.
    nextIndex = (nextIndex + 1) % tweens.size();
}

void TweenMonitor::OnCompleted(std::function<void()> handler) { completed.push_back(std::move(handler)); }

void TweenMonitor::Stop()
{
    for (Tween& tween : tweens) {
        tween = Tween();
    }
    started = false;
    completed.clear();
}

void TweenMonitor::Check()
{
    if (!started) {
        return;
    }
    // A slot whose tween is not active counts as done, so a half without a fade or zoom still
    // completes.
    for (const Tween& tween : tweens) {
        if (tween.IsActive() && tween.IsPlaying()) {
            return;
        }
    }
    // Handlers are moved out and the monitor is stopped before they run, because OnScreenOpaque
    // registers the second half on this same monitor. Stopping afterwards would erase that half.
    std::vector<std::function<void()>> handlers = std::move(completed);
    Stop();
    for (auto& handler : handlers) {
        handler();
    }
}

// --- CloseUpTransition -----------------------------------------------------------------------

SceneObject* CloseUpTransition::FindView(const Scene& scene, const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    return scene.Visit([&name](SceneObject& object) { return object.Name() == name; });
}

void CloseUpTransition::OnCreated()
{
    distanceSubscription = RoomFitter::DistanceCalculated.Add([this](float distance) { roomToCameraDistance = distance; });
    // A solve's sound waits for the room to be entered.
    roomEnteredSubscription = SceneLoader::RoomEnteredBeforeFade.Add([] { PuzzleSolvedSound::NotifyRoomEntered(); });
}

void CloseUpTransition::Start()
{
    tweenMonitor = std::make_unique<TweenMonitor>(2);
    if (defaultSource.Get() == nullptr) {
        Log::Warning("No default source in transition set. This will probably lead to nothing being enabled when "
                     "starting the scene.");
    }
    const auto& saveFile = SaveFile::Current();
    // Without a save file the saved view is the room view.
    const std::string saved = saveFile != nullptr ? saveFile->CurrentCloseUp() : std::string();
    // An empty saved name, or one that matches no object, gives null and falls back to the default
    // view. Only the chosen view is switched on here and no other is hidden, so the scene must
    // start with the others inactive.
    SceneObject* view = FindView(Object().OwnerScene(), saved);
    if (view == nullptr) {
        view = defaultSource.Get();
    }
    if (view != nullptr) {
        SetCloseUpState(*view, true);
    }
    source = view;
}

void CloseUpTransition::SetCloseUpState(SceneObject& view, bool enabled)
{
    if (enabled) {
        if (const auto& saveFile = SaveFile::Current()) {
            saveFile->SetCurrentCloseUp(&view == defaultSource.Get() ? std::string() : view.Name());
        }
    }
    view.SetActive(enabled);
    std::vector<ICloseUpStateHandler*> handlers;
    // The search includes inactive objects because the view has just been switched off when
    // hiding; otherwise its handlers would miss their exit call.
    view.GetComponentsInChildren(handlers, true);
    for (ICloseUpStateHandler* handler : handlers) {
        if (enabled) {
            handler->OnCloseUpEnter();
        } else {
            handler->OnCloseUpExit();
        }
    }
}

float CloseUpTransition::FadeDuration() const
{
    const Transition* fade = blackFade.Get();
    return fade != nullptr ? fade->Duration() : 0.0f;
}

void CloseUpTransition::TransitionTo(SceneObject* view, TransitionDirection newDirection)
{
    if (transitionInProgress) {
        return;
    }
    if (view == nullptr) {
        // Hiding the current view with nothing to show would leave the player in the dark.
        Log::Warning(std::string(LogPrefix) + "No target view given; staying in '" +
                     (source.IsAlive() ? source->Name() : std::string("none")) + "'.");
        return;
    }
    if (tweenMonitor == nullptr) {
        tweenMonitor = std::make_unique<TweenMonitor>(2);
    }
    // Set before the events are raised, so a listener that asks for another switch is turned away.
    transitionInProgress = true;
    target = view;
    direction = newDirection;
    Started.Raise();
    AnyStarted.Raise();
    // Attention effects that point at this close-up end once the player opens it.
    AttentionEffectSaveStateCloseUp::CloseUpTransitionStarted.Raise(view->Name());
    holdsInputBlock = PlayerInputController::RequestInputBlock(this);

    tweenMonitor->Stop();
    if (Transition* fade = blackFade.Get()) {
        tweenMonitor->Register(fade->AnimateIn());
    }
    // The zoom gets the fade's duration so both are timed alike; without a fade that is 0.
    tweenMonitor->Register(
        CameraZoomAnimation::AnimateFromCurrent(static_cast<int>(direction), FadeDuration(), roomToCameraDistance));
    tweenMonitor->OnCompleted([this] { OnScreenOpaque(); });
    tweenMonitor->Start();
}

void CloseUpTransition::Update()
{
    if (tweenMonitor != nullptr) {
        tweenMonitor->Check();
    }
}

void CloseUpTransition::OnScreenOpaque()
{
    SceneObject* next = target.Get();
    if (next == nullptr) {
        // The target went away during the fade: keep the view that was shown (or the room view).
        Log::Warning(std::string(LogPrefix) + "Target view is gone; staying in the current view.");
        next = source.IsAlive() ? source.Get() : defaultSource.Get();
        // A view that is still active is left alone, so its handlers do not get a second enter
        // call.
        if (next != nullptr && !next->ActiveSelf()) {
            SetCloseUpState(*next, true);
        }
    } else {
        // Switching to the view already shown does not hide it first, but its handlers are told to
        // enter again.
        if (SceneObject* shown = source.Get(); shown != nullptr && shown != next) {
            SetCloseUpState(*shown, false);
        }
        SetCloseUpState(*next, true);
    }
    source = next;

    tweenMonitor->Stop();
    if (Transition* fade = blackFade.Get()) {
        tweenMonitor->Register(fade->AnimateOut());
    }
    tweenMonitor->Register(
        CameraZoomAnimation::AnimateContinuation(static_cast<int>(direction), FadeDuration(), roomToCameraDistance));
    tweenMonitor->OnCompleted([this] { OnScreenClear(); });
    tweenMonitor->Start();

    MidpointReached.Raise();
    // Saving after the handlers and MidpointReached listeners have run lets this one save include
    // what they changed in the save file.
    if (const auto& saveFile = SaveFile::Current()) {
        saveFile->Save(false);
    }
}

void CloseUpTransition::OnScreenClear()
{
    // The block and the progress flag are cleared before Finished is raised, so a listener can
    // start the next switch at once.
    if (holdsInputBlock) {
        PlayerInputController::RevokeInputBlock(this);
        holdsInputBlock = false;
    }
    transitionInProgress = false;
    Finished.Raise();
}

void CloseUpTransition::OnDestroyed()
{
    RoomFitter::DistanceCalculated.Remove(distanceSubscription);
    SceneLoader::RoomEnteredBeforeFade.Remove(roomEnteredSubscription);
    // If the component is destroyed in mid-switch, OnScreenClear will not run, so the block has to
    // be given back here.
    if (holdsInputBlock) {
        PlayerInputController::RevokeInputBlock(this);
        holdsInputBlock = false;
    }
}

// --- CloseUpTransitionTrigger ----------------------------------------------------------------

void CloseUpTransitionTrigger::OnCreated()
{
    if (transition.IsNull()) {
        std::vector<CloseUpTransition*> found;
        Object().OwnerScene().FindComponents(found, true);
        // An authored reference wins; otherwise the first transition found in the scene is used,
        // even on an inactive object.
        if (!found.empty()) {
            transition = found.front();
        }
    }
    if (TapDetector* detector = tapDetector.Get()) {
        tapSubscription = detector->Tapped.Add([this] { OnTap(); });
    } else {
        Log::Warning(std::string(LogPrefix) + "Missing TapDetector. Please add one for performance reasons.");
    }
}

void CloseUpTransitionTrigger::OnDestroyed()
{
    if (TapDetector* detector = tapDetector.Get()) {
        detector->Tapped.Remove(tapSubscription);
    }
    tapSubscription = {};
}

void CloseUpTransitionTrigger::OnPointerClick(PointerEventData&)
{
    // With a detector set, taps arrive through its event, so handling the click as well would
    // process one tap twice.
    if (tapDetector.IsNull()) {
        OnTap();
    }
}

void CloseUpTransitionTrigger::OnTap()
{
    // The tap subscription lasts until the trigger is destroyed, so a disabled trigger can still
    // be called and must ignore the tap.
    if (!Enabled()) {
        return;
    }
    if (CloseUpTransition* room = transition.Get()) {
        // A missing target is passed on as null, and TransitionTo refuses it with a warning.
        room->TransitionTo(target.Get(), TransitionDirection::Forward);
    }
}

} // namespace Trovask::Vorn
