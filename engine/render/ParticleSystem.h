#pragma once
// Simple particles: an emitter component that is also a renderer (a sprite-kind renderer whose
// mesh is one quad per live particle, facing -Z like sprites, drawn with its material).
//
// Each frame (Late phase, hook order 0, after tweens and LateUpdate moved the emitter), a playing
// system: ages its particles and removes the expired ones; moves the rest (velocity += gravity x
// dt, position += velocity x dt); emits (rateOverTime, carrying fractions over frames, and
// bursts when the system time passes their time, each loop); then tests the trigger area.
// Particles live in a pool of maxParticles, sized when the system plays: a steady frame
// allocates nothing. Random values come from `seed` (reseeded at Play), so two systems with the
// same settings and seed produce the same particles.
//
// Shapes (in the object's space; the axis of emission is +Y): Point (random direction), Sphere
// (inside the radius, outwards), Cone (from a disc of `radius` in the XZ plane, within `angle`
// degrees of +Y), Box (inside boxSize, along +Y). In World simulation particles are kept in world
// space (they stay behind when the emitter moves); in Local space they move with it.
//
// Canvas particles (inCanvas): kept in the XY plane of their space (z = 0) and not drawn by the
// 3D draw list; the UI renderer reads LiveParticles() and draws them in the canvas.
//
// Trigger area: an axis-aligned box (centre and size) or a circle (centre and radius, tested in
// the XY plane), in world space. Each frame the particles entering and leaving it are counted;
// when either count is non-zero, OnParticleTrigger is called on the IParticleTriggerReceiver
// components of the system's object.
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Trovask::Engine {

class ParticleSystem;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color = Color::White();
    float size = 1;
    float age = 0;
    float lifetime = 1;
    bool insideTrigger = false;
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

struct ParticleTriggerCounts {
    int entered = 0;
    int exited = 0;
    int inside = 0;
};

class IParticleTriggerReceiver {
public:
    virtual ~IParticleTriggerReceiver() = default;
    virtual void OnParticleTrigger(ParticleSystem& system, const ParticleTriggerCounts& counts) = 0;
};

enum class ParticleShape : uint8_t { Point, Sphere, Cone, Box };
enum class ParticleSimulationSpace : uint8_t { Local, World };
enum class ParticleTriggerShape : uint8_t { None, Box, Circle };
enum class ParticleStopBehaviour : uint8_t { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    ParticleSystem() : Renderer(RendererKind::Sprite) {}

    // Authored. Ranges are (min, max), picked uniformly per particle.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vector2 startLifetime{5, 5};
    Vector2 startSpeed{5, 5};
    Vector2 startSize{1, 1};
    // Each particle's colour is picked between the two.
    Color startColor = Color::White();
    Color startColor2 = Color::White();
    Vector3 gravity{};
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    Vector3 boxSize{1, 1, 1};
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    int seed = 0;
    bool unscaledTime = false;
    bool inCanvas = false;
    ParticleTriggerShape triggerShape = ParticleTriggerShape::None;
    Vector3 triggerCenter{};
    Vector3 triggerSize{1, 1, 1};
    float triggerRadius = 1;

    // Restarts emission from system time 0 (live particles stay).
    void Play();
    // Emission ends at once; live particles finish their lives unless cleared too.
    void Stop(ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    // Removes every live particle.
    void Clear();
    // Emits at once, playing or not (up to maxParticles).
    void Emit(int count);
    // From Play until Stop, or until a system that does not loop has emitted and lost them all.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    // Emitting, or with live particles.
    bool IsAlive() const { return emitting || live > 0; }
    size_t ParticleCount() const { return live; }
    std::span<const Particle> LiveParticles() const { return {pool.data(), live}; }
    // Seconds since Play, within the current loop.
    float SystemTime() const { return static_cast<float>(systemTime); }
    const ParticleTriggerCounts& LastTriggerCounts() const { return triggerCounts; }

    // One simulation step; the frame hook calls it with the frame's delta.
    void Simulate(float seconds);

    Matrix4x4 ModelMatrix() const override;
    Bounds WorldBounds() const override;
    Bounds DrawnLocalBounds(const Mesh&) const override { return localBounds; }
    // Rebuilt when the particles moved since the last call; nullptr in canvases or when empty.
    const Mesh* DrawnMesh() const override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void EnsurePool();
    void EmitOne();
    void RunTrigger();
    void Age(float dt);
    void Move(float dt);
    void EmitOverTime(double from, double to, bool includeFrom);
    Vector3 WorldPosition(const Particle& p) const;

    std::vector<Particle> pool;
    size_t live = 0;
    Random random;
    double systemTime = 0;
    double emitCarry = 0;
    bool playing = false;
    bool emitting = false;
    bool fresh = false;
    ParticleTriggerCounts triggerCounts;
    Bounds localBounds{};
    uint64_t simulationVersion = 0;
    mutable uint64_t meshVersion = ~uint64_t{0};
    mutable Mesh quads;
};

} // namespace Trovask::Engine
