// The music system: cross-fades within and across sync groups, follow-ups, the release of
// replaced clips and the mixer fades of "MusicVolume".
#include "tests/game/audio/AudioTestSupport.h"

#include "game/audio/AudioUtil.h"
#include "game/audio/MusicSystem.h"

namespace {

using namespace Trovask::Audio::Testing;
using Trovask::Audio::MusicDamper;
using Trovask::Audio::MusicSystem;
using Trovask::Engine::AssetKey;
using Trovask::Engine::Assets;
using Trovask::Engine::AudioEngine;
using Trovask::Engine::AudioSource;

// Requests tracks from the music system, advances time and checks source volumes, play states, log
// lines and asset reference counts. The fixture writes tones to a content folder, sets up the
// mixer group and only then adds the system, whose two sources it keeps as a and b. The first
// request sounds on a and the next on b, so one can fade out while the other comes in. A request
// loads its clip first, so the tests step a few frames after FadeTo before looking at the result.
// Fades between tracks move the source volumes, while the mixer fades move the exposed parameter.
const AssetKey LayerOne{"Music_LayerOne"};
const AssetKey LayerTwo{"Music_LayerTwo"};
const AssetKey Other{"Music_Other"};
const AssetKey Long{"Music_Long"};
const AssetKey Broken{"Music_Broken"};
const AssetKey Piece{"SyncGroup_Piece"};
const AssetKey Elsewhere{"SyncGroup_Elsewhere"};

class MusicTest : public AudioWorld {
public:
    MusicTest()
    {
        // The lengths matter: LayerTwo (1.5 s) is shorter than LayerOne (4 s), so a switch after 2
        // s lies past its end and has to wrap. Broken is written as a real tone first to get its
        // catalogue entry, and its file is overwritten afterwards.
        WriteContent({{LayerOne.value, Tone(LayerOne.value, 4.0f, 220.0f), {}},
                      {LayerTwo.value, Tone(LayerTwo.value, 1.5f, 330.0f), {}},
                      {Other.value, Tone(Other.value, 4.0f, 440.0f), {}},
                      {Long.value, Tone(Long.value, 60.0f, 100.0f, 1000), {}},
                      {Broken.value, Tone(Broken.value, 2.0f), {}}});
        // Catalogued, but the file on disk is not a sound.
        std::ofstream(DataFolder() + "/" + Broken.value + ".wav") << "not a sound";
        auto& mixer = AudioEngine::Get().Mixer();
        mixer.CreateGroup("Music");
        mixer.ExposeParameter("MusicVolume", "Music");
        music = &CreateObject("Music").AddComponent<MusicSystem>();
        a = music->sourceA.Get();
        b = music->sourceB.Get();
    }

    float MusicVolume() const
    {
        // The mixer holds decibels; the tests compare linear values, where half-way through a fade
        // is 0.5 and not about -6 dB.
        float db = 0;
        AudioEngine::Get().Mixer().GetFloat("MusicVolume", db);
        return Trovask::AudioUtil::DecibelToLinear(db);
    }

    MusicSystem* music = nullptr;
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;
};

TEST_F(MusicTest, FirstRequestFadesInQuicklyAndTheSameRequestChangesNothing)
{
    music->FadeTo(LayerOne, Piece, {}, 4.0f);
    RunSeconds(0.4);
    EXPECT_TRUE(a->IsPlaying());
    // With the requested 4 s the volume would stand near 0.1 after 0.4 s.
    EXPECT_FLOAT_EQ(a->volume, 1.0f) << "the first request fades over 0.15 s, not 4 s";
    EXPECT_EQ(music->DebugLoadedTracks(), std::vector<std::string>{LayerOne.value});

    music->FadeTo(LayerOne, Piece);
    Run(2);
    EXPECT_TRUE(log.Contains("[Music] Same music requested, changing nothing."));
    // The first clip went to a, so b is next. A repeated request that was not ignored would have
    // moved this on.
    EXPECT_FALSE(music->NextMainClipOnSourceA());
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(MusicTest, LayersOfOneGroupSwitchInSyncAndBothSoundDuringTheCrossfade)
{
    music->FadeTo(LayerOne, Piece);
    RunSeconds(2.0);
    music->FadeTo(LayerTwo, Piece);
    Step(2); // the load completes, the routine cross-fades
    ASSERT_TRUE(b->IsPlaying());
    // The new, shorter layer starts where the old one stands, wrapped to its own length.
    EXPECT_EQ(b->TimeSamples(), a->TimeSamples() % b->clip->Samples());
    // About 2 s into LayerOne is about 0.5 s into LayerTwo.
    EXPECT_LT(b->TimeSamples(), b->clip->Samples());

    // Half of a 3 s cross-fade: both layers stand near 0.5. The 1.6 s further down carry it past
    // the end, where the old source stops.
    RunSeconds(1.5);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_NEAR(a->volume, 0.5f, 0.05f);
    EXPECT_NEAR(b->volume, 0.5f, 0.05f);
    RunSeconds(1.6);
    EXPECT_FLOAT_EQ(b->volume, 1.0f);
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(MusicTest, AnotherGroupFadesTheOldOutThenStartsTheNewFromTheBeginning)
{
    music->FadeTo(LayerOne, Piece);
    RunSeconds(1.0);
    music->FadeTo(Other, Elsewhere);
    Step(2);
    // Across groups the fades follow each other, about 2 s out and then 2 s in, so each check at 1
    // s finds a volume near 0.5 and each further 1.05 s completes a fade.
    RunSeconds(1.0);
    EXPECT_NEAR(a->volume, 0.5f, 0.05f);
    EXPECT_FALSE(b->IsPlaying()) << "the new clip waits for the old one to fade out";
    RunSeconds(1.05);
    ASSERT_TRUE(b->IsPlaying());
    // A start in sync would stand near 3 s, where LayerOne has got to by now, far beyond these 800
    // samples.
    EXPECT_LT(b->TimeSamples(), 8000 / 10) << "started from the beginning";
    RunSeconds(1.0);
    EXPECT_NEAR(b->volume, 0.5f, 0.05f);
    RunSeconds(1.05);
    EXPECT_FLOAT_EQ(b->volume, 1.0f);
    EXPECT_EQ(music->CurrentSyncGroup(), Elsewhere);
}

TEST_F(MusicTest, FollowUpTakesOverShortlyBeforeTheEnd)
{
    music->FadeTo(Long, Piece, LayerTwo);
    Step(2);
    EXPECT_TRUE(log.Contains("[Music] Scheduling follow up in seconds: 58"));
    EXPECT_TRUE(music->HasPendingFollowUp());
    // The clip lasts 60 s and the switch is due at 58 s: 57.9 s stops just before it, and the next
    // 0.2 s passes it.
    StepSeconds(57.9);
    EXPECT_EQ(music->CurrentMusic(), Long);
    StepSeconds(0.2);
    EXPECT_TRUE(log.Contains("[Music] Switch to follow up music."));
    EXPECT_EQ(music->CurrentMusic(), LayerTwo);
    EXPECT_EQ(music->CurrentSyncGroup(), Piece);

    // A request of its own drops a pending follow-up.
    music->FadeTo(Long, Piece, LayerTwo);
    Step(2);
    ASSERT_TRUE(music->HasPendingFollowUp());
    music->FadeTo(Other, Elsewhere);
    Step(2);
    EXPECT_FALSE(music->HasPendingFollowUp());
}

TEST_F(MusicTest, ReleasesSurviveNewRequestsAndNeverTakeTheIncomingClip)
{
    music->FadeTo(LayerOne, Piece);
    Step(2);
    music->FadeTo(Other, Elsewhere); // schedules LayerOne's release 3.5 s from now
    Step(2);
    StepSeconds(1.0);
    // This load adds a reference of its own, so the release still due for the first load takes
    // away one and leaves one.
    music->FadeTo(LayerOne, Piece); // back again, with a load of its own
    Step(2);
    // Together with the 1.0 s above this makes 3.6 s, just past LayerOne's 3.5 s release. Other
    // was replaced about 1 s later, so its release needs the further second below.
    StepSeconds(2.6);
    EXPECT_TRUE(log.Contains("[Music] Unloading: Music_LayerOne"));
    EXPECT_EQ(Assets::RefCount(LayerOne.value), 1) << "the incoming load is untouched";
    StepSeconds(1.0);
    EXPECT_EQ(Assets::RefCount(Other.value), 0);
    EXPECT_EQ(music->DebugLoadedTracks(), std::vector<std::string>{LayerOne.value});
}

TEST_F(MusicTest, AClipThatFailsToLoadIsNotCurrentAndCanBeAskedForAgain)
{
    music->FadeTo(LayerOne, Piece);
    RunSeconds(0.5);
    music->FadeTo(Broken, Piece);
    Step(3);
    EXPECT_TRUE(log.Contains("[Music] Could not load: Music_Broken"));
    // An empty current track is what lets the same key be requested again; the check for the same
    // music would refuse it otherwise.
    EXPECT_TRUE(music->CurrentMusic().Empty());
    EXPECT_EQ(Assets::RefCount(Broken.value), 0) << "the failed load is not held";
    RunSeconds(2.5);
    EXPECT_FALSE(a->IsPlaying()) << "the old music fades out as for silence";

    // Asked again (the file has been mended meanwhile), it is loaded, not refused as current.
    log.Clear();
    const auto mended = Tone(Broken.value, 2.0f);
    const std::vector<uint8_t> wav = Trovask::Engine::EncodeWav(mended->Data().data(), mended->Samples(), 1, mended->Frequency(),
                                                                Trovask::Engine::WavEncoding::Pcm16);
    // Binary mode keeps the bytes as encoded; a text stream may translate line ends on some
    // platforms and spoil the WAV.
    std::ofstream(DataFolder() + "/" + Broken.value + ".wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    music->FadeTo(Broken, Piece);
    RunSeconds(0.5);
    EXPECT_FALSE(log.Contains("[Music] Same music requested, changing nothing."));
    EXPECT_EQ(music->CurrentMusic(), Broken);
    // Which source takes the retry is left open; what counts is that one of them sounds.
    EXPECT_TRUE(b->IsPlaying() || a->IsPlaying());
}

TEST_F(MusicTest, MixerFadesFinishWhateverMusicIsRequestedMeanwhile)
{
    music->FadeOutMusic(2.0f, 0.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    // Requested in the middle of the mixer fade; 1.0 s and 1.1 s together pass its 2 s.
    music->FadeTo(Other, Elsewhere);
    StepSeconds(1.1);
    EXPECT_EQ(MusicVolume(), 0.0f) << "not left half-way";

    // A damper: down over 2 s after 2 s, back up over 3 s after 2 s.
    auto& damped = CreateObject("Cutscene");
    // Inactive while the damper is added, so its delay starts at SetActive(true) below and not
    // here.
    damped.SetActive(false);
    damped.AddComponent<MusicDamper>();
    // Brings the volume back from the 0 that the first half of the test left.
    music->FadeInMusic(0.0f);
    Step(2);
    damped.SetActive(true);
    // Still within the 2 s delay. The next 1.1 s reach the middle of the 2 s fade, and 1.1 s more
    // pass its end at 4 s.
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    StepSeconds(1.1);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    StepSeconds(1.1);
    EXPECT_EQ(MusicVolume(), 0.0f);
    damped.SetActive(false);
    // The 2 s delay and half of the 3 s fade back up; the last 1.6 s pass its end at 5 s.
    StepSeconds(2.0 + 1.5);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    StepSeconds(1.6);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

} // namespace
