/*
 * Checks particle emission, lifetime, seeding, trigger areas and drawing by stepping whole frames
 * and comparing exact counts. A frame lasts 1/64 s, so a rate of 16 makes one particle every four
 * frames, and the expected numbers follow from that. Small receiver components on the same object
 * record the callbacks. The last test runs particles together with the three kinds of animation
 * player and requires that settled frames allocate no memory.
 */
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LegacyAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderState.h"
#include "engine/render/Timeline.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>


namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

class TriggerLog : public Component, public IParticleTriggerReceiver {
public:
    struct Entry {
        int64_t frame = 0;
        int entered = 0;
        int exited = 0;
        bool operator==(const Entry&) const = default;
    };
    // Notes the frame together with the counts, so a test can check when a crossing was reported
    // and also that no other frame reported one.
    void OnParticleTrigger(ParticleSystem&, const ParticleTriggerCounts& counts) override
    {
        entries.push_back({Time::FrameCount(), counts.entered, counts.exited});
    }
    std::vector<Entry> entries;
};

class ParticleTest : public TestWorld {
protected:
    ParticleSystem& MakeSystem(const std::string& name = "Sparks")
    {
        ParticleSystem& system = CreateObject(name).AddComponent<ParticleSystem>();
        // Ten seconds is 640 frames, longer than the emission tests run, so the count only grows
        // unless a test sets a shorter lifetime.
        system.startLifetime = {10, 10};
        system.rateOverTime = 16;
        return system;
    }
};

TEST_F(ParticleTest, EmissionCountsAfterFrames)
{
    const struct {
        float rate;
        int burst;
        int maxParticles;
        bool looping;
        int frames;
        // Rate * frames / 64, plus the burst, up to the pool size. For the second case that is 10
        // * 32 / 64 = 5, although a single frame adds only 0.156 of a particle.
        size_t expected;
    } cases[] = {
        {16, 0, 1000, true, 64, 16},  // a quarter per frame
        {10, 0, 1000, true, 32, 5},   // fractions carry over frames
        {16, 5, 1000, true, 64, 21},  // a burst at 0 on the first frame
        {16, 0, 8, true, 64, 8},      // the pool is full
        {16, 0, 1000, false, 64, 8},  // emission ends with the duration of 0.5 s
    };
    for (const auto& c : cases) {
        ParticleSystem& system = MakeSystem();
        system.rateOverTime = c.rate;
        if (c.burst > 0) {
            system.bursts = {{0, c.burst}};
        }
        system.maxParticles = c.maxParticles;
        system.looping = c.looping;
        // The looping cases run for at most 1 s, well inside the 5 s, so the burst at 0 is seen
        // once. The last case stops after 0.5 s, which gives 16 * 0.5 = 8.
        system.duration = c.looping ? 5 : 0.5f;
        Step(c.frames);
        EXPECT_EQ(system.ParticleCount(), c.expected) << c.rate << " " << c.burst << " " << c.maxParticles;
        // A looping system with a full pool still counts as emitting; only the end of the duration
        // turns this off.
        EXPECT_EQ(system.IsEmitting(), c.looping);
        // All cases share one world, so a finished system is switched off before the next one
        // steps.
        system.SetEnabled(false);
    }
}

TEST_F(ParticleTest, StopEmittingLetsLiveParticlesFinish)
{
    ParticleSystem& system = MakeSystem();
    system.startLifetime = {0.5f, 0.5f};
    // Particles appear in frames 4, 8 and so on up to 32. The first would die in frame 36, so all
    // 8 are still alive here.
    Step(32);
    EXPECT_EQ(system.ParticleCount(), 8u);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    // The last one was made in frame 32 and lives 32 frames.
    size_t previous = system.ParticleCount();
    for (int i = 0; i < 31; ++i) {
        Step();
        EXPECT_LE(system.ParticleCount(), previous);
        previous = system.ParticleCount();
    }
    EXPECT_TRUE(system.IsAlive());
    Step();
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(system.ParticleCount(), 0u);

    system.Play();
    Step(8);
    EXPECT_EQ(system.ParticleCount(), 2u);
    system.Stop(ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleTest, SameSeedSameParticles)
{
    auto make = [this](int seed) -> ParticleSystem& {
        // The seed and the ranges are set before the first Step, so they apply from the first
        // particle on.
        ParticleSystem& s = MakeSystem();
        s.seed = seed;
        s.shape = ParticleShape::Sphere;
        s.startSpeed = {1, 3};
        s.startSize = {0.1f, 0.5f};
        s.startColor2 = Color::Red();
        s.gravity = {0, -9.81f, 0};
        s.simulationSpace = ParticleSimulationSpace::World;
        return s;
    };
    ParticleSystem& a = make(7);
    ParticleSystem& b = make(7);
    ParticleSystem& c = make(8);
    Step(40);
    ASSERT_EQ(a.ParticleCount(), 10u);
    ASSERT_EQ(b.ParticleCount(), 10u);
    bool differs = false;
    for (size_t i = 0; i < a.ParticleCount(); ++i) {
        const Particle& p = a.LiveParticles()[i];
        const Particle& q = b.LiveParticles()[i];
        // Compared without a tolerance: equal seeds must repeat the same arithmetic, not just come
        // close.
        EXPECT_EQ(p.position, q.position);
        EXPECT_EQ(p.velocity, q.velocity);
        EXPECT_EQ(p.size, q.size);
        EXPECT_EQ(p.color.g, q.color.g);
        // One differing position is enough, since two seeds may agree on a single particle by
        // chance.
        differs = differs || p.position != c.LiveParticles()[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, TriggerAreaCountsEntriesAndExits)
{
    // Three particles go straight up at 1 unit/s from the origin: at y = k/64 in the frame k
    // frames after the one that made them.
    const struct {
        ParticleTriggerShape shape;
        Vector3 center;
        Vector3 size;
        float radius;
        // The box spans y from 0.375 to 0.625, which is k = 24 to 40, so the exit shows at 41. The
        // circle spans 0.75 to 1.25, k = 48 to 80, with the exit at 81. Points on the edge count
        // as inside. The circle's centre is 5 away in z and still catches them, so its test
        // ignores depth.
        std::vector<TriggerLog::Entry> expected;
    } cases[] = {
        {ParticleTriggerShape::Box, {0, 0.5f, 0}, {1, 0.25f, 1}, 0, {{24, 3, 0}, {41, 0, 3}}},
        {ParticleTriggerShape::Circle, {0, 1, 5}, {}, 0.25f, {{48, 3, 0}, {81, 0, 3}}},
    };
    for (const auto& c : cases) {
        ParticleSystem& system = MakeSystem();
        system.shape = ParticleShape::Box;
        // A box without size starts all three particles at the origin, so they cross each edge in
        // the same frame.
        system.boxSize = {};
        system.startSpeed = {1, 1};
        system.rateOverTime = 0;
        system.bursts = {{0, 3}};
        system.triggerShape = c.shape;
        system.triggerCenter = c.center;
        system.triggerSize = c.size;
        system.triggerRadius = c.radius;
        auto& receiver = system.Object().AddComponent<TriggerLog>();
        const int64_t first = Time::FrameCount();
        Step(100);
        for (TriggerLog::Entry& e : receiver.entries) {
            // The frame count runs on from case to case, so entries are made relative to the start
            // of their own case.
            e.frame -= first;
        }
        EXPECT_EQ(receiver.entries, c.expected) << static_cast<int>(c.shape);
        system.SetEnabled(false);
    }
}

TEST_F(ParticleTest, CanvasParticlesStayInThePlaneAndOthersReachTheDrawList)
{
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    camera.Object().GetTransform().localPosition = {0, 0, -10};
    ParticleSystem& flat = MakeSystem("Flat");
    flat.inCanvas = true;
    // A sphere would spread positions and velocities in z as well; in a canvas both must come out
    // as exactly 0.
    flat.shape = ParticleShape::Sphere;
    ParticleSystem& solid = MakeSystem("Solid");
    solid.startSpeed = {0, 0};
    Step(16);
    ASSERT_EQ(flat.ParticleCount(), 4u);
    for (const Particle& p : flat.LiveParticles()) {
        EXPECT_EQ(p.position.z, 0);
        EXPECT_EQ(p.velocity.z, 0);
    }
    RenderState::Get().Build();
    const auto& items = RenderState::Get().Items();
    // Only Solid gets an item. Its particles share one mesh with two triangles each, so 4
    // particles give 8.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].renderer, &solid);
    EXPECT_EQ(items[0].mesh->TriangleCount(), 2 * solid.ParticleCount());
    EXPECT_TRUE(items[0].transparent);
}

class Listener : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view) override { ++heard; }
    int heard = 0;
};

TEST_F(ParticleTest, SteadyFramesOfParticlesAndAnimationAllocateNothing)
{
    ParticleSystem& system = MakeSystem();
    system.startLifetime = {1, 1};
    system.triggerShape = ParticleTriggerShape::Box;
    system.startSpeed = {1, 1};
    // Room is reserved up front so that the log's own push_back does not allocate while
    // allocations are counted.
    system.Object().AddComponent<TriggerLog>().entries.reserve(1000);

    AnimationClip clip;
    clip.name = "Spin";
    clip.length = 0.5f;
    clip.loop = true;
    clip.tracks = {{"", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 0.5f, 90)}};
    clip.events = {{0.25f, "Tick"}};
    SceneObject& spinner = CreateObject("Spinner");
    auto& listener = spinner.AddComponent<Listener>();
    auto& legacy = spinner.AddComponent<LegacyAnimation>();
    legacy.AddClip(clip);
    legacy.Play("Spin");
    auto controller = std::make_shared<AnimatorController>();
    controller->clips = {clip};
    controller->states = {{"Spin", "Spin", 1, true}};
    // Wheel has no Listener, so the ticks of its copy of the clip do not add to the count below.
    CreateObject("Wheel").AddComponent<Animator>().SetController(controller);
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->clips = {{"Pulse", "", "", 0, 0.25f, {}}};
    timeline->events = {{0.1f, "Tick"}};
    timeline->tracks = clip.tracks;
    timeline->duration = 0.5f;
    TimelinePlayer& player = spinner.AddComponent<TimelinePlayer>();
    player.wrapMode = TimelineWrapMode::Loop;
    player.SetTimeline(timeline);
    int frames = 0;
    player.BindClip("Pulse", TimelineClipCallbacks{{}, [&frames](const TimelineClipContext&) { ++frames; }, {}, {}, {}});
    player.Play();

    // Two seconds of warm-up. Particles live for 1 s, so by then as many die as are made and the
    // count stays at 16. Without this, the first growth of the buffers would be counted too.
    Step(128);
    const int heardBefore = listener.heard;
    Testing::AllocationScope scope;
    Step(64);
    // Read before the other checks, so that nothing they allocate can be counted.
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_EQ(system.ParticleCount(), 16u);
    EXPECT_EQ(listener.heard - heardBefore, 4); // two loops of the clip and of the timeline
    // Shows that the bound callback really ran; otherwise the zero above would say nothing about
    // it.
    EXPECT_GT(frames, 0);
}

} // namespace
} // namespace Trovask::Engine
