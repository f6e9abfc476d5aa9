// What tutorial steps point and speak with: an arrow's particles, moves and turns and its
// dissolve; a step's voice-over, started with the step and let go with its component.
#include "engine/assets/Assets.h"
#include "engine/files/Files.h"
#include "game/tutorials/TutorialVoiceOver.h"
#include "tests/game/tutorials/TutorialFixture.h"

#include <filesystem>

namespace Trovask::Vorn::Tutorials {
namespace {

using namespace Engine;

class TutorialEffectsTest : public Vorn::Testing::TutorialFixture {
protected:
    // The content root is static, so it is reset here to keep one test's folder from being used by
    // the next.
    ~TutorialEffectsTest() override { Assets::SetContentRoot(""); }

    // Adds an animation on a child object of its own. It does not play on enable, so only the
    // arrow starts it, and its duration of 0.5 s gives the test fixed points to measure against.
    template <typename A>
    A& Animation(SceneObject& parent, const std::string& name)
    {
        SceneObject& o = Create(name, &parent);
        auto& animation = o.AddComponent<A>();
        animation.PlayOnEnable = false;
        animation.delayBetweenAnimations = 0.0f;
        animation.duration = 0.5f;
        return animation;
    }
};

TEST_F(TutorialEffectsTest, AnArrowMovesWhilePlayingAndKeepsTurningWhileItDissolves)
{
    auto& arrow = Create("Arrow").AddComponent<TutorialArrowVFX>();
    SceneObject& body = Create("Body", &arrow.Object());
    auto& particles = body.AddComponent<ParticleSystem>();
    auto& trail = Create("Trail", &body).AddComponent<ParticleSystem>();
    auto& dissolve = Create("Dissolve", &arrow.Object()).AddComponent<ParticleSystem>();
    auto& move = Animation<SimplePositionAnimation>(arrow.Object(), "Move");
    auto& turn = Animation<SimpleRotationAnimation>(arrow.Object(), "Turn");
    // The trail is left out of this list, and no dissolve effects are set yet; both matter further
    // down.
    arrow.arrowVFX = {&particles};
    arrow.positionAnimations = {&move};
    arrow.rotationAnimations = {&turn};
    auto sound = std::make_shared<Audio::Sound::SoundEffect>();
    sound->name = "ArrowDissolve";
    arrow.dissolveSound = sound;
    // Counts only the dissolve sound, so other device sounds cannot upset the result.
    int played = 0;
    const Subscription playedSound = DeviceSound::Played.Add([&played](const Audio::Sound::SoundEffect& s) {
        played += s.name == "ArrowDissolve" ? 1 : 0;
    });
    Step();

    arrow.PlayVFX();
    // Not in the arrow's list, so the test starts it itself to have something for the dissolve to
    // stop.
    trail.Play();
    // Half of the 0.5 s duration, so the move must be strictly between its ends.
    StepSeconds(0.25);
    EXPECT_TRUE(particles.IsPlaying());
    const float halfway = move.Object().GetTransform().localPosition.x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_TRUE(turn.IsPlaying());

    // Without its dissolve effects an arrow cannot dissolve: it plays on.
    arrow.DissolveVFX();
    EXPECT_TRUE(arrow.IsPlaying());
    EXPECT_EQ(played, 0);

    // With effects to play, the same call now dissolves the arrow and plays the sound exactly
    // once.
    arrow.arrowDissolveVFX = {&dissolve};
    arrow.DissolveVFX();
    EXPECT_FALSE(particles.IsEmitting());
    EXPECT_FALSE(trail.IsEmitting()) << "the arrow's child particles stop too";
    EXPECT_TRUE(dissolve.IsPlaying());
    EXPECT_EQ(played, 1);
    const float stoppedAt = move.Object().GetTransform().localPosition.x;
    const Quaternion turning = turn.Object().GetTransform().localRotation;
    // 0.25 and 0.2 make 0.45 s, short of the 0.5 s duration. The move can therefore have stopped
    // only because of the dissolve, while the turn still has time left to run.
    StepSeconds(0.2);
    EXPECT_EQ(move.Object().GetTransform().localPosition.x, stoppedAt);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_GT(Quaternion::Angle(turning, turn.Object().GetTransform().localRotation), 0.1f);
    // The listener captures a local counter by reference, so it must be removed before the test
    // returns.
    DeviceSound::Played.Remove(playedSound);
}

TEST_F(TutorialEffectsTest, AStepsVoiceOverStartsWithTheStepAndIsLetGoWithItsComponent)
{
    // No clips at all: a started voice-over reports the clip it could not find.
    const std::string root = Files::Combine(DataFolder(), "content");
    std::filesystem::create_directories(root);
    // An empty catalog makes the clip lookup fail, and the warning this logs is how the test sees
    // that the voice-over was started.
    ASSERT_TRUE(Files::WriteAtomic(root + "/catalog.json", R"({"assets":[]})").ok);
    Assets::SetContentRoot(root);
    auto player = std::make_shared<Audio::Sound::VoiceOverPlayer>();
    player->startDelay = 0.0f;

    auto& sequence = MakeSequence("Tut_Voice");
    TutorialVoiceOver* voice = nullptr;
    Tutorial& step = AddStep<Tutorial>(sequence, "Spoken", [&](Tutorial& s) {
        // The checks fall on both sides of this delay: at 0.25 s nothing has been spoken, and at
        // 0.55 s the step has started.
        s.startDelay = 0.5f;
        voice = &s.Object().AddComponent<TutorialVoiceOver>();
        voice->clipName = "VO_Tutorial_Spoken";
        voice->voiceOverPlayer = player;
    });
    Activate(sequence);
    StepSeconds(0.25);
    EXPECT_FALSE(voice->Handle().IsValid()) << "nothing before the step's start delay has passed";
    EXPECT_EQ(step.Started.Count(), 1u);
    StepSeconds(0.3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to play voice over: VO_Tutorial_Spoken "));
    // The voice-over drops its subscription once the step has started, so no listener is left on
    // the event.
    EXPECT_EQ(step.Started.Count(), 0u) << "it listens for the start once";

    // Destroyed before its step starts: it lets go of the step and never speaks.
    auto& later = MakeSequence("Tut_Later");
    auto& waiting = AddStep<Tutorial>(later, "Waiting", [](Tutorial& s) { s.startDelay = 1.0f; });
    auto& unheard = Create("Voice", &waiting.Object()).AddComponent<TutorialVoiceOver>();
    unheard.clipName = "VO_Tutorial_Waiting";
    unheard.voiceOverPlayer = player;
    Activate(later);
    Step();
    EXPECT_EQ(waiting.Started.Count(), 1u);
    // Only the voice-over's child object goes; the step stays and must start normally without it.
    unheard.Object().Destroy();
    Step();
    EXPECT_EQ(waiting.Started.Count(), 0u);
    StepSeconds(1.5);
    // Shows that the step did start after its 1 s delay, so the missing clip name below means the
    // voice-over stayed silent and not that the step never ran.
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Tutorial] Started: Waiting"));
    EXPECT_FALSE(log.Contains("VO_Tutorial_Waiting"));
}

} // namespace
} // namespace Trovask::Vorn::Tutorials
