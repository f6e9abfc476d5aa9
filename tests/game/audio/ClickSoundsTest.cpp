// The sounds of buttons, toggles and particle hits: each plays through the manager when its
// source reports.
#include "tests/game/audio/AudioTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "game/audio/ClickSounds.h"

#include <string>
#include <vector>

namespace {

using namespace Trovask::Audio::Testing;
using Trovask::Audio::Sound::SoundEffect;
using Trovask::Engine::Subscription;
using Trovask::Vorn::DeviceSound;

// Drives a button, a toggle and a particle system through their own events and compares the sounds
// that reach the device. The fixture subscribes to the static DeviceSound::Played and appends each
// reported effect's name to plays; the tests act, step frames and read that list. One name is
// added for each request, so two requests that merge into one playback still count twice here.
class ClickSoundsTest : public AudioWorld {
public:
    ClickSoundsTest()
    {
        played = DeviceSound::Played.Add([this](const SoundEffect& s) { plays.push_back(s.name); });
    }
    // The event is static and the handler holds this, so without the removal a later play would
    // write into a destroyed fixture.
    ~ClickSoundsTest() override { DeviceSound::Played.Remove(played); }

    std::vector<std::string> plays;
    Subscription played;
};

TEST_F(ClickSoundsTest, ButtonsAndTogglesPlayOnEveryEvent)
{
    auto& buttonObject = CreateObject("Button");
    auto& button = buttonObject.AddComponent<Trovask::Engine::Button>();
    auto& buttonSound = buttonObject.AddComponent<Trovask::Vorn::ButtonClickSound>();
    buttonSound.SoundEffect().SetEffect(Effect("Press", {Tone("Press", 0.1f)}));
    auto& toggleObject = CreateObject("Toggle");
    auto& toggle = toggleObject.AddComponent<Trovask::Engine::Toggle>();
    auto& toggleSound = toggleObject.AddComponent<Trovask::Vorn::ToggleClickSound>();
    toggleSound.SoundEffect().SetEffect(Effect("Flip", {Tone("Flip", 0.1f)}));
    // Nothing above assigned target: the sound found the button on its own object.
    EXPECT_EQ(buttonSound.target.Get(), &button);

    button.onClick.Raise();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    Step();
    EXPECT_EQ(plays, (std::vector<std::string>{"Press", "Flip", "Flip"})) << "on and off alike";
    // Three reports but two sources: one for Press, one shared by both flips.
    EXPECT_EQ(pool->PlayingCount(), 2) << "the two flips of one frame merge";

    // A control whose sound is not set plays nothing.
    plays.clear();
    buttonSound.SoundEffect().SetEffect(nullptr);
    button.onClick.Raise();
    Step();
    EXPECT_TRUE(plays.empty());
}

TEST_F(ClickSoundsTest, ParticlesPlayTheSoundForTheirKindOfTriggerEvent)
{
    using Type = Trovask::Vorn::ParticleTriggerEventType;
    struct Case {
        Type type;
        int playsOnEmission; // the frame the particles appear inside the area
        bool playsLater;     // while they fly out of it
    };
    // Particles are born at the centre, so Enter and Inside fire on the first frame. At speed 1
    // they cross the 0.5 radius after about 0.5 s, which is when Exit fires.
    for (const Case c : {Case{Type::Enter, 1, false}, Case{Type::Exit, 0, true}, Case{Type::Inside, 1, true}}) {
        auto& object = CreateObject("Sparks");
        auto& system = object.AddComponent<Trovask::Engine::ParticleSystem>();
        // With this off and a rate of 0, Emit(4) is the one source of particles, so the frame they
        // appear in is known.
        system.playOnAwake = false;
        system.rateOverTime = 0;
        system.shape = Trovask::Engine::ParticleShape::Point;
        system.startSpeed = {1.0f, 1.0f};
        system.triggerShape = Trovask::Engine::ParticleTriggerShape::Circle;
        system.triggerRadius = 0.5f;
        auto& sound = object.AddComponent<Trovask::Vorn::OnParticleTriggerSound>();
        sound.type = c.type;
        sound.Sound().SetEffect(Effect("Hiss", {Tone("Hiss", 0.1f)}));
        system.Play();
        system.Emit(4);
        plays.clear();
        Step();
        // Four particles in one frame give one play, not four.
        EXPECT_EQ(static_cast<int>(plays.size()), c.playsOnEmission) << static_cast<int>(c.type);
        plays.clear();
        StepSeconds(1.0);
        EXPECT_EQ(!plays.empty(), c.playsLater) << static_cast<int>(c.type);
        // Particles of this case must not report into the next one's list.
        object.Destroy();
        Step();
    }
}

} // namespace
