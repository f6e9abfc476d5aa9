// Ambience across room changes: the one-shot schedule and list follow the loader's changes, and a
// room tone fades in with its room and out with the transition that leaves it.
#include "engine/audio/AudioClip.h"
#include "game/audio/Ambience.h"
#include "game/loading/SceneLoader.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <vector>

using namespace Trovask;
using namespace Trovask::Audio;
using Trovask::Engine::LogLevel;
using Trovask::Engine::Testing::TestWorld;
using Trovask::Vorn::SceneLoader;

namespace {

std::shared_ptr<Sound::SoundEffect> Effect(const std::string& name)
{
    auto effect = std::make_shared<Sound::SoundEffect>();
    effect->name = name;
    return effect;
}

class AmbienceTest : public TestWorld {
protected:
    AmbienceTest()
    {
        manager = &CreateObject("Ambience").AddComponent<AmbientOneShotManager>();
        manager->oneShotDelayInSeconds = 60.0f;
        manager->mappings = {
            {"Room_A", {}, {drip}},
            {"Room_B", {}, {drip, wind}},
        };
        manager->Object().SetActive(false);
        manager->Object().SetActive(true);
    }
    static void EnterRoom(const std::string& from, const std::string& to)
    {
        SceneLoader::FromToTransitionStarted.Raise(from, to);
    }
    int Played(const std::string& name) const
    {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.message == "[Ambient One Shot Manager] Playing one shots '" + name + "'" ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Sound::SoundEffect> drip = Effect("Drip");
    std::shared_ptr<Sound::SoundEffect> wind = Effect("Wind");
    AmbientOneShotManager* manager = nullptr;
};

TEST_F(AmbienceTest, TheTimerRunsAcrossRoomChangesAndTheListFollowsTheTarget)
{
    // Before any room nothing is in the bag: the first beat (60 s) passes silently.
    StepSeconds(50.0);
    EnterRoom("MainMenu", "Room_A");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Ambient One Shot Manager] Starting ambient one shots for scene 'Room_A'."));
    EXPECT_NEAR(manager->TimeToNextBeat(), 10.0f, 2 * FrameDelta) << "entered 50 s after creation";
    StepSeconds(9.9);
    EXPECT_EQ(Played("Drip"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Played("Drip"), 1);
    EXPECT_EQ(manager->CurrentSoundEffect(), drip);

    // A room that shares the playing one-shot keeps it.
    EnterRoom("Room_A", "Room_B");
    EXPECT_EQ(manager->CurrentSoundEffect(), drip);
    StepSeconds(120.1);
    EXPECT_EQ(Played("Drip") + Played("Wind"), 3);

    // A room without a mapping stops it, and nothing plays until a mapped room.
    EnterRoom("Room_B", "Room_C");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Ambient One Shot Manager] No ambient one shots set for scene 'Room_C'"));
    EXPECT_EQ(manager->CurrentSoundEffect(), nullptr);
    log.Clear();
    StepSeconds(180.0);
    EXPECT_EQ(Played("Drip") + Played("Wind"), 0);

    EnterRoom("Room_C", "Room_A");
    StepSeconds(60.0);
    EXPECT_EQ(Played("Drip"), 1);
}

TEST_F(AmbienceTest, AnUnsubscribedManagerIgnoresLaterChanges)
{
    manager->Object().Destroy();
    Step();
    EnterRoom("MainMenu", "Room_A");
    EXPECT_FALSE(log.Contains("Starting ambient one shots"));
}

class RoomToneTest : public TestWorld {};

TEST_F(RoomToneTest, FadesInWithTheRoomAndOutWithTheLeavingTransition)
{
    Engine::SceneObject& object = CreateObject("RoomTone");
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.clip = std::make_shared<const Engine::AudioClip>("Tone", 1, 8000, std::vector<float>(8000, 0.1f));
    source.playOnEnable = true;
    object.AddComponent<RoomTone>();
    Step();
    EXPECT_TRUE(source.loop);
    EXPECT_FALSE(source.playOnEnable);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.volume, 0.05f);
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(source.volume, 1.0f);

    // A 1 s cover: silent and stopped after 1 s, not before.
    SceneLoader::BeforeTransitionStarted.Raise(1.0f);
    StepSeconds(0.9);
    EXPECT_GT(source.volume, 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(source.volume, 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
