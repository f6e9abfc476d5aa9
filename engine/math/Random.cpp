/*
 * Turns a four-word state into random integers, floats, points and rotations, and separately
 * computes gradient noise from a fixed table. Seed fills the state and NextUInt alone advances it
 * afterwards; the other draws reach NextUInt directly or through Value. An extra draw anywhere
 * therefore shifts the sequence for whatever is drawn next. The noise functions never touch that
 * state.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace Trovask::Engine {
namespace {

// Needs bits in 1..31, since shifting a 32-bit value by 32 is undefined; the callers pass 7 and
// 11.
uint32_t RotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// splitmix32 step: spreads one seed word over the whole generator state.
uint32_t SplitMix(uint32_t& seed) {
    // Advancing the seed through the reference gives each call a different word. The mixing is
    // reversible, so at most one of four successive words can be zero; an all-zero state would
    // make NextUInt return 0 for ever.
    uint32_t z = (seed += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::Seed(uint32_t seed) {
    for (uint32_t& word : state) word = SplitMix(seed);
}

uint32_t Random::NextUInt() {
    // Both the result and t use state[1] as it was before the update, so they must be taken ahead
    // of the xors, whose order matters too.
    uint32_t result = RotateLeft(state[1] * 5u, 7) * 9u;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference can exceed int, as with INT_MIN to INT_MAX.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the short top slice so every value is equally likely.
    uint32_t threshold = (0u - span) % span;
    // For a span of 10 the threshold is 2^32 mod 10 = 6: draws 0..5 are repeated, leaving
    // 4294967290 values, an exact multiple of 10. One call may thus use several draws.
    uint32_t bits = NextUInt();
    while (bits < threshold) bits = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + bits % span);
}

// Keeps the top 24 bits, which a float holds exactly, so 16777215 maps to 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    float angle = Value() * 2.0f * Math::PI;
    // Area grows with the squared radius, so the root keeps the density even: a draw of 0.25 gives
    // radius 0.5.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z favours no latitude; z
    // = 0.6 gives a ring of 0.8.
    float z = Range(-1.0f, 1.0f);
    float angle = Value() * 2.0f * Math::PI;
    float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

// Volume grows with the cubed radius, hence the cube root: 0.125 gives radius 0.5.
Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Quaternion Random::Rotation() {
    // Uniform over rotations (Shoemake's method).
    float u1 = Value(), u2 = Value() * 2.0f * Math::PI, u3 = Value() * 2.0f * Math::PI;
    // a and b have squares summing to 1, so the quaternion has unit length apart from rounding.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

namespace Math {
namespace {

// The standard permutation of 0..255 for improved gradient noise.
constexpr unsigned char Permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr bool IsPermutation() {
    bool seen[256] = {};
    for (unsigned char value : Permutation) {
        // With 256 entries and 256 possible bytes, no duplicate also means no byte is absent.
        if (seen[value]) return false;
        seen[value] = true;
    }
    return true;
}
static_assert(IsPermutation(), "the noise table must hold each byte exactly once");

int Hash(int i) { return Permutation[i & 255]; }

// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of (x, y) with one of eight gradient directions.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    // Work on the fractional period so huge inputs keep their precision and never overflow int.
    double px = std::fmod(static_cast<double>(x), 256.0), py = std::fmod(static_cast<double>(y), 256.0);
    // fmod keeps the sign, so -0.25 becomes 255.75. A tiny negative can round up to 256 itself,
    // which Hash wraps to 0.
    if (px < 0.0) px += 256.0;
    if (py < 0.0) py += 256.0;
    int xi = static_cast<int>(std::floor(px)), yi = static_cast<int>(std::floor(py));
    float fx = static_cast<float>(px - xi), fy = static_cast<float>(py - yi);
    float u = Fade(fx), v = Fade(fy);
    int a = Hash(xi) + yi, b = Hash(xi + 1) + yi;
    // Each corner's gradient takes the offset from that corner, hence fx - 1 on the right. At
    // whole coordinates the offsets and weights are zero, so the result is 0.5.
    float bottom = LerpUnclamped(Gradient(Hash(a), fx, fy), Gradient(Hash(b), fx - 1.0f, fy), u);
    float top = LerpUnclamped(Gradient(Hash(a + 1), fx, fy - 1.0f), Gradient(Hash(b + 1), fx - 1.0f, fy - 1.0f), u);
    // The 2D noise lies within about +-1; map it to 0..1.
    return Clamp01(LerpUnclamped(bottom, top, v) * 0.5f + 0.5f);
}

}  // namespace Math
}  // namespace Trovask::Engine
