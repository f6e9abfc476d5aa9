#pragma once
// The bar's piano: two octaves of keys, G flat 3 to G flat 5, played with the fingers. Every
// press is kept together with the player's volume step (p, mf, f) in a ring as long as the
// melody; when the ring equals the melody, note for note and step for step, the piano is solved.
// So the player changes the volume between the notes that ask for it. A wrong note only shifts
// the window: the melody counts once its last presses are right. The presses are saved.
//
//   Piano (SaveableInteractionElement<PianoSaveData>)
//     PianoAudioPool      the sources the keys sound through (notes overlap and fade out)
//     Key_<Note>          PianoKey + collider; "Up" and "Down" children show it raised or pressed
#include "engine/data/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/ClipLoad.h"
#include "game/audio/VolumeSettings.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"
#include "game/ui/PointerInputHandler.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class Piano : public SaveableInteractionElement<PianoSaveData> {
public:
    // The melody. An empty melody keeps no presses and is never solved.
    std::vector<PianoInput> sequence;
    // The melody as authored: the step and the note of each press, in parallel (the shorter
    // list decides the length, with a warning). They make `sequence` when the piano is created.
    std::vector<Audio::MusicDynamics> sequenceVolumes;
    std::vector<PianoNote> sequenceNotes;

    std::string LogPrefix() const override { return "[Piano] "; }

    // Keeps the press with the current volume step and solves when the melody is complete.
    void ReportKey(PianoNote note);
    // The player's volume step from the current save file (Forte without one).
    static Audio::MusicDynamics GetCurrentVolume();

    const PianoSaveData& Record() { return SaveData(); }

#ifdef VORN_DEBUG_MENU
    // The inherited "Solve" (while unsolved) and "Piano": the melody, "Piano - E4, ...".
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif
    std::string MelodyText() const;

protected:
    void OnCreated() override;
    // Keeps the stored presses when their ring fits the melody; otherwise starts a new ring
    // ("Creating new input buffer."), which is also what a damaged ring gets.
    void OnEnabled() override;
};

// The sources the keys sound through. The pool grows when every source is busy and never shrinks.
class PianoAudioPool : public Engine::Component {
public:
    // The mixer group the sources play through (empty: Master).
    std::string mixerGroup;
    int startSize = 12;

    static constexpr const char* LogPrefix = "[Piano Audio Pool] ";

    // The first free source (marked used), or a new one.
    Engine::AudioSource* GetAudioSource();
    // Stops and resets the source and marks it free; a source of another pool is an error.
    void ReturnAudioSource(Engine::AudioSource* source);

    int Size() const { return static_cast<int>(audioSources.size()); }
    int UsedCount() const;

protected:
    void OnCreated() override;

private:
    Engine::AudioSource& NewSource();
    void Reset(Engine::AudioSource& source) const;

    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;
    std::vector<bool> isUsedCache;
};

enum class KeyState { Up = 0, Down = 1 };

// One key. A finger sliding along the keyboard presses each key it enters and releases each key
// it leaves; a key pressed twice without release sounds once.
class PianoKey : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler {
public:
    PianoNote note = PianoNote::C4;
    // The key's clip, a catalogue key (loaded when the key is created), or set by code.
    Engine::AssetKey soundEffectKey;
    Engine::AudioClipHandle soundEffect;
    float soundFadeDuration = 1.0f;
    Engine::Ref<Engine::SceneObject> visualsUp;
    Engine::Ref<Engine::SceneObject> visualsDown;
    Engine::Ref<PointerInputHandler> inputHandler;
    Engine::Ref<Piano> piano;
    Engine::Ref<PianoAudioPool> audioPool;

    static constexpr const char* LogPrefix = "[Piano Key] ";

    // Sounds the note and reports it, unless the key is down already.
    void KeyDown();
    // Fades the note out over soundFadeDuration (its source then goes back to the pool).
    void KeyUp();

    KeyState State() const { return state; }
    Engine::AudioSource* CurrentSource() const { return currentSource.Get(); }
    int RunningFades() const;

    void OnPointerDown(Engine::PointerEventData& data) override { Press(data); }
    void OnPointerEnter(Engine::PointerEventData& data) override { Press(data); }
    void OnPointerUp(Engine::PointerEventData& data) override { Release(data); }
    void OnPointerExit(Engine::PointerEventData& data) override { Release(data); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Update() override;
    // A key let go of while held (the close-up left under the finger) gives its source back.
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Press(Engine::PointerEventData& data);
    void Release(Engine::PointerEventData& data);
    bool ValidPointer(int id) const;
    void Show(KeyState value);
    Engine::AudioClipHandle Clip();

    KeyState state = KeyState::Up;
    Engine::Ref<Engine::AudioSource> currentSource;
    std::vector<Engine::Tween> fadeTweens;
    int lastPointerID = -1;
    Audio::ClipLoad clipLoad;
};

} // namespace Trovask::Vorn
