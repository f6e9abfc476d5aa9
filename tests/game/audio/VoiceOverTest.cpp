// Voice-over: the language of the clip, the start delay, replacement and the release of loads.
#include "tests/game/audio/AudioTestSupport.h"

#include "game/localization/StringTableLoader.h"

#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "game/audio/VoiceOver.h"

namespace {

using namespace Trovask::Audio::Testing;
using Trovask::Audio::Sound::VoiceOver;
using Trovask::Audio::Sound::VoiceOverPlayer;
using Trovask::Audio::Sound::VoiceOverSource;
using Trovask::Engine::Assets;
using Trovask::Engine::Device;

// Plays voice-overs by id and checks which language's clip sounds, when it starts and when its
// load is released. Each VoiceOver takes the fixture's one player and is started with the Runner
// component, which has no behaviour of its own. Play loads the clip for the current language and
// waits for the start delay; Stop fades the clip out and gives the load back. The tests see the
// outcome through the static VoiceOverSource and the asset reference counts. Because the player is
// shared, starting one voice-over replaces the other.
class Runner : public Trovask::Engine::Component {};

class VoiceOverTest : public AudioWorld {
public:
    VoiceOverTest()
    {
        // Each clip is found by id and language together. VO_Hall has no German clip, which the
        // test of missing clips relies on.
        WriteContent({{"VO_Intro_en", Tone("VO_Intro_en", 3.0f), {"VO_Intro", "en"}},
                      {"VO_Intro_de", Tone("VO_Intro_de", 3.0f), {"VO_Intro", "de"}},
                      {"VO_Hall_en", Tone("VO_Hall_en", 3.0f), {"VO_Hall", "en"}}});
        runner = &CreateObject("Panel").AddComponent<Runner>();
        player = std::make_shared<VoiceOverPlayer>();
        Device::SetSystemLanguage("en");
    }
    // The device language is static and would carry over into the next test.
    ~VoiceOverTest() override { Device::ResetForTests(); }

    std::string Playing() const
    {
        auto clip = VoiceOverSource::PlayingClip();
        // Silence reads as an empty name, so one comparison covers both what plays and that
        // nothing does.
        return clip ? clip->Name() : "";
    }

    Runner* runner = nullptr;
    std::shared_ptr<VoiceOverPlayer> player;
};

TEST_F(VoiceOverTest, GermanPlayersHearGermanEverybodyElseEnglish)
{
    const std::pair<const char*, const char*> cases[] = {{"de", "de"}, {"en", "en"}, {"fr", "en"}, {"it", "en"}, {"es", "en"}};
    for (const auto& [language, voice] : cases) {
        Device::SetSystemLanguage(language);
        EXPECT_EQ(VoiceOverPlayer::CurrentVoiceOverLanguage(), voice);
        VoiceOver vo;
        vo.id = "VO_Intro";
        vo.player = player;
        vo.Play(*runner);
        // Just past the 1 s start delay. The 0.6 s after Stop likewise pass the end of its
        // fade-out.
        RunSeconds(1.1);
        EXPECT_EQ(Playing(), std::string("VO_Intro_") + voice) << language;
        vo.Stop();
        RunSeconds(0.6);
        EXPECT_EQ(Playing(), "");
    }
}

TEST_F(VoiceOverTest, FollowsTheLanguageChosenInTheGameOverTheDevicesOne)
{
    // French on the device alone would give English, so the German cases below can pass only if
    // the language chosen in the game decides.
    Device::SetSystemLanguage("fr");
    CreateObject("Localization").AddComponent<Trovask::MirelLocalization::StringTableLoader>();
    const std::pair<const char*, const char*> cases[] = {{"de", "de"}, {"it", "en"}, {"de", "de"}, {"en", "en"}};
    for (const auto& [language, voice] : cases) {
        Trovask::MirelLocalization::StringTableLoader::SetCurrentLanguage(language);
        VoiceOver vo;
        vo.id = "VO_Intro";
        vo.player = player;
        vo.Play(*runner);
        RunSeconds(1.1);
        EXPECT_EQ(Playing(), std::string("VO_Intro_") + voice) << language;
        vo.Stop();
        RunSeconds(0.6);
    }
}

TEST_F(VoiceOverTest, StartsNoEarlierThanTheDelayAndRightAfterASlowLoad)
{
    struct Case {
        int loadFrames;
        double expectedStart;
    };
    // Delay and load run side by side, and the longer one decides. 13 frames are about 0.2 s, so
    // the 1 s delay holds; 96 frames are 1.5 s at 64 a second, so the clip starts as soon as it is
    // loaded, not at 2.5 s.
    for (const Case c : {Case{13, 1.0}, Case{96, 1.5}}) {
        Assets::SetLatencyFrames(c.loadFrames);
        VoiceOver vo;
        vo.id = "VO_Intro";
        vo.player = player;
        const double requested = Trovask::Engine::Time::TimeSinceStart();
        vo.Play(*runner);
        ASSERT_TRUE(StepUntil([&] { return !Playing().empty(); }, 200));
        const double started = Trovask::Engine::Time::TimeSinceStart() - requested;
        EXPECT_GE(started, c.expectedStart - 1e-6) << c.loadFrames;
        // Three frames of slack for the steps between the end of the wait and the first sound.
        EXPECT_LE(started, c.expectedStart + 3 * FrameDelta) << c.loadFrames;
        vo.Stop();
        RunSeconds(0.6);
    }
}

TEST_F(VoiceOverTest, ReplacingReleasesTheOldLoadAndStoppingItLeavesTheNewOnePlaying)
{
    VoiceOver intro;
    intro.id = "VO_Intro";
    intro.player = player;
    VoiceOver hall;
    hall.id = "VO_Hall";
    hall.player = player;
    intro.Play(*runner);
    RunSeconds(1.1);
    EXPECT_EQ(Assets::RefCount("VO_Intro_en"), 1);

    hall.Play(*runner);
    RunSeconds(1.1);
    EXPECT_EQ(Playing(), "VO_Hall_en");
    EXPECT_EQ(Assets::RefCount("VO_Intro_en"), 0) << "the replaced voice-over's load is released";

    // intro no longer owns what plays, so its Stop must leave the shared player's current clip
    // alone.
    intro.Stop();
    RunSeconds(0.6);
    EXPECT_EQ(Playing(), "VO_Hall_en");

    hall.Stop();
    // About half-way through the fade: the clip still counts as playing, at a lower volume. By
    // 0.55 s it has ended and its load is released.
    RunSeconds(0.25);
    EXPECT_EQ(Playing(), "VO_Hall_en") << "fading out";
    EXPECT_LT(VoiceOverSource::Source()->volume, 1.0f);
    RunSeconds(0.3);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(Assets::RefCount("VO_Hall_en"), 0);
}

TEST_F(VoiceOverTest, StoppingWhileLoadingReleasesTheLoadAndNothingPlays)
{
    Assets::SetLatencyFrames(30);
    VoiceOver vo;
    vo.id = "VO_Intro";
    vo.player = player;
    vo.Play(*runner);
    // Five of the 30 loading frames: the handle exists but has no clip yet.
    Step(5);
    ASSERT_TRUE(vo.Handle().IsValid());
    vo.Stop();
    EXPECT_FALSE(vo.Handle().IsValid());
    // Long enough for both the load and the start delay, so a late completion would show up as a
    // playing clip or a held reference.
    RunSeconds(2.0);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(Assets::RefCount("VO_Intro_en"), 0);
}

TEST_F(VoiceOverTest, MissingIdsAndClipsWarn)
{
    VoiceOver noId;
    noId.player = player;
    noId.Play(*runner);
    EXPECT_TRUE(log.Contains(Trovask::Engine::LogLevel::Warning, "Unable to play voice over because of missing id."));

    Device::SetSystemLanguage("de");
    VoiceOver hall; // recorded in English only
    hall.id = "VO_Hall";
    hall.player = player;
    // The English recording is not used in its place: the language is settled before the lookup,
    // and a missing clip gives a warning and silence.
    hall.Play(*runner);
    RunSeconds(1.1);
    EXPECT_TRUE(log.Contains(Trovask::Engine::LogLevel::Warning, "Unable to play voice over: VO_Hall de"));
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(hall.Handle().IsValid()) << "an empty result is released";
}

} // namespace
