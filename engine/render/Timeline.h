#pragma once
// Timelines: an asset (TimelineAsset, also the data asset "Trovask.Engine.TimelineAsset") of
// events at times, property tracks (curves over the timeline's time, bound below the player's
// object like a clip's tracks) and custom clips, played by a TimelinePlayer component.
//
// Custom clips are the game's own kinds (camera shake, a subtitle, a sound cue): each has a name,
// a kind, a start, a duration, an optional target path and free numbers. Their behaviour is an
// ITimelineClipBehaviour, bound per player by clip name (BindClip) or made for every clip of a
// kind by a factory (RegisterClipKind; kinds are code and survive engine resets). Callbacks:
//   start   when the playhead enters the clip, followed at once by a frame;
//   frame   every frame the clip is under the playhead, with its local time (0..duration);
//   pause   / resume when the player pauses / resumes while the clip is under the playhead;
//   end     when the playhead leaves it. Leaving by reaching its end first runs a last frame at
//           local time = duration; a clip stepped over within one frame gets start, a frame at
//           its duration and end. Stop() ends the clips under the playhead without a last frame.
//
// Per frame (Update phase, after every component's Update), a playing, unpaused player advances
// by the frame delta (scaled, or unscaled), then for the time passed: events in (before, now]
// (in time order; events at the very start fire on Play), then clip callbacks, then the property
// tracks at the new time. Play() evaluates the start at once and advances from the next frame.
// At the end: Hold keeps the last frame and stays playing; Loop goes round (events and clips
// again each loop, at most 16 loops per frame); None ends there, raises Finished then Stopped and
// rewinds to 0 (the last pose stays). Finished is raised once per play (never under Loop).
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/render/AnimatorClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Trovask::Engine {

class TimelinePlayer;

struct TimelineEvent {
    float time = 0;
    std::string name;
};

struct TimelineClip {
    std::string name;
    std::string kind;
    // An object below the player's ("" for the player's own object).
    std::string target;
    float start = 0;
    float duration = 1;
    std::vector<float> values;
};

struct TimelineAsset {
    // 0: the end of the last event, clip or key.
    float duration = 0;
    std::vector<TimelineEvent> events;
    std::vector<PropertyTrack> tracks;
    std::vector<TimelineClip> clips;

    float Duration() const;
};

struct TimelineClipContext {
    TimelinePlayer& player;
    const TimelineClip& clip;
    // The clip's target, or nullptr when its path names nothing.
    SceneObject* target = nullptr;
    // Seconds into the clip.
    float localTime = 0;
};

class ITimelineClipBehaviour {
public:
    virtual ~ITimelineClipBehaviour() = default;
    virtual void OnClipStart(const TimelineClipContext&) {}
    virtual void OnClipFrame(const TimelineClipContext&) {}
    virtual void OnClipPause(const TimelineClipContext&) {}
    virtual void OnClipResume(const TimelineClipContext&) {}
    virtual void OnClipEnd(const TimelineClipContext&) {}
};

// Function callbacks, for game code that prefers lambdas; any may be empty.
struct TimelineClipCallbacks {
    std::function<void(const TimelineClipContext&)> start;
    std::function<void(const TimelineClipContext&)> frame;
    std::function<void(const TimelineClipContext&)> pause;
    std::function<void(const TimelineClipContext&)> resume;
    std::function<void(const TimelineClipContext&)> end;
};

enum class TimelineWrapMode : uint8_t { Hold, Loop, None };

class TimelinePlayer : public Component {
public:
    using ClipFactory = std::function<std::shared_ptr<ITimelineClipBehaviour>(const TimelineClip&)>;

    // Authored: the catalogue key of the timeline, loaded at Start when none is set by code.
    AssetKey timelineKey;
    bool playOnAwake = false;
    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    bool unscaledTime = false;

    // Raised once when the playhead reaches the end (Hold and None).
    Event<> Finished;
    // Raised when Stop() stops a playing player, or when it ends under None.
    Event<> Stopped;
    // Raised for every event passed, after the IAnimationEventReceivers of the object heard it.
    Event<std::string_view> EventReached;

    // Stops a playing timeline first.
    void SetTimeline(std::shared_ptr<const TimelineAsset> value);
    const TimelineAsset* Timeline() const { return timeline.get(); }

    void BindClip(std::string_view clipName, std::shared_ptr<ITimelineClipBehaviour> behaviour);
    void BindClip(std::string_view clipName, TimelineClipCallbacks callbacks);
    static void RegisterClipKind(std::string kind, ClipFactory factory);

    // Starts from the current time (0 after Stop); resumes when paused; nothing when playing.
    // std::logic_error without a timeline.
    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return playing && paused; }

    double CurrentTime() const { return time; }
    // Jumps (clips start and end as needed; no events fire). Clamped to 0..Duration().
    void SetCurrentTime(double seconds);
    double Duration() const { return timeline != nullptr ? timeline->Duration() : 0.0; }

    // Binds the clips' behaviours and targets and the property tracks now, as the first Play
    // would; a later Play then starts without that work. Nothing without a timeline.
    void BuildGraph();
    bool IsGraphBuilt() const { return prepared; }

    // Advances a playing, unpaused player by seconds; the frame hook calls it.
    void Advance(double seconds);
    // True if Play() was called during this frame before the hook ran.
    bool PlayedThisFrame() const;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct ClipState {
        std::shared_ptr<ITimelineClipBehaviour> behaviour;
        Ref<SceneObject> target;
        bool active = false;
    };
    enum class Call : uint8_t { Start, Frame, Pause, Resume, End };

    // The times one step covers: (from, to], or [from, to] when includeFrom.
    struct Window {
        double from = 0;
        double to = 0;
        bool includeFrom = false;
        bool Contains(double at) const { return (at > from || (includeFrom && at >= from)) && at <= to; }
    };

    void Prepare();
    void Segment(double from, double to, bool includeFrom, bool jump);
    // Whether a callback stopped or restarted the player since `started` was taken.
    bool Interrupted(uint32_t started) const { return generation != started || !playing; }
    // Fires the window's events in time order; false when a handler interrupted the player.
    bool FireEvents(Window window, uint32_t started);
    const TimelineEvent* FirstEventIn(const Window& window) const;
    void StepClip(size_t clip, const Window& window, bool jump, uint32_t started);
    void Invoke(size_t clip, Call call, double localTime);
    void EndActiveClips(bool lastFrame);

    std::shared_ptr<const TimelineAsset> timeline;
    std::vector<ClipState> clipStates;
    std::vector<std::pair<std::string, std::shared_ptr<ITimelineClipBehaviour>>> bound;
    AnimationClip trackClip;
    ClipBinding tracks;
    double time = 0;
    bool playing = false;
    bool paused = false;
    bool prepared = false;
    bool finishedRaised = false;
    bool loading = false;
    int64_t playFrame = -1;
    uint32_t generation = 0;
};

} // namespace Trovask::Engine
