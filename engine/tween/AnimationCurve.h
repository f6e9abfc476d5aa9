#pragma once
// A keyframed curve: keys of time, value and in/out tangents, evaluated with cubic Hermite
// segments and clamped at both ends (before the first key it gives the first value, after the last
// key the last value). An infinite tangent on either side of a segment makes it a step that holds
// the left key's value. Tweens use curves as eases; animation and sound code use them too.
#include <cstddef>
#include <vector>

namespace Trovask::Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable, so equal times keep their order). Throws
    // std::invalid_argument for a non-finite time or value, or a NaN tangent.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Inserts in time order; returns the index of the new key. Same checks as the constructor.
    size_t AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    size_t Length() const { return keys.size(); }

    // 0 for an empty curve.
    float Evaluate(float time) const;
    // Time of the first and last keys (0 for an empty curve).
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

private:
    std::vector<Keyframe> keys;
};

} // namespace Trovask::Engine
