/*
 * Plays a timeline by cutting elapsed time into segments and running each through events, clips
 * and property tracks in that order. Play() prepares per-clip state and evaluates the starting
 * point; a per-frame hook then calls Advance(), which splits the step at the timeline's end
 * according to the wrap mode. Callbacks may stop or restart the player in the middle of a step, so
 * a generation counter is raised on such changes and the stepping code compares it with the value
 * it began with. Clip states match the asset's clips by index, which ties them to the timeline
 * they were prepared from.
 */
#include "engine/render/Timeline.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/render/AnimatorRegistry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace Trovask::Engine {
namespace {

constexpr int MaxLoopsPerStep = 16;

void StepTimeline(TimelinePlayer& player)
{
    // A player started earlier in this frame has already been evaluated at its starting time, so
    // adding this frame's delta would skip ahead.
    if (!player.PlayedThisFrame()) {
        player.Advance(player.unscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
    }
}

AnimationDetail::ComponentList<TimelinePlayer>& Players()
{
    static AnimationDetail::ComponentList<TimelinePlayer> list(FramePhase::Update, 0, &StepTimeline, "timeline");
    return list;
}

// Clip kinds are code, like registered types: they survive engine resets.
std::map<std::string, TimelinePlayer::ClipFactory, std::less<>>& Kinds()
{
    static std::map<std::string, TimelinePlayer::ClipFactory, std::less<>> kinds;
    return kinds;
}

// Adapts a set of optional functions to the behaviour interface, so clips bound either way go
// through the same Invoke path.
class FunctionBehaviour : public ITimelineClipBehaviour {
public:
    explicit FunctionBehaviour(TimelineClipCallbacks callbacks) : callbacks(std::move(callbacks)) {}
    void OnClipStart(const TimelineClipContext& c) override { Run(callbacks.start, c); }
    void OnClipFrame(const TimelineClipContext& c) override { Run(callbacks.frame, c); }
    void OnClipPause(const TimelineClipContext& c) override { Run(callbacks.pause, c); }
    void OnClipResume(const TimelineClipContext& c) override { Run(callbacks.resume, c); }
    void OnClipEnd(const TimelineClipContext& c) override { Run(callbacks.end, c); }

private:
    static void Run(const std::function<void(const TimelineClipContext&)>& fn, const TimelineClipContext& c)
    {
        if (fn) {
            fn(c);
        }
    }
    TimelineClipCallbacks callbacks;
};

} // namespace

float TimelineAsset::Duration() const
{
    // A positive authored length wins even when content runs past it. Otherwise the latest end
    // counts: an event at 1.5 and a clip starting at 2 for 1 second give 3.
    if (duration > 0) {
        return duration;
    }
    float end = 0;
    for (const TimelineEvent& e : events) {
        end = std::max(end, e.time);
    }
    for (const PropertyTrack& t : tracks) {
        end = std::max(end, t.curve.EndTime());
    }
    for (const TimelineClip& c : clips) {
        end = std::max(end, c.start + c.duration);
    }
    return end;
}

void TimelinePlayer::OnEnabled() { Players().Add(this); }
void TimelinePlayer::OnDisabled() { Players().Remove(this); }
void TimelinePlayer::OnDestroyed() { Players().Remove(this); }

void TimelinePlayer::Start()
{
    // A timeline set by code takes precedence over the key, and nothing is loaded.
    if (timeline != nullptr) {
        if (playOnAwake && !playing) {
            Play();
        }
        return;
    }
    if (timelineKey.Empty() || loading) {
        return;
    }
    loading = true;
    // The load may complete after the component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<TimelinePlayer> self(this);
    Assets::LoadAsync<TimelineAsset>(timelineKey).OnCompleted([self](const LoadHandle& handle) {
        TimelinePlayer* player = self.Get();
        if (player == nullptr) {
            return;
        }
        player->loading = false;
        auto typed = std::make_shared<AssetHandle<TimelineAsset>>(handle);
        // Code may have set a timeline while the load ran; that one is kept.
        if (const TimelineAsset* loaded = typed->Result(); loaded != nullptr && player->timeline == nullptr) {
            // Shares ownership with the handle while pointing at the asset, so the handle lives as
            // long as anyone holds the timeline.
            player->SetTimeline(std::shared_ptr<const TimelineAsset>(typed, loaded));
            if (player->playOnAwake) {
                player->Play();
            }
        }
    });
}

void TimelinePlayer::SetTimeline(std::shared_ptr<const TimelineAsset> value)
{
    // Has to come before the swap: ending the active clips looks them up in the old timeline by
    // index.
    Stop();
    timeline = std::move(value);
    prepared = false;
    // Stop() returns early on an idle player, so a position set by SetCurrentTime would otherwise
    // carry over to the new timeline.
    time = 0;
}

void TimelinePlayer::RegisterClipKind(std::string kind, ClipFactory factory)
{
    Kinds()[std::move(kind)] = std::move(factory);
}

void TimelinePlayer::BindClip(std::string_view clipName, std::shared_ptr<ITimelineClipBehaviour> behaviour)
{
    // Bindings are kept by name, apart from any timeline, so they can be made before one is set
    // and apply again after a change.
    auto at = std::find_if(bound.begin(), bound.end(), [&](const auto& b) { return b.first == clipName; });
    if (at != bound.end()) {
        at->second = behaviour;
    } else {
        bound.emplace_back(std::string(clipName), behaviour);
    }
    // States already built are patched at once, since Play() won't prepare again. Clips sharing
    // the name share the behaviour.
    if (prepared) {
        for (size_t i = 0; i < clipStates.size(); ++i) {
            if (timeline->clips[i].name == clipName) {
                clipStates[i].behaviour = behaviour;
            }
        }
    }
}

void TimelinePlayer::BindClip(std::string_view clipName, TimelineClipCallbacks callbacks)
{
    BindClip(clipName, std::make_shared<FunctionBehaviour>(std::move(callbacks)));
}

// Builds one state per clip, in the asset's order. A binding by name beats the factory of the
// clip's kind, even if the bound behaviour is null; a clip with neither still runs, but its
// callbacks do nothing.
void TimelinePlayer::Prepare()
{
    prepared = true;
    clipStates.clear();
    for (const TimelineClip& clip : timeline->clips) {
        ClipState state;
        auto named = std::find_if(bound.begin(), bound.end(), [&](const auto& b) { return b.first == clip.name; });
        if (named != bound.end()) {
            state.behaviour = named->second;
        } else if (auto kind = Kinds().find(clip.kind); kind != Kinds().end() && kind->second) {
            state.behaviour = kind->second(clip);
        }
        state.target = Ref<SceneObject>(clip.target.empty() ? &Object() : Object().FindChild(clip.target));
        clipStates.push_back(std::move(state));
    }
    trackClip = AnimationClip{};
    trackClip.name = "timeline";
    trackClip.tracks = timeline->tracks;
    tracks = ClipBinding(trackClip, Object());
}

void TimelinePlayer::BuildGraph()
{
    if (timeline != nullptr) {
        Prepare();
    }
}

bool TimelinePlayer::PlayedThisFrame() const { return playFrame == Engine::Time::FrameCount(); }

void TimelinePlayer::Play()
{
    if (timeline == nullptr) {
        throw std::logic_error("TimelinePlayer::Play on '" + Object().Path() + "' without a timeline");
    }
    if (playing) {
        if (paused) {
            Resume();
        }
        return;
    }
    if (!prepared) {
        Prepare();
    }
    playing = true;
    paused = false;
    finishedRaised = false;
    // Makes any step still running from an earlier play count as interrupted.
    ++generation;
    // Played before this frame's hook: the first step is the next frame's.
    const FramePhase phase = Loop::CurrentPhase();
    // In later phases this frame's hook is over, so there is no step to skip and -1 is stored.
    playFrame = phase != FramePhase::Count && phase <= FramePhase::Update ? Engine::Time::FrameCount() : -1;
    // A window of a single point with its start included: from time 0, events at 0 fire and clips
    // starting at 0 begin, though no time has passed.
    Segment(time, time, true, false);
}

void TimelinePlayer::Pause()
{
    if (!playing || paused) {
        return;
    }
    paused = true;
    for (size_t i = 0; i < clipStates.size(); ++i) {
        if (clipStates[i].active) {
            Invoke(i, Call::Pause, time - timeline->clips[i].start);
        }
    }
}

void TimelinePlayer::Resume()
{
    if (!playing || !paused) {
        return;
    }
    paused = false;
    for (size_t i = 0; i < clipStates.size(); ++i) {
        if (clipStates[i].active) {
            Invoke(i, Call::Resume, time - timeline->clips[i].start);
        }
    }
}

void TimelinePlayer::Stop()
{
    if (!playing) {
        return;
    }
    // Generation and playing change before any callback, so the loops that led here see the
    // interruption. The time is reset only after the clips end, because their local time is
    // computed from it.
    ++generation;
    playing = false;
    paused = false;
    EndActiveClips(false);
    time = 0;
    Stopped.Raise();
}

void TimelinePlayer::SetCurrentTime(double seconds)
{
    const double target = std::clamp(seconds, 0.0, Duration());
    if (playing) {
        // As a jump this fires no events and ignores clips lying wholly between the two times. An
        // idle player only moves its position, from which the next Play() starts.
        Segment(time, target, false, true);
    }
    time = target;
}

void TimelinePlayer::EndActiveClips(bool lastFrame)
{
    for (size_t i = 0; i < clipStates.size(); ++i) {
        if (clipStates[i].active) {
            // Cleared before the callbacks, so a callback that calls Stop() doesn't end the same
            // clip twice.
            clipStates[i].active = false;
            const TimelineClip& clip = timeline->clips[i];
            if (lastFrame) {
                Invoke(i, Call::Frame, std::min<double>(clip.duration, time - clip.start));
            }
            Invoke(i, Call::End, std::min<double>(clip.duration, std::max(0.0, time - clip.start)));
        }
    }
}

void TimelinePlayer::Invoke(size_t index, Call call, double localTime)
{
    ClipState& state = clipStates[index];
    // Clips without a behaviour pass through here silently, so callers needn't check.
    if (state.behaviour == nullptr) {
        return;
    }
    // Held: a callback may rebind the clip while it runs.
    const std::shared_ptr<ITimelineClipBehaviour> behaviour = state.behaviour;
    const TimelineClipContext context{*this, timeline->clips[index], state.target.Get(), static_cast<float>(localTime)};
    switch (call) {
    case Call::Start: behaviour->OnClipStart(context); break;
    case Call::Frame: behaviour->OnClipFrame(context); break;
    case Call::Pause: behaviour->OnClipPause(context); break;
    case Call::Resume: behaviour->OnClipResume(context); break;
    case Call::End: behaviour->OnClipEnd(context); break;
    }
}

void TimelinePlayer::Segment(double from, double to, bool includeFrom, bool jump)
{
    const uint32_t started = generation;
    // Set before the callbacks, so a handler reading CurrentTime() gets the end of the step, not
    // the time of its event.
    time = to;
    const Window window{from, to, includeFrom};
    if (!jump && !FireEvents(window, started)) {
        return;
    }
    for (size_t i = 0; i < clipStates.size() && !Interrupted(started); ++i) {
        StepClip(i, window, jump, started);
    }
    if (!Interrupted(started)) {
        tracks.Sample(static_cast<float>(to));
    }
}

const TimelineEvent* TimelinePlayer::FirstEventIn(const Window& window) const
{
    const TimelineEvent* first = nullptr;
    for (const TimelineEvent& e : timeline->events) {
        // The strict comparison picks the first of equal times; scanning this way lets the asset
        // list its events in any order.
        if (window.Contains(e.time) && (first == nullptr || e.time < first->time)) {
            first = &e;
        }
    }
    return first;
}

bool TimelinePlayer::FireEvents(Window window, uint32_t started)
{
    // Equal times keep their authored order; later passes start past the time that fired.
    while (const TimelineEvent* next = FirstEventIn(window)) {
        const float at = next->time;
        for (const TimelineEvent& e : timeline->events) {
            if (e.time == at && !Interrupted(started)) {
                SendAnimationEvent(Object(), e.name);
                EventReached.Raise(e.name);
            }
        }
        if (Interrupted(started)) {
            return false;
        }
        // Narrows the window past what has fired. For (1, 3] with events at 2.5, 2 and 2, the
        // first pass fires both at 2, and the second covers (2, 3] and fires 2.5.
        window.from = at;
        window.includeFrom = false;
    }
    return true;
}

void TimelinePlayer::StepClip(size_t i, const Window& window, bool jump, uint32_t started)
{
    const TimelineClip& clip = timeline->clips[i];
    const double start = clip.start;
    const double end = clip.start + clip.duration;
    const double to = window.to;
    // The end is exclusive: a clip from 1 lasting 2 is under the playhead at 2.9 but over at 3. A
    // clip of zero length is therefore never under it and goes through the stepped-over case.
    const bool under = to >= start && to < end;
    ClipState& state = clipStates[i];
    if (state.active && under) {
        Invoke(i, Call::Frame, to - start);
    } else if (state.active) {
        state.active = false;
        // Leaving backwards skips the last frame. A jump from 2 to 0.5 on a clip starting at 1
        // gives End a local time of 0, clamped from -0.5.
        if (to >= end) {
            Invoke(i, Call::Frame, clip.duration);
        }
        if (!Interrupted(started)) {
            Invoke(i, Call::End, std::clamp(to - start, 0.0, static_cast<double>(clip.duration)));
        }
    } else if (under) {
        state.active = true;
        Invoke(i, Call::Start, to - start);
        // The start callback may have stopped the player or moved the playhead off this clip,
        // which has then already had its end.
        if (!Interrupted(started) && state.active) {
            Invoke(i, Call::Frame, to - start);
        }
    } else if (!jump && end <= to && window.Contains(start)) {
        // Stepped over within this step: started, one frame at its end, ended.
        const std::pair<Call, double> calls[] = {{Call::Start, 0.0}, {Call::Frame, clip.duration}, {Call::End, clip.duration}};
        for (const auto& [call, at] : calls) {
            if (call != Call::Start && Interrupted(started)) {
                return;
            }
            Invoke(i, call, at);
        }
    }
}

void TimelinePlayer::Advance(double seconds)
{
    if (!playing || paused || timeline == nullptr) {
        return;
    }
    const uint32_t started = generation;
    const double duration = Duration();
    // Negative steps count as zero, so playback doesn't run backwards.
    double target = time + std::max(0.0, seconds);
    // After Hold has finished, this keeps stepping from the end to the end: the window is empty,
    // so no event repeats, but the tracks are still sampled.
    if (target < duration || (wrapMode == TimelineWrapMode::Hold && finishedRaised)) {
        Segment(time, std::min(target, duration), false, false);
        return;
    }
    if (wrapMode == TimelineWrapMode::Loop && duration > 0) {
        // With duration 2, time 1.5 and a step of 3, target is 4.5: the first pass plays 1.5 to 2,
        // then 0 to 2, and the second ends that round and plays 0 to 0.5.
        for (int loops = 0; target >= duration && loops < MaxLoopsPerStep; ++loops) {
            Segment(time, duration, false, false);
            if (Interrupted(started)) {
                return;
            }
            // Clips reaching past the timeline's end are closed here, so they can start afresh in
            // the next round.
            EndActiveClips(true);
            target -= duration;
            time = 0;
            Segment(0, std::min(target, duration), true, false);
            if (Interrupted(started)) {
                return;
            }
        }
        if (target >= duration) {
            target = std::fmod(target, duration);
        }
        if (time < target) {
            Segment(time, target, false, false);
        }
        return;
    }
    Segment(time, duration, false, false);
    if (Interrupted(started)) {
        return;
    }
    if (!finishedRaised) {
        // Set before raising, so a handler that advances the player again doesn't raise it twice.
        finishedRaised = true;
        Finished.Raise();
    }
    // A Finished handler may have stopped or restarted the player; ending it here would then cut
    // off the new play.
    if (wrapMode == TimelineWrapMode::None && !Interrupted(started)) {
        playing = false;
        EndActiveClips(false);
        time = 0;
        ++generation;
        Stopped.Raise();
    }
}

} // namespace Trovask::Engine
