/*
 * Runs a lock whose rings do not all show the same kind of symbol, and the debug options that
 * reveal and solve it. BuildLock connects one word ring and two digit rings before it activates
 * the root, which applies the symbols stored in the record. The tests then dial the rings or click
 * the debug button and read the record, the log and the wheels. Since both kinds share one
 * numbering, a stored number means something only together with the ring it belongs to.
 */
#include "game/devices/locks/OutlawsCombinationLock.h"
#include "tests/game/devices/DeviceWorld.h"

#include <memory>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;
using Symbol = OutlawsCombinationLockSymbol;

namespace {

// Saved as 1, 2 and 3, at areas 0, 1 and 2.
constexpr Symbol Words[] = {Symbol::Dead, Symbol::Alive, Symbol::DeadOrAlive};
// The digits continue the numbering at 4, so a digit is saved as its value plus 4: Four becomes 8
// and sits at area 4.
constexpr Symbol Digits[] = {Symbol::Zero, Symbol::One, Symbol::Two,   Symbol::Three, Symbol::Four,
                             Symbol::Five, Symbol::Six, Symbol::Seven, Symbol::Eight, Symbol::Nine};

// The outlaws' lock: a word ring and two digit rings, code DeadOrAlive - Four - Two. The words and
// the digits share one numbering, so a symbol of one ring kind is foreign to the other.
class OutlawsCombinationLockTest : public DeviceWorld {
protected:
    OutlawsCombinationLock& BuildLock()
    {
        root = &CreateObject("OutlawsLock");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        OutlawsCombinationLock& lock = root->AddComponent<OutlawsCombinationLock>();
        lock.code = {Symbol::DeadOrAlive, Symbol::Four, Symbol::Two};
        // Rings are appended in the order of the code, so ring 0 is checked against the word and
        // rings 1 and 2 against the digits.
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = CreateObject("Ring" + std::to_string(i), root);
            OutlawsCombinationLockRing& ring = object.AddComponent<OutlawsCombinationLockRing>();
            ring.rotatable = object.AddComponent<Rotatable1DRing>();
            ring.combinationLock = lock;
            if (i == 0) {
                ring.symbols.assign(std::begin(Words), std::end(Words));
            } else {
                ring.symbols.assign(std::begin(Digits), std::end(Digits));
            }
            lock.rings.emplace_back(ring);
        }
        // Comes last, because the rings need their symbols and links when the stored record is
        // applied.
        root->SetActive(true);
        Step();
        return lock;
    }
    // Asks the current saveFile each time, so a test can fill the record before the lock exists
    // and read it afterwards.
    OutlawsCombinationLockSaveData& Record()
    {
        return *saveFile->GetInteractionElementSaveData<OutlawsCombinationLockSaveData>();
    }
    // Finds the button by type, so the order of the options does not matter. Returns null when
    // there is none, which is how the menu of a solved lock looks.
    static std::shared_ptr<UI::ButtonOption> SolveButton(const std::vector<std::shared_ptr<IDebugOption>>& options)
    {
        for (const std::shared_ptr<IDebugOption>& option : options) {
            if (auto button = std::dynamic_pointer_cast<UI::ButtonOption>(option)) {
                return button;
            }
        }
        return nullptr;
    }

    SceneObject* root = nullptr;
};

TEST_F(OutlawsCombinationLockTest, ANewProfileStoresEachRingsFirstSymbolByItsOwnNumber)
{
    BuildLock();
    // Dead is 1, Zero is 4.
    EXPECT_EQ(Record().ToJson(), R"({"solved":false,"CurrentSymbols":[1,4,4]})");
}

TEST_F(OutlawsCombinationLockTest, ASymbolOfTheOtherRingKindIsForeignToTheRing)
{
    std::string error;
    // One (5) on the word ring and Alive (2) on a digit ring; Five (9) is a real digit.
    ASSERT_TRUE(Record().FromJson(R"({"solved":false,"CurrentSymbols":[5,2,9]})", error)) << error;
    OutlawsCombinationLock& lock = BuildLock();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Outlaws Lock] Symbol 'One' is not on ring Ring0."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Outlaws Lock] Symbol 'Alive' is not on ring Ring1."));
    // Both wheels stay at their first area, since neither list holds the stored symbol. Ring 2
    // does turn: 9 is Five, at area 9 - 4 = 5.
    EXPECT_EQ(lock.rings[0]->rotatable->GetNearestAreaIndex(), 0);
    EXPECT_EQ(lock.rings[1]->rotatable->GetNearestAreaIndex(), 0);
    EXPECT_EQ(lock.rings[2]->rotatable->GetNearestAreaIndex(), 5);
    // The foreign numbers stay in the record. Loading replaces neither of them with what the wheel
    // shows.
    EXPECT_EQ(Record().CurrentSymbols, (std::vector<int>{5, 2, 9}));
}

TEST_F(OutlawsCombinationLockTest, DiallingTheCodeSolvesOnceAfterTheDelay)
{
    OutlawsCombinationLock& lock = BuildLock();
    lock.rings[1]->SetWheelAnimated(Symbol::Four);
    lock.rings[2]->SetWheelAnimated(Symbol::Two);
    // The right digits under the wrong word do not open it.
    EXPECT_FALSE(lock.SolvePending());
    // The word comes last, so this single input completes the code and starts the delay.
    lock.rings[0]->SetWheelAnimated(Symbol::DeadOrAlive);
    EXPECT_TRUE(log.Contains("[Outlaws Lock] Input symbol 'DeadOrAlive' at ring Ring0"));
    // DeadOrAlive is 3, Four is 4 + 4 = 8 and Two is 2 + 4 = 6.
    EXPECT_EQ(Record().ToJson(), R"({"solved":false,"CurrentSymbols":[3,8,6]})");
    EXPECT_FALSE(root->GetComponent<PointerInputHandler>()->Enabled());
    ASSERT_TRUE(lock.SolvePending());
    // Just over a second, enough for the delay to end and the record to be marked solved.
    StepSeconds(1.05);
    EXPECT_TRUE(Record().Solved());
    EXPECT_TRUE(log.Contains("[Outlaws Lock] Solved!"));
}

TEST_F(OutlawsCombinationLockTest, TheDebugMenuShowsTheCodeAndSolvesUntilSolved)
{
    OutlawsCombinationLock& lock = BuildLock();
    std::vector<std::shared_ptr<IDebugOption>> options = lock.Options();
    EXPECT_EQ(lock.TabName(), "Cheats");
    ASSERT_EQ(options.size(), 2u);
    std::shared_ptr<UI::TextOption> code;
    // Goes through all options to check the shared prefix, and picks out the text option wherever
    // it stands.
    for (const std::shared_ptr<IDebugOption>& option : options) {
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->PrefixLabel(), "[Outlaws Lock] ");
        if (auto text = std::dynamic_pointer_cast<UI::TextOption>(option)) {
            code = text;
        }
    }
    ASSERT_NE(code, nullptr);
    // The code's symbol names in ring order, joined by " - ".
    EXPECT_EQ(code->DefaultValue(), "DeadOrAlive - Four - Two");

    std::shared_ptr<UI::ButtonOption> solve = SolveButton(options);
    ASSERT_NE(solve, nullptr);
    EXPECT_EQ(solve->ButtonName, "Solve");
    // The click solves at once. No frame is stepped before the check, so the delay of a dialled
    // code does not apply here.
    solve->Click();
    EXPECT_TRUE(Record().Solved());

    // Solved: the code is still shown, the button is gone.
    options = lock.Options();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<UI::TextOption>(options[0]), nullptr);
}

} // namespace
