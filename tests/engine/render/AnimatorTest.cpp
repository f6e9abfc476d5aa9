/*
 * Tests clip playback at three levels. ClipBinding resolves a clip's tracks against an object tree
 * and writes sampled values, LegacyAnimation plays one clip under a wrap mode and sends its
 * events, and Animator runs a state machine whose states play clips and whose transitions depend
 * on parameters and exit times. Most tests advance time in whole frames with Step and read the
 * result from the transform. The last one builds a controller from JSON and checks that malformed
 * input is refused with a useful message.
 */
#include "engine/data/DataJson.h"
#include "engine/render/Animator.h"
#include "engine/render/LegacyAnimation.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;
// The frame counts below rest on 64 frames per second: 16 frames are 0.25 s. Such steps add up
// exactly in binary, which lets many checks compare without a wide tolerance.
constexpr float Frame = TestWorld::FrameDelta;

// Sits on the animated object and keeps the event names in the order they arrive. Each name is
// copied into a string, since a view need not outlive the call.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// Sets the trigger from inside a frame's Update, as game code would, and disarms itself so that
// one arming gives one trigger. The animator pointer must be set before armed is.
class TriggerInUpdate : public Component {
public:
    Animator* animator = nullptr;
    bool armed = false;

protected:
    void Update() override
    {
        if (armed) {
            animator->SetTrigger("Open");
            armed = false;
        }
    }
};

// x runs from 0 to 1 over the length, so localPosition.x directly shows the position within the
// clip. The empty path binds the track to the animated object itself.
AnimationClip MoveX(const std::string& name, float length, bool loop)
{
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.tracks.push_back({"", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, length, 1)});
    return clip;
}

class AnimatorTest : public TestWorld {};

TEST_F(AnimatorTest, TracksDriveAngleMaterialFloatAndActiveFlag)
{
    SceneObject& root = CreateObject("Chest");
    SceneObject& lid = CreateObject("Lid", &root);
    SceneObject& glow = CreateObject("Glow", &root);
    auto& renderer = lid.AddComponent<MeshRenderer>();
    AnimationClip clip;
    clip.name = "Open";
    clip.tracks = {
        {"Lid", "Transform", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 60)},
        {"Lid", "Renderer", "_Fill", AnimationCurve::Linear(0, 1, 1, 0)},
        {"Glow", "SceneObject", "active", AnimationCurve::Linear(0, 0, 0.5f, 1)},
        {"Missing", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1)},
    };
    // Paths are resolved here, so the warning for the missing object comes before anything is
    // sampled.
    ClipBinding binding(clip, root);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Missing'"));

    // At 0.25 s the active curve stands at 0.5, which still counts as off; at 0.5 s it reaches 1.
    // Time 2 is past the last key, where each curve holds its end value.
    const struct {
        float time, angle, fill;
        bool active;
    } cases[] = {{0, 0, 1, false}, {0.25f, 15, 0.75f, false}, {0.5f, 30, 0.5f, true}, {1, 60, 0, true}, {2, 60, 0, true}};
    for (const auto& c : cases) {
        binding.Sample(c.time);
        EXPECT_NEAR(lid.GetTransform().LocalEulerAngles().x, c.angle, 1e-3f) << "t=" << c.time;
        EXPECT_FLOAT_EQ(renderer.material().GetFloat("_Fill"), c.fill) << "t=" << c.time;
        EXPECT_EQ(glow.ActiveSelf(), c.active) << "t=" << c.time;
    }
}

// A track that cannot be bound is skipped with the reason, and the clip's other tracks still play.
TEST_F(AnimatorTest, UnbindableTracksAreSkippedWithTheirReason)
{
    SceneObject& root = CreateObject("Lamp");
    SceneObject& shade = CreateObject("Shade", &root);
    CreateObject("Bare", &root);
    auto& renderer = shade.AddComponent<MeshRenderer>();
    // Each row is wrong in one respect, and the object it names exists in every row but the first,
    // so each reason has a single cause.
    const struct {
        const char* path;
        const char* component;
        const char* property;
        const char* reason;
    } skipped[] = {
        {"Nowhere", "Transform", "localPosition.x", "no such object"},
        {"Shade", "Transform", "localPosition.w", "unknown property"},
        {"Shade", "Transform", "localSize.x", "unknown property"},
        {"Shade", "SceneObject", "visible", "unknown property"},
        {"Bare", "Renderer", "_Glow", "no renderer"},
        {"Shade", "MeshRenderer", "material.Glow", "material properties start with '_'"},
        {"Shade", "Flicker", "rate", "no animatable component of that type"},
    };
    AnimationClip clip;
    clip.name = "Dim";
    for (const auto& c : skipped) {
        clip.tracks.push_back({c.path, c.component, c.property, AnimationCurve::Linear(0, 0, 1, 1)});
    }
    // The two good tracks come after the bad ones, so a binding that gave up at the first failure
    // would miss them.
    clip.tracks.push_back({"Shade", "Transform", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3)});
    clip.tracks.push_back({"Shade", "Renderer", "material._Tint.g", AnimationCurve::Linear(0, 0, 1, 0.5f)});
    ClipBinding binding(clip, root);
    for (const auto& c : skipped) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(c.component) + "." + c.property + " skipped: " + c.reason))
            << c.path << " " << c.property;
    }
    binding.Sample(1);
    EXPECT_FLOAT_EQ(shade.GetTransform().localScale.y, 3);
    // The track names just the g part of the colour: halfway up to 1 would be 0.5, and here 0.5 is
    // the curve's end value at 1 s.
    EXPECT_FLOAT_EQ(renderer.material().GetColor("_Tint").g, 0.5f);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopInOrderEvenInOneBigStep)
{
    SceneObject& object = CreateObject("Clock");
    auto& events = object.AddComponent<EventLog>();
    auto& animation = object.AddComponent<LegacyAnimation>();
    AnimationClip clip = MoveX("Tick", 1, true);
    // Authored out of order on purpose.
    clip.events = {{0.5f, "B"}, {0.25f, "A"}, {0, "Start"}};

    // Loop over 2.5 s passes the starts at 0, 1 and 2, and the B exactly at 2.5 still counts.
    // PingPong plays 0 to 1 and then back, so B comes again at 1.5, A at 1.75 and Start at 2.
    const struct {
        WrapMode mode;
        float step;
        std::vector<std::string> expected;
    } cases[] = {
        {WrapMode::Loop, 2.5f, {"Start", "A", "B", "Start", "A", "B", "Start", "A", "B"}},
        {WrapMode::Once, 5, {"Start", "A", "B"}},
        {WrapMode::PingPong, 2, {"Start", "A", "B", "B", "A", "Start"}},
    };
    for (const auto& c : cases) {
        animation.AddClip(clip);
        animation.wrapMode = c.mode;
        events.names.clear();
        animation.Play("Tick");
        animation.Advance(c.step);
        animation.Advance(0); // nothing new on a zero step
        EXPECT_EQ(events.names, c.expected) << static_cast<int>(c.mode);
    }

    // Frame by frame, two loops land on the third start.
    animation.wrapMode = WrapMode::Loop;
    animation.Play("Tick");
    // Cleared after Play, yet the first Start is still expected: the event at time 0 comes with
    // the first frame and not from Play itself.
    events.names.clear();
    // 128 frames are 2 s, which ends exactly on the third start.
    Step(128);
    EXPECT_EQ(events.names, (std::vector<std::string>{"Start", "A", "B", "Start", "A", "B", "Start"}));
}

TEST_F(AnimatorTest, LegacyWrapModesAtSampleTimes)
{
    SceneObject& object = CreateObject("Slider");
    auto& animation = object.AddComponent<LegacyAnimation>();
    animation.AddClip(MoveX("Slide", 1, false));

    // At 1.75 s Loop is at 0.75 of its second round, while PingPong is on the way back at 2 - 1.75
    // = 0.25. Once and ClampForever give the same positions and differ only in whether the
    // animation still counts as playing.
    const struct {
        WrapMode mode;
        float x[4]; // at 0.25, 1.25, 1.75, 2.5 s
        bool playingAtEnd;
    } cases[] = {
        {WrapMode::Once, {0.25f, 1, 1, 1}, false},
        {WrapMode::Loop, {0.25f, 0.25f, 0.75f, 0.5f}, true},
        {WrapMode::PingPong, {0.25f, 0.75f, 0.25f, 0.5f}, true},
        {WrapMode::ClampForever, {0.25f, 1, 1, 1}, true},
    };
    const int frames[4] = {16, 64, 32, 48}; // to 0.25, 1.25, 1.75, 2.5
    for (const auto& c : cases) {
        animation.wrapMode = c.mode;
        // Play starts again at time 0, so each mode is measured from the beginning whatever the
        // round before left.
        ASSERT_TRUE(animation.Play("Slide"));
        for (int i = 0; i < 4; ++i) {
            Step(frames[i]);
            EXPECT_FLOAT_EQ(object.GetTransform().localPosition.x, c.x[i]) << static_cast<int>(c.mode) << " #" << i;
        }
        EXPECT_EQ(animation.IsPlaying(), c.playingAtEnd) << static_cast<int>(c.mode);
    }
    animation.speed = 2;
    animation.wrapMode = WrapMode::Loop;
    animation.Play("Slide");
    // 16 frames at speed 2 cover 0.5 s of the clip.
    Step(16);
    EXPECT_FLOAT_EQ(object.GetTransform().localPosition.x, 0.5f);
    // Stop leaves the object in its last pose; it does not go back to the start.
    animation.Stop();
    Step(16);
    EXPECT_FLOAT_EQ(object.GetTransform().localPosition.x, 0.5f);
    EXPECT_FALSE(animation.Play("Nope"));
}

// Idle (looping) -> Open on the trigger "Open"; Open -> Opened at its end (exit time 1);
// Opened -> Idle while the bool "Closed" is set.
std::shared_ptr<AnimatorController> DoorController()
{
    // Each call builds a new controller, so tests do not share one.
    auto c = std::make_shared<AnimatorController>();
    c->clips = {MoveX("Idle", 1, true), MoveX("Open", 1, false), MoveX("Opened", 1, false)};
    // "Open" is the name of a parameter, a state and a clip at once; each is looked up among its
    // own kind.
    c->parameters = {{"Open", AnimatorParameterType::Trigger, false}, {"Closed", AnimatorParameterType::Bool, false}};
    c->states = {{"Idle", "Idle", 1, true}, {"Open", "Open", 1, false}, {"Opened", "Opened", 1, false}};
    // The last two values say whether an exit time applies and where it lies, in clip lengths.
    // Only Open to Opened waits for it, and having no conditions it needs nothing else.
    c->transitions = {
        {"Idle", "Open", {{"Open", AnimatorConditionMode::If}}, false, 1},
        {"Open", "Opened", {}, true, 1},
        {"Opened", "Idle", {{"Closed", AnimatorConditionMode::If}}, false, 1},
    };
    return c;
}

class AnimatorStateTest : public TestWorld {
protected:
    // The door's initializer below runs before this body, so the object exists when the components
    // are added.
    AnimatorStateTest()
    {
        animator = &door.AddComponent<Animator>();
        animator->SetController(DoorController());
        presser = &door.AddComponent<TriggerInUpdate>();
        presser->animator = animator;
    }

    SceneObject& door = CreateObject("Door");
    Animator* animator = nullptr;
    TriggerInUpdate* presser = nullptr;
};

TEST_F(AnimatorStateTest, TriggerSetInUpdateSwitchesThatFrameAndIsConsumed)
{
    Step(10);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(door.GetTransform().localPosition.x, 10 * Frame, 1e-6f);

    presser->armed = true;
    // The presser sets the trigger during this frame's Update and the switch is expected in the
    // same frame, so the animator must do its work after that Update.
    Step();
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(animator->CurrentStateInfo().name, "Open");
    // The new state begins at time 0 in the frame of the switch; the frame's own time is not added
    // to it.
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0);
    EXPECT_FLOAT_EQ(door.GetTransform().localPosition.x, 0);
    // GetBool reads triggers as well, and false here means the transition used it up.
    EXPECT_FALSE(animator->GetBool("Open"));

    // A trigger no transition uses stays set until reset.
    animator->SetTrigger("Open");
    // In Open the sole way out is the exit time, so nothing takes the trigger.
    Step();
    EXPECT_TRUE(animator->GetBool("Open"));
    animator->ResetTrigger("Open");
    EXPECT_FALSE(animator->GetBool("Open"));
}

TEST_F(AnimatorStateTest, ExitTimeAndStateSpeed)
{
    // The frames follow from 64 / (stateSpeed * animatorSpeed): 0.5 x 1 gives 128 and 1 x 2 gives
    // 32.
    const struct {
        float stateSpeed, animatorSpeed;
        int framesInOpen;
    } cases[] = {{1, 1, 64}, {2, 1, 32}, {1, 2, 32}, {0.5f, 1, 128}};
    for (const auto& c : cases) {
        // The round before ended in Opened, where the trigger has no effect. Setting a controller
        // starts over from Idle.
        animator->SetController(DoorController());
        animator->SetStateSpeed("Open", c.stateSpeed);
        animator->speed = c.animatorSpeed;
        animator->SetTrigger("Open");
        // This frame only enters Open at time 0. After framesInOpen - 1 more the clip is one frame
        // short of its end, and the Step after that reaches the exit time.
        Step();
        ASSERT_TRUE(animator->IsInState("Open"));
        Step(c.framesInOpen - 1);
        EXPECT_TRUE(animator->IsInState("Open")) << c.stateSpeed << " x " << c.animatorSpeed;
        EXPECT_FLOAT_EQ(animator->CurrentStateInfo().speed, c.stateSpeed * c.animatorSpeed);
        Step();
        EXPECT_TRUE(animator->IsInState("Opened")) << c.stateSpeed << " x " << c.animatorSpeed;
    }
}

TEST_F(AnimatorStateTest, BoolTransitionAndPlay)
{
    animator->Play("Opened");
    // 100 frames are about 1.56 s, well past the clip's length of 1 s.
    Step(100);
    EXPECT_TRUE(animator->IsInState("Opened"));
    EXPECT_FLOAT_EQ(door.GetTransform().localPosition.x, 1); // held at the end of a clip that does not loop

    animator->SetBool("Closed", true);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetBool("Closed")); // bools are not consumed

    animator->SetBool("Missing", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter 'Missing'"));
    // An unknown state name leaves the current state as it is.
    animator->Play("Nowhere");
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ControllerFromJsonAndHostileInput)
{
    // The registry has to know the type before Find can return it.
    RegisterAnimationTypes();
    const TypeInfo* info = TypeRegistry::Find("Trovask.Engine.AnimatorController");
    ASSERT_NE(info, nullptr);
    // A curve is a list of [time, value] pairs. Rest has no clip, and the condition gives no mode,
    // so the default must act as If for the trigger to work.
    const auto json = nlohmann::ordered_json::parse(R"({
        "clips": [{"name": "Spin", "length": 1, "loop": true,
                   "tracks": [{"path": "", "component": "Transform", "property": "localPosition.y",
                               "curve": [[0, 0], [1, 2]]}],
                   "events": [{"time": 0.5, "name": "Half"}]}],
        "parameters": [{"name": "Go", "type": "Trigger"}],
        "states": [{"name": "Rest", "clip": ""}, {"name": "Spin", "clip": "Spin", "speed": 2}],
        "transitions": [{"from": "Rest", "to": "Spin", "conditions": [{"parameter": "Go"}]}]
    })");
    auto controller = std::make_shared<AnimatorController>();
    FieldContext context;
    ASSERT_TRUE(SetFieldsFromJson(*info, controller.get(), json, context)) << context.error;

    SceneObject& object = CreateObject("Top");
    auto& events = object.AddComponent<EventLog>();
    auto& animator = object.AddComponent<Animator>();
    // Rest is first among the states and is where the animator starts.
    animator.SetController(controller);
    animator.SetTrigger("Go");
    Step(17); // enters Spin in the first frame, then 16 frames at speed 2: half way
    EXPECT_TRUE(animator.IsInState("Spin"));
    // The curve rises from 0 to 2, so half way is 1. The playhead lands exactly on the event at
    // 0.5, which must fire once.
    EXPECT_FLOAT_EQ(object.GetTransform().localPosition.y, 1);
    EXPECT_EQ(events.names, std::vector<std::string>{"Half"});

    // Each text must appear in the error. The path form, such as clips[0].tracks[0].curve[0],
    // tells an author which element to look at.
    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"clips": [{"tracks": [{"curve": [[0]]}]}]})", "clips[0].tracks[0].curve[0]"},
        {R"({"clips": [{"tracks": [{"curve": [[0, 1e300]]}]}]})", "out of range"},
        {R"({"clips": [{"tracks": [{"curve": {"time": 0}}]}]})", "a curve is an array"},
        {R"({"states": [{"name": "A", "colour": 1}]})", "unknown field 'colour'"},
        {R"({"parameters": [{"name": "A", "type": "Float"}]})", "parameters[0].type"},
        {R"({"transitions": [7]})", "transitions[0]"},
    };
    for (const auto& b : bad) {
        // Each case gets a new target and context, so neither values nor an error text carry over
        // from the one before.
        AnimatorController target;
        FieldContext c;
        EXPECT_FALSE(SetFieldsFromJson(*info, &target, nlohmann::ordered_json::parse(b.json), c)) << b.json;
        EXPECT_NE(c.error.find(b.error), std::string::npos) << c.error;
    }
}

} // namespace
} // namespace Trovask::Engine
