// The player's three levels: each reaches its own mixer group from the preferences, and the
// three-step master volume still moves the master on its own.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"
#include "game/audio/PlayerVolumes.h"
#include "game/audio/VolumeSettings.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::Audio;

namespace {

// Checks the levels on the mixer itself: the shipped "Loading" scene supplies the groups, and the
// tests read them back in decibels or as linear gain. Content is found relative to this source
// file, three folders up and then into "content", so moving the file means changing that path. A
// test that wants stored levels picked up must save them before LoadMixer, while SetPercent acts
// on a mixer that already exists.
class PlayerVolumesTest : public Testing::TestWorld {
protected:
    PlayerVolumesTest()
    {
        Trovask::Vorn::RegisterGameTypes();
        const auto source = Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    ~PlayerVolumesTest() override { Assets::SetContentRoot(""); }

    static float Group(const char* name)
    {
        // 99 lies outside the curve's range of -80 to 0, so a lookup that leaves the value alone
        // cannot pass for a real level.
        float decibels = 99.0f;
        EXPECT_TRUE(AudioEngine::Get().Mixer().GetGroupVolume(name, decibels)) << name;
        return decibels;
    }
    static float Gain(const char* name)
    {
        AudioMixer& mixer = AudioEngine::Get().Mixer();
        return mixer.EffectiveGain(mixer.FindGroup(name));
    }

    // The shipped "Loading" scene, which holds the mixer's layout.
    void LoadMixer()
    {
        handle = SceneLoading::LoadSceneAsync("Loading");
        ASSERT_TRUE(StepUntil([] { return World::Get().FindScene("Loading") != nullptr; }, 600));
        Step();
    }
    SceneHandle handle;
};

TEST_F(PlayerVolumesTest, StoredLevelsReachTheirGroupsWhenTheMixerIsMade)
{
    Prefs::SetInt(PlayerVolumes::PrefsKey(VolumeChannel::Music), 50);
    Prefs::SetInt(PlayerVolumes::PrefsKey(VolumeChannel::Voice), 0);
    Prefs::SetInt(PlayerVolumes::PrefsKey(VolumeChannel::Effects), 250); // out of range: clamped
    ASSERT_TRUE(Prefs::Save());
    // Dropping the values in memory after the save forces the mixer to start from what was really
    // stored.
    Prefs::ResetForTests();
    LoadMixer();
    EXPECT_NEAR(Group("MusicLevel"), PlayerVolumes::Decibels(50), 1e-4f);
    // 250 is held to 100 percent, which is 0 dB.
    EXPECT_NEAR(Group("EffectsLevel"), 0.0f, 1e-4f);
    EXPECT_NEAR(Group("VoiceLevel"), -80.0f, 1e-4f);
    // Each working group hears its level through its parent; the music fade's own parameter and
    // the master are untouched.
    EXPECT_NEAR(Gain("Music"), AudioMixer::DecibelsToLinear(PlayerVolumes::Decibels(50)), 1e-4f);
    EXPECT_NEAR(Gain("Ambience"), 1.0f, 1e-4f);
    // -80 dB is a linear gain of 10^(-80/20) = 0.0001, well under this limit.
    EXPECT_LT(Gain("Voice"), 1e-3f);
    float music = 99.0f;
    ASSERT_TRUE(AudioEngine::Get().Mixer().GetFloat("MusicVolume", music));
    EXPECT_NEAR(music, 0.0f, 1e-4f);

    // The slider's change is heard at once and kept.
    PlayerVolumes::SetPercent(VolumeChannel::Voice, 80);
    // No step runs between the change and this check, so the level must reach the group within the
    // call itself.
    EXPECT_NEAR(Group("VoiceLevel"), PlayerVolumes::Decibels(80), 1e-4f);
    EXPECT_EQ(PlayerVolumes::Percent(VolumeChannel::Voice), 80);
    // The stored 250 also reads back as 100, so callers get a value within the range.
    EXPECT_EQ(PlayerVolumes::Percent(VolumeChannel::Effects), 100);
}

TEST_F(PlayerVolumesTest, TheMasterStepStillDrivesTheMasterWhateverTheLevels)
{
    LoadMixer();
    // Two different levels are set before the master moves, so a master step that overwrote or
    // mixed up the groups would show at the end.
    PlayerVolumes::SetPercent(VolumeChannel::Music, 30);
    PlayerVolumes::SetPercent(VolumeChannel::Effects, 60);
    // The shipped table: p is -14 dB.
    auto load = Assets::LoadAsync<VolumeSettings>(AssetKey("VolumeSettings"));
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }, 600));
    ASSERT_NE(load.Result(), nullptr);
    // The table belongs to the load's result, so the load has to stay alive while this reference
    // is used.
    const VolumeSettings& table = *load.Result();
    auto save = std::make_shared<Trovask::Vorn::SaveFile>();
    // A current save file is put in place before the step is stored, with a path that disallows
    // saving.
    save->SetSavePath(Trovask::Vorn::SaveFile::DisallowSavePath);
    Trovask::Vorn::SaveFile::SetCurrent(save);
    table.ApplyAndStore(MusicDynamics::Piano);
    // Gives the master time to arrive at its new level before it is read.
    StepSeconds(1.0f);
    float master = 99.0f;
    ASSERT_TRUE(AudioEngine::Get().Mixer().GetFloat("MasterVolume", master));
    EXPECT_NEAR(master, -14.0f, 0.01f);
    EXPECT_EQ(VolumeSettings::SavedDynamics(), MusicDynamics::Piano);
    EXPECT_NEAR(Group("MusicLevel"), PlayerVolumes::Decibels(30), 1e-4f);
    EXPECT_NEAR(Group("EffectsLevel"), PlayerVolumes::Decibels(60), 1e-4f);
}

TEST(PlayerVolumeCurve, RunsFromSilenceToFullAndRisesAllTheWay)
{
    // The ends are compared exactly, without a tolerance: silence is -80 and full is 0, and
    // percentages beyond them give the same two values.
    EXPECT_EQ(PlayerVolumes::Decibels(0), -80.0f);
    EXPECT_EQ(PlayerVolumes::Decibels(-5), -80.0f);
    EXPECT_EQ(PlayerVolumes::Decibels(100), 0.0f);
    EXPECT_EQ(PlayerVolumes::Decibels(140), 0.0f);
    // Starts at 1 because each percent is compared with the one below. The rise must be strict, so
    // a curve still at -80 for 1 percent would fail on the first pass.
    for (int p = 1; p <= 100; ++p) {
        EXPECT_GT(PlayerVolumes::Decibels(p), PlayerVolumes::Decibels(p - 1)) << p;
    }
}

} // namespace
