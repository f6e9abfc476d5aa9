#include "game/devices/RotationDependentSound.h"
#include "tests/game/devices/DeviceWorld.h"

#include <cmath>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// A wheel turned by hand about its x axis between frames, and the sound that follows it (full
// volume at 10 degrees per frame).
class RotationDependentSoundTest : public DeviceWorld {
protected:
    RotationDependentSoundTest()
    {
        wheel = &CreateObject("Wheel");
        SceneObject& soundObject = CreateObject("WheelSound");
        soundObject.SetActive(false);
        source = &soundObject.AddComponent<AudioSource>();
        source->loop = true;
        sound = &soundObject.AddComponent<RotationDependentSound>();
        sound->target = *wheel;
        sound->rotateSoundSource = *source;
        soundObject.SetActive(true);
        soundObject_ = &soundObject;
    }
    // Turns the wheel by each angle in its own frame; the volume after the last.
    float TurnFrames(const std::vector<float>& degreesPerFrame)
    {
        for (float degrees : degreesPerFrame) {
            Transform& transform = wheel->GetTransform();
            transform.localRotation = transform.localRotation * Quaternion::AngleAxis(degrees, {1, 0, 0});
            Step();
        }
        return source->volume;
    }

    SceneObject* wheel = nullptr;
    SceneObject* soundObject_ = nullptr;
    AudioSource* source = nullptr;
    RotationDependentSound* sound = nullptr;
};

TEST_F(RotationDependentSoundTest, TheVolumeIsTheMeanOfTheClampedTurnsOfTheLastTenFrames)
{
    struct Case {
        const char* name;
        std::vector<float> frames;
        float volume;
    };
    const std::vector<float> tenFull(10, 10.0f);
    std::vector<float> fullThenFiveStill = tenFull;
    fullThenFiveStill.insert(fullThenFiveStill.end(), 5, 0.0f);
    std::vector<float> fullThenTenStill = tenFull;
    fullThenTenStill.insert(fullThenTenStill.end(), 10, 0.0f);
    const Case cases[] = {
        {"still", std::vector<float>(12, 0.0f), 0.0f},
        // Fewer than ten frames: the mean of those there are.
        {"one half turn frame", {5.0f}, 0.5f},
        {"then a still frame", {5.0f, 0.0f}, 0.25f},
        // A fast turn counts as the full delta only.
        {"fast turns", std::vector<float>(10, 40.0f), 1.0f},
        {"backwards", std::vector<float>(3, -10.0f), 1.0f},
        {"five of ten still", fullThenFiveStill, 0.5f},
        {"ten still", fullThenTenStill, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh component per case: the buffer survives re-enabling.
        soundObject_->Destroy();
        Step();
        SceneObject& soundObject = CreateObject("WheelSound");
        soundObject.SetActive(false);
        source = &soundObject.AddComponent<AudioSource>();
        sound = &soundObject.AddComponent<RotationDependentSound>();
        sound->target = *wheel;
        sound->rotateSoundSource = *source;
        soundObject.SetActive(true);
        soundObject_ = &soundObject;
        EXPECT_NEAR(TurnFrames(c.frames), c.volume, 1e-3f) << c.name;
    }
}

TEST_F(RotationDependentSoundTest, EnablingStartsSilentAndTheBufferIsKeptAcrossReEnabling)
{
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_GE(source->PlayCount(), 1u);
    EXPECT_NEAR(TurnFrames({10.0f}), 1.0f, 1e-3f);

    soundObject_->SetActive(false);
    // A turn while inactive is not heard as a jump when it comes back.
    wheel->GetTransform().localRotation = Quaternion::AngleAxis(90.0f, {1, 0, 0});
    const uint64_t plays = source->PlayCount();
    soundObject_->SetActive(true);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_GT(source->PlayCount(), plays);
    EXPECT_NEAR(TurnFrames({0.0f}), 0.5f, 1e-3f);
}

TEST_F(RotationDependentSoundTest, BrokenSettingsAndRotationsNeverMakeTheVolumeNaN)
{
    EXPECT_NEAR(RotationDependentSound::AngleDelta(Quaternion::Identity(), Quaternion::AngleAxis(90, {0, 1, 0})),
                90.0f, 1e-2f);
    // The same orientation written with the opposite sign is no turn.
    const Quaternion q = Quaternion::AngleAxis(30, {1, 0, 0});
    EXPECT_EQ(RotationDependentSound::AngleDelta(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_EQ(RotationDependentSound::AngleDelta(q, {NAN, 0, 0, 1}), 0.0f);

    for (float maxDelta : {0.0f, -5.0f, NAN}) {
        sound->angleDeltaForMaxSound = maxDelta;
        const float volume = TurnFrames({20.0f, 20.0f});
        EXPECT_EQ(volume, 0.0f) << maxDelta;
    }
    sound->angleDeltaForMaxSound = 10.0f;
    sound->target.Reset();
    EXPECT_FALSE(std::isnan(TurnFrames({20.0f})));
}

} // namespace
