/*
 * Connects a clip's tracks to live objects, writes their values at a given time and delivers the
 * clip's events. A ClipBinding resolves its tracks in the constructor: Bind finds the object,
 * BindTarget chooses a handler by component name, and a track that fails is logged and left out.
 * Sample evaluates the curves that remain and passes the values to Apply, which writes them at
 * once, except Euler angles, which are gathered per object and written last. WrapClipTime folds a
 * playhead into the clip's own range, as Sample expects, while FireClipEvents works on the
 * unfolded playhead so that it can tell loops apart.
 */
#include "engine/render/AnimatorClip.h"

#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Trovask::Engine {
namespace {

constexpr int MaxLoopsPerStep = 64;

// Serves vectors and colours alike and gives -1 for anything else. A caller that has only three
// axes must refuse the 3 that "a" yields.
int AxisOf(std::string_view suffix)
{
    if (suffix == "x" || suffix == "r") {
        return 0;
    }
    if (suffix == "y" || suffix == "g") {
        return 1;
    }
    if (suffix == "z" || suffix == "b") {
        return 2;
    }
    return suffix == "a" ? 3 : -1;
}

// The name only selects the material route; BindMaterial then takes the Renderer that GetComponent
// finds.
bool IsRendererName(std::string_view name)
{
    return name == "Renderer" || name == "MeshRenderer" || name == "SpriteRenderer" || name == "LineRenderer" ||
           name == "Trovask.Engine.MeshRenderer" || name == "Trovask.Engine.SpriteRenderer" ||
           name == "Trovask.Engine.LineRenderer";
}

// Returns the first live component whose own type name or registered name matches, or nullptr.
Component* FindNamedComponent(SceneObject& object, std::string_view typeName)
{
    for (const auto& c : object.Components()) {
        if (!c->IsDestroying() && (c->TypeName() == typeName || TypeRegistry::NameOf(*c) == typeName)) {
            return c.get();
        }
    }
    return nullptr;
}

// Visits the events of one cycle with times inside [lo, hi] in ascending (time, index) order.
template <typename Fn>
void WalkAscending(const std::vector<AnimationEventKey>& events, Fn&& visit)
{
    // Each round scans for the smallest (time, index) after the last one visited, which leaves the
    // clip's list unsorted and needs no copy, at quadratic cost. Times 0.5, 0.2, 0.5 are visited
    // as index 1, 0, 2. The largest size_t stands for "nothing visited yet".
    float lastTime = -std::numeric_limits<float>::infinity();
    size_t lastIndex = std::numeric_limits<size_t>::max();
    for (size_t visited = 0; visited < events.size(); ++visited) {
        size_t best = events.size();
        for (size_t i = 0; i < events.size(); ++i) {
            const float t = events[i].time;
            const bool after = t > lastTime || (t == lastTime && (lastIndex == std::numeric_limits<size_t>::max() || i > lastIndex));
            if (!after) {
                continue;
            }
            // Strictly less, so of two events at the same time the one with the lower index goes
            // first.
            if (best == events.size() || t < events[best].time) {
                best = i;
            }
        }
        if (best == events.size()) {
            return;
        }
        lastTime = events[best].time;
        lastIndex = best;
        visit(events[best]);
    }
}

// The way back of a ping-pong cycle: the events strictly inside (0, length), in descending time,
// those of one time in index order (the turning points belong to the way out).
template <typename Fn>
void WalkBackInside(const std::vector<AnimationEventKey>& events, float length, Fn&& visit)
{
    // Each round takes the latest time below `upper` and visits every event at that time, so the
    // strict comparison keeps a group from being taken twice. With length 2 and times 0, 0.5, 1.5
    // and 2, it visits 1.5 and then 0.5.
    float upper = std::numeric_limits<float>::infinity();
    for (size_t n = 0; n < events.size(); ++n) {
        const AnimationEventKey* next = nullptr;
        for (const AnimationEventKey& e : events) {
            if (e.time < upper && e.time > 0 && e.time < length && (next == nullptr || e.time > next->time)) {
                next = &e;
            }
        }
        if (next == nullptr) {
            return;
        }
        upper = next->time;
        for (const AnimationEventKey& e : events) {
            if (e.time == upper) {
                visit(e);
            }
        }
    }
}

} // namespace

// A positive authored length wins even when keys or events lie beyond it. Otherwise every call
// scans all tracks and events: curves ending at 1.2 and an event at 1.5 give 1.5.
float AnimationClip::Length() const
{
    if (length > 0) {
        return length;
    }
    float end = 0;
    for (const PropertyTrack& t : tracks) {
        end = std::max(end, t.curve.EndTime());
    }
    for (const AnimationEventKey& e : events) {
        end = std::max(end, e.time);
    }
    return end;
}

// The binding keeps pointers to the clip and to its tracks, so the clip must outlive it and its
// track list must not change meanwhile.
ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root) : clip(&clip)
{
    bound.reserve(clip.tracks.size());
    for (const PropertyTrack& track : clip.tracks) {
        Bind(track, root);
    }
}

void ClipBinding::Bind(const PropertyTrack& track, SceneObject& root)
{
    SceneObject* object = track.path.empty() ? &root : root.FindChild(track.path);
    Bound b;
    b.track = &track;
    // An empty reason means success; only then does the track reach the bound list.
    const std::string why = object == nullptr ? "no such object" : BindTarget(b, *object);
    if (!why.empty()) {
        Log::Warning("animation '" + clip->name + "' on '" + root.Path() + "': track '" + track.path + "' " +
                     track.component + "." + track.property + " skipped: " + why);
        return;
    }
    b.object = Ref<SceneObject>(object);
    bound.push_back(std::move(b));
}

std::string ClipBinding::BindTarget(Bound& b, SceneObject& object)
{
    const PropertyTrack& track = *b.track;
    if (track.component == "Transform") {
        return BindTransform(b, object);
    }
    if (track.component == "SceneObject" || track.component == "GameObject") {
        b.target = Target::Active;
        return track.property == "active" ? "" : "unknown property";
    }
    if (IsRendererName(track.component)) {
        return BindMaterial(b, object);
    }
    return BindCustom(b, object);
}

std::string ClipBinding::BindTransform(Bound& b, SceneObject& object)
{
    const std::string_view property = b.track->property;
    // "localPosition.y" splits at index 13 into the head "localPosition" and axis 1. Without a dot
    // the head is the whole text and the axis is -1, which is refused below.
    const size_t dot = property.rfind('.');
    const std::string_view head = property.substr(0, dot);
    b.axis = dot == std::string_view::npos ? -1 : AxisOf(property.substr(dot + 1));
    if (b.axis < 0 || b.axis > 2) {
        return "unknown property";
    }
    if (head == "localPosition") {
        b.target = Target::Position;
    } else if (head == "localScale") {
        b.target = Target::Scale;
    } else if (head == "localEulerAngles") {
        b.target = Target::Euler;
        b.eulerSlot = EulerSlotOf(object);
    } else {
        return "unknown property";
    }
    return "";
}

int ClipBinding::EulerSlotOf(SceneObject& object)
{
    // All three angles of one object are written together, once per sample.
    auto slot = std::find_if(eulers.begin(), eulers.end(), [&](const EulerSlot& s) { return s.object.Get() == &object; });
    if (slot == eulers.end()) {
        // Starts from the object's present angles, so an axis that no track drives keeps the value
        // it had at binding.
        eulers.push_back({Ref<SceneObject>(&object), object.GetTransform().LocalEulerAngles(), false});
        // push_back may move the storage, so the iterator has to be taken again.
        slot = eulers.end() - 1;
    }
    // An index stays valid when later tracks add slots; a pointer might not.
    return static_cast<int>(slot - eulers.begin());
}

std::string ClipBinding::BindMaterial(Bound& b, SceneObject& object)
{
    auto* renderer = object.GetComponent<Renderer>();
    if (renderer == nullptr) {
        return "no renderer";
    }
    const std::string_view property = b.track->property;
    const std::string_view name = property.substr(0, 9) == "material." ? property.substr(9) : property;
    if (name.empty() || name.front() != '_') {
        return "material properties start with '_'";
    }
    const size_t channelDot = name.rfind('.');
    // "material._Color.r" becomes "_Color" with channel 0. "_Cutoff" has no channel and is bound
    // as a float, as is a name whose last part is not a channel letter.
    const int channel = channelDot == std::string_view::npos ? -1 : AxisOf(name.substr(channelDot + 1));
    b.component = Ref<Component>(static_cast<Component*>(renderer));
    b.target = channel >= 0 ? Target::MaterialColor : Target::MaterialFloat;
    b.axis = channel;
    b.name = std::string(channel >= 0 ? name.substr(0, channelDot) : name);
    return "";
}

std::string ClipBinding::BindCustom(Bound& b, SceneObject& object)
{
    const PropertyTrack& track = *b.track;
    Component* component = FindNamedComponent(object, track.component);
    // The cast of a null pointer gives null, so one test covers both a missing component and one
    // that cannot be animated.
    auto* animatable = dynamic_cast<IAnimatable*>(component);
    if (animatable == nullptr) {
        return "no animatable component of that type";
    }
    // Asking whether the property exists also sets it: binding already gives the component the
    // curve's value at time 0.
    if (!animatable->SetAnimatedFloat(track.property, track.curve.Evaluate(0))) {
        return "the component has no such property";
    }
    b.component = Ref<Component>(component);
    b.target = Target::Custom;
    b.name = track.property;
    return "";
}

void ClipBinding::Apply(Bound& b, float value)
{
    SceneObject* object = b.object.Get();
    if (object == nullptr) {
        return;
    }
    Transform& t = object->GetTransform();
    switch (b.target) {
    case Target::Position:
        (b.axis == 0 ? t.localPosition.x : b.axis == 1 ? t.localPosition.y : t.localPosition.z) = value;
        break;
    case Target::Scale:
        (b.axis == 0 ? t.localScale.x : b.axis == 1 ? t.localScale.y : t.localScale.z) = value;
        break;
    // Only the slot changes here; Sample writes the rotation once all tracks have been applied.
    case Target::Euler: {
        EulerSlot& slot = eulers[static_cast<size_t>(b.eulerSlot)];
        (b.axis == 0 ? slot.degrees.x : b.axis == 1 ? slot.degrees.y : slot.degrees.z) = value;
        slot.dirty = true;
        break;
    }
    case Target::Active:
        // SetActive is called only on a change, not on every sample. A value of exactly 0.5 counts
        // as inactive.
        if (object->ActiveSelf() != (value > 0.5f)) {
            object->SetActive(value > 0.5f);
        }
        break;
    case Target::MaterialFloat:
    case Target::MaterialColor:
        // The downcast relies on BindMaterial, which stores nothing but a Renderer for these two
        // targets.
        if (auto* renderer = static_cast<Renderer*>(b.component.Get())) {
            Material& m = renderer->material();
            if (b.target == Target::MaterialFloat) {
                m.SetFloat(b.name, value);
            } else {
                // Reads the colour back first, so the other channels, including those just written
                // by other tracks, are kept.
                Color c = m.GetColor(b.name);
                (b.axis == 0 ? c.r : b.axis == 1 ? c.g : b.axis == 2 ? c.b : c.a) = value;
                m.SetColor(b.name, c);
            }
        }
        break;
    case Target::Custom:
        if (auto* animatable = dynamic_cast<IAnimatable*>(b.component.Get())) {
            animatable->SetAnimatedFloat(b.name, value);
        }
        break;
    }
}

void ClipBinding::Sample(float time)
{
    // Tracks run in the clip's order, so when two drive the same property the later one wins.
    for (Bound& b : bound) {
        Apply(b, b.track->curve.Evaluate(time));
    }
    // By now each slot holds all its new axes, so x, y and z tracks on one object cost a single
    // rotation write.
    for (EulerSlot& slot : eulers) {
        if (slot.dirty) {
            slot.dirty = false;
            if (SceneObject* object = slot.object.Get()) {
                object->GetTransform().SetLocalEulerAngles(slot.degrees);
            }
        }
    }
}

float WrapClipTime(float time, float length, WrapMode mode)
{
    // Also keeps fmod below from dividing by zero.
    if (length <= 0) {
        return 0;
    }
    switch (mode) {
    case WrapMode::Loop: {
        // fmod keeps the sign of the time, hence the correction: with length 2, -0.5 becomes 1.5.
        // A time of exactly 2 gives 0, the start of the next loop.
        const float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
        // One period is the way out and back. With length 2, time 3 stays 3 in the period of 4 and
        // is mirrored to 1, while time 2 stays at the turning point.
        float t = std::fmod(time, 2 * length);
        t = t < 0 ? t + 2 * length : t;
        return t <= length ? t : 2 * length - t;
    }
    // Default, Once and ClampForever all hold the first or last moment outside the clip.
    default:
        return std::clamp(time, 0.0f, length);
    }
}

void SendAnimationEvent(SceneObject& object, std::string_view name)
{
    // By index: a receiver may add components while it runs.
    const auto& components = object.Components();
    // The size is read again each round, so a component appended by a receiver is reached by the
    // same event.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroying()) {
            continue;
        }
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c)) {
            receiver->OnAnimationEvent(name);
        }
    }
}

void FireClipEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeFrom,
                    SceneObject& object)
{
    if (clip.events.empty() || to < from) {
        return;
    }
    const double length = clip.Length();
    // A receiver may destroy the object, so its handle is resolved before each delivery and the
    // reference is touched only after that succeeds.
    const HandleId self = object.Handle();
    // Sends the event when its occurrence at `at` lies in the window and the object is still there.
    auto fire = [&](const AnimationEventKey& e, double at) {
        // Leaving out `from` keeps consecutive steps from firing twice: an event at 1 fires in the
        // step from 0 to 1 and not in the one from 1 to 2. includeFrom is for a step whose
        // starting point has not been delivered yet.
        const bool inWindow = (at > from || (includeFrom && at >= from)) && at <= to;
        if (inWindow && HandleTable::Resolve(self) != nullptr && !object.IsDestroying()) {
            SendAnimationEvent(object, e.name);
        }
    };
    // A clip of length 0 takes the single pass, as its period would be a zero divisor below.
    const bool looping = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    if (!looping) {
        WalkAscending(clip.events, [&](const AnimationEventKey& e) {
            if (e.time <= length) {
                fire(e, e.time);
            }
        });
        return;
    }
    // Cycle k holds the occurrences e + k * period (and 2L - e + k * period going back).
    const double period = mode == WrapMode::PingPong ? 2 * length : length;
    const int64_t last = static_cast<int64_t>(std::floor(to / period));
    // Starts one cycle early because an event at the very end of a cycle falls on the start of the
    // next: with length 2 and an inclusive `from` of 4, cycle 1 still has an event at 2 + 2 = 4.
    // The last term limits a huge step: for period 1 and a move from 0 to 100.5, k runs from 36 to
    // 100 and earlier cycles are passed over.
    const int64_t first = std::max({int64_t{0}, static_cast<int64_t>(std::floor(from / period)) - 1, last - MaxLoopsPerStep});
    for (int64_t k = first; k <= last; ++k) {
        const double base = static_cast<double>(k) * period;
        WalkAscending(clip.events, [&](const AnimationEventKey& e) {
            // An authored length may be shorter than some event times; those events do not fire.
            if (e.time <= length) {
                fire(e, base + e.time);
            }
        });
        // With length 2, an event at 0.5 occurs at 0.5 and 3.5 in cycle 0, then at 4.5 in cycle 1.
        // Going out before coming back keeps the deliveries in time order.
        if (mode == WrapMode::PingPong) {
            WalkBackInside(clip.events, static_cast<float>(length),
                           [&](const AnimationEventKey& e) { fire(e, base + 2 * length - e.time); });
        }
    }
}

} // namespace Trovask::Engine
