#pragma once
// Animation clips: property tracks (curves that drive a property of an object below the animated
// one) and named events at times. Animator, LegacyAnimation and TimelinePlayer all play them.
//
// A track names its target by a path relative to the animated object ("" for itself, "Lid",
// "Lid/Hinge"), a component and a property:
//   "Transform"   localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z
//   "SceneObject" active            (the curve's value above 0.5 means active)
//   "Renderer"    _Name             a float of the renderer's own material instance
//                 _Name.r|g|b|a     one channel of a colour of that material
//   any other     a registered component type name (or its C++ type's registered name) that
//                 implements IAnimatable; the property is handed to it as is.
// Targets are found once, when a clip is first played on an object; a target that is missing
// then is skipped (and logged once), one that is destroyed later is skipped.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class Renderer;

// Components on the animated object that hear a clip's events.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

// Game components whose own float properties can be animated by tracks.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Returns false for a property the component does not have (checked once, at binding).
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

struct PropertyTrack {
    std::string path;
    std::string component = "Transform";
    std::string property;
    AnimationCurve curve;
};

struct AnimationEventKey {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    // Seconds; a clip of length 0 takes its length from the last key of its tracks and events.
    float length = 0;
    bool loop = false;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEventKey> events;

    // length, or the last key or event time when length is 0.
    float Length() const;
};

// A clip's tracks bound to the objects below one animated object.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(const AnimationClip& clip, SceneObject& root);

    // Sets every bound property to its curve's value at the time (seconds into the clip).
    void Sample(float time);
    bool IsBound() const { return clip != nullptr; }
    const AnimationClip* Clip() const { return clip; }

private:
    enum class Target : uint8_t { Position, Euler, Scale, Active, MaterialFloat, MaterialColor, Custom };
    struct Bound {
        const PropertyTrack* track = nullptr;
        Target target = Target::Position;
        int axis = 0;     // x/y/z or r/g/b/a
        int eulerSlot = -1;
        Ref<SceneObject> object;
        Ref<Component> component;
        std::string name; // material property or custom property
    };
    struct EulerSlot {
        Ref<SceneObject> object;
        Vector3 degrees;
        bool dirty = false;
    };

    void Bind(const PropertyTrack& track, SceneObject& root);
    // Each returns why the track cannot be bound, or nothing when it is.
    std::string BindTarget(Bound& b, SceneObject& object);
    std::string BindTransform(Bound& b, SceneObject& object);
    std::string BindMaterial(Bound& b, SceneObject& object);
    static std::string BindCustom(Bound& b, SceneObject& object);
    int EulerSlotOf(SceneObject& object);
    void Apply(Bound& bound, float value);

    const AnimationClip* clip = nullptr;
    std::vector<Bound> bound;
    std::vector<EulerSlot> eulers;
};

// How a playhead maps to a clip's own time.
enum class WrapMode : uint8_t { Default, Once, Loop, PingPong, ClampForever };

// The time inside the clip (0..length) for a playhead of `time` seconds under the wrap mode.
float WrapClipTime(float time, float length, WrapMode mode);

// Delivers the clip's events passed when the playhead moves from `from` to `to` seconds (to >= from)
// to the IAnimationEventReceiver components of the object: an event fires when the playhead
// passes its time or lands on it ((from, to], or [from, to] when includeFrom), once per loop for
// looping modes (and on the way back too for PingPong), in time order. At most 64 loops are
// delivered from one call, so a huge step cannot stall a frame.
void FireClipEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeFrom,
                    SceneObject& object);

// Delivers one named event to the receivers on the object.
void SendAnimationEvent(SceneObject& object, std::string_view name);

} // namespace Trovask::Engine
