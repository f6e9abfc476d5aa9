// Costs of the heavier math calls, against a 4x4 matrix multiply measured in the same run.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Projection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <benchmark/benchmark.h>

using namespace Trovask::Engine;

namespace {

// Times one maths call per iteration on inputs built before the loop. Passing the input through
// DoNotOptimize makes the compiler treat it as possibly changed, so the call can't be worked out
// once and reused; passing the result keeps the call from being dropped.
Matrix4x4 SampleMatrix() { return Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1}); }

void MatrixMultiply(benchmark::State& state) {
    Matrix4x4 a = SampleMatrix(), b = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a * b);
    }
}
BENCHMARK(MatrixMultiply);

void MatrixInverse(benchmark::State& state) {
    Matrix4x4 a = SampleMatrix();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a.Inverse());
    }
}
BENCHMARK(MatrixInverse);

void EulerRoundTrip(benchmark::State& state) {
    Vector3 angles(30, 45, 60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(angles);
        // Builds the quaternion and reads the angles back, so the time covers both conversions.
        benchmark::DoNotOptimize(Quaternion::Euler(angles).EulerAngles());
    }
}
BENCHMARK(EulerRoundTrip);

void WorldToScreenPoint(benchmark::State& state) {
    CameraProjection camera;
    camera.position = {0, 1, -10};
    camera.rotation = Quaternion::Euler(10, 0, 0);
    camera.screenWidth = 1920;
    camera.screenHeight = 1080;
    Vector3 point(1, 2, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(camera.WorldToScreenPoint(point));
    }
}
BENCHMARK(WorldToScreenPoint);

void PerlinNoise(benchmark::State& state) {
    float x = 0.37f;
    for (auto _ : state) {
        // Moving x takes the place of guarding the input: the argument differs from one iteration
        // to the next, and 100 iterations shift the sample by about 1.
        x += 0.01f;
        benchmark::DoNotOptimize(Math::PerlinNoise(x, 1.5f));
    }
}
BENCHMARK(PerlinNoise);

}  // namespace
