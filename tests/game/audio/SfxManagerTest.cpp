// Sound effects through the manager: merging per frame, panning, the pool, loops, pause and the
// fade of Stop.
#include "tests/game/audio/AudioTestSupport.h"

#include "engine/core/Transform.h"

namespace {

using namespace Trovask::Audio::Testing;
using Trovask::Audio::Sound::SfxManager;
using Trovask::Engine::AudioSource;
using Trovask::Engine::SceneObject;
using Trovask::Engine::Vector3;

// Requests effects, advances frames and inspects the manager's playing entries, the pool's counts
// and the sources themselves. A request is only scheduled at first; the next step merges the
// requests for one effect, takes a source from the pool and makes an entry for it. StartLoop skips
// the schedule and returns its source directly. Pause, Stop and GetPlayingSource find the source
// through the effect, so an entry has to go when its source returns to the pool. Tests that loop
// over cases stop each effect before the next case.
class SfxTest : public AudioWorld {
public:
    SceneObject& At(const std::string& name, float x)
    {
        SceneObject& o = CreateObject(name);
        o.GetTransform().localPosition = Vector3(x, 0, 0);
        return o;
    }
};

TEST_F(SfxTest, RequestsOfOneFrameMergeIntoOnePlaybackAtTheAveragePosition)
{
    auto effect = Effect("Knock", {Tone("Knock", 1.0f)});
    SceneObject& a = At("A", 2.0f);
    SceneObject& b = At("B", 4.0f);
    SceneObject& c = At("C", 9.0f);
    for (SceneObject* o : {&a, &b, &c}) {
        effect->RequestPlay(o);
    }
    EXPECT_EQ(manager->ScheduledCount(), 1);
    Step();
    ASSERT_EQ(manager->PlayingEffects().size(), 1u);
    EXPECT_EQ(pool->PlayingCount(), 1);
    // Average x = 5, extents 10, spread 0.7.
    EXPECT_NEAR(manager->PlayingEffects()[0].audioSource->pan, 0.35f, 1e-5f);

    // The pan follows its sources while it plays; a destroyed one counts as the listener.
    c.Destroy();
    Step(2);
    // The destroyed object counts as 0 and still takes part: (2 + 4 + 0) / 3 = 2, giving 0.14.
    // Dropping it from the average would give 3 and 0.21.
    EXPECT_NEAR(manager->PlayingEffects()[0].audioSource->pan, 0.7f * 2.0f / 10.0f, 1e-5f);
}

TEST_F(SfxTest, PansByTheListenerSpace)
{
    struct Case {
        float x;
        bool spatialize;
        float pan;
    };
    // The x values are relative to the listener: 5 of the 10 extents give half of the 0.7 spread,
    // 20 is held at the edge, and an effect that is not spatialized stays centred at any distance.
    const Case cases[] = {{5, true, 0.35f}, {20, true, 0.7f}, {-20, true, -0.7f}, {0, true, 0.0f}, {8, false, 0.0f}};
    SceneObject& listener = At("Listener", 3.0f);
    manager->audioListener = Trovask::Engine::Ref<SceneObject>(&listener);
    for (const Case& c : cases) {
        auto effect = Effect("Pan", {Tone("Pan", 1.0f)});
        effect->spatialize = c.spatialize;
        // The listener stands at 3, so a pan taken from the world position would come out wrong: 8
        // instead of 5 gives 0.56 and not 0.35.
        effect->RequestPlay(&At("S", 3.0f + c.x));
        Step();
        ASSERT_FALSE(manager->PlayingEffects().empty());
        EXPECT_NEAR(manager->PlayingEffects().back().audioSource->pan, c.pan, 1e-5f) << c.x;
        Trovask::Audio::Sound::SfxManager::Stop(effect.get());
    }
}

TEST_F(SfxTest, PoolGrowsPastItsSixteenSourcesAndTakesThemBack)
{
    EXPECT_EQ(pool->Size(), 16);
    // Keeps the effects alive while they play. Each must be an effect of its own, since requests
    // for the same one in a frame would merge into one source.
    std::vector<std::shared_ptr<Trovask::Audio::Sound::SoundEffect>> effects;
    for (int i = 0; i < 20; ++i) {
        effects.push_back(Effect("E" + std::to_string(i), {Tone("E", 0.05f)}));
        effects.back()->RequestPlay();
    }
    Step();
    EXPECT_EQ(pool->Size(), 20);
    EXPECT_EQ(pool->PlayingCount(), 20);
    EXPECT_EQ(manager->PlayingEffects().size(), 20u);
    Run(8); // the clips end after 0.05 s
    EXPECT_EQ(pool->PlayingCount(), 0);
    // The four added sources stay in the pool; it does not shrink back to 16.
    EXPECT_EQ(pool->FreeCount(), 20);
    EXPECT_TRUE(manager->PlayingEffects().empty());
}

TEST_F(SfxTest, ARecycledSourceIsNeverSharedByTwoEntries)
{
    auto first = Effect("First", {Tone("First", 0.01f)});
    auto second = Effect("Second", {Tone("Second", 1.0f)});
    first->RequestPlay();
    Step();
    ASSERT_EQ(manager->PlayingEffects().size(), 1u);
    AudioSource* used = manager->PlayingEffects()[0].audioSource.Get();
    // The first clip ends inside the mix; in the next frame the pool takes the source back and the
    // second request is handed the very same source before the manager looks at its entries.
    backend.Render(0.05);
    second->RequestPlay();
    Step();
    ASSERT_EQ(SfxManager::GetPlayingSource(second.get()), used);
    // The first effect's entry must be gone. If it were left, both entries would name the same
    // source and the Stop below would silence the second effect.
    EXPECT_EQ(SfxManager::GetPlayingSource(first.get()), nullptr);
    ASSERT_EQ(manager->PlayingEffects().size(), 1u);
    SfxManager::Stop(first.get());
    EXPECT_TRUE(used->IsPlaying()) << "stopping the old effect must not stop the new one";
}

TEST_F(SfxTest, LoopsStartOnceAndPausedSourcesStayOutOfThePool)
{
    auto loop = Effect("Hum", {Tone("Hum", 0.05f)});
    loop->loop = true;
    AudioSource* source = SfxManager::StartLoop(loop);
    ASSERT_NE(source, nullptr);
    // Null means that the loop is already running; no second source is taken.
    EXPECT_EQ(SfxManager::StartLoop(loop), nullptr);
    EXPECT_EQ(pool->PlayingCount(), 1);

    SfxManager::Pause(loop.get());
    EXPECT_TRUE(log.Contains("PAUSED: "));
    // Ten frames are longer than the 0.05 s clip. A paused source does not advance, and the pool
    // must not take it for a finished one.
    Run(10);
    EXPECT_EQ(pool->PlayingCount(), 1);
    EXPECT_EQ(SfxManager::GetPlayingSource(loop.get()), source);

    SfxManager::Unpause(loop.get());
    EXPECT_TRUE(source->IsPlaying());
    SfxManager::Stop(loop.get());
    Step();
    EXPECT_EQ(pool->PlayingCount(), 0);
    EXPECT_EQ(SfxManager::GetPlayingSource(loop.get()), nullptr);
}

TEST_F(SfxTest, OnlyEffectsThatIgnoreTheListenersPauseSoundWhileItIsPaused)
{
    auto& engine = Trovask::Engine::AudioEngine::Get();
    struct Case {
        bool ignoreListenerPause;
        bool audible;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        auto effect = Effect("Click", {Tone("Click", 1.0f)});
        effect->ignoreListenerPause = c.ignoreListenerPause;
        // The pause belongs to the shared engine, so it is lifted at the end of each case before
        // the next effect is set up.
        engine.SetListenerPaused(true);
        effect->RequestPlay();
        Step(2);
        // Drops what was mixed before, so the peak covers only the 0.1 s rendered next.
        backend.Clear();
        backend.Render(0.1);
        float peak = 0.0f;
        for (float v : backend.Buffer()) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_EQ(peak > 0.1f, c.audible) << "ignoreListenerPause " << c.ignoreListenerPause << ", peak " << peak;
        engine.SetListenerPaused(false);
        SfxManager::Stop(effect.get());
        Step();
    }
}

TEST_F(SfxTest, StopFadesOutWhenTheEffectHasAFadeAndCutsOtherwise)
{
    struct Case {
        float fadeOut;
        int framesStillPlaying;
    };
    // A frame is 1/64 s, so a 1 s fade is still audible after 63 frames and ends with the 64th.
    // Without a fade the loop below is skipped and the source must be silent after two frames.
    for (const Case c : {Case{1.0f, 63}, Case{0.0f, 0}}) {
        auto effect = Effect("Rain", {Tone("Rain", 1.0f)});
        effect->loop = true;
        effect->fadeOutDuration = c.fadeOut;
        AudioSource* source = SfxManager::StartLoop(effect);
        ASSERT_NE(source, nullptr);
        Step();
        effect->Stop();
        float last = source->volume;
        for (int frame = 0; frame < c.framesStillPlaying; ++frame) {
            Run(1);
            ASSERT_TRUE(source->IsPlaying()) << c.fadeOut << " frame " << frame;
            // The volume has to fall in every single frame; a fade that stalls or jumps back up
            // fails here.
            EXPECT_LT(source->volume, last);
            last = source->volume;
        }
        Run(2);
        EXPECT_FALSE(source->IsPlaying()) << c.fadeOut;
        EXPECT_EQ(SfxManager::GetPlayingSource(effect.get()), nullptr);
    }
}

TEST_F(SfxTest, FadesInAndTellsAboutMissingPieces)
{
    auto effect = Effect("Wind", {Tone("Wind", 2.0f)});
    effect->fadeInDuration = 0.5f;
    effect->RequestPlay();
    Step();
    AudioSource* source = SfxManager::GetPlayingSource(effect.get());
    ASSERT_NE(source, nullptr);
    // One frame into a 0.5 s fade is about 0.03.
    EXPECT_LT(source->volume, 0.1f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);

    Trovask::Audio::Sound::SoundEffectPlayer::Default().Play(nullptr, source);
    EXPECT_TRUE(log.Contains(Trovask::Engine::LogLevel::Error, "[SFX] Null SoundEffect provided to SoundEffectPlayer."));
    // Made directly and not through the Effect helper: having clips is not enough for
    // GetRandomClip, which logs an error and returns null.
    auto uninitialized = std::make_shared<Trovask::Audio::Sound::SoundEffect>();
    uninitialized->clips = {Tone("X", 0.1f)};
    EXPECT_EQ(uninitialized->GetRandomClip(), nullptr);
    EXPECT_TRUE(log.Contains(Trovask::Engine::LogLevel::Error, "[SFX] GetRandomClip cannot be called at this time."));
}

} // namespace
