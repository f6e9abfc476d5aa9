/*
 * Tests the path from sources through voices and the mixer to output samples, mostly by rendering
 * offline and reading the buffer. Sources are created in a test world and play ramp clips whose
 * values reveal which clip frame was heard. Control and output advance separately: Step runs game
 * frames, which carry field changes, one-shots and snapshot blends to the engine, while rendering
 * moves the voices forward. Two tests call the engine's Mix directly, one to count allocations and
 * one to mix on a second thread while the game thread starts and destroys sources.
 */
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace Trovask::Engine::Testing {
namespace {

// A mono ramp: sample i is (i % 100) / 100, so positions can be read back from the output.
AudioClipHandle Ramp(int frames, int rate = 48000)
{
    // The pattern repeats every 100 frames, so clip frames 50 and 150 both hold 0.5, and multiples
    // of 100 hold 0.
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        s[static_cast<size_t>(i)] = static_cast<float>(i % 100) / 100.0f;
    }
    return std::make_shared<const AudioClip>("Ramp", 1, rate, std::move(s));
}

// Fixture with a started offline backend. The base class and the members are constructed before
// the constructor body runs, so the world and the engine reference exist when Start is called. The
// engine comes from a global accessor, while the backend belongs to the single test.
class AudioTest : public TestWorld {
public:
    AudioTest() { backend.Start(); }

    // Puts a new source on its own object and sets the clip without playing it, so a test can
    // adjust fields before calling Play.
    AudioSource& Source(AudioClipHandle clip, const std::string& name = "Speaker")
    {
        AudioSource& s = CreateObject(name).AddComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    // The buffer is interleaved stereo: frame n is at 2n for left and 2n + 1 for right. Successive
    // renders append to it, so frame numbers keep counting until Clear is called.
    float Left(int64_t frame) const { return backend.Buffer()[static_cast<size_t>(frame * 2)]; }
    float Right(int64_t frame) const { return backend.Buffer()[static_cast<size_t>(frame * 2 + 1)]; }

    AudioEngine& engine = AudioEngine::Get();
    OfflineAudioBackend backend;
};

TEST_F(AudioTest, VolumeAndPanPlaceSamplesInOneChannel)
{
    AudioSource& s = Source(Ramp(1000));
    s.volume = 0.5f;
    s.pan = -1.0f;
    s.Play();
    backend.RenderFrames(300);
    for (int64_t i = 0; i < 300; ++i) {
        // Full left pan keeps the left channel at the source's volume: frame 150 holds 0.5 in the
        // clip and comes out as 0.25.
        ASSERT_FLOAT_EQ(Left(i), 0.5f * static_cast<float>(i % 100) / 100.0f) << i;
        ASSERT_EQ(Right(i), 0.0f) << i;
    }
    // Pan 0 leaves both channels at full level; a field change lands in the frame's late phase.
    s.pan = 0.0f;
    Step();
    backend.Clear();
    backend.RenderFrames(1);
    EXPECT_FLOAT_EQ(Left(0), Right(0));
}

TEST_F(AudioTest, DecibelsAndGroupTree)
{
    struct Case {
        float decibels;
        float linear;
    };
    // The gain is 10^(dB / 20), so -20 gives 0.1 and -6.0206 gives about 0.5. At -80 and below the
    // result counts as silence.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{6.0206f, 2}, Case{-20, 0.1f}, Case{-80, 0}, Case{-200, 0}}) {
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, 1e-4f) << c.decibels;
    }
    EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
    // The logarithm of zero has no finite value, so zero gain maps to the silence floor.
    EXPECT_EQ(AudioMixer::LinearToDecibels(0.0f), AudioMixer::SilenceDecibels);

    AudioMixer& mixer = engine.Mixer();
    mixer.CreateGroup("SFX");
    mixer.CreateGroup("Doors", "SFX");
    // A duplicate name and an unknown parent both throw, unlike the lookups by name in the
    // snapshot test, which return false.
    EXPECT_THROW(mixer.CreateGroup("SFX"), std::invalid_argument);
    EXPECT_THROW(mixer.CreateGroup("Orphan", "Nowhere"), std::invalid_argument);
    mixer.SetGroupVolume("Master", -6.0206f);
    mixer.SetGroupVolume("SFX", -6.0206f);
    // Gains multiply along the path to the root: Master 0.5 times SFX 0.5, with Doors left at
    // unity, gives 0.25.
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Doors")), 0.25f, 1e-4f);

    AudioSource& s = Source(Ramp(200));
    s.outputGroup = "Doors";
    s.Play();
    backend.RenderFrames(60);
    // Clip frame 50 holds 0.5, so the expected output is 0.25 * 0.5 = 0.125.
    EXPECT_NEAR(Left(50), 0.25f * 0.5f, 1e-5f);
    mixer.SetGroupVolume("Doors", -80.0f);
    // No Step comes in between: a group volume set directly is heard in the very next rendered
    // frame. Clip frame 60 holds 0.6, so a zero there means the group is silent and not that the
    // ramp happens to be at zero.
    backend.RenderFrames(1);
    EXPECT_EQ(Left(60), 0.0f);
}

TEST_F(AudioTest, SnapshotBlendsInDecibelsOverTime)
{
    AudioMixer& mixer = engine.Mixer();
    mixer.CreateGroup("Music");
    mixer.CreateGroup("Voice");
    mixer.ExposeParameter("MusicVolume", "Music");
    // A snapshot target may be an exposed parameter or a plain group name. SetFloat is stricter
    // and accepts just the former.
    mixer.CreateSnapshot("Dialogue").Set("MusicVolume", -20.0f).Set("Voice", 0.0f);
    ASSERT_TRUE(mixer.SetFloat("Voice", 0.0f) == false); // groups are not parameters
    mixer.SetGroupVolume("Voice", -10.0f);

    ASSERT_TRUE(mixer.TransitionTo("Dialogue", 1.0f));
    Step(32); // half a second
    float music = 0;
    float voice = 0;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", music));
    ASSERT_TRUE(mixer.GetGroupVolume("Voice", voice));
    // Halfway through, each value is at the midpoint in decibels: 0 to -20 gives -10 for music,
    // and -10 to 0 gives -5 for voice.
    EXPECT_NEAR(music, -10.0f, 1e-4f);
    EXPECT_NEAR(voice, -5.0f, 1e-4f);
    // Setting a value by hand takes it out of the blend; the rest goes on to the end.
    mixer.SetFloat("MusicVolume", -3.0f);
    // With the earlier 32 steps this makes 72, or 1.125 s at 64 steps per second, which is past
    // the end of the one-second blend.
    Step(40);
    mixer.GetFloat("MusicVolume", music);
    mixer.GetGroupVolume("Voice", voice);
    EXPECT_FLOAT_EQ(music, -3.0f);
    EXPECT_FLOAT_EQ(voice, 0.0f);
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_FALSE(mixer.TransitionTo("Missing", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Missing", music));
}

TEST_F(AudioTest, PitchAndSampleRateScaleTheAdvance)
{
    AudioSource& normal = Source(Ramp(48000), "Normal");
    AudioSource& fast = Source(Ramp(48000), "Fast");
    AudioSource& low = Source(Ramp(24000, 24000), "LowRate");
    fast.pitch = 2.0f;
    for (AudioSource* s : {&normal, &fast, &low}) {
        s->Play();
    }
    backend.Render(0.25);
    // A quarter of a second is 12000 output frames at 48000 Hz. Positions count clip frames, so
    // pitch 2 doubles the advance to 24000 and a 24000 Hz clip halves it to 6000, which is still
    // 0.25 s of that clip.
    EXPECT_EQ(normal.TimeSamples(), 12000);
    EXPECT_EQ(fast.TimeSamples(), 24000);
    EXPECT_EQ(low.TimeSamples(), 6000);
    EXPECT_FLOAT_EQ(low.Time(), 0.25f);
}

TEST_F(AudioTest, HalfRateClipInterpolatesBetweenFrames)
{
    AudioSource& s = Source(Ramp(100, 24000));
    s.Play();
    backend.RenderFrames(20);
    // Output frame 2k is clip frame k; 2k+1 lies halfway to k+1.
    EXPECT_FLOAT_EQ(Left(10), 0.05f);
    EXPECT_FLOAT_EQ(Left(11), 0.055f);
}

// A voice that advances more than one clip frame per output frame can step from inside the clip
// to past its end in one go: it must end (or wrap) there, never read beyond the clip.
TEST_F(AudioTest, FastVoicesStepOverTheLastFrameWithoutReadingPastIt)
{
    struct Case {
        int frames;
        float pitch;
        bool loop;
    };
    // The cases reach the end in different ways. Ten frames at 2.5 land exactly on 10, while seven
    // at 3.0 go from the last frame, 6, straight to 9. The 101-frame loop advances 108.8 frames in
    // 64 outputs, so it wraps once.
    for (const Case c : {Case{10, 2.5f, false}, Case{10, 2.5f, true}, Case{7, 3.0f, false}, Case{101, 1.7f, true},
                         Case{3, 2.0f, false}}) {
        AudioSource& s = Source(Ramp(c.frames), "Fast");
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.Play();
        backend.RenderFrames(64);
        EXPECT_EQ(s.IsPlaying(), c.loop) << c.frames << " frames at pitch " << c.pitch;
        // Ends the looping cases, which would otherwise keep sounding under the next one.
        s.Stop();
    }
}

TEST_F(AudioTest, LoopWrapsAndOneShotEnds)
{
    AudioSource& looped = Source(Ramp(100), "Loop");
    AudioSource& once = Source(Ramp(100), "Once");
    looped.loop = true;
    // Opposite pans give each source a channel of its own, so both can be checked from one render.
    once.pan = 1.0f;
    looped.pan = -1.0f;
    looped.Play();
    once.Play();
    backend.RenderFrames(250);
    EXPECT_TRUE(looped.IsPlaying());
    // 250 frames through a 100-frame loop leave the position at 250 - 200 = 50. The one-shot's
    // position goes back to 0 when it ends.
    EXPECT_EQ(looped.TimeSamples(), 50);
    EXPECT_FLOAT_EQ(Left(99), 0.99f);
    EXPECT_FLOAT_EQ(Left(100), 0.0f);
    EXPECT_FLOAT_EQ(Left(205), 0.05f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.TimeSamples(), 0);
    EXPECT_FLOAT_EQ(Right(99), 0.99f);
    EXPECT_EQ(Right(100), 0.0f);
    EXPECT_EQ(Right(249), 0.0f);
}

TEST_F(AudioTest, TransportControls)
{
    AudioSource& s = Source(Ramp(4800));
    s.SetTimeSamples(1000);
    s.Play();
    // A position set before Play is kept as the starting point instead of being reset to 0.
    EXPECT_EQ(s.TimeSamples(), 1000);
    backend.RenderFrames(100);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    backend.RenderFrames(100);
    // The 100 frames rendered during the pause do not move the position: it stays at 1000 + 100
    // and continues from there after UnPause.
    EXPECT_EQ(s.TimeSamples(), 1100);
    s.UnPause();
    backend.RenderFrames(100);
    EXPECT_EQ(s.TimeSamples(), 1200);
    s.SetTime(0.05f);
    // 0.05 s at the clip's 48000 Hz is frame 2400.
    EXPECT_EQ(s.TimeSamples(), 2400);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.TimeSamples(), 0);
    // Disabling stops; playing a disabled source is refused with a warning.
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled source"));
}

TEST_F(AudioTest, OneShotsInOneFrameMergeAtTheLoudest)
{
    AudioSource& s = Source(nullptr);
    AudioClipHandle click = Ramp(100);
    s.PlayOneShot(click, 0.3f);
    s.PlayOneShot(click, 0.8f);
    s.PlayOneShot(Ramp(100), 0.1f); // another clip is another sound
    // One-shots are held until the frame is stepped, which is what allows requests for the same
    // clip to be merged before any voice starts.
    EXPECT_EQ(engine.ActiveVoiceCount(), 0);
    Step();
    EXPECT_EQ(engine.ActiveVoiceCount(), 2);
    backend.RenderFrames(60);
    // The two clicks become one voice at 0.8 and the other clip adds 0.1, giving 0.9 times the
    // ramp's 0.5. Merging goes by clip object: the third clip has identical samples but is a
    // separate one.
    EXPECT_NEAR(Left(50), 0.9f * 0.5f, 1e-5f);
    s.Stop();
    EXPECT_EQ(engine.ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, PoolGrowsToItsCapAndReusesFinishedSources)
{
    AudioSourcePool& pool = CreateObject("Sfx").AddComponent<AudioSourcePool>();
    pool.capacity = 2;
    AudioSource* a = pool.Play(Ramp(100));
    AudioSource* b = pool.Play(Ramp(200));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // At capacity with both sources busy, Play returns null and logs a warning, so callers must
    // check the pointer.
    EXPECT_EQ(pool.Play(Ramp(100)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is full"));

    backend.RenderFrames(150); // a has finished, b has not
    EXPECT_EQ(pool.Play(Ramp(100)), a);
    EXPECT_EQ(pool.Size(), 2);
    // This takes b to 300 rendered frames, past its 200, and a has finished its second clip, so
    // both sources are free for the Acquire calls.
    backend.RenderFrames(150);
    // A source handed out but not yet played stays reserved.
    AudioSource* held = pool.Acquire();
    ASSERT_NE(held, nullptr);
    // This call reserves the second source as well, which is why two are busy before the release
    // and one after it.
    EXPECT_NE(pool.Acquire(), held);
    EXPECT_EQ(pool.BusyCount(), 2);
    pool.Release(*held);
    EXPECT_EQ(pool.BusyCount(), 1);
}

TEST_F(AudioTest, OfflineWavDecodesBackToTheMix)
{
    std::vector<float> stereo;
    for (int i = 0; i < 4800; ++i) {
        stereo.push_back(std::sin(static_cast<float>(i) * 0.05f) * 0.7f);
        stereo.push_back(std::cos(static_cast<float>(i) * 0.03f) * 0.4f);
    }
    // The samples are copied into the clip, not moved, because the last comparison needs the
    // original vector.
    AudioSource& s = Source(std::make_shared<const AudioClip>("Stereo", 2, 48000, stereo));
    s.Play();
    backend.Render(0.15); // runs past the clip's end, so the file holds silence too
    const std::string path = DataFolder() + "/mix.wav";
    std::string error;
    ASSERT_TRUE(backend.WriteWav(path, error)) << error;

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    AudioDecodeResult r = AudioDecoder::DecodeWav(bytes, "mix");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->Frequency(), 48000);
    EXPECT_EQ(r.clip->Channels(), 2);
    EXPECT_EQ(r.clip->Samples(), 7200);
    // 0.15 s is 7200 frames, of which the first 4800 (9600 values) are the clip. Exact equality
    // works because default volume and pan leave samples unchanged and the file does not round
    // them.
    EXPECT_EQ(r.clip->Data(), backend.Buffer());
    EXPECT_EQ(std::vector<float>(r.clip->Data().begin(), r.clip->Data().begin() + 9600), stereo);

    EXPECT_FALSE(backend.WriteWav(DataFolder() + "/no/such/folder/x.wav", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    backend.Stop();
    EXPECT_THROW(backend.Render(0.1), std::logic_error);
}

TEST_F(AudioTest, SteadyFramesAndMixesAllocateNothing)
{
    engine.Mixer().CreateGroup("Music");
    engine.Mixer().ExposeParameter("MusicVolume", "Music");
    engine.Mixer().CreateSnapshot("Low").Set("Music", -12.0f);
    for (int i = 0; i < 8; ++i) {
        AudioSource& s = Source(Ramp(48000), "S" + std::to_string(i));
        s.loop = true;
        s.outputGroup = i % 2 ? "Music" : "";
        s.Play();
    }
    engine.Mixer().TransitionTo("Low", 0.5f);
    // Warms up before counting begins, so first-use allocations for the eight voices and the blend
    // are not counted. The block below is allocated ahead of the scope for the same reason.
    Step(2);
    std::vector<float> block(512 * 2);
    AllocationScope scope;
    // At 64 steps per second the half-second blend takes 32 steps: the 2 above and these 30. The
    // measured frames therefore include the blending work.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        engine.Mix(block.data(), 512);
    }
    EXPECT_EQ(scope.Count(), 0);
}

TEST_F(AudioTest, AudioThreadMixesWhileTheGamePlaysAndStops)
{
    // Both variables are shared by the two threads and so must be atomic. The sample block belongs
    // to the audio thread alone.
    std::atomic<bool> done{false};
    std::atomic<int> heardBlocks{0};
    std::thread audio([this, &done, &heardBlocks] {
        std::vector<float> block(256 * 2);
        while (!done) {
            engine.Mix(block.data(), 256);
            // Blocks of pure silence are not counted, so a rising count shows that the thread
            // really mixed a voice.
            if (std::any_of(block.begin(), block.end(), [](float sample) { return sample != 0.0f; })) {
                ++heardBlocks;
            }
        }
    });
    for (int round = 0; round < 200; ++round) {
        AudioSource& s = Source(Ramp(64 + round));
        s.Play();
        s.PlayOneShot(Ramp(50), 0.5f);
        Step();
        // Every third round destroys the object right after its sounds start, so a voice can lose
        // its source while the other thread is mixing it.
        if (round % 3 == 0) {
            World::Get().DestroyImmediate(s.Object());
        }
    }
    // One more sound, left playing until the thread has been heard (bounded, so a thread that
    // never mixes fails rather than hangs; on one core it may not have run yet).
    Source(Ramp(48000)).Play();
    Step();
    for (int wait = 0; wait < 500 && heardBlocks.load() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The flag must be set before join, or the thread's loop would never end. Between starting the
    // thread and joining it, avoid ASSERT macros: their early return would destroy a joinable
    // std::thread and terminate the process.
    done = true;
    audio.join();
    // The thread mixed what the game played while the game changed it under it.
    EXPECT_GT(heardBlocks.load(), 0);
}

} // namespace
} // namespace Trovask::Engine::Testing
