/*
 * Wraps an asynchronous asset load and turns its raw bytes into audio clips. ByKey and ByLabels
 * start the load and put it in a State that copies share; callers poll IsDone and then ask for
 * Clips, which decodes on the first call that finds the load succeeded. Since the State is shared,
 * a Release through one copy empties the others too.
 */
#include "game/audio/ClipLoad.h"

#include "engine/log/Log.h"

#include <cstdint>

namespace Trovask::Audio {

struct ClipLoad::State {
    Engine::LoadHandle handle;
    std::string debugName;
    bool decoded = false;
    std::vector<Engine::AudioClipHandle> clips;
};

namespace {

// A static list, because Clips returns a reference that must outlive the call.
const std::vector<Engine::AudioClipHandle>& NoClips()
{
    static const std::vector<Engine::AudioClipHandle> none;
    return none;
}

} // namespace

ClipLoad ClipLoad::ByKey(std::string_view key)
{
    ClipLoad load;
    load.state = std::make_shared<State>();
    load.state->debugName = std::string(key);
    load.state->handle = Engine::Assets::LoadAsync(key);
    return load;
}

// The labels "music" and "boss" give the debug name "music+boss".
ClipLoad ClipLoad::ByLabels(const std::vector<std::string>& labels)
{
    ClipLoad load;
    load.state = std::make_shared<State>();
    for (const std::string& label : labels) {
        load.state->debugName += (load.state->debugName.empty() ? "" : "+") + label;
    }
    load.state->handle = Engine::Assets::LoadAllAsync(labels);
    return load;
}

bool ClipLoad::IsValid() const { return state && state->handle.IsValid(); }
// A load that was never started counts as done, so code waiting on it does not wait for ever.
bool ClipLoad::IsDone() const { return !state || !state->handle.IsValid() || state->handle.IsDone(); }
bool ClipLoad::Succeeded() const { return IsValid() && state->handle.Succeeded(); }

const std::string& ClipLoad::DebugName() const
{
    static const std::string none;
    return state ? state->debugName : none;
}

const std::vector<Engine::AudioClipHandle>& ClipLoad::Clips() const
{
    if (!Succeeded()) {
        return NoClips();
    }
    if (!state->decoded) {
        // Set before the loop, so files that fail are logged once and not decoded again on each
        // call.
        state->decoded = true;
        for (size_t i = 0; i < state->handle.ResultCount(); ++i) {
            const std::string& key = state->handle.KeyAt(i);
            const auto* bytes = state->handle.ResultAt<std::vector<uint8_t>>(i);
            if (bytes == nullptr) {
                Engine::Log::Error("[Audio] Asset is not a sound file: " + key);
                continue;
            }
            Engine::AudioDecodeResult result = Engine::AudioDecoder::Decode(*bytes, key);
            if (!result) {
                Engine::Log::Error("[Audio] " + result.error);
                continue;
            }
            state->clips.push_back(result.clip);
        }
    }
    return state->clips;
}

// The first clip that decoded, which need not belong to the first key; null when there is none.
Engine::AudioClipHandle ClipLoad::FirstClip() const
{
    const auto& clips = Clips();
    return clips.empty() ? nullptr : clips.front();
}

const Engine::LoadHandle& ClipLoad::Handle() const
{
    static const Engine::LoadHandle none;
    return state ? state->handle : none;
}

void ClipLoad::Release()
{
    if (state) {
        state->handle.Release();
        state->clips.clear();
        // Marks the emptied list as final, so Clips does not decode again after a release.
        state->decoded = true;
    }
}

} // namespace Trovask::Audio
