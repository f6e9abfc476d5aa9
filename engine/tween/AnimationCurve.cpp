/*
 * Keeps keys ordered by time and interpolates between neighbours. The constructor and AddKey both
 * run Check and keep that order, which the binary search in Evaluate depends on. Linear and
 * EaseInOut go through the constructor, so bad input throws there too.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Trovask::Engine {
namespace {

void Check(const Keyframe& key)
{
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || std::isnan(key.inTangent) ||
        std::isnan(key.outTangent)) {
        throw std::invalid_argument("animation curve key: time and value must be finite, tangents not NaN");
    }
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> source) : keys(std::move(source))
{
    for (const Keyframe& key : keys) {
        Check(key);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1)
{
    // Equal times would divide by zero, and the NaN from 0/0 would fail Check.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1)
{
    return AnimationCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

size_t AnimationCurve::AddKey(Keyframe key)
{
    Check(key);
    // upper_bound places the new key after existing keys of the same time, matching the stable
    // sort.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const auto inserted = keys.insert(at, key);
    return static_cast<size_t>(inserted - keys.begin());
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) {
        return 0.0f;
    }
    // NaN must leave here: it compares false with every key, so the search below would return
    // end() and be dereferenced.
    if (std::isnan(time) || time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key later than `time`; its predecessor starts the segment (dt > 0 by construction).
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // Infinity has to be caught before the Hermite sum, where a zero weight times infinity would
    // give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 only h00 is 1 and at s = 1 only h01 is, so the curve meets both keys. Tangents are
    // slopes per unit of time, hence the factor dt.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Trovask::Engine
