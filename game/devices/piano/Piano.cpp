/*
 * Runs a piano whose keys play through pooled audio sources and whose presses are matched against
 * a melody. A press takes a source from the pool, plays the key's clip and reports its note. The
 * piano pairs the note with the current volume setting, adds it to the buffer in the save record
 * and solves when the buffer equals the melody. Releasing a key fades its source, which goes back
 * to the pool when the fade ends.
 */
#include "game/devices/piano/Piano.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Trovask::Vorn {

using Engine::AudioSource;
using Engine::Log;

void Piano::OnCreated()
{
    if (sequenceVolumes.size() != sequenceNotes.size()) {
        Log::Warning(LogPrefix() + "The melody has " + std::to_string(sequenceVolumes.size()) + " volume steps but " +
                     std::to_string(sequenceNotes.size()) + " notes; the extra ones are left out.");
    }
    // Pairs are formed up to the end of the shorter list: 5 volumes and 4 notes give 4 steps.
    for (size_t i = 0; i < sequenceVolumes.size() && i < sequenceNotes.size(); ++i) {
        sequence.push_back({sequenceVolumes[i], sequenceNotes[i]});
    }
}

void Piano::OnEnabled()
{
    if (!HasSaveData()) {
        Log::Warning(LogPrefix() + "No save file; the piano keeps no presses.");
        return;
    }
    if (sequence.empty()) {
        Log::Warning(LogPrefix() + "The melody is empty; the piano can never be solved.");
        return;
    }
    PianoSaveData& record = SaveData();
    const int length = static_cast<int>(sequence.size());
    // A stored buffer of the melody's length is kept with its presses; one of another length is
    // replaced.
    if (!record.NoteInput || record.NoteInput->BufferSize() != length) {
        record.NoteInput.emplace(length);
        Log::Info(LogPrefix() + "Creating new input buffer.");
    }
}

void Piano::ReportKey(PianoNote note)
{
    if (!HasSaveData() || sequence.empty()) {
        return;
    }
    PianoSaveData& record = SaveData();
    if (record.Solved()) {
        return;
    }
    const int length = static_cast<int>(sequence.size());
    if (!record.NoteInput || record.NoteInput->BufferSize() != length) {
        // A record swapped under a running piano (a profile loaded) starts its own ring.
        record.NoteInput.emplace(length);
        Log::Info(LogPrefix() + "Creating new input buffer.");
    }
    // The volume is read at the moment of the press, so the right note at the wrong volume does
    // not fit the melody. A wrong press clears nothing here; it is added like the others.
    record.NoteInput->Add({GetCurrentVolume(), note});
    if (record.NoteInput->BufferEquals(sequence)) {
        Solve();
    }
}

Audio::MusicDynamics Piano::GetCurrentVolume() { return Audio::VolumeSettings::SavedDynamics(); }

std::string Piano::MelodyText() const
{
    std::string text;
    for (const PianoInput& input : sequence) {
        if (!text.empty()) {
            text += ", ";
        }
        text += input.ToString();
    }
    return text;
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> Piano::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options = SaveableInteractionElement<PianoSaveData>::Options();
    options.push_back(std::make_shared<UI::TextOption>("Piano", MelodyText()));
    return options;
}
#endif

// The pool.

void PianoAudioPool::OnCreated()
{
    for (int i = 0; i < startSize; ++i) {
        NewSource();
    }
}

AudioSource& PianoAudioPool::NewSource()
{
    Engine::SceneObject& child = Object().OwnerScene().CreateObject("AudioSource", &Object());
    AudioSource& source = child.AddComponent<AudioSource>();
    Reset(source);
    audioSources.emplace_back(source);
    // Index i in both lists describes the same source, so they must grow together. GetAudioSource
    // relies on the new flag being the last one.
    isUsedCache.push_back(false);
    return source;
}

void PianoAudioPool::Reset(AudioSource& source) const
{
    if (source.IsPlaying() || source.IsPaused()) {
        source.Stop();
    }
    source.clip = nullptr;
    source.outputGroup = mixerGroup;
    // A finished fade leaves the volume at 0; without this the next note on the source would be
    // silent.
    source.volume = 1.0f;
    source.pitch = 1.0f;
}

AudioSource* PianoAudioPool::GetAudioSource()
{
    for (size_t i = 0; i < audioSources.size(); ++i) {
        if (!isUsedCache[i] && audioSources[i].IsAlive()) {
            isUsedCache[i] = true;
            return audioSources[i].Get();
        }
    }
    // With startSize 2 and two notes held or still fading, a third press creates a third source,
    // which then stays in the pool.
    AudioSource& source = NewSource();
    isUsedCache.back() = true;
    return &source;
}

void PianoAudioPool::ReturnAudioSource(AudioSource* source)
{
    for (size_t i = 0; i < audioSources.size(); ++i) {
        if (source != nullptr && audioSources[i].Get() == source) {
            Reset(*source);
            isUsedCache[i] = false;
            return;
        }
    }
    Log::Error(std::string(LogPrefix) + "An audio source was returned that the pool was not aware of.");
}

int PianoAudioPool::UsedCount() const
{
    // Sources that are still fading are included, since their flag is cleared only on return.
    return static_cast<int>(std::count(isUsedCache.begin(), isUsedCache.end(), true));
}

// The keys.

void PianoKey::OnCreated()
{
    if (!soundEffect && !soundEffectKey.Empty()) {
        clipLoad = Audio::ClipLoad::ByKey(soundEffectKey.value);
    }
}

void PianoKey::OnEnabled() { Show(KeyState::Up); }

Engine::AudioClipHandle PianoKey::Clip()
{
    // The clip is picked up at the first call after the load finishes. A press before that plays
    // nothing, but KeyDown still reports its note.
    if (!soundEffect && clipLoad.IsValid() && clipLoad.IsDone()) {
        soundEffect = clipLoad.FirstClip();
    }
    return soundEffect;
}

bool PianoKey::ValidPointer(int id) const
{
    const PointerInputHandler* handler = inputHandler.Get();
    return handler != nullptr && handler->PointerValid(id);
}

void PianoKey::Press(Engine::PointerEventData& data)
{
    const int id = PointerInputHandler::ConvertEventDataPointerID(data.pointerId);
    if (IsActiveAndEnabled() && ValidPointer(id)) {
        lastPointerID = id;
        KeyDown();
    }
}

void PianoKey::Release(Engine::PointerEventData& data)
{
    const int id = PointerInputHandler::ConvertEventDataPointerID(data.pointerId);
    if (ValidPointer(id)) {
        lastPointerID = id;
        KeyUp();
    }
}

void PianoKey::Update()
{
    // Lifts the key when its pointer stops being valid without a release event. After a normal
    // Release the id is still set, and the KeyUp here finds the key already up and returns.
    if (lastPointerID != -1 && !ValidPointer(lastPointerID)) {
        lastPointerID = -1;
        KeyUp();
    }
    std::erase_if(fadeTweens, [](const Engine::Tween& fade) { return !fade.IsActive(); });
}

void PianoKey::KeyDown()
{
    // A second finger on a held key must not report the note again or take another source, as
    // currentSource holds just one.
    if (state == KeyState::Down) {
        return;
    }
    if (PianoAudioPool* pool = audioPool.Get()) {
        AudioSource* source = pool->GetAudioSource();
        source->clip = Clip();
        if (source->clip) {
            source->Play();
        }
        currentSource = *source;
    }
    if (Piano* owner = piano.Get()) {
        owner->ReportKey(note);
    }
    Show(KeyState::Down);
}

void PianoKey::KeyUp()
{
    if (state == KeyState::Up) {
        return;
    }
    Show(KeyState::Up);
    AudioSource* source = currentSource.Get();
    // Cleared before the fade, so a quick second press gets its own source while the old note dies
    // away.
    currentSource = {};
    if (source == nullptr) {
        return;
    }
    Engine::Ref<AudioSource> sound(source);
    Engine::Ref<PianoAudioPool> pool = audioPool;
    const float start = source->volume;
    Engine::Tween fade = Engine::Tweens::Float(start, 0.0f, soundFadeDuration, [sound](float volume) {
        if (AudioSource* s = sound.Get()) {
            s->volume = volume;
        }
    });
    // The source stays marked as used until this point. Returned earlier, it could go to another
    // key while the fade still lowers its volume.
    fade.OnComplete([sound, pool] {
        if (PianoAudioPool* p = pool.Get(); p != nullptr && sound.IsAlive()) {
            p->ReturnAudioSource(sound.Get());
        }
    });
    fadeTweens.push_back(fade);
}

int PianoKey::RunningFades() const
{
    return static_cast<int>(std::count_if(fadeTweens.begin(), fadeTweens.end(),
                                          [](const Engine::Tween& fade) { return fade.IsActive(); }));
}

void PianoKey::OnDisabled()
{
    lastPointerID = -1;
    if (state != KeyState::Down) {
        return;
    }
    // The visuals are left alone because OnEnabled shows the key up again. A held note skips the
    // fade and its source goes back at once.
    state = KeyState::Up;
    AudioSource* source = currentSource.Get();
    currentSource = {};
    if (PianoAudioPool* pool = audioPool.Get(); pool != nullptr && source != nullptr) {
        pool->ReturnAudioSource(source);
    }
}

void PianoKey::OnDestroyed()
{
    // Fading notes end at once and their sources go back to the pool.
    for (Engine::Tween& fade : fadeTweens) {
        // Passing true makes the completion callback run, and that callback is what returns the
        // source.
        fade.Kill(true);
    }
    fadeTweens.clear();
    clipLoad.Release();
}

void PianoKey::Show(KeyState value)
{
    state = value;
    if (Engine::SceneObject* up = visualsUp.Get()) {
        up->SetActive(state == KeyState::Up);
    }
    if (Engine::SceneObject* down = visualsDown.Get()) {
        down->SetActive(state == KeyState::Down);
    }
}

} // namespace Trovask::Vorn
