#include "game/puzzles/InteractionElementStateListener.h"

#include "engine/log/Log.h"
#include "game/audio/SfxManager.h"
#include "game/puzzles/PuzzleSolvedSound.h"
#include "game/puzzles/RecordTypeReference.h"

namespace Trovask::Vorn {

namespace {

std::string Owner(const Engine::Component& component) { return "'" + component.Object().Name() + "'"; }

} // namespace

// --- Base ---------------------------------------------------------------------------------

void InteractionElementStateListener::OnEnabled()
{
    // A record of an earlier save file must not be watched once another file is current.
    saveData = FetchRecord(interactionElementType, recordType, Owner(*this));
    if (!saveData) {
        return;
    }
    // Remembered before the callback, so the next Update compares against the restored value and
    // does not report it again as a change.
    lastOpenState = saveData->Solved();
    OnStateInitialized(lastOpenState);
}

void InteractionElementStateListener::Update()
{
    // With false remembered and the record now true, one call goes out and later frames match
    // again. A flag that flips and flips back between two frames goes unnoticed.
    if (!saveData || saveData->Solved() == lastOpenState) {
        return;
    }
    lastOpenState = saveData->Solved();
    OnStateChanged(lastOpenState);
}

// --- Executer -----------------------------------------------------------------------------

void InteractionElementStateExecuter::OnStateInitialized(bool solved)
{
    if (solved) {
        OnInitialSolved.Raise();
    }
}

// --- Visuals ------------------------------------------------------------------------------

void InteractionElementVisuals::OnCreated()
{
    // An authored reference wins; the child lookup only fills an empty one.
    if (openVisuals.IsNull()) {
        openVisuals = Object().FindChild("Open");
    }
    if (closedVisuals.IsNull()) {
        closedVisuals = Object().FindChild("Closed");
    }
}

void InteractionElementVisuals::OnDisabled()
{
    // Cut the running fade sequence: the visuals no longer switch, the fade still clears.
    ++fadeSerial;
    // The cut callbacks return before they would clear this flag, so without the reset IsFading()
    // would stay true.
    fading = false;
}

void InteractionElementVisuals::ShowStateInstant(bool open)
{
    // Each look is checked by itself, so a device with only one of them still switches.
    if (Engine::SceneObject* shown = openVisuals.Get()) {
        shown->SetActive(open);
    }
    if (Engine::SceneObject* hidden = closedVisuals.Get()) {
        hidden->SetActive(!open);
    }
}

void InteractionElementVisuals::OnStateInitialized(bool solved) { ShowStateInstant(solved); }

void InteractionElementVisuals::OnStateChanged(bool solved) { ShowStateWithFade(solved); }

void InteractionElementVisuals::ShowStateWithFade(bool open)
{
    IScreenFade* fade = FindHook<IScreenFade>(blackFade.Get());
    if (fade == nullptr) {
        ShowStateInstant(open);
        return;
    }
    const int serial = ++fadeSerial;
    fading = true;
    Engine::Ref<InteractionElementVisuals> self(this);
    // The fade is held apart from the listener: a listener that goes inactive or away while the
    // screen is black skips its switch, but the screen still clears.
    Engine::Ref<Engine::Component> fadeRef = blackFade;
    fade->AnimateIn([self, fadeRef, serial, open] {
        InteractionElementVisuals* visuals = self.Get();
        const bool current = visuals != nullptr && visuals->fadeSerial == serial;
        if (current) {
            visuals->ShowStateInstant(open);
        }
        IScreenFade* covering = FindHook<IScreenFade>(fadeRef.Get());
        if (covering == nullptr) {
            if (current) {
                visuals->fading = false;
            }
            return;
        }
        covering->AnimateOut([self, serial] {
            if (InteractionElementVisuals* done = self.Get(); done != nullptr && done->fadeSerial == serial) {
                done->fading = false;
            }
        });
    });
}

// --- Close-up and room changers -----------------------------------------------------------

void InteractionElementCloseUpChanger::OnStateChanged(bool solved)
{
    // Only the change to solved acts; a record set back to unsolved is ignored.
    if (!solved) {
        return;
    }
    ICloseUpTransition* transition = FindHook<ICloseUpTransition>(closeUpTransition.Get());
    if (transition == nullptr) {
        Engine::Log::Warning("[Puzzle] No close-up transition on " + Owner(*this) + "; staying in the view.");
        return;
    }
    transition->Backward(target.Get());
}

void InteractionElementRoomChanger::OnStateChanged(bool solved)
{
    if (!solved) {
        return;
    }
    IRoomTransition* transition = FindHook<IRoomTransition>(roomTransition.Get());
    if (transition == nullptr) {
        Engine::Log::Warning("[Puzzle] No room transition on " + Owner(*this) + "; staying in the room.");
        return;
    }
    transition->TriggerLoad();
}

// --- Solved sound -------------------------------------------------------------------------

void InteractionElementSolvedSound::OnCreated()
{
    // An effect set directly by code makes the load by key unnecessary.
    if (!solvedSound && !solvedSoundKey.Empty()) {
        handle = Engine::Assets::LoadAsync<Audio::Sound::SoundEffect>(solvedSoundKey);
    }
}

void InteractionElementSolvedSound::OnDestroyed() { handle.Release(); }

void InteractionElementSolvedSound::OnStateChanged(bool solved)
{
    if (!solved) {
        return;
    }
    if (Audio::Sound::SoundEffectPtr sound = PuzzleSolvedSound::Resolve(solvedSound, handle)) {
        Audio::Sound::SfxManager::RequestPlay(sound);
    }
}

} // namespace Trovask::Vorn
