// Turning an item on the workbench: the per-frame maths of one finger turning the model (rotation
// with its velocity buffer), the camera fitting and a two-finger pinch step, against a baseline
// of building one rotation from Euler angles in the same run.
#include "engine/math/Quaternion.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ItemRotation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Trovask;
using Engine::Vector2;
using Engine::Vector3;

Engine::CameraProjection Camera()
{
    // These values are shared: FitInput() repeats the 1280 x 720 screen and Cone() the position at
    // z -2.2, so change them together.
    Engine::CameraProjection camera;
    camera.position = {0, 0, -2.2f};
    camera.screenWidth = 1280;
    camera.screenHeight = 720;
    return camera;
}

Vorn::CameraItemFitter::FitInput FitInput()
{
    Vorn::CameraItemFitter::FitInput input;
    input.extents = {0.5f, 0.75f};
    // The area spans x 120 to 1020 and y 40 to 680, so it lies wholly inside the screen given
    // below.
    input.area = Engine::Rect(120, 40, 900, 640);
    input.screenSize = {1280, 720};
    input.camera = Camera();
    return input;
}

Vorn::ConeShape Cone()
{
    Vorn::ConeShape cone;
    cone.pointAtItem = {0, 0, -0.2f};
    cone.pointAtCamera = {0, 0, -2.2f};
    return cone;
}

void BM_BaselineEulerRotation(benchmark::State& state)
{
    float angle = 0;
    for (auto _ : state) {
        angle += 0.25f;
        benchmark::DoNotOptimize(Engine::Quaternion::AngleAxis(angle, Vector3::Right()) *
                                 Engine::Quaternion::AngleAxis(-angle, Vector3::Up()));
    }
}
BENCHMARK(BM_BaselineEulerRotation);

void BM_RotationDrag(benchmark::State& state)
{
    Vorn::ItemRotationMotion motion;
    motion.Reset({});
    Vector2 finger(600, 300);
    for (auto _ : state) {
        // Each pass hands Drag its own start and end, so the jump back to x 100 is never passed in
        // as a movement. From x 100 the finger takes 367 steps to pass 1200, and y has by then
        // reached only 667 of 720.
        const Vector2 next = finger + Vector2(3, 1);
        benchmark::DoNotOptimize(motion.Drag(finger, next, false));
        finger = next.x > 1200 ? Vector2(100, 300) : next;
    }
}
BENCHMARK(BM_RotationDrag);

void BM_Fitting(benchmark::State& state)
{
    Vorn::CameraItemFitter::FitInput input = FitInput();
    for (auto _ : state) {
        // Near 0.5 a float resolves steps of about 6e-8, so adding 1e-6 gives Compute a new input
        // each pass while hardly changing the shape.
        input.extents.x += 1e-6f;
        benchmark::DoNotOptimize(Vorn::CameraItemFitter::Compute(input));
    }
}
BENCHMARK(BM_Fitting);

void BM_PinchStep(benchmark::State& state)
{
    Vorn::PinchZoomCore core;
    Engine::CameraProjection camera = Camera();
    const Vorn::ConeShape cone = Cone();
    core.Initialize(camera.position);
    Vector2 p0(500, 360), p1(780, 360);
    core.StartGesture(camera, {}, p0, p1);
    float spread = 1.0f;
    for (auto _ : state) {
        // The gap starts at 280 and changes by 2 a pass. At 1002 the sign flips and the same pass
        // brings it back to 1000, which no longer meets the test, so the direction holds until 98.
        if (p1.x - p0.x > 1000 || p1.x - p0.x < 100) {
            spread = -spread;
        }
        // Moving both fingers by opposite amounts keeps their midpoint at (640, 360), the middle
        // of the screen.
        const Vector2 n0 = p0 - Vector2(spread, 0), n1 = p1 + Vector2(spread, 0);
        core.UpdateGesture(camera, cone, {}, n0, n1, p0, p1);
        p0 = n0;
        p1 = n1;
        benchmark::DoNotOptimize(camera.position);
    }
}
BENCHMARK(BM_PinchStep);

// One frame of a finger turning the model with the camera refitted and a pinch step: the whole
// per-frame maths of the workbench.
void BM_TurningFrame(benchmark::State& state)
{
    Vorn::ItemRotationMotion motion;
    motion.Reset({});
    Vorn::PinchZoomCore core;
    Engine::CameraProjection camera = Camera();
    const Vorn::ConeShape cone = Cone();
    core.Initialize(camera.position);
    Vorn::CameraItemFitter::FitInput input = FitInput();
    Vector2 finger(600, 300), p0(500, 360), p1(780, 360);
    core.StartGesture(camera, {}, p0, p1);
    for (auto _ : state) {
        const Vector2 next = finger + Vector2(3, 1);
        benchmark::DoNotOptimize(motion.Drag(finger, next, false));
        finger = next.x > 1200 ? Vector2(100, 300) : next;
        benchmark::DoNotOptimize(Vorn::CameraItemFitter::Compute(input));
        // Both fingers shift right together, so their gap stays 280.
        const Vector2 n0 = p0 + Vector2(1, 0), n1 = p1 + Vector2(1, 0);
        core.UpdateGesture(camera, cone, {}, n0, n1, p0, p1);
        // Both points wrap on the same pass, the 501st, at x 1001 and 1281. Changing one limit
        // alone would break the constant gap.
        p0 = n0.x > 1000 ? Vector2(500, 360) : n0;
        p1 = n1.x > 1280 ? Vector2(780, 360) : n1;
        benchmark::DoNotOptimize(camera.position);
    }
}
BENCHMARK(BM_TurningFrame);

} // namespace
