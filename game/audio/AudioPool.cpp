/*
 * Lends out child audio sources and takes them back once they fall silent. Slots are addressed by
 * index and never removed, so the free stack and the playing list stay valid while the slot vector
 * grows. GetAudioSource moves an index from free to playing under a new lease; Recycle moves it
 * back and restores the template's settings. A caller must start its source, or mark it paused,
 * before the next Recycle, or it is taken back unused.
 */
#include "game/audio/AudioPool.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

#include <cstdio>

namespace Trovask::Audio::Sound {

using Engine::AudioSource;

void AudioPool::OnCreated()
{
    // A negative size would become a huge unsigned count here, so it is treated as 0; the loop
    // below then makes nothing.
    slots.reserve(static_cast<size_t>(defaultPoolSize > 0 ? defaultPoolSize : 0));
    for (int i = 0; i < defaultPoolSize; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(freeSources.size()));
        MakeSource(templateName + "_" + number);
        freeSources.push_back(static_cast<int>(slots.size()) - 1);
    }
}

AudioSource& AudioPool::MakeSource(const std::string& objectName)
{
    Engine::SceneObject& child = Object().OwnerScene().CreateObject(objectName, &Object());
    AudioSource& source = child.AddComponent<AudioSource>();
    Reset(source);
    // Appended last, because callers take slots.size() - 1 as the new index. Lease 0 means not
    // handed out yet, as nextLease starts at 1.
    slots.push_back({Engine::Ref<AudioSource>(&source), 0, false});
    return source;
}

void AudioPool::Reset(AudioSource& source)
{
    const AudioSource* model = templateSource.Get();
    source.clip = nullptr;
    source.outputGroup = model != nullptr ? model->outputGroup : std::string();
    source.volume = model != nullptr ? model->volume : 1.0f;
    source.pitch = model != nullptr ? model->pitch : 1.0f;
    source.loop = false;
    source.pan = 0.0f;
    source.mute = false;
    source.ignoreListenerPause = false;
    source.spatial = false;
}

AudioSource* AudioPool::GetAudioSource(const std::string& debugName)
{
    // Checking the top is enough, since that is the entry handed out. The dead slot stays in slots
    // to keep the other indices right.
    while (!freeSources.empty() && !slots[static_cast<size_t>(freeSources.back())].source) {
        freeSources.pop_back(); // destroyed from outside
    }
    if (freeSources.empty()) {
        char number[16];
        // Numbered by slot: after SfxSource_00 to SfxSource_15 the first extra source is
        // SfxSource_16.
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(slots.size()));
        MakeSource(templateName + "_" + number);
        freeSources.push_back(static_cast<int>(slots.size()) - 1);
    }
    const int index = freeSources.back();
    freeSources.pop_back();
    playingSources.push_back(index);
    Slot& slot = slots[static_cast<size_t>(index)];
    // An old holder's lease stops matching here, not in Recycle, so it still matches while the
    // source lies free.
    slot.lease = nextLease++;
    slot.paused = false;
    (void)debugName;
    return slot.source.Get();
}

// The source gets no slot, so Recycle and KillAll pass it by, LeaseOf gives 0 and SetPaused does
// nothing.
AudioSource* AudioPool::AllocateDedicatedSource(const std::string& debugName)
{
    Engine::SceneObject& child = Object().OwnerScene().CreateObject(debugName, &Object());
    AudioSource& source = child.AddComponent<AudioSource>();
    Reset(source);
    return &source;
}

void AudioPool::KillAll()
{
    for (int index : playingSources) {
        if (AudioSource* source = slots[static_cast<size_t>(index)].source.Get()) {
            source->Stop();
            source->clip = nullptr;
        }
        slots[static_cast<size_t>(index)].paused = false;
    }
    playingSources.clear();
}

int AudioPool::SlotOf(const AudioSource& source) const
{
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].source.Get() == &source) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

uint64_t AudioPool::LeaseOf(const AudioSource& source) const
{
    const int index = SlotOf(source);
    return index < 0 ? 0 : slots[static_cast<size_t>(index)].lease;
}

void AudioPool::SetPaused(AudioSource& source, bool paused)
{
    const int index = SlotOf(source);
    if (index >= 0) {
        slots[static_cast<size_t>(index)].paused = paused;
    }
}

bool AudioPool::IsPaused(const AudioSource& source) const
{
    const int index = SlotOf(source);
    return index >= 0 && slots[static_cast<size_t>(index)].paused;
}

void AudioPool::Recycle()
{
    // Runs backwards so that an erase shifts only entries already visited.
    for (size_t i = playingSources.size(); i-- > 0;) {
        const int index = playingSources[i];
        Slot& slot = slots[static_cast<size_t>(index)];
        AudioSource* source = slot.source.Get();
        if (source == nullptr) {
            playingSources.erase(playingSources.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (source->IsPlaying() || source->IsPaused() || slot.paused) {
            continue;
        }
        playingSources.erase(playingSources.begin() + static_cast<std::ptrdiff_t>(i));
        // A fade still running on a finished source would reach its next user.
        Engine::Tweens::Kill(*source);
        source->Object().GetTransform().localPosition = {};
        Reset(*source);
        freeSources.push_back(index);
    }
}

} // namespace Trovask::Audio::Sound
