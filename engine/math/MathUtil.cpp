/*
 * Advances a spring-smoothed value by one time step, for floats, vectors and angles. Each step
 * clamps smoothTime, gets stiffness and decay from MakeSpring, moves the value and rewrites the
 * caller's velocity, which has to be handed back on the next step because nothing is stored here.
 * The scalar and vector versions run the same maths but detect arrival differently; the angle
 * version gives the scalar one an unwrapped target.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>

namespace Trovask::Engine::Math {
namespace {

// Shared spring step: the exponential decay exp(-omega * dt), by its Taylor-fitted approximation.
struct Spring {
    float omega = 0;
    float decay = 0;
};

// smoothTime must be above zero, which both callers ensure by clamping. With smoothTime 0.5 and
// deltaTime 0.1, omega is 4, x is 0.4 and decay is 1 / 1.49184, about 0.6703.
Spring MakeSpring(float smoothTime, float deltaTime) {
    Spring spring;
    spring.omega = 2.0f / smoothTime;
    float x = spring.omega * deltaTime;
    spring.decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return spring;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    Spring spring = MakeSpring(smoothTime, deltaTime);
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what caps the speed. The line below then pulls
    // target nearer, so arrival has to be tested against the saved goal.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    float output = target + (change + temp) * spring.decay;
    // Reaching or passing the goal stops there; so does starting on it, or the leftover velocity
    // would carry the next step beyond.
    float approach = goal - current;
    bool arrived = approach > 0.0f ? output >= goal : (approach < 0.0f ? output <= goal : true);
    if (arrived) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

namespace {

template <typename V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    Spring spring = MakeSpring(smoothTime, deltaTime);
    V goal = target;
    V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    V temp = (velocity + change * spring.omega) * deltaTime;
    velocity = (velocity - temp * spring.omega) * spring.decay;
    V output = target + (change + temp) * spring.decay;
    // A positive dot product means output has gone past goal as seen from current. Landing on goal
    // or starting there gives zero, hence the two equality tests.
    bool arrived = V::Dot(goal - current, output - goal) > 0.0f || output == goal || current == goal;
    if (arrived) {
        output = goal;
        velocity = V::Zero();
    }
    return output;
}

}  // namespace

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Going from 350 to 10 aims at 370, so the result can leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Trovask::Engine::Math
