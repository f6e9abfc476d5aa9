/*
 * Turns the bytes of a catalogue load into clips in stages: the handle fetches the encoded bytes,
 * StartJobs makes a decode job for each usable result, and Work steps those jobs and then gathers
 * their clips. DecodeFor, with a time budget, and Clips, without one, drive the same jobs, so a
 * caller can begin with one and finish with the other. The stage reached lives in the shared
 * State, so decoding or releasing through one copy shows in the others.
 */
#include "game/audio/ClipLoad.h"

#include "engine/audio/AudioDecodeJob.h"
#include "engine/log/Log.h"

#include <chrono>
#include <cstdint>

namespace Trovask::Audio {

struct ClipLoad::State {
    Engine::LoadHandle handle;
    std::string debugName;
    bool decoded = false;
    bool jobsStarted = false;
    std::vector<std::string> keys;
    std::vector<Engine::AudioDecodeJob> jobs;
    std::vector<Engine::AudioClipHandle> clips;

    void StartJobs()
    {
        jobsStarted = true;
        // The jobs share the load's hold, so the bytes live until the last job is done.
        auto hold = std::make_shared<Engine::LoadHandle>(handle);
        for (size_t i = 0; i < handle.ResultCount(); ++i) {
            const std::string& key = handle.KeyAt(i);
            const auto* bytes = handle.ResultAt<std::vector<uint8_t>>(i);
            if (bytes == nullptr) {
                Engine::Log::Error("[Audio] Asset is not a sound file: " + key);
                continue;
            }
            keys.push_back(key);
            // This shared_ptr points at the bytes yet owns the handle copy, which avoids
            // duplicating the encoded data.
            jobs.emplace_back(std::shared_ptr<const std::vector<uint8_t>>(hold, bytes), key);
        }
    }
    // Runs the jobs' steps until each is done or the time is up; true once every job is done.
    bool Work(std::chrono::steady_clock::time_point until)
    {
        constexpr int64_t StepFrames = 4096;
        bool all = true;
        for (Engine::AudioDecodeJob& job : jobs) {
            // The clock is read before each step, so a step already begun may overrun the limit.
            // At 48000 frames a second one step covers 4096 / 48000, about 85 ms of sound.
            while (!job.IsDone() && std::chrono::steady_clock::now() < until) {
                job.Step(StepFrames);
            }
            all = all && job.IsDone();
        }
        // Clips are published together once the last job ends, so callers never see a partial
        // list; with no jobs at all the work counts as done at once.
        if (!all) {
            return false;
        }
        for (const Engine::AudioDecodeJob& job : jobs) {
            if (job.Result()) {
                clips.push_back(job.Result().clip);
            } else {
                Engine::Log::Error("[Audio] " + job.Result().error);
            }
        }
        // The jobs point into the results, so they go before the bytes are released.
        jobs.clear();
        decoded = true;
        // Only the decoded samples are needed from here on: the bytes go, the hold stays.
        handle.ReleaseResults();
        return true;
    }
};

namespace {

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
// A ClipLoad without a load counts as done, which lets a wait on it end; Succeeded tells it from a
// finished one.
bool ClipLoad::IsDone() const { return !state || !state->handle.IsValid() || state->handle.IsDone(); }
bool ClipLoad::Succeeded() const { return IsValid() && state->handle.Succeeded(); }

bool ClipLoad::DecodeFor(double seconds) const
{
    if (!IsDone()) {
        return false;
    }
    if (!Succeeded() || state->decoded) {
        return true;
    }
    if (!state->jobsStarted) {
        state->StartJobs();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(seconds));
    return state->Work(until);
}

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
        if (!state->jobsStarted) {
            state->StartJobs();
        }
        // With no deadline this blocks until the last job is done; calling DecodeFor until it
        // returns true first avoids the stall.
        state->Work(std::chrono::steady_clock::time_point::max());
    }
    return state->clips;
}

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
        state->jobs.clear();
        state->clips.clear();
        // Marking it decoded keeps DecodeFor and Clips from building jobs on the released handle.
        state->decoded = true;
    }
}

} // namespace Trovask::Audio
