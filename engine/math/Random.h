#pragma once
// Deterministic pseudo-random numbers (xoshiro128**): the same seed gives the same sequence on
// every platform, so puzzles generated from a seed replay identically.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Trovask::Engine {

class Random {
public:
    Random() { Seed(0); }
    explicit Random(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);

    // Raw 32 random bits.
    uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    uint32_t state[4] = {0, 0, 0, 0};
};

namespace Math {
// Smooth gradient noise in [0, 1], the same for the same inputs; period 256 on each axis.
float PerlinNoise(float x, float y);
}  // namespace Math

}  // namespace Trovask::Engine
