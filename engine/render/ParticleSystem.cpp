/*
 * Steps particle emitters once a frame and turns their live particles into a quad mesh on demand.
 * Enabled systems sit in a shared list whose Late-phase hook calls Simulate, which ages, moves,
 * emits, tests the trigger area and refits the bounds, in that order. Live particles fill the
 * front of the pool, slots 0 to live - 1, and the other methods depend on that packing. Steps,
 * Clear and Emit raise simulationVersion, which DrawnMesh compares with the version it last built
 * from.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/AnimatorRegistry.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Engine {
namespace {

constexpr int MaxPoolSize = 100000;
// Limits the catch-up after a long step. With the shortest duration, 0.001 s, a one-second step
// would otherwise run about 1000 loops.
constexpr int MaxLoopsPerStep = 16;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

void StepParticles(ParticleSystem& system)
{
    system.Simulate(system.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

AnimationDetail::ComponentList<ParticleSystem>& Systems()
{
    // A function-local static, so the list is created on first use and not at an uncertain point
    // during static initialisation.
    static AnimationDetail::ComponentList<ParticleSystem> list(FramePhase::Late, 0, &StepParticles, "particles");
    return list;
}

Vector3 Flatten(Vector3 v) { return {v.x, v.y, 0}; }

} // namespace

void ParticleSystem::OnEnabled()
{
    Renderer::OnEnabled();
    Systems().Add(this);
}

// The playing and emitting flags and the particles are left alone, so a system enabled again
// carries on from where it was.
void ParticleSystem::OnDisabled()
{
    Renderer::OnDisabled();
    Systems().Remove(this);
}

void ParticleSystem::OnDestroyed() { Systems().Remove(this); }

void ParticleSystem::Start()
{
    // A system already started by a call to Play is not restarted, which would reseed it and reset
    // its time.
    if (playOnAwake && !playing) {
        Play();
    }
}

void ParticleSystem::EnsurePool()
{
    // A negative maxParticles gives an empty pool. When the pool shrinks, the particles beyond the
    // new size are lost and live has to follow, or it would count slots that no longer exist.
    const size_t size = static_cast<size_t>(std::clamp(maxParticles, 0, MaxPoolSize));
    if (pool.size() != size) {
        pool.resize(size);
        live = std::min(live, size);
    }
}

void ParticleSystem::Play()
{
    EnsurePool();
    random.Seed(static_cast<uint32_t>(seed));
    systemTime = 0;
    emitCarry = 0;
    playing = true;
    emitting = true;
    // Lets the first emission include its starting instant; without it a burst at time 0 would be
    // skipped.
    fresh = true;
}

// Simulate keeps stepping while live is above zero, so particles left here still age and move
// although playing is already false.
void ParticleSystem::Stop(ParticleStopBehaviour behaviour)
{
    emitting = false;
    playing = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear()
{
    live = 0;
    ++simulationVersion;
}

void ParticleSystem::Emit(int count)
{
    EnsurePool();
    for (int i = 0; i < count && live < pool.size(); ++i) {
        EmitOne();
    }
    ++simulationVersion;
}

// Draws one particle from the shape and appends it after the last live one. The order of the
// random draws is part of the result: adding or reordering one changes what a given seed produces.
void ParticleSystem::EmitOne()
{
    if (live >= pool.size()) {
        return;
    }
    Vector3 position;
    Vector3 direction = Vector3::Up();
    switch (shape) {
    case ParticleShape::Point:
        direction = random.OnUnitSphere();
        break;
    case ParticleShape::Sphere:
        position = random.InsideUnitSphere() * radius;
        // A point exactly at the centre has no outward direction, so a random one is used.
        direction = position.SqrLength() > 0 ? position.Normalized() : random.OnUnitSphere();
        break;
    case ParticleShape::Cone: {
        const Vector2 disc = random.InsideUnitCircle() * radius;
        position = {disc.x, 0, disc.y};
        // Tilt is measured from +Y and around turns about it, so tilt 0 gives (0, 1, 0) whatever
        // the turn.
        const float tilt = random.Range(0.0f, angle) * DegreesToRadians;
        const float around = random.Range(0.0f, 360.0f) * DegreesToRadians;
        direction = {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
        break;
    }
    case ParticleShape::Box:
        position = {random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y,
                    random.Range(-0.5f, 0.5f) * boxSize.z};
        break;
    }
    // Converted once, at birth, which is why later movement of the emitter does not carry these
    // particles along.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = Object().GetTransform();
        position = t.TransformPoint(position);
        direction = t.TransformDirection(direction);
    }
    if (inCanvas) {
        position = Flatten(position);
        direction = Flatten(direction);
    }
    // Normalised after the transform and the flattening, both of which can change the length, so
    // the start speed alone sets the velocity. A direction along Z flattens to zero and falls back
    // to up.
    direction = direction.SqrLength() > 0 ? direction.Normalized() : Vector3::Up();

    // The slot may hold a dead particle's values, so each field is overwritten, insideTrigger
    // included.
    Particle& p = pool[live++];
    p.position = position;
    p.velocity = direction * random.Range(startSpeed.x, startSpeed.y);
    p.lifetime = std::max(1e-4f, random.Range(startLifetime.x, startLifetime.y));
    p.size = random.Range(startSize.x, startSize.y);
    p.color = Color::Lerp(startColor, startColor2, random.Value());
    p.age = 0;
    p.insideTrigger = false;
}

void ParticleSystem::Age(float dt)
{
    for (size_t i = 0; i < live;) {
        Particle& p = pool[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that it is aged in this
            // step too. With 3 live and slot 0 expired, slot 2 moves to 0 and live becomes 2.
            // Particle order is not preserved.
            p = pool[--live];
        } else {
            ++i;
        }
    }
}

void ParticleSystem::Move(float dt)
{
    Vector3 g = gravity;
    if (simulationSpace == ParticleSimulationSpace::Local) {
        // Local particles are stored in the object's space, so world gravity is turned into that
        // space to keep pulling the same way when the object rotates.
        g = Object().GetTransform().InverseTransformDirection(gravity);
    }
    if (inCanvas) {
        g = Flatten(g);
    }
    for (size_t i = 0; i < live; ++i) {
        Particle& p = pool[i];
        // Velocity first, so the position already uses the new value: from rest, with gravity -10
        // and dt 0.1, velocity becomes -1 and the particle moves -0.1.
        p.velocity = p.velocity + g * dt;
        p.position = p.position + p.velocity * dt;
    }
}

// Covers the times after from up to and including to, so a burst on the border between two steps
// fires once. includeFrom adds the starting instant for a new loop.
void ParticleSystem::EmitOverTime(double from, double to, bool includeFrom)
{
    emitCarry += static_cast<double>(std::max(0.0f, rateOverTime)) * (to - from);
    // A little slack, so 16 frames of 1/64 s at 4 per second make exactly one.
    const double whole = std::floor(emitCarry + 1e-9);
    // The slack can round up a carry just below a whole number, which would leave a tiny negative
    // remainder.
    emitCarry = std::max(0.0, emitCarry - whole);
    for (double i = 0; i < whole; ++i) {
        EmitOne();
    }
    for (const ParticleBurst& b : bursts) {
        if ((b.time > from || (includeFrom && b.time >= from)) && b.time <= to) {
            for (int i = 0; i < b.count; ++i) {
                EmitOne();
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds)
{
    if (!emitting && live == 0) {
        return;
    }
    const float dt = std::max(0.0f, seconds);
    // Ageing and moving come before emission, so new particles are first shown at their birth
    // position with age 0.
    Age(dt);
    Move(dt);
    if (emitting) {
        const double length = std::max(1e-3f, duration);
        double before = systemTime;
        systemTime += dt;
        // Finishes each loop the step passes. With duration 5, time 4.9 and a step of 0.2, this
        // emits for 4.9 to 5, wraps to 0.1, and the code below emits for 0 to 0.1.
        for (int loops = 0; systemTime >= length && loops < MaxLoopsPerStep; ++loops) {
            EmitOverTime(before, length, fresh);
            fresh = false;
            if (!looping) {
                emitting = false;
                systemTime = length;
                break;
            }
            systemTime -= length;
            before = 0;
            fresh = true; // a burst at 0 fires again each loop
        }
        if (emitting) {
            // Matters after the loop limit was hit: the time still left over is dropped.
            systemTime = std::min(systemTime, length);
            EmitOverTime(before, systemTime, fresh);
            fresh = false;
        }
    }
    RunTrigger();
    // Read after RunTrigger, because a receiver may have called Play, Emit or Clear.
    if (!emitting && live == 0) {
        playing = false;
    }

    Vector3 lo(1e30f, 1e30f, 1e30f);
    Vector3 hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < live; ++i) {
        // Grows the box by half a quad on each side, in the same space as the particle positions.
        const Vector3 half = Vector3::One() * (pool[i].size * 0.5f);
        lo = Vector3::Min(lo, pool[i].position - half);
        hi = Vector3::Max(hi, pool[i].position + half);
    }
    localBounds = live > 0 ? Bounds::FromMinMax(lo, hi) : Bounds{};
    ++simulationVersion;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const
{
    return simulationSpace == ParticleSimulationSpace::World ? p.position
                                                             : Object().GetTransform().TransformPoint(p.position);
}

void ParticleSystem::RunTrigger()
{
    triggerCounts = {};
    if (triggerShape == ParticleTriggerShape::None) {
        return;
    }
    const Bounds box = Bounds::FromCenterSize(triggerCenter, triggerSize);
    for (size_t i = 0; i < live; ++i) {
        Particle& p = pool[i];
        const Vector3 at = WorldPosition(p);
        bool inside = false;
        if (triggerShape == ParticleTriggerShape::Box) {
            const Vector3 lo = box.Min(), hi = box.Max();
            inside = at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y && at.z >= lo.z && at.z <= hi.z;
        } else {
            const float dx = at.x - triggerCenter.x, dy = at.y - triggerCenter.y;
            inside = dx * dx + dy * dy <= triggerRadius * triggerRadius;
        }
        // A particle born inside counts as entered, since its flag starts false. One that expires
        // inside is gone before this runs and never counts as exited.
        triggerCounts.entered += inside && !p.insideTrigger ? 1 : 0;
        triggerCounts.exited += !inside && p.insideTrigger ? 1 : 0;
        triggerCounts.inside += inside ? 1 : 0;
        p.insideTrigger = inside;
    }
    if (triggerCounts.entered == 0 && triggerCounts.exited == 0) {
        return;
    }
    // A copy, so receivers see the same numbers even if one of them steps the system again.
    const ParticleTriggerCounts counts = triggerCounts;
    const auto& components = Object().Components();
    // Goes by index and reads the size on each pass, so a receiver may add components during the
    // call.
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* receiver = dynamic_cast<IParticleTriggerReceiver*>(components[i].get());
            receiver != nullptr && !components[i]->IsDestroying()) {
            receiver->OnParticleTrigger(*this, counts);
        }
    }
}

Matrix4x4 ParticleSystem::ModelMatrix() const
{
    // World particles already hold world positions, so the object's transform must not be applied
    // again.
    return simulationSpace == ParticleSimulationSpace::World ? Matrix4x4::Identity() : Renderer::ModelMatrix();
}

Bounds ParticleSystem::WorldBounds() const { return TransformBounds(localBounds); }

const Mesh* ParticleSystem::DrawnMesh() const
{
    if (inCanvas || live == 0) {
        return nullptr;
    }
    // Builds at most once per simulation version, however often it is asked. quads is reused, so
    // its mesh id stays the same while Set raises its version.
    if (meshVersion != simulationVersion) {
        meshVersion = simulationVersion;
        std::vector<Vector3> points;
        std::vector<Vector3> normals(live * 4, Vector3::Back());
        std::vector<Vector2> uvs;
        std::vector<uint32_t> indices;
        points.reserve(live * 4);
        uvs.reserve(live * 4);
        indices.reserve(live * 6);
        for (size_t i = 0; i < live; ++i) {
            const Vector3 c = pool[i].position;
            const float h = pool[i].size * 0.5f;
            // Bottom-left, top-left, top-right, bottom-right: both triangles face -Z.
            points.insert(points.end(), {c + Vector3(-h, -h, 0), c + Vector3(-h, h, 0), c + Vector3(h, h, 0),
                                         c + Vector3(h, -h, 0)});
            uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
            // Four vertices per particle, so particle 2 starts at index 8 and uses 8, 9, 10 and 8,
            // 10, 11.
            const auto base = static_cast<uint32_t>(i * 4);
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        quads.Set(std::move(points), std::move(normals), std::move(uvs), std::move(indices));
    }
    return &quads;
}

} // namespace Trovask::Engine
