/*
 * Tests the ways out of a room and the parts of a room that read or write the save file: locked
 * doors, compass, easter egg and intro. DoorTest provides a save file and a scene loader, so a tap
 * on a door starts a real load, and the state of that one loader decides whether another door may
 * start. CompassTest stores a direction and then activates a compass that takes it up. Most
 * objects are filled in while inactive, so their components are activated with their fields set.
 */
#include "engine/math/MathUtil.h"
#include "game/exploration/Compass.h"
#include "game/exploration/LockedDoor.h"
#include "game/exploration/RoomIntro.h"
#include "game/exploration/RoomTransitionTrigger.h"
#include "game/loading/SceneLoader.h"
#include "tests/game/exploration/RoomFixture.h"

#include <gtest/gtest.h>

namespace Trovask::Vorn::Testing {
namespace {

using Engine::LogLevel;

class DoorTest : public RoomTest {
protected:
    void SetUp() override
    {
        UseSaveFile();
        Engine::SceneObject& loaderObject = CreateObject("SceneLoader");
        loaderObject.SetActive(false);
        SceneLoader& loader = loaderObject.AddComponent<SceneLoader>();
        // The fade sits on the loader's own object, so the pointer stays valid for as long as the
        // loader exists.
        loader.DefaultTransition = &loaderObject.AddComponent<TestFade>();
        loaderObject.SetActive(true);
        Step();
    }

    // Builds a door of the given type, with its target set before activation. A save key is left
    // to the caller, who has to set it before the first tap.
    template <typename T>
    T& Door(const std::string& name, const std::string& target)
    {
        Engine::SceneObject& o = CreateObject(name);
        o.SetActive(false);
        T& door = o.AddComponent<T>();
        door.target = SceneReference(target);
        o.SetActive(true);
        // The name is copied into the handler, which runs long after this call has returned.
        door.TransitionTriggered.Add([this, name] { triggered.push_back(name); });
        return door;
    }

    void Tap(RoomTransitionTrigger& door)
    {
        Engine::PointerEventData data;
        door.OnPointerClick(data);
    }

    // Names of the doors that really started a load, in order; refused taps add nothing.
    std::vector<std::string> triggered;
};

TEST_F(DoorTest, TapsDuringALoadStartNoSecondLoad)
{
    RoomTransitionTrigger& door = Door<RoomTransitionTrigger>("Door", "scenes/Room_Cellar.json");
    RoomTransitionTrigger& other = Door<RoomTransitionTrigger>("Other door", "Room_Attic");

    Tap(door);
    ASSERT_TRUE(SceneLoader::IsLoading());
    // The target was given as a path with an extension, and the request holds the bare scene name.
    EXPECT_EQ(SceneLoader::QueuedLoadRequest()->ActiveSceneName(), "Room_Cellar");
    Tap(door);
    Tap(other);
    // The direct call meets the same check as a tap and is refused as well.
    door.TriggerLoad();
    EXPECT_EQ(triggered, std::vector<std::string>{"Door"});
    EXPECT_TRUE(door.IsLoading());
    // The refused door stays ready.
    EXPECT_FALSE(other.IsLoading());

    StepUntil([] { return !SceneLoader::IsLoading(); }, 600);
    // Once the loader is idle the door that was refused can load.
    Tap(other);
    EXPECT_EQ(triggered, (std::vector<std::string>{"Door", "Other door"}));
    // The door that loaded never loads again.
    Tap(door);
    EXPECT_EQ(triggered.size(), 2u);
}

TEST_F(DoorTest, ALockedDoorOpensForGoodOnItsFirstUse)
{
    // Built by hand and not with the helper, because the key and both sets of visuals must be
    // there before activation: the door chooses which set to show from its saved state.
    LockedDoor& door = [this]() -> LockedDoor& {
        Engine::SceneObject& o = CreateObject("Cellar door");
        o.SetActive(false);
        LockedDoor& d = o.AddComponent<LockedDoor>();
        d.target = SceneReference("Room_Cellar");
        d.doorID.saveKey = "Door_Cellar";
        d.openVisuals = &CreateObject("Open", &o);
        d.lockedVisuals = &CreateObject("Locked", &o);
        o.SetActive(true);
        d.TransitionTriggered.Add([this] { triggered.push_back("Cellar door"); });
        return d;
    }();
    EXPECT_TRUE(door.lockedVisuals->ActiveSelf());
    EXPECT_FALSE(door.openVisuals->ActiveSelf());

    Tap(door);
    // The first tap unlocks the door in the save file and swaps the visuals at once; the load
    // waits for the delay.
    EXPECT_FALSE(saveFile->IsDoorLocked("Door_Cellar"));
    EXPECT_TRUE(door.openVisuals->ActiveSelf());
    EXPECT_FALSE(door.lockedVisuals->ActiveSelf());
    EXPECT_FALSE(SceneLoader::IsLoading());
    // More taps during the unlock delay change nothing.
    Tap(door);
    // Half a second, still within the delay. The 0.6 s further on pass it, so the load begins
    // between 0.5 and 1.1 s after the first tap.
    Step(32);
    Tap(door);
    EXPECT_TRUE(triggered.empty());
    StepSeconds(0.6);
    // One entry for three taps: the later ones neither skipped the delay nor queued another load.
    EXPECT_EQ(triggered, std::vector<std::string>{"Cellar door"});
    EXPECT_TRUE(SceneLoader::IsLoading());
}

TEST_F(DoorTest, AnUnlockedDoorLoadsAtOnceAndAProxyOfALockedOneDoesNot)
{
    // Unlocked before the door exists, as if on an earlier visit.
    saveFile->UnlockDoor("Door_Open");
    LockedDoor& open = Door<LockedDoor>("Open door", "Room_Cellar");
    open.doorID.saveKey = "Door_Open";
    LockedDoorProxy& proxy = Door<LockedDoorProxy>("Proxy", "Room_Attic");
    proxy.doorID.saveKey = "Door_Attic";

    Tap(proxy);
    EXPECT_FALSE(SceneLoader::IsLoading());
    // A tap on the proxy must not unlock the door it stands for, unlike a tap on the door itself.
    EXPECT_TRUE(saveFile->IsDoorLocked("Door_Attic"));

    Tap(open);
    // No step follows the tap, so a door that is already unlocked starts its load without the
    // delay.
    EXPECT_EQ(triggered, std::vector<std::string>{"Open door"});
}

TEST_F(RoomTest, TheCompassFollowsTheLastCloseUpWithADirection)
{
    UseSaveFile();
    BuildRoom();
    desk->AddComponent<CloseUpCompassDirectionChanger>().compassDirection = CompassDirection::West;
    Step();
    // The desk is not shown yet, and its changer must not write a direction before it is.
    EXPECT_EQ(saveFile->CompassDirection(), static_cast<int>(CompassDirection::None));

    transition->Forward(desk);
    FinishTransition();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[CloseUp_Desk] Setting compass direction to: West"));
    // The drawer has no direction of its own, so the one from the desk has to remain.
    transition->Forward(drawer);
    FinishTransition();
    EXPECT_EQ(saveFile->CompassDirection(), static_cast<int>(CompassDirection::West));
}

class CompassTest : public RoomTest {
protected:
    Compass& MakeCompass(int savedDirection, std::vector<CompassMapping> mappings)
    {
        // Stored before the compass is activated, because the needle is set from the saved value
        // at that time.
        UseSaveFile()->SetCompassDirection(savedDirection);
        Engine::SceneObject& o = CreateObject("Compass");
        o.SetActive(false);
        Compass& compass = o.AddComponent<Compass>();
        needle = &CreateObject("Needle", &o);
        // No mapping in these tests gives 33 degrees, so a needle still at that angle has not been
        // touched.
        needle->GetTransform().localRotation = Engine::Quaternion::Euler(0, 0, 33);
        compass.arrow = needle;
        compass.mappings = std::move(mappings);
        o.SetActive(true);
        Step();
        return compass;
    }
    float NeedleAngle() const { return needle->GetTransform().localRotation.EulerAngles().z; }
    Engine::SceneObject* needle = nullptr;
};

TEST_F(CompassTest, LookupsThatFailLogAndLeaveTheNeedle)
{
    struct Case {
        const char* name;
        int saved;
        const char* error;
    };
    const Case cases[] = {
        {"no mapping for the direction", static_cast<int>(CompassDirection::East), "[Compass] No mapping for direction East"},
        {"saved value out of range", 9, "[Compass] Saved direction 9 is out of range"},
        {"none keeps the pose", static_cast<int>(CompassDirection::None), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the error of an earlier row would still be in the log and spoil the check
        // for no errors.
        log.Clear();
        // North alone is mapped, so East is a valid direction that finds no entry, while 9 is
        // refused before a lookup.
        Compass& compass = MakeCompass(c.saved, {{CompassDirection::North, 0.0f}});
        EXPECT_NEAR(NeedleAngle(), 33.0f, 1e-3f);
        EXPECT_FALSE(compass.RunningTween().IsActive());
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        compass.Object().Destroy();
        Step();
    }
}

TEST_F(CompassTest, ADirectionSetsTheNeedleAndSpinTurnsIt)
{
    Compass& compass = MakeCompass(static_cast<int>(CompassDirection::West),
                                   {{CompassDirection::West, 270.0f}, {CompassDirection::Spin, 0.0f}});
    // Trembling around 270 by at most the shake strength.
    EXPECT_NEAR(Engine::Math::DeltaAngle(NeedleAngle(), 270.0f), 0.0f, Compass::ShakeStrength + 0.01f);
    EXPECT_TRUE(compass.RunningTween().IsActive());

    // Switching off ends the running tween; switching on reads the save file again, which is how
    // the new direction gets through.
    compass.Object().SetActive(false);
    EXPECT_FALSE(compass.RunningTween().IsActive());
    saveFile->SetCompassDirection(static_cast<int>(CompassDirection::Spin));
    compass.Object().SetActive(true);
    const float before = NeedleAngle();
    Step(16); // a quarter of the 1 s turn
    // The allowance of 6 degrees is a little more than one frame of the turn, 360 / 64 = 5.625, so
    // one frame more or less passes.
    EXPECT_NEAR(Engine::Math::DeltaAngle(before, NeedleAngle()), 90.0f, 6.0f);
}

TEST_F(RoomTest, EasterEggsShowAtOnceOnEntryAndBehindTheFadeWhenUnlocked)
{
    UseSaveFile();
    // This test builds no room, so it supplies the fade itself.
    fade = &CreateObject("BlackFade").AddComponent<TestFade>();
    Engine::SceneObject& o = CreateObject("Egg");
    o.SetActive(false);
    EasterEggProxy& proxy = o.AddComponent<EasterEggProxy>();
    proxy.easterEgg.saveID = "Egg_Radio";
    Engine::SceneObject& visuals = CreateObject("Visuals", &o);
    proxy.activeVisuals = &visuals;
    proxy.blackFade = fade;
    o.SetActive(true);
    Step();
    EXPECT_FALSE(visuals.ActiveSelf());

    proxy.easterEgg.Unlock();
    Step(2);
    EXPECT_TRUE(proxy.IsFading());
    // The egg is unlocked but the screen is not black yet, so its visuals must not pop up in full
    // view.
    EXPECT_FALSE(visuals.ActiveSelf());
    StepUntil([&proxy] { return !proxy.IsFading(); }, 128);
    EXPECT_TRUE(visuals.ActiveSelf());
    EXPECT_EQ(fade->reveals, 1);

    // Shown again later: at once, no fade.
    o.SetActive(false);
    // Hidden by hand, so that the visuals can be seen again just through the proxy's own
    // activation.
    visuals.SetActive(false);
    o.SetActive(true);
    // Checked before a step: on entry the visuals are there from the start.
    EXPECT_TRUE(visuals.ActiveSelf());
    Step(2);
    EXPECT_FALSE(proxy.IsFading());
}

TEST_F(RoomTest, ARoomIntroShowsOncePerSaveFile)
{
    UseSaveFile();
    std::vector<std::string> shown;
    auto subscription = FeedbackTrigger::Triggered.Add([&shown](FeedbackTrigger& t) { shown.push_back(t.LocalizationKey()); });
    for (int visit = 0; visit < 2; ++visit) {
        Engine::Scene& scene = Engine::World::Get().CreateScene("Room_Hall");
        // No key is set here; the one expected below follows the scene, Room_Hall giving
        // RoomIntro_Hall.
        scene.CreateObject("Intro").AddComponent<RoomIntro>();
        Step();
        // The second visit gets a new scene and a new intro, so the save file is what remembers
        // the first showing.
        Engine::World::Get().UnloadScene(scene);
        Step();
    }
    FeedbackTrigger::Triggered.Remove(subscription);
    EXPECT_EQ(shown, std::vector<std::string>{"RoomIntro_Hall"});
    EXPECT_TRUE(saveFile->ContainsSaveKey("RoomIntro_Hall"));
}

} // namespace
} // namespace Trovask::Vorn::Testing
