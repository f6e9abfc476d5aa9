/*
 * Runs a four-wheel time machine through dialling, travelling, saving and its surrounding
 * controls, frame by frame, against a real save record. The fixture assembles an optional hub, the
 * machine with its wheels and a feedback recorder. A test then dials a year, steps past the
 * reaction and compares three traces: failure requests, remark keys and the saved record. The
 * machine and the tests must see the same save file, so a replaced file is also made current
 * before the next machine is built. Ring pointers are cleared whenever the machine they belong to
 * is destroyed.
 */
#include "game/devices/TimeMachineButtons.h"
#include "game/items/ItemRotation.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/TimeTravelPuzzle.h"
#include "game/loading/SceneLoader.h"
#include "game/exploration/RoomIntro.h"
#include "game/ui/PlayerInputController.h"
#include "tests/game/devices/DeviceWorld.h"

#include <optional>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;
using S = TimeMachineSymbol;

namespace {

// The wheel's ten symbols in cipher order: area i shows the digit i.
const std::vector<S> Cipher = {S::CircleSeperated, S::Point,     S::SemicircleUpPoint, S::SemicircleDownPoint,
                               S::Quad,            S::QuadPoint, S::QuadTrianglePoint, S::ArrowUpPoint,
                               S::ArrowDownPoint,  S::CirclePoint};

// Maps each digit to the symbol at that index of Cipher, so "1921" gives Point, CirclePoint,
// SemicircleUpPoint, Point. The string must hold only the characters 0 to 9, because the index is
// not checked.
std::vector<S> Digits(const std::string& year)
{
    std::vector<S> symbols;
    for (char c : year) {
        symbols.push_back(Cipher[static_cast<size_t>(c - '0')]);
    }
    return symbols;
}

// The second string is what UnlockedYears stores, while the first one turns up in the warning
// about a year without a code.
const Year Y2024 = Year::Of("Year_2024", "2024");
const Year Y1921 = Year::Of("Year_1921", "1921");
const Year Y1888 = Year::Of("Year_1888", "1888");

// Shared setup for the machine tests. BuildMachine fills root and rings, and Dial, WheelsEnabled
// and most checks rely on that, so it has to run before them.
class TimeMachineTest : public DeviceWorld {
protected:
    TimeMachineTest()
    {
        CreateObject("Input").AddComponent<PlayerInputController>();
        remarks = FeedbackTrigger::Triggered.Add([this](FeedbackTrigger& t) { said.push_back(t.LocalizationKey()); });
    }
    // The event is static and the handler captures this fixture, so it must be removed before the
    // fixture goes away.
    ~TimeMachineTest() override { FeedbackTrigger::Triggered.Remove(remarks); }

    // A 2024 room whose only connection is 1921, to a room the content does not have.
    TimeTravelHub& BuildHub(const Year& year = Y2024)
    {
        SceneObject& object = CreateObject("Hub");
        // The object stays inactive until its year and connection are set, so the hub first
        // becomes active fully configured.
        object.SetActive(false);
        TimeTravelHub& hub = object.AddComponent<TimeTravelHub>();
        hub.SetCurrentYear(year);
        hub.AddConnection(Y1921, "Room_Foyer1921");
        object.SetActive(true);
        return hub;
    }

    // Four wheels of the cipher, codes for the three years, effects with both remarks.
    TimeMachine& BuildMachine()
    {
        root = &CreateObject("TimeMachine");
        // Everything below root is wired while it is inactive: the effects, both remarks, the
        // wheels and the codes. Activating it earlier would start the machine with missing
        // references.
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        TimeMachine& machine = root->AddComponent<TimeMachine>();
        TimeMachineEffects& effects = root->AddComponent<TimeMachineEffects>();
        // Short enough that the half second the tests step after dialling covers the whole
        // reaction.
        effects.duration = 0.25f;
        failedFeedback = &CreateObject("NoConnection", root).AddComponent<FeedbackTrigger>();
        failedFeedback->localizationKey = "TimeMachine_NoConnection";
        FeedbackTrigger& same = CreateObject("SameYear", root).AddComponent<FeedbackTrigger>();
        same.localizationKey = "TimeMachine_SameYear";
        effects.failedEnvironmentFeedback = *failedFeedback;
        effects.sameYearEnvironmentFeedback = same;
        effectsFailed = effects.FailedAnimationPlayed.Add([this](TimeTravelRequest r) { failures.push_back(r); });
        for (int i = 0; i < 4; ++i) {
            SceneObject& object = CreateObject("Wheel" + std::to_string(i), root);
            RotatableRing& ring = object.AddComponent<RotatableRing>();
            TimeMachineWheel& wheel = object.AddComponent<TimeMachineWheel>();
            wheel.rotatable = ring;
            wheel.timeMachine = machine;
            wheel.symbols = Cipher;
            // The order of insertion is the order of the digits: wheel 0 holds the first digit of
            // the year. The ring goes into rings at the same index, which lets Dial address a
            // wheel by its digit position.
            machine.wheels.emplace_back(wheel);
            rings.push_back(&ring);
        }
        // Only these three combinations mean a year. The untouched wheels read 0000, which matches
        // none of them.
        machine.codes = {{Y2024, Digits("2024")}, {Y1921, Digits("1921")}, {Y1888, Digits("1888")}};
        root->SetActive(true);
        Step();
        return machine;
    }

    // Turns the wheels one by one, as a player would, to the year's digits.
    void Dial(const std::string& year)
    {
        // Each turn can be read by the machine as a combination of its own. From fresh wheels
        // "1921" passes 1000, 1900 and 1920 before it matches, and none of those is a code. The
        // year may have at most as many digits as there are rings.
        for (size_t i = 0; i < year.size(); ++i) {
            rings[i]->SetAreaAnimated(year[i] - '0');
        }
    }
    // Looks the record up in saveFile on each call, so it follows a test that swaps the file. A
    // reference kept from before the swap would still mean the old record.
    TimeMachineSaveData& Record() { return *saveFile->GetInteractionElementSaveData<TimeMachineSaveData>(); }
    bool WheelsEnabled() const
    {
        // One disabled ring is enough for false. With no rings the answer is true, so the result
        // means something only after BuildMachine.
        for (RotatableRing* ring : rings) {
            if (!ring->Enabled()) {
                return false;
            }
        }
        return true;
    }

    SceneObject* root = nullptr;
    FeedbackTrigger* failedFeedback = nullptr;
    // Pointers into the wheels under root, in digit order. BuildMachine appends to the list, so
    // without a clear after root is destroyed, index 0 would still be a wheel of the previous
    // machine.
    std::vector<RotatableRing*> rings;
    std::vector<std::string> said;
    std::vector<TimeTravelRequest> failures;
    Subscription remarks{};
    Subscription effectsFailed{};
};

TEST_F(TimeMachineTest, ANewProfileStoresEachWheelsFirstSymbolAndKnowsNoYear)
{
    BuildMachine();
    // The stored numbers are the enum values of the symbols, not area indexes: 6 is
    // CircleSeperated, which sits at area 0 of each wheel.
    EXPECT_EQ(Record().ToJson(), R"({"solved":false,"CurrentSymbols":[6,6,6,6],"UnlockedYears":[]})");
}

TEST_F(TimeMachineTest, EachYearsCodeAnswersAfterTheRoomsHub)
{
    // What a dialled year gets, by the current room's hub and whether the year was reached before.
    enum class Hub { None, Year2024 };
    // The rows show the rule: a year that cannot be travelled to gets a remark only if it was
    // already unlocked, and otherwise just the log warning, so dialling does not tell the player
    // that an unknown code is right. A connection needs no earlier unlock and adds the year
    // itself.
    struct Case {
        const char* what;
        Hub hub;
        std::vector<std::string> unlocked;
        std::string year;
        std::vector<TimeTravelRequest> failures;
        std::vector<std::string> remarks;
        std::vector<std::string> unlockedAfter;
        bool warned;
    };
    using R = TimeTravelRequest;
    const Case cases[] = {
        {"no hub, year unknown", Hub::None, {}, "1921", {}, {}, {}, true},
        {"no hub, year known", Hub::None, {"1921"}, "1921", {R::NoConnectionExists}, {"TimeMachine_NoConnection"}, {"1921"}, false},
        {"same year, unknown", Hub::Year2024, {}, "2024", {}, {}, {}, true},
        {"same year, known", Hub::Year2024, {"2024"}, "2024", {R::AlreadyInSameYear}, {"TimeMachine_SameYear"}, {"2024"}, false},
        {"no connection, unknown", Hub::Year2024, {}, "1888", {}, {}, {}, true},
        {"no connection, known", Hub::Year2024, {"1888"}, "1888", {R::NoConnectionExists}, {"TimeMachine_NoConnection"}, {"1888"}, false},
        // The connection starts the journey (the year is kept) even though the room is not in
        // this content, which then undoes the start with the no-connection remark.
        {"connection, missing room", Hub::Year2024, {}, "1921", {R::NoConnectionExists}, {"TimeMachine_NoConnection"}, {"1921"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each row keeps unlocked years and wheel positions of one row out of the
        // next. It is made current before the machine is built, so Record() and the machine use
        // the same file.
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        TimeTravelHub* hub = c.hub == Hub::Year2024 ? &BuildHub() : nullptr;
        BuildMachine();
        Record().UnlockedYears = c.unlocked;
        // Cleared after the setup, so that what is compared comes from the dialling alone.
        said.clear();
        failures.clear();
        log.Clear();
        Dial(c.year);
        StepSeconds(0.5);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(said, c.remarks);
        EXPECT_EQ(Record().UnlockedYears, c.unlockedAfter);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Time machine code detected, but time travel is currently not possible."), c.warned);
        // Whatever the outcome, the player must get the wheels and the input back.
        EXPECT_TRUE(WheelsEnabled());
        EXPECT_TRUE(PlayerInputController::InputEnabled());
        root->Destroy();
        // The hub is not a child of root, so it has to be destroyed separately.
        if (hub != nullptr) {
            hub->Object().Destroy();
        }
        rings.clear();
        Step();
        // A hub that stayed current after its destruction would give the next row a room year it
        // must not have.
        EXPECT_EQ(TimeTravelHub::Current(), nullptr);
    }
}

TEST_F(TimeMachineTest, AJourneyThatCannotStartUndoesItsStartAndKeepsTheYear)
{
    BuildHub();
    TimeMachine& machine = BuildMachine();
    // The last digit completes the code and starts the journey within this call. No frame is
    // stepped before the checks that follow, which is why they see the machine in the middle of
    // its start.
    Dial("1921");
    // During the anticipation: wheels off, input blocked, a second start ignored.
    EXPECT_TRUE(machine.IsTravelling());
    EXPECT_FALSE(WheelsEnabled());
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    EXPECT_FALSE(machine.TryTimeTravel(Y1921));
    StepSeconds(0.5);
    EXPECT_FALSE(machine.IsTravelling());
    EXPECT_TRUE(WheelsEnabled());
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The room 'Room_Foyer1921' of the year '1921' is not in the content"));
    EXPECT_EQ(said, std::vector<std::string>{"TimeMachine_NoConnection"});
    // The failed journey takes back the blocked input and the disabled wheels, but not the unlock
    // made when it started.
    EXPECT_EQ(Record().UnlockedYears, std::vector<std::string>{"1921"});
}

TEST_F(TimeMachineTest, UnlockedYearsOnlyGrowAndComeBackFromTheSave)
{
    int raised = 0;
    Subscription s = TimeMachineSaveData::YearUnlocked.Add([&] { ++raised; });
    TimeMachineSaveData record;
    EXPECT_TRUE(record.UnlockYear("1921"));
    EXPECT_FALSE(record.UnlockYear("1921"));
    EXPECT_FALSE(record.UnlockYear(""));
    EXPECT_TRUE(record.UnlockYear("2024"));
    // Four calls raise the event twice: the repeated "1921" and the empty string return false and
    // raise nothing.
    EXPECT_EQ(raised, 2);
    record.CurrentSymbols = {1, 5, 8, 1};
    const std::string json = record.ToJson();
    EXPECT_EQ(json, R"({"solved":false,"CurrentSymbols":[1,5,8,1],"UnlockedYears":["1921","2024"]})");
    TimeMachineSaveData back;
    std::string error;
    ASSERT_TRUE(back.FromJson(json, error)) << error;
    EXPECT_EQ(back.UnlockedYears, record.UnlockedYears);
    EXPECT_EQ(back.CurrentSymbols, record.CurrentSymbols);
    // A tampered list keeps each year once.
    TimeMachineSaveData odd;
    // The JSON has no CurrentSymbols, and loading still succeeds. The empty entry and the second
    // "1921" are dropped, and the rest keeps the order of first appearance.
    ASSERT_TRUE(odd.FromJson(R"({"solved":false,"UnlockedYears":["1921","","1921","1888"]})", error)) << error;
    EXPECT_EQ(odd.UnlockedYears, (std::vector<std::string>{"1921", "1888"}));
    // The handler refers to the local counter and the event is static, so the subscription has to
    // end inside this test.
    TimeMachineSaveData::YearUnlocked.Remove(s);

    // Through the save file's bytes, and shown again on the wheels.
    BuildMachine();
    // There is no hub and 1888 is not unlocked, so dialling it moves the wheels without adding the
    // year. The record then holds the symbols of 1888 next to the single unlocked year 1921, which
    // shows that the two are saved independently.
    Dial("1888");
    Record().UnlockYear("1921");
    std::vector<uint8_t> bytes;
    // No frame passes between Dial and this call, so the new symbols must reach the record as the
    // wheels are set, not later.
    saveFile->Serialize(bytes);
    auto loaded = std::make_shared<SaveFile>();
    loaded->Deserialize(bytes.data(), bytes.size());
    loaded->SetSavePath(SaveFile::DisallowSavePath);
    // The old machine is destroyed while the old file is still current, so nothing it does on the
    // way out can land in the loaded file.
    root->Destroy();
    rings.clear();
    Step();
    saveFile = loaded;
    SaveFile::SetCurrent(saveFile);
    BuildMachine();
    EXPECT_EQ(Record().UnlockedYears, std::vector<std::string>{"1921"});
    for (size_t i = 0; i < rings.size(); ++i) {
        // Area i shows digit i, so the restored area index can be compared with the digit itself:
        // wheel 1 must be at area 8.
        EXPECT_EQ(rings[i]->GetNearestAreaIndex(), "1888"[i] - '0') << "wheel " << i;
    }
}

TEST_F(TimeMachineTest, DiallingAYearByCodeTakesOnlyThatYearsCode)
{
    // From 1921 to 1888 the first wheel stays on 1: right after it is set the wheels still read
    // 1921, a year with a connection. Only the dialled year counts; a hand on the wheels still
    // gets every combination it lands on.
    BuildHub();
    TimeMachine& machine = BuildMachine();
    for (size_t i = 0; i < 4; ++i) {
        machine.wheels[i]->SetWheel(Digits("1921")[i]);
    }
    // These are the enum values of 1921's symbols: Point 1, CirclePoint 5, SemicircleUpPoint 8,
    // Point 1. The record and the wheels therefore agree before the year is changed.
    Record().CurrentSymbols = {1, 5, 8, 1};
    // A known year without a connection answers with a visible failure. Were 1888 unknown, there
    // would be only a warning and nothing to count in failures.
    Record().UnlockYear("1888");
    machine.SetTimeMachineToYear(Y1888);
    StepSeconds(0.5);
    EXPECT_TRUE(log.Contains("Passing the code of '1921' on the way."));
    // Exactly one failure, for 1888. Acting on the 1921 passed on the way would have started a
    // journey and unlocked that year as well.
    EXPECT_EQ(failures, std::vector<TimeTravelRequest>{TimeTravelRequest::NoConnectionExists});
    EXPECT_EQ(Record().UnlockedYears, std::vector<std::string>{"1888"}) << "1921 was never travelled to";
    std::vector<int> expected;
    for (S s : Digits("1888")) {
        expected.push_back(static_cast<int>(s));
    }
    EXPECT_EQ(Record().CurrentSymbols, expected);

    // A year without a code, a short code and a symbol off the wheels warn and move nothing.
    log.Clear();
    machine.SetTimeMachineToYear(Year::Of("Year_1968", "1968"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no time machine code for the year 'Year_1968'."));
    TimeMachineCode shortCode{Y2024, {S::SemicircleUpPoint, S::CircleSeperated}};
    shortCode.SetWheels(machine.wheels);
    machine.wheels[3]->SetWheelAnimated(S::None);
    machine.wheels[3]->SetWheelAnimated(static_cast<S>(42));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has 2 symbols for 4 wheels"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Symbol '42' is not on wheel Wheel3."));
    // The short code still turns the wheels it has symbols for: the first two go to 8 and 6. The
    // last two keep the ArrowDownPoint of 1888, value 10, and neither None nor the unknown 42
    // moves the fourth wheel.
    EXPECT_EQ(Record().CurrentSymbols, (std::vector<int>{8, 6, 10, 10}));
}

TEST_F(TimeMachineTest, TheYearButtonsShowTheReachedYearsAndOnlyTheCurrentOneIsOn)
{
    // Without a hub no year is current: every shown button is off and can be pressed.
    struct Case {
        bool hub;
        std::vector<bool> shown;
        std::vector<bool> on;
    };
    // 1888 is never unlocked here, so its button stays hidden in both rows. With the 2024 hub only
    // the first button is on, and a button that is on cannot be pressed.
    const Case cases[] = {{false, {true, true, false}, {false, false, false}},
                          {true, {true, true, false}, {true, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hub ? "in a 2024 room" : "no hub");
        TimeTravelHub* hub = c.hub ? &BuildHub() : nullptr;
        TimeMachine& machine = BuildMachine();
        Record().UnlockYear("2024");
        Record().UnlockYear("1921");
        SceneObject& barObject = CreateObject("YearButtons");
        barObject.SetActive(false);
        TimeMachineButtons& bar = barObject.AddComponent<TimeMachineButtons>();
        bar.timeMachine = machine;
        bar.years = {Y2024, Y1921, Y1888};
        std::vector<TimeMachineButton*> buttons;
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = CreateObject("Year" + std::to_string(i), &barObject);
            TimeMachineButton& button = object.AddComponent<TimeMachineButton>();
            button.button = object.AddComponent<Button>();
            bar.buttons.emplace_back(button);
            buttons.push_back(&button);
        }
        barObject.SetActive(true);
        StepSeconds(1.0);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i]->Object().ActiveSelf(), c.shown[i]) << "button " << i;
            EXPECT_EQ(buttons[i]->IsOn(), c.on[i]) << "button " << i;
            EXPECT_EQ(buttons[i]->button->interactable, !c.on[i]) << "button " << i;
        }
        // Pressing 1921 dials its code on the wheels.
        buttons[1]->Click();
        std::vector<int> expected;
        for (S s : Digits("1921")) {
            expected.push_back(static_cast<int>(s));
        }
        EXPECT_EQ(Record().CurrentSymbols, expected);
        // Lets the reaction to 1921 run out before the teardown. With the hub that is a journey
        // which fails on the missing room; without it, the no-connection remark.
        StepSeconds(0.5);
        barObject.Destroy();
        root->Destroy();
        if (hub != nullptr) {
            hub->Object().Destroy();
        }
        rings.clear();
        Step();
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
    }
}

TEST_F(TimeMachineTest, TheWheelsHoldStillWhileAnotherToolIsInHandOrATutorialPlays)
{
    // A tool with no behaviour of its own, enough to occupy the hand.
    struct OtherTool : ToolBehaviour {};
    TimeMachine& machine = BuildMachine();
    TimeMachineToolManager& manager = root->AddComponent<TimeMachineToolManager>();
    manager.timeMachine = machine;
    Step();
    EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr) << "being there does not take the hand";

    // A finger on a wheel takes the hand; a tutorial starting meanwhile stops the wheels and
    // frees the hand, though the wheel never confirmed.
    bool tutorial = false;
    // The hook is static and this lambda refers to a local variable, so it is reset at the end of
    // the test. Left in place, it would outlive the variable.
    TimeMachineToolManager::TutorialPlaying = [&] { return tutorial; };
    // Raises the ring's own input event in place of a real touch. Nothing confirms the turn
    // afterwards, so only the tutorial can free the hand here.
    rings[0]->InputReceived.Raise(*rings[0]);
    EXPECT_EQ(ToolBehaviour::ActiveTool(), &manager);
    tutorial = true;
    Step();
    EXPECT_FALSE(WheelsEnabled());
    EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr);
    tutorial = false;
    Step();
    EXPECT_TRUE(WheelsEnabled());

    // Another tool in hand stops them until it is put away.
    SceneObject& lighter = CreateObject("Lighter");
    // Unlike the machine's manager, this tool counts as in hand merely by being active.
    lighter.AddComponent<OtherTool>();
    Step();
    EXPECT_FALSE(WheelsEnabled());
    lighter.SetActive(false);
    Step();
    EXPECT_TRUE(WheelsEnabled());
    TimeMachineToolManager::TutorialPlaying = nullptr;
}

TEST_F(TimeMachineTest, TheJourneyPuzzleIsSolvedOnTheFirstRoomEntryAfterBothHold)
{
    SceneObject& object = CreateObject("Puzzle_Journey1921");
    object.SetActive(false);
    TimeTravelPuzzle& puzzle = object.AddComponent<TimeTravelPuzzle>();
    // Names the record that has to be solved; the target year is the second condition.
    puzzle.recordType = typeid(BriefcaseLockSaveData);
    puzzle.targetYear = Y1921;
    object.SetActive(true);
    Step();
    auto briefcase = saveFile->GetInteractionElementSaveData<BriefcaseLockSaveData>();
    auto machine = saveFile->GetInteractionElementSaveData<TimeMachineSaveData>();
    // From here on this local type hides the fixture's Step(), so frames have to be stepped before
    // it is declared.
    struct Step {
        const char* what;
        bool briefcaseSolved;
        std::vector<std::string> unlocked;
        bool solved;
    };
    const Step steps[] = {
        {"nothing yet", false, {}, false},
        {"a journey before the briefcase", false, {"1921"}, false},
        {"the briefcase open, another year", true, {"2024"}, false},
        {"the briefcase open and 1921 reached", true, {"2024", "1921"}, true},
    };
    for (const Step& s : steps) {
        briefcase->SetSolved(s.briefcaseSolved);
        machine->UnlockedYears = s.unlocked;
        // Both conditions may already hold at this point, as in the last row. The puzzle looks at
        // them only when the room event is raised.
        EXPECT_FALSE(puzzle.PuzzleIsSolved()) << s.what << ": not before a room is entered";
        SceneLoader::RoomEnteredBeforeFade.Raise();
        EXPECT_EQ(puzzle.PuzzleIsSolved(), s.solved) << s.what;
        // A solved puzzle would fail the unsolved check at the top of a further pass, so the loop
        // ends here.
        if (s.solved) {
            break;
        }
    }
}

TEST_F(TimeMachineTest, TheItemTurnsBackBeforeAnyReactionAndAReactionLeftBehindIsDropped)
{
    // The machine inside a turned workbench item: the feedback waits for the turn back (90 degrees
    // at 45 a second); an item put away meanwhile takes the reaction with it.
    SceneObject& turn = CreateObject("Turn");
    turn.SetActive(false);
    ItemRotation& rotation = turn.AddComponent<ItemRotation>();
    SceneObject& model = CreateObject("Model", &turn);
    rotation.targetTransform = model;
    turn.SetActive(true);
    Step();
    TimeMachine& machine = BuildMachine();
    // Under the model the machine turns with the item and becomes inactive together with it.
    root->SetParent(&model);
    machine.itemRotation = rotation;
    // With no hub, a known 1888 leads to exactly one failure, which makes the reaction countable.
    Record().UnlockYear("1888");
    for (bool putAway : {false, true}) {
        SCOPED_TRACE(putAway ? "put away" : "kept on the workbench");
        failures.clear();
        model.GetTransform().localRotation = Quaternion::Euler(0, 90, 0);
        // On the second pass the wheels still stand at 1888 from the first, so the machine is
        // reset before the same year is dialled again.
        machine.ResetTimeMachine();
        Dial("1888");
        EXPECT_TRUE(machine.IsReacting());
        EXPECT_TRUE(failures.empty()) << "not before the item has turned back";
        if (putAway) {
            turn.SetActive(false);
        }
        // The turn back takes 90 / 45 = 2 seconds and the effect another 0.25, so 3 seconds are
        // enough for a reaction that was kept.
        StepSeconds(3.0);
        turn.SetActive(true);
        Step();
        EXPECT_FALSE(machine.IsReacting());
        // Reactivating the item must not revive the reaction: put away gives no failure, kept
        // gives one.
        EXPECT_EQ(failures.size(), putAway ? 0U : 1U);
    }
}

#ifdef VORN_DEBUG_MENU
TEST_F(TimeMachineTest, TheDebugMenuShowsEachYearsCodeAndUnlocksEveryYear)
{
    TimeMachine& machine = BuildMachine();
    std::vector<std::string> texts;
    std::shared_ptr<UI::ButtonOption> unlock;
    // Options come as a common base type and are told apart by casting: texts carry the codes, and
    // the button is kept for the click below.
    for (const std::shared_ptr<IDebugOption>& option : machine.Options()) {
        if (auto text = std::dynamic_pointer_cast<UI::TextOption>(option)) {
            texts.push_back(text->PrefixLabel() + " " + text->DefaultValue());
        } else if (auto button = std::dynamic_pointer_cast<UI::ButtonOption>(option)) {
            EXPECT_NE(button->ButtonName, "Solve") << "the machine is never solved";
            unlock = button;
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "TM: 2024 SemicircleUpPoint, CircleSeperated, SemicircleUpPoint, Quad",
                         "TM: 1921 Point, CirclePoint, SemicircleUpPoint, Point",
                         "TM: 1888 Point, ArrowDownPoint, ArrowDownPoint, ArrowDownPoint",
                     }));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->ButtonName, "Unlock Years");
    Record().UnlockYear("1921");
    unlock->Click();
    // 1921 was unlocked beforehand and keeps its first place. The click appends only the missing
    // years, in the order of the machine's codes.
    EXPECT_EQ(Record().UnlockedYears, (std::vector<std::string>{"1921", "2024", "1888"}));
}
#endif

} // namespace
