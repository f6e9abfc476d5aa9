/*
 * Maps a progress fraction to an eased fraction and translates between eases and their names.
 * EaseValue picks a formula per ease; most out forms are the in form mirrored as 1 - in(1 - t),
 * and most in-out forms are built by InOut from the in form. Names is indexed by the numeric value
 * of Ease, so both name functions depend on the two lists having the same order. No state changes
 * here; the one side effect is the warning for an unknown name.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Trovask::Engine {
namespace {

constexpr float Pi = Math::PI;
constexpr float BackOvershoot = 1.70158f;
// Used at full strength inside InOut, which halves the result and with it the visible overshoot.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Elastic eases: one full period every 0.3 of the duration (0.45 for in-out), amplitude 1.
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = 0.45f;

// Four parabolas that meet at height 1. Because d * d equals n, the first reaches 1 exactly at t =
// 1/d. The second is centred on 1.5/d with its low point at 0.75, and half a width (0.5/d) away it
// is back at 0.25 + 0.75 = 1. At t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float period)
{
    // The ends are fixed by hand because the decaying power never reaches zero: near t = 0 it is
    // still 2^-10, about 0.001.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    // A quarter period of phase puts the sine at -1 when t reaches 1, so the negated product ends
    // at exactly the target height.
    const float s = period / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * Pi) / period));
}

float OutElastic(float t, float period)
{
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * Pi) / period) + 1;
}

// In-out from the in form: the first half eases in over half the time, the second mirrors it.
template <typename In>
float InOut(float t, In in)
{
    // With in = x * x, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    // Both branches meet at 0.5 when in(1) is 1.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

// Must follow the order of the Ease enum. Too many names fail to compile, but a missing one leaves
// a null pointer at the end.
const std::array<const char*, static_cast<size_t>(Ease::Count)> Names = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic",  "OutElastic",   "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

float EaseValue(Ease ease, float t)
{
    auto power = [](float x, int n) {
        float r = 1;
        for (int i = 0; i < n; ++i) {
            r *= x;
        }
        return r;
    };
    auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    // fmax keeps the root real when x lies slightly outside [-1, 1].
    auto inCirc = [](float x) { return 1 - std::sqrt(std::fmax(0.0f, 1 - x * x)); };
    // Negative while x is below s / (s + 1), about 0.63 for BackOvershoot, and exactly 1 at x = 1.
    auto inBack = [](float x, float s) { return x * x * ((s + 1) * x - s); };
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return power(t, 2);
    case Ease::OutQuad: return 1 - power(1 - t, 2);
    case Ease::InOutQuad: return InOut(t, [&](float x) { return power(x, 2); });
    case Ease::InCubic: return power(t, 3);
    case Ease::OutCubic: return 1 - power(1 - t, 3);
    case Ease::InOutCubic: return InOut(t, [&](float x) { return power(x, 3); });
    case Ease::InQuart: return power(t, 4);
    case Ease::OutQuart: return 1 - power(1 - t, 4);
    case Ease::InOutQuart: return InOut(t, [&](float x) { return power(x, 4); });
    case Ease::InQuint: return power(t, 5);
    case Ease::OutQuint: return 1 - power(1 - t, 5);
    case Ease::InOutQuint: return InOut(t, [&](float x) { return power(x, 5); });
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t <= 0 ? 0.0f : (t >= 1 ? 1.0f : InOut(t, inExpo));
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return 1 - inCirc(1 - t);
    case Ease::InOutCirc: return InOut(t, inCirc);
    case Ease::InBack: return inBack(t, BackOvershoot);
    case Ease::OutBack: return 1 - inBack(1 - t, BackOvershoot);
    case Ease::InOutBack: return InOut(t, [&](float x) { return inBack(x, BackInOutOvershoot); });
    case Ease::InElastic: return InElastic(t, ElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, ElasticPeriod);
    case Ease::InOutElastic: return InOut(t, [](float x) { return InElastic(x, ElasticInOutPeriod); });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    case Ease::Count: break;
    }
    // Reached for Count or a value outside the enum, which behave as Linear.
    return t;
}

const char* EaseName(Ease ease)
{
    const auto i = static_cast<size_t>(ease);
    return i < Names.size() ? Names[i] : "Linear";
}

Ease EaseFromName(std::string_view name)
{
    auto equalNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            // The casts are needed because tolower is undefined for negative char values.
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    };
    for (size_t i = 0; i < Names.size(); ++i) {
        if (name == Names[i]) {
            return static_cast<Ease>(i);
        }
    }
    for (size_t i = 0; i < Names.size(); ++i) {
        if (equalNoCase(name, Names[i])) {
            return static_cast<Ease>(i);
        }
    }
    // Authored text: quote a bounded prefix only.
    constexpr size_t MaxQuoted = 64;
    std::string quoted(name.substr(0, MaxQuoted));
    for (char& c : quoted) {
        // Control characters are masked so that a line break in the name cannot split the log
        // message.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = '?';
        }
    }
    Log::Warning("unknown ease '" + quoted + (name.size() > MaxQuoted ? "...'" : "'") + ", using Linear");
    return Ease::Linear;
}

} // namespace Trovask::Engine
