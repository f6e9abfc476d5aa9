/*
 * Tests puzzle devices, whose solved state lives in a record of the current save file, and the
 * components that react to that record. A solve sets the flag in the record; listeners notice it
 * when a frame runs and then switch objects behind a fade, change the close-up or play a sound. A
 * listener that starts on a solved record shows the state without the effects of a fresh solve.
 * The fakes keep callbacks and calls, so a test decides when the screen counts as covered. Further
 * tests deal with the queued solve sound and the cheat options.
 */
#include "engine/prefs/Prefs.h"
#include "game/audio/AudioPool.h"
#include "game/audio/SfxManager.h"
#include "game/loading/Transition.h"
#include "game/puzzles/InteractionElement.h"
#include "game/puzzles/InteractionElementStateListener.h"
#include "game/puzzles/PuzzleSolvedSound.h"
#include "tests/game/puzzles/PuzzleWorld.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::LogLevel;

// Adds little more than a prefix to the shared base, which brings Solve and the cheat options. The
// prefix turns up both in the log line "[Safe] Solved!" and as the label in front of the cheat
// button.
class TestSafe : public SaveableInteractionElement<SafeSaveData> {
public:
    std::string LogPrefix() const override { return "[Safe] "; }
    bool IsSolved() { return SaveData().Solved(); }
};

// A fade that finishes only when the test says so.
class FakeFade : public Engine::Component, public IScreenFade {
public:
    // The callback is stored and not run, and a later call replaces it. Tests therefore read an
    // empty pendingIn as a sign that no fade was asked for.
    void AnimateIn(std::function<void()> covered) override { pendingIn = std::move(covered); }
    void AnimateOut(std::function<void()> cleared) override { pendingOut = std::move(cleared); }
    std::function<void()> pendingIn;
    std::function<void()> pendingOut;
};

class FakeCloseUps : public Engine::Component, public ICloseUpTransition {
public:
    // Keeps each target in order, so a change that fires twice shows up as a second entry.
    void Backward(Engine::SceneObject* target) override { targets.push_back(target); }
    std::vector<Engine::SceneObject*> targets;
};

class FakeDoor : public Engine::Component, public IRoomTransition {
public:
    void TriggerLoad() override { ++loads; }
    int loads = 0;
};

class ElementTest : public PuzzleWorld {
protected:
    // Looks the record up at each call, so it follows saveFile when a test puts another file
    // there.
    std::shared_ptr<SafeSaveData> Record() { return saveFile->GetInteractionElementSaveData<SafeSaveData>(); }

    // A device's listeners, built inactive so they see their settings when activated.
    Engine::SceneObject& Device(const std::string& name)
    {
        Engine::SceneObject& device = CreateObject(name);
        device.SetActive(false);
        CreateObject("Open", &device);
        CreateObject("Closed", &device);
        return device;
    }
    InteractionElementVisuals& Visuals(Engine::SceneObject& device, FakeFade* fade)
    {
        auto& visuals = device.AddComponent<InteractionElementVisuals>();
        visuals.Watch<SafeSaveData>();
        visuals.blackFade = fade;
        return visuals;
    }
    // Both halves are needed: a device that shows both children, or neither, does not count as
    // open.
    static bool OpenShown(Engine::SceneObject& device)
    {
        return device.FindChild("Open")->ActiveSelf() && !device.FindChild("Closed")->ActiveSelf();
    }
};

TEST_F(ElementTest, TwoListenersOnOneRecordBothReactInOneFrame)
{
    FakeFade& fade = CreateObject("Fade").AddComponent<FakeFade>();
    Engine::SceneObject& device = Device("Safe");
    Visuals(device, &fade);
    auto& changer = device.AddComponent<InteractionElementCloseUpChanger>();
    auto& closeUps = CreateObject("CloseUps").AddComponent<FakeCloseUps>();
    Engine::SceneObject& hall = CreateObject("CloseUp_Hall");
    // The changer is given its record type by name and the visuals by template argument; both ways
    // have to lead to the same record.
    changer.interactionElementType = "SafeSaveData";
    changer.closeUpTransition = &closeUps;
    changer.target = &hall;
    device.SetActive(true);
    EXPECT_FALSE(OpenShown(device));

    Record()->SetSolved(true);
    Step();
    // The close-up changes in the frame of the solve and does not wait for the fade, unlike the
    // visuals.
    EXPECT_EQ(closeUps.targets, std::vector<Engine::SceneObject*>{&hall});
    // The visuals switch behind the fade: nothing shows until it covers the screen.
    ASSERT_TRUE(fade.pendingIn);
    EXPECT_FALSE(OpenShown(device));
    // Plays the part of the fade reaching full black. The callback switches the children and then
    // asks for the fade out, which fills pendingOut.
    fade.pendingIn();
    EXPECT_TRUE(OpenShown(device));
    ASSERT_TRUE(fade.pendingOut);
    // The record stays solved in these frames, so a changer that looked at the state instead of
    // the change would add more targets.
    Step(3);
    EXPECT_EQ(closeUps.targets.size(), 1u);
}

TEST_F(ElementTest, AListenerEnabledAfterTheSolveOnlyShowsTheState)
{
    // Solved before any listener exists, so the listeners find a finished state and see no change.
    Record()->SetSolved(true);
    FakeFade& fade = CreateObject("Fade").AddComponent<FakeFade>();
    Engine::SceneObject& device = Device("Safe");
    Visuals(device, &fade);
    auto& closeUps = CreateObject("CloseUps").AddComponent<FakeCloseUps>();
    auto& door = CreateObject("Door").AddComponent<FakeDoor>();
    auto& changer = device.AddComponent<InteractionElementCloseUpChanger>();
    changer.Watch<SafeSaveData>();
    changer.closeUpTransition = &closeUps;
    auto& roomChanger = device.AddComponent<InteractionElementRoomChanger>();
    roomChanger.Watch<SafeSaveData>();
    roomChanger.roomTransition = &door;
    int executed = 0;
    auto& executer = device.AddComponent<InteractionElementStateExecuter>();
    executer.Watch<SafeSaveData>();
    // This event belongs to a record found solved on activation. The three frames below check that
    // it comes once and not per frame.
    executer.OnInitialSolved.Add([&executed] { ++executed; });

    device.SetActive(true);
    Step(3);
    EXPECT_TRUE(OpenShown(device));
    EXPECT_FALSE(fade.pendingIn);
    EXPECT_TRUE(closeUps.targets.empty());
    EXPECT_EQ(door.loads, 0);
    EXPECT_EQ(executed, 1);
}

TEST_F(ElementTest, AFadeCutOffByDeactivationOrDestructionStillClearsTheScreen)
{
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
        // Both rounds share one record, which the first leaves solved. Without the reset the
        // second device would start solved, and no fade would begin.
        Record()->SetSolved(false);
        FakeFade& fade = CreateObject("Fade").AddComponent<FakeFade>();
        Engine::SceneObject& device = Device("Safe");
        auto& visuals = Visuals(device, &fade);
        device.SetActive(true);
        Record()->SetSolved(true);
        Step();
        ASSERT_TRUE(fade.pendingIn) << c.name;
        if (c.destroy) {
            device.Destroy();
            // A frame is run after Destroy so that the device is gone before the fade calls back.
            Step();
        } else {
            device.SetActive(false);
        }
        // The fade outlives the device and still calls back when the visuals are inactive or gone.
        // The callback must work without them and still ask for the fade out, or the screen would
        // stay black.
        fade.pendingIn();
        EXPECT_TRUE(fade.pendingOut) << c.name << ": the black fade goes back to clear";
        // In the destroyed case visuals and device refer to objects that no longer exist, so they
        // may be used only in the other case.
        if (!c.destroy) {
            EXPECT_FALSE(visuals.IsFading());
            EXPECT_FALSE(device.FindChild("Open")->ActiveSelf()) << "the cut sequence switches nothing";
            fade.pendingOut();
            // On its return the device finds the record solved and shows it as a starting state,
            // with no new fade.
            device.SetActive(true);
            EXPECT_TRUE(OpenShown(device)) << "shown at once when it comes back";
            device.Destroy();
        }
        fade.Object().Destroy();
        Step();
    }
}

TEST_F(ElementTest, LoadingARecordNeverRaisesElementSolved)
{
    int raised = 0;
    InteractionElementSaveData::ElementSolved.Add([&raised] { ++raised; });
    SafeSaveData record;
    std::string error;
    ASSERT_TRUE(record.FromJson(R"({"solved":true})", error));
    EXPECT_TRUE(record.Solved());

    std::vector<uint8_t> bytes;
    SaveFile written;
    written.GetInteractionElementSaveData<PianoSaveData>()->SetSolved(true);
    // The single count comes from SetSolved. It shows that the handler works and that the JSON
    // load above added nothing; the same count after Deserialize covers the binary path.
    EXPECT_EQ(raised, 1);
    written.Serialize(bytes);
    SaveFile read;
    read.Deserialize(bytes.data(), bytes.size());
    EXPECT_TRUE(read.GetInteractionElementSaveData<PianoSaveData>()->Solved());
    EXPECT_EQ(raised, 1);
}

TEST_F(ElementTest, SolvingTwiceRaisesOnceAndLogsTwice)
{
    int raised = 0;
    InteractionElementSaveData::ElementSolved.Add([&raised] { ++raised; });
    TestSafe& safe = CreateObject("Safe").AddComponent<TestSafe>();
    safe.Solve();
    safe.Solve();
    // The second Solve finds the flag set already, so no event is raised, though the log line is
    // written again.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Record()->Solved());
    int solvedLines = 0;
    for (const auto& entry : log.Entries()) {
        solvedLines += entry.message == "[Safe] Solved!" ? 1 : 0;
    }
    EXPECT_EQ(solvedLines, 2);
}

TEST_F(ElementTest, AListenerWithoutASaveFileStaysIdle)
{
    SaveFile::DestroyInstance();
    ASSERT_EQ(SaveFile::Current(), nullptr);
    Engine::SceneObject& device = CreateObject("Safe");
    auto& executer = device.AddComponent<InteractionElementStateExecuter>();
    executer.Watch<SafeSaveData>();
    // These frames run with no current save file, and the listener has to get through them without
    // a record.
    Step(2);
    EXPECT_EQ(executer.SaveData(), nullptr);
    auto& unknown = device.AddComponent<InteractionElementStateExecuter>();
    unknown.interactionElementType = "NoSuchSaveData";
    saveFile = std::make_shared<SaveFile>();
    saveFile->SetSavePath(SaveFile::DisallowSavePath);
    SaveFile::SetCurrent(saveFile);
    // Switching the object off and on after the save file is in place makes both listeners start
    // anew: one finds its record, the other logs an error for its unknown type name.
    device.SetActive(false);
    device.SetActive(true);
    EXPECT_NE(executer.SaveData(), nullptr);
    EXPECT_EQ(unknown.SaveData(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown record type 'NoSuchSaveData'"));
}

class SolvedSoundTest : public ElementTest {
protected:
    // Builds the smallest sound setup: a manager tied to its pool, and the component that plays
    // the solve sound. The sound itself is kept in a member so that a test can hand it to a
    // listener too.
    SolvedSoundTest()
    {
        Engine::SceneObject& audio = CreateObject("Audio");
        auto& pool = audio.AddComponent<Audio::Sound::AudioPool>();
        manager = &audio.AddComponent<Audio::Sound::SfxManager>();
        manager->audioPool = Engine::Ref<Audio::Sound::AudioPool>(&pool);
        auto effect = std::make_shared<Audio::Sound::SoundEffect>();
        effect->name = "Solved";
        sound = effect;
        CreateObject("SolvedSound").AddComponent<PuzzleSolvedSound>().solvedSound = sound;
    }
    Audio::Sound::SfxManager* manager = nullptr;
    Audio::Sound::SoundEffectPtr sound;
};

TEST_F(SolvedSoundTest, TheSoundWaitsForTheScreenToClearOrARoom)
{
    TestSafe& safe = CreateObject("Safe").AddComponent<TestSafe>();
    safe.Solve();
    // A solve only queues the sound. It is scheduled, and the queue emptied, when the screen is
    // reported clear.
    EXPECT_TRUE(PuzzleSolvedSound::SoundQueued());
    EXPECT_EQ(manager->ScheduledCount(), 0);
    PuzzleSolvedSound::NotifyScreenClear();
    EXPECT_EQ(manager->ScheduledCount(), 1);
    EXPECT_FALSE(PuzzleSolvedSound::SoundQueued());

    // A solve of a solved device queues nothing; a real one plays at the next room.
    safe.Solve();
    EXPECT_FALSE(PuzzleSolvedSound::SoundQueued());
    // Uses another record, because the safe is solved already and would raise no event.
    saveFile->GetInteractionElementSaveData<PianoSaveData>()->SetSolved(true);
    PuzzleSolvedSound::NotifyRoomEntered();
    EXPECT_FALSE(PuzzleSolvedSound::SoundQueued());
    // The room notice has emptied the queue, so this notice finds nothing left to play.
    PuzzleSolvedSound::NotifyScreenClear();
    EXPECT_EQ(manager->ScheduledCount(), 1);
}

TEST_F(SolvedSoundTest, TheSoundPlaysWhenTheBlackFadeHasClearedTheScreen)
{
    Engine::SceneObject& holder = CreateObject("Fade");
    // The object stays inactive until fadeOutOnSceneLoad is off, so the fade does not start with
    // that setting on.
    holder.SetActive(false);
    holder.AddComponent<Engine::Image>();
    BlackFade& fade = holder.AddComponent<BlackFade>();
    fade.fadeOutOnSceneLoad = false;
    holder.SetActive(true);

    CreateObject("Safe").AddComponent<TestSafe>().Solve();
    fade.AnimateIn(0.2f);
    // Half a second is more than the 0.2 seconds of the fade, so the screen is fully black at the
    // check.
    StepSeconds(0.5);
    EXPECT_TRUE(PuzzleSolvedSound::SoundQueued()) << "not while the screen is black";
    fade.AnimateOut(0.4f);
    StepSeconds(0.2);
    EXPECT_TRUE(PuzzleSolvedSound::SoundQueued()) << "not halfway through the reveal";
    // With the 0.2 seconds before it this makes 0.7 seconds, past the end of the 0.4 second
    // reveal.
    StepSeconds(0.5);
    EXPECT_FALSE(PuzzleSolvedSound::SoundQueued());
}

TEST_F(SolvedSoundTest, TheListenerSoundPlaysOnTheChangeOnly)
{
    Engine::SceneObject& device = Device("Safe");
    auto& listener = device.AddComponent<InteractionElementSolvedSound>();
    listener.Watch<SafeSaveData>();
    listener.solvedSound = sound;
    device.SetActive(true);
    Step();
    EXPECT_EQ(manager->ScheduledCount(), 0);
    Record()->SetSolved(true);
    // Runs the update step alone and counts straight after it. The fixture's own component merely
    // queues its sound for this solve, so the one scheduled sound is the listener's.
    Engine::World::Get().RunUpdateStep();
    EXPECT_EQ(manager->ScheduledCount(), 1);
}

class CheatTest : public ElementTest {};

class FakeMenu : public IDebugMenu {
public:
    void CloseInstantly() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

TEST_F(CheatTest, AnUnsolvedDeviceOffersSolveUnderCheats)
{
    TestSafe& safe = CreateObject("Safe").AddComponent<TestSafe>();
    EXPECT_EQ(safe.TabName(), "Cheats");
    auto options = safe.Options();
    ASSERT_EQ(options.size(), 1u);
    // The pointer is borrowed from options, which must stay alive until after the click.
    auto* solve = dynamic_cast<UI::ButtonOption*>(options[0].get());
    ASSERT_NE(solve, nullptr);
    EXPECT_EQ(solve->PrefixLabel(), "[Safe] ");
    EXPECT_EQ(solve->ButtonName, "Solve");

    FakeMenu menu;
    solve->SetDebugMenu(&menu);
    // Writes into the same list as CloseInstantly, so the list shows the order of the two: the
    // menu closes first, then the device is solved.
    InteractionElementSaveData::ElementSolved.Add([&menu] { menu.calls.push_back("solved"); });
    solve->Click();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"close", "solved"}));
    EXPECT_TRUE(safe.IsSolved());
    // Options is asked again because its list is built from the state at the call; a solved device
    // has nothing to offer.
    EXPECT_TRUE(safe.Options().empty());
}

TEST_F(CheatTest, ASavedSwitchAppliesItsStoredValue)
{
    std::vector<bool> seen;
    Engine::Prefs::SetInt("FPSDisplay.Enabled", 1);
    UI::BoolOption stored("Show FPS", false, [&seen](bool on) { seen.push_back(on); }, "FPSDisplay.Enabled");
    // The stored 1 wins over the default false, and the constructor already passes that value to
    // the callback.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(stored.Value());
    stored.SetValue(false);
    // The fallback of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(Engine::Prefs::GetInt("FPSDisplay.Enabled", -1), 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // Without a key there is no stored value to apply, so the constructor leaves the callback
    // alone and the count stays at two.
    UI::BoolOption plain("Click Areas", true, [&seen](bool on) { seen.push_back(on); });
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CheatTest, AMissingWidgetTemplateIsAnError)
{
    // With an empty catalog no widget template can be found, so making the widget throws and the
    // option is left without an instance.
    Catalog("[]");
    UI::TextOption code("Safe Code", "1234");
    EXPECT_THROW(code.InstantiateWidget(TestScene(), nullptr), std::runtime_error);
    EXPECT_EQ(code.Instance(), nullptr);
}

} // namespace
} // namespace Trovask::Vorn::Testing
