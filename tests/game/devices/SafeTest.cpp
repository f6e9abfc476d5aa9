/*
 * Tests a combination safe from three sides: the arc rule for passed numbers on its own, the entry
 * logic fed with reported numbers, and a dial dragged by hand. Progress and the last number let go
 * on live in the save record, which the tests read back to judge the result. Rebuild puts in a
 * save file with a given record and has to run before Build, since the safe takes its starting
 * state from that record.
 */
#include "engine/physics2d/Physics2D.h"
#include "game/devices/Safe.h"
#include "tests/game/devices/DeviceWorld.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;
using Trovask::Audio::Sound::SoundEffect;

namespace {

using D = Safe::Direction;

// The foyer's combination: 20 any way, up to 65 counter-clockwise, down to 40 clockwise.
const std::vector<Safe::Code> FoyerCode = {{20, D::Whatever}, {65, D::Counterclockwise}, {40, D::Clockwise}};

// A safe with one dial of 100 numbers (a 3 x 3 collider at the origin).
class SafeTest : public DeviceWorld {
protected:
    SafeTest()
    {
        played = DeviceSound::Played.Add([this](const SoundEffect& s) { plays.push_back(s.name); });
    }
    // The handler captures this fixture, so it is removed along with it; a sound played later
    // would otherwise call into a dead object.
    ~SafeTest() override { DeviceSound::Played.Remove(played); }

    Safe& Build(std::vector<Safe::Code> code = FoyerCode)
    {
        root = &CreateObject("Safe");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        Safe& safe = root->AddComponent<Safe>();
        safe.code = std::move(code);
        SceneObject& object = CreateObject("Dial", root);
        object.AddComponent<BoxCollider2D>().size = {3, 3};
        rotatable = &object.AddComponent<RotatableDial>();
        rotatable->areaCount = 100;
        NumberDial& dial = object.AddComponent<NumberDial>();
        dial.rotatable = *rotatable;
        // The two sounds get effects with different names, because the name is what lands in plays
        // and lets a test tell a click from a lock-in.
        for (auto [sound, name] : {std::pair{&dial.numberPassedSound, "passed"}, {&dial.numberLockInSound, "lock"}}) {
            auto effect = std::make_shared<SoundEffect>();
            effect->name = name;
            sound->SetEffect(effect);
        }
        safe.dial = dial;
        root->SetActive(true);
        Step();
        return safe;
    }

    void Rebuild(const std::string& stored)
    {
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        std::string error;
        ASSERT_TRUE(Record().FromJson(stored, error)) << error;
    }

    // Looked up at each call, as Rebuild replaces the save file and a reference kept from before
    // would belong to the old one.
    SafeSaveData& Record() { return *saveFile->GetInteractionElementSaveData<SafeSaveData>(); }

    // Drags the dial's top round its centre by the angle (degrees, positive: to the left, so the
    // numbers rise) and lets go.
    void Turn(float degrees)
    {
        const float radians = degrees * 3.14159265f / 180.0f;
        // Both ends lie 1.2 from the centre, inside the collider's half width of 1.5; 90 degrees
        // ends at (-1.2, 0). Drag gets just the end points, so 200 would look like -160: keep
        // angles under 180 either way.
        input.Drag(Screen({0, 1.2f, 0}), Screen({-1.2f * std::sin(radians), 1.2f * std::cos(radians), 0}), 12);
        Step(40);
    }

    SceneObject* root = nullptr;
    RotatableDial* rotatable = nullptr;
    std::vector<std::string> plays;
    Subscription played{};
};

TEST_F(SafeTest, PassedNumbersMustKeepToTheArcTowardsTheTarget)
{
    // Both ends belong to the arc: from 20 up to 65, the numbers 20 and 65 are valid while 19 and
    // 66 are not. Such neighbours catch an arc that is off by one.
    struct Case {
        int start;
        int target;
        D dir;
        std::vector<int> valid;
        std::vector<int> invalid;
    };
    const Case cases[] = {
        // Counter-clockwise the numbers rise; the arc may wrap over 99 to 0.
        {20, 65, D::Counterclockwise, {20, 21, 40, 65}, {19, 66, 0, 99}},
        {90, 10, D::Counterclockwise, {90, 95, 99, 0, 5, 10}, {50, 89, 11}},
        // Clockwise they fall; from 10 down to 90 the arc wraps over 0 to 99.
        {30, 10, D::Clockwise, {30, 20, 10}, {40, 31, 9}},
        {10, 90, D::Clockwise, {10, 5, 0, 99, 90}, {11, 50, 89}},
        {65, 40, D::Clockwise, {65, 50, 40}, {66, 39}},
        // Any way: nothing is off the arc.
        {20, 65, D::Whatever, {0, 19, 66, 99}, {}},
    };
    for (const Case& c : cases) {
        for (int passed : c.valid) {
            EXPECT_TRUE(Safe::IsPassedNumberValid(c.start, c.target, passed, c.dir))
                << c.start << " to " << c.target << " passing " << passed;
        }
        for (int passed : c.invalid) {
            EXPECT_FALSE(Safe::IsPassedNumberValid(c.start, c.target, passed, c.dir))
                << c.start << " to " << c.target << " passing " << passed;
        }
    }
}

TEST_F(SafeTest, TheEntryFollowsTheDirectionsAndStartsOverOnAMistake)
{
    // A step is a run of numbers passed, then the number let go on; the entry's progress after
    // the steps.
    struct Move {
        std::vector<int> passed;
        int released;
    };
    auto rising = [](int from, int to) {
        std::vector<int> numbers;
        // Adding 1 modulo 100 takes 99 to 0, so rising(91, 10) runs from 91 to 99 and then from 0
        // to 10. The end must lie in 0 to 99 for the loop to meet it.
        for (int n = from; n != to; n = (n + 1) % 100) {
            numbers.push_back(n);
        }
        numbers.push_back(to);
        return numbers;
    };
    auto falling = [](int from, int to) {
        std::vector<int> numbers;
        // Adding 99 modulo 100 is one step down that never goes negative: 5 gives 4, and 0 gives
        // 99.
        for (int n = from; n != to; n = (n + 99) % 100) {
            numbers.push_back(n);
        }
        numbers.push_back(to);
        return numbers;
    };
    struct Case {
        const char* what;
        std::vector<Safe::Code> code;
        std::vector<Move> steps;
        int progress;
        bool solved;
    };
    const std::vector<Safe::Code> wrapping = {{5, D::Whatever}, {90, D::Clockwise}, {10, D::Counterclockwise}};
    // Progress counts the entries made so far, and a mistake sets it back to 0. In the fumble case
    // 20 gives 1, passing 19 resets to 0, letting go on 19 matches nothing, and 20 gives 1 again.
    // At progress 0 passed numbers do no harm: after the wrong 30, the dial runs from 29 down to
    // 20 and the 20 still counts.
    const Case cases[] = {
        {"the directions open it", FoyerCode,
         {{falling(99, 20), 20}, {rising(21, 65), 65}, {falling(64, 40), 40}}, 3, true},
        {"the first number any way", FoyerCode, {{rising(1, 20), 20}}, 1, false},
        {"turning the wrong way", FoyerCode, {{rising(1, 20), 20}, {{19}, 19}}, 0, false},
        {"passing the number", FoyerCode, {{rising(1, 20), 20}, {rising(21, 66), 66}}, 0, false},
        {"letting go one short", FoyerCode, {{rising(1, 20), 20}, {rising(21, 64), 64}}, 0, false},
        {"letting go halfway", FoyerCode, {{rising(1, 20), 20}, {rising(21, 50), 50}}, 0, false},
        {"a fumble begins again on the first number", FoyerCode,
         {{rising(1, 20), 20}, {{19}, 19}, {{20}, 20}}, 1, false},
        {"a wrong number that is the first counts", FoyerCode, {{rising(1, 20), 20}, {rising(21, 30), 30},
                                                                 {falling(29, 20), 20}}, 1, false},
        {"wrapping over 0 and 99", wrapping,
         {{rising(1, 5), 5}, {falling(4, 90), 90}, {rising(91, 10), 10}}, 3, true},
        {"wrapping the wrong way", wrapping, {{rising(1, 5), 5}, {{6}, 6}}, 0, false},
        // The first entry has no number before it, whatever its direction says.
        {"a first entry with a direction", {{20, D::Clockwise}, {30, D::Counterclockwise}},
         {{rising(1, 20), 20}, {rising(21, 30), 30}}, 2, true},
        {"no code never opens", {}, {{{1}, 0}, {{1}, 1}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild(R"({"solved":false})");
        Safe& safe = Build(c.code);
        NumberDial& dial = *safe.dial.Get();
        for (const Move& step : c.steps) {
            for (int n : step.passed) {
                // The reports go straight to the safe, without a pointer, in the order of a real
                // turn: the numbers passed, then the one let go on.
                safe.ReportNumberPassed(dial, n);
            }
            safe.ReportNumberInput(dial, step.released);
        }
        EXPECT_EQ(Record().CurrentCodeIndex, c.progress);
        EXPECT_EQ(Record().Solved(), c.solved);
        // The record keeps the last number let go on even when it was a mistake, so it follows the
        // dial and not the progress.
        EXPECT_EQ(Record().LastInputNumber, c.steps.back().released);
        root->Destroy();
        Step();
    }
    // Checked after the loop because the log gathers messages across the cases: 19 comes from
    // turning the wrong way, 64 from letting go one short.
    EXPECT_TRUE(log.Contains("[Safe] Passed number '19' invalid, reseting code."));
    EXPECT_TRUE(log.Contains("[Safe] Input number '64' false, expecting '65' resetting code."));
}

TEST_F(SafeTest, TurnedByHandTheDialClicksPerNumberAndLocksIn)
{
    Safe& safe = Build();
    EXPECT_EQ(Record().CurrentCodeIndex, 0);
    EXPECT_EQ(Record().LastInputNumber, 0);
    // 3.6 degrees a number: 72 to the left is 20, 162 more is 65, 90 back to the right is 40.
    Turn(72.0f);
    EXPECT_EQ(Record().LastInputNumber, 20);
    EXPECT_EQ(Record().CurrentCodeIndex, 1);
    // Counts from the start of the test, not from the last turn, so three turns end with 3
    // lock-ins.
    const auto count = [this](const char* name) { return std::count(plays.begin(), plays.end(), name); };
    EXPECT_GE(count("passed"), 5) << "a click for the numbers turned past";
    EXPECT_EQ(count("lock"), 1);
    Turn(162.0f);
    EXPECT_EQ(Record().CurrentCodeIndex, 2);
    Turn(-90.0f);
    EXPECT_EQ(Record().LastInputNumber, 40);
    EXPECT_TRUE(Record().Solved());
    EXPECT_EQ(count("lock"), 3);
    (void)safe;
}

TEST_F(SafeTest, TheRecordRestoresProgressAndTheDialsNumber)
{
    struct Case {
        const char* stored;
        std::vector<Safe::Code> code;
        int progress;
        int dialNumber;
    };
    // A progress of -1 means a new record, and it is also what remains when the stored value has
    // the wrong type. With a string there the safe starts at 0 and puts the stored 20 aside. A
    // progress equal to the code's length, 3 for the foyer, is kept, while 7 and -4 are not.
    const Case cases[] = {
        // A new record: at the start, on 0; a code beginning with 0 has that number entered.
        {R"({"solved":false})", FoyerCode, 0, 0},
        {R"({"solved":false})", {{0, D::Whatever}, {50, D::Counterclockwise}}, 1, 0},
        {R"({"solved":false,"CurrentCodeIndex":2,"LastInputNumber":65})", FoyerCode, 2, 65},
        {R"({"solved":true,"CurrentCodeIndex":3,"LastInputNumber":40})", FoyerCode, 3, 40},
        // Progress outside -1 .. the code's length starts over; the dial stays where it was.
        {R"({"solved":false,"CurrentCodeIndex":7,"LastInputNumber":65})", FoyerCode, 0, 65},
        {R"({"solved":false,"CurrentCodeIndex":-4,"LastInputNumber":65})", FoyerCode, 0, 65},
        // A resting number off the dial shows 0; a member of the wrong type is ignored (here the
        // progress, so the record counts as new).
        {R"({"solved":false,"CurrentCodeIndex":1,"LastInputNumber":250})", FoyerCode, 1, 0},
        {R"({"solved":false,"CurrentCodeIndex":"two","LastInputNumber":20})", FoyerCode, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Rebuild(c.stored);
        Build(c.code);
        EXPECT_EQ(Record().CurrentCodeIndex, c.progress);
        // The record is corrected along with the dial: a stored 250 reads 0 here too.
        EXPECT_EQ(Record().LastInputNumber, c.dialNumber);
        EXPECT_EQ(rotatable->GetNearestAreaIndex(), c.dialNumber);
        root->Destroy();
        Step();
    }
    SafeSaveData record;
    // The defaults of -1 are what marks a record as new; comparing the whole string also pins the
    // key names and their order.
    EXPECT_EQ(record.ToJson(), R"({"solved":false,"CurrentCodeIndex":-1,"LastInputNumber":-1})");
    record.CurrentCodeIndex = 2;
    record.LastInputNumber = 65;
    SafeSaveData copy;
    std::string error;
    ASSERT_TRUE(copy.FromJson(record.ToJson(), error)) << error;
    EXPECT_EQ(copy.ToJson(), R"({"solved":false,"CurrentCodeIndex":2,"LastInputNumber":65})");
}

TEST_F(SafeTest, ANumberDisplayShowsOnlyItsDigit)
{
    SceneObject& object = CreateObject("Display");
    NumberImageDisplay& display = object.AddComponent<NumberImageDisplay>();
    for (int i = 0; i < 3; ++i) {
        display.numbers.emplace_back(CreateObject("Digit" + std::to_string(i), &object));
    }
    display.SetNumber(1);
    EXPECT_FALSE(display.numbers[0].Get()->ActiveSelf());
    EXPECT_TRUE(display.numbers[1].Get()->ActiveSelf());
    // There are digits 0 to 2, so 5 has no object to show; the digit shown before must still be
    // switched off.
    display.SetNumber(5);
    EXPECT_FALSE(display.numbers[1].Get()->ActiveSelf());
}

} // namespace
