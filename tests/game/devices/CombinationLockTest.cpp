/*
 * Tests a three-ring lock from its stored symbols to the delayed solve. The fixture builds the
 * lock inactive, wires each ring to it, then activates and steps; tests turn rings with
 * SetWheelAnimated or SetAreaAnimated and read the outcome from the save record, the rings' areas
 * and the log. A stored record has to be in place before the build, because the lock takes its
 * symbols from there when it starts.
 */
#include "game/devices/locks/CheckInCombinationLock.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;
using Symbol = CheckInCombinationLockSymbol;

namespace {

// Each symbol sits at the index of its digit, so on a ring the area number equals the digit. The
// saved numbers are one higher, as 0 means None: Zero is saved as 1, Five as 6.
constexpr Symbol Digits[] = {Symbol::Zero, Symbol::One, Symbol::Two,   Symbol::Three, Symbol::Four,
                             Symbol::Five, Symbol::Six, Symbol::Seven, Symbol::Eight, Symbol::Nine};

class CombinationLockTest : public DeviceWorld {
protected:
    // A check-in lock with three digit rings and the code 2-5-7, built inactive and then
    // activated so it is created with every field set.
    CheckInCombinationLock& BuildLock()
    {
        root = &CreateObject("CheckInLock");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        CheckInCombinationLock& lock = root->AddComponent<CheckInCombinationLock>();
        lock.code = {Symbol::Two, Symbol::Five, Symbol::Seven};
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = CreateObject("Ring" + std::to_string(i), root);
            Rotatable1DRing& rotatable = object.AddComponent<Rotatable1DRing>();
            CheckInCombinationLockRing& ring = object.AddComponent<CheckInCombinationLockRing>();
            ring.rotatable = rotatable;
            ring.combinationLock = lock;
            ring.symbols.assign(std::begin(Digits), std::end(Digits));
            lock.rings.emplace_back(ring);
            // Raw pointers, appended on each build: clear the list before building again, or its
            // first entries point into the destroyed lock.
            rotatables.push_back(&rotatable);
        }
        root->SetActive(true);
        Step();
        return lock;
    }
    CheckInCombinationLockSaveData& Record() { return *saveFile->GetInteractionElementSaveData<CheckInCombinationLockSaveData>(); }

    SceneObject* root = nullptr;
    std::vector<Rotatable1DRing*> rotatables;
};

TEST_F(CombinationLockTest, ANewProfileShowsEachRingsFirstSymbol)
{
    BuildLock();
    EXPECT_EQ(Record().ToJson(), R"({"solved":false,"CurrentSymbols":[1,1,1]})");
    for (Rotatable1DRing* ring : rotatables) {
        EXPECT_EQ(ring->GetNearestAreaIndex(), 0);
    }
}

TEST_F(CombinationLockTest, StoredSymbolsOfTheWrongLengthAreReplacedAndOddValuesMoveNothing)
{
    struct Case {
        const char* json;
        std::vector<int> symbols;
        std::vector<int> areas;
    };
    // A list of another length, or a string where the list belongs, gives way to the first
    // symbols, saved as 1. The good list 4, 5, 6 turns the wheels to areas 3, 4, 5. In the last
    // case the odd numbers stay in the record although no wheel moves.
    const Case cases[] = {
        {R"({"solved":false,"CurrentSymbols":[4,5]})", {1, 1, 1}, {0, 0, 0}},
        {R"({"solved":false,"CurrentSymbols":[4,5,6,7]})", {1, 1, 1}, {0, 0, 0}},
        {R"({"solved":false,"CurrentSymbols":[]})", {1, 1, 1}, {0, 0, 0}},
        {R"({"solved":false,"CurrentSymbols":"4,5,6"})", {1, 1, 1}, {0, 0, 0}},
        {R"({"solved":false,"CurrentSymbols":[4,5,6]})", {4, 5, 6}, {3, 4, 5}},
        // None leaves its wheel; a number no ring shows is logged and leaves it too.
        {R"({"solved":false,"CurrentSymbols":[0,99,-3]})", {0, 99, -3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        if (root != nullptr) {
            root->Destroy();
            Step();
        }
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        std::string error;
        // Reading has to succeed even for the string; the repair is checked after the build.
        ASSERT_TRUE(Record().FromJson(c.json, error)) << error;
        rotatables.clear();
        BuildLock();
        EXPECT_EQ(Record().CurrentSymbols, c.symbols) << c.json;
        for (size_t i = 0; i < rotatables.size(); ++i) {
            EXPECT_EQ(rotatables[i]->GetNearestAreaIndex(), c.areas[i]) << c.json << " ring " << i;
        }
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Check In Lock] Symbol '99' is not on ring Ring1."));
}

TEST_F(CombinationLockTest, TheLastRightSymbolStopsInputAndSolvesAfterTheDelay)
{
    CheckInCombinationLock& lock = BuildLock();
    // The middle ring is turned last, so the check has to look at every ring and not just the
    // final one.
    lock.rings[0]->SetWheelAnimated(Symbol::Two);
    lock.rings[2]->SetWheelAnimated(Symbol::Seven);
    EXPECT_FALSE(lock.SolvePending());
    log.Clear();
    lock.rings[1]->SetWheelAnimated(Symbol::Five);
    ASSERT_GE(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "[Check In Lock] Input symbol 'Five' at ring Ring1");
    EXPECT_EQ(log.Entries()[1].message, "[Check In Lock] Check for solved.");
    // The code 2-5-7 is saved one higher as 3, 6, 8. The record stays unsolved until the delay
    // ends, but the pointer input stops at once.
    EXPECT_EQ(Record().ToJson(), R"({"solved":false,"CurrentSymbols":[3,6,8]})");
    EXPECT_FALSE(root->GetComponent<PointerInputHandler>()->Enabled());
    EXPECT_TRUE(lock.SolvePending());

    // The two steps bracket the delay: not solved at 0.9 s, solved by 1.05 s.
    StepSeconds(0.9);
    EXPECT_FALSE(Record().Solved());
    StepSeconds(0.15);
    EXPECT_TRUE(Record().Solved());
    EXPECT_TRUE(log.Contains("[Check In Lock] Solved!"));

    // Solved once and for all: the same symbols again schedule nothing.
    lock.rings[1]->SetWheelAnimated(Symbol::Five);
    EXPECT_FALSE(lock.SolvePending());
}

TEST_F(CombinationLockTest, ALockDestroyedBeforeItsDelayNeverSolves)
{
    CheckInCombinationLock& lock = BuildLock();
    lock.rings[0]->SetWheelAnimated(Symbol::Two);
    lock.rings[2]->SetWheelAnimated(Symbol::Seven);
    lock.rings[1]->SetWheelAnimated(Symbol::Five);
    ASSERT_TRUE(lock.SolvePending());
    // The step of 2 s runs well past the delay, so a solve left scheduled by the destroyed lock
    // would show in the record.
    root->Destroy();
    StepSeconds(2);
    EXPECT_FALSE(Record().Solved());
}

TEST_F(CombinationLockTest, AnAreaPastTheSymbolListIsLoggedAndIgnored)
{
    CheckInCombinationLock& lock = BuildLock();
    // Keeps Zero, One and Two, so area 7 of the wheel has no symbol behind it.
    lock.rings[0]->symbols.resize(3);
    rotatables[0]->SetAreaAnimated(7);
    EXPECT_EQ(Record().CurrentSymbols, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Check In Lock] Area 7 of ring Ring0 shows no symbol."));
    EXPECT_FALSE(lock.SolvePending());
}

TEST_F(CombinationLockTest, WithoutASaveFileTurnedRingsAreIgnoredUntilOneIsCurrent)
{
    SaveFile::DestroyInstance();
    ASSERT_EQ(SaveFile::Current(), nullptr);
    CheckInCombinationLock& lock = BuildLock();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Check In Lock] No save file; the lock keeps no state."));
    EXPECT_NO_THROW({
        lock.rings[0]->SetWheelAnimated(Symbol::Two);
        lock.rings[1]->SetWheelAnimated(Symbol::Five);
        lock.rings[2]->SetWheelAnimated(Symbol::Seven);
        rotatables[1]->SetAreaAnimated(4);
        StepSeconds(1.5);
    });
    // The right code was entered, yet with nowhere to record it no solve is scheduled and input
    // stays on.
    EXPECT_FALSE(lock.SolvePending());
    EXPECT_TRUE(root->GetComponent<PointerInputHandler>()->Enabled());

    // Once a save file is current, the lock keeps its symbols there and can be solved.
    saveFile = std::make_shared<SaveFile>();
    saveFile->SetSavePath(SaveFile::DisallowSavePath);
    SaveFile::SetCurrent(saveFile);
    // All three rings are set again, since the turns made without a save were not kept.
    lock.rings[0]->SetWheelAnimated(Symbol::Two);
    lock.rings[2]->SetWheelAnimated(Symbol::Seven);
    lock.rings[1]->SetWheelAnimated(Symbol::Five);
    EXPECT_TRUE(lock.SolvePending());
    StepSeconds(1.1);
    EXPECT_TRUE(Record().Solved());
}

} // namespace
