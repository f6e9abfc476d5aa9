/*
 * Keeps a list of weakly referenced sources and decides from playback state and play counts which
 * one may be handed out next. Acquire reuses the first idle source, or grows the list with a new
 * child object, then resets and reserves it. Play builds on Acquire, and Release ends a
 * reservation early. Nothing announces that a sound has finished: idleness is worked out on each
 * query.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <string>

namespace Trovask::Engine {

bool AudioSourcePool::IsBusy(const Entry& entry) const
{
    // A source destroyed elsewhere counts as not busy, so Acquire must also check for null before
    // choosing an entry.
    const AudioSource* source = entry.source.Get();
    if (source == nullptr) {
        return false;
    }
    if (source->IsPlaying() || source->IsPaused()) {
        return true;
    }
    // Handed out and not yet played: the caller is still setting it up.
    return entry.reserved && source->PlayCount() == entry.playCountAtAcquire;
}

int AudioSourcePool::BusyCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [this](const Entry& e) { return IsBusy(e); }));
}

AudioSource* AudioSourcePool::Acquire()
{
    Entry* chosen = nullptr;
    for (Entry& entry : entries) {
        if (entry.source.Get() != nullptr && !IsBusy(entry)) {
            chosen = &entry;
            break;
        }
    }
    // Growth happens only when no live source is idle, so the pool never holds more objects than
    // were needed at once.
    if (chosen == nullptr) {
        // Sources destroyed from outside leave holes; drop them before growing.
        std::erase_if(entries, [](const Entry& e) { return e.source.Get() == nullptr; });
        if (static_cast<int>(entries.size()) >= capacity) {
            if (!warnedFull) {
                Log::Warning("audio: source pool on '" + Object().Name() + "' is full (" + std::to_string(capacity) + ")");
                warnedFull = true;
            }
            return nullptr;
        }
        SceneObject& child = Object().OwnerScene().CreateObject("AudioSource " + std::to_string(entries.size()), &Object());
        entries.push_back({child.AddComponent<AudioSource>(), false, 0});
        chosen = &entries.back();
    }
    // Any success re-arms the warning, so each new spell of exhaustion logs once.
    warnedFull = false;
    AudioSource& source = *chosen->source.Get();
    source.Stop();
    source.clip = nullptr;
    source.volume = 1.0f;
    source.pitch = 1.0f;
    source.loop = false;
    source.pan = 0.0f;
    source.mute = false;
    source.spatial = false;
    source.outputGroup = outputGroup;
    chosen->reserved = true;
    // Taken after the reset: if the count is 3 here, the entry stays busy until Play makes it 4
    // and that sound ends.
    chosen->playCountAtAcquire = source.PlayCount();
    return &source;
}

AudioSource* AudioSourcePool::Play(AudioClipHandle clip, float volume, float pitch)
{
    AudioSource* source = Acquire();
    if (source != nullptr) {
        source->clip = std::move(clip);
        source->volume = volume;
        source->pitch = pitch;
        source->Play();
    }
    return source;
}

void AudioSourcePool::Release(AudioSource& source)
{
    // A source that belongs to another pool matches no entry and is left untouched, not even
    // stopped.
    for (Entry& entry : entries) {
        if (entry.source.Get() == &source) {
            source.Stop();
            entry.reserved = false;
        }
    }
}

} // namespace Trovask::Engine
