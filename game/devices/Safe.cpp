/*
 * Judges a dial's reports against a stored code and keeps the progress in the save record. The
 * dial calls ReportNumberPassed for numbers it moves over, which can only throw progress away, and
 * ReportNumberInput for the number it is let go on, which can advance, restart or finish the entry
 * through InputNumber. OnEnabled must first bring the record into range and hand the dial its
 * resting number. CurrentCodeIndex links these steps: it counts the numbers entered and is also
 * the index of the number expected next.
 */
#include "game/devices/Safe.h"

#include "engine/data/DataJson.h"
#include "engine/log/Log.h"

namespace Trovask::Vorn {

using namespace Engine;

namespace {

const char* DirectionName(Safe::Direction dir)
{
    switch (dir) {
    case Safe::Direction::Clockwise:
        return "Clockwise";
    case Safe::Direction::Counterclockwise:
        return "Counterclockwise";
    default:
        return "Whatever";
    }
}

} // namespace

// Starting from a fresh Code keeps whatever `out` held before from mixing with the fields read
// here.
bool Read(DataValue value, Safe::Code& out, FieldContext& context)
{
    out = Safe::Code{};
    return ReadNestedRecord(value, out, context);
}

void Write(DataOut out, const Safe::Code& value) { WriteNestedRecord(out, value); }

// Both ends of the arc count as valid. When the target lies against the turning direction the arc
// wraps past 0, so the test becomes an "or". Clockwise from 65 to 40 accepts 50 and rejects 70;
// clockwise from 20 to 65 accepts 10 and 90 but rejects 40. With start equal to target the arc is
// the whole dial and every number passes.
bool Safe::IsPassedNumberValid(int start, int target, int passed, Direction dir)
{
    switch (dir) {
    case Direction::Clockwise:
        return target < start ? target <= passed && passed <= start : passed <= start || passed >= target;
    case Direction::Counterclockwise:
        return start < target ? start <= passed && passed <= target : passed >= start || passed <= target;
    default:
        return true;
    }
}

void Safe::OnEnabled()
{
    if (!HasSaveData()) {
        Log::Warning(LogPrefix() + "No save file; the safe keeps no state.");
        return;
    }
    SafeSaveData& record = SaveData();
    const int length = static_cast<int>(code.size());
    // An index equal to the code's length is legal: it means every number has been entered.
    if (record.CurrentCodeIndex < -1 || record.CurrentCodeIndex > length) {
        Log::Warning(LogPrefix() + "Stored progress " + std::to_string(record.CurrentCodeIndex) +
                     " does not fit the code; starting over.");
        record.CurrentCodeIndex = 0;
    }
    // -1 marks a record that was never used. It must become 0 before InputNumber runs, because
    // InputNumber treats a negative index as out of range.
    if (record.CurrentCodeIndex == -1) {
        record.CurrentCodeIndex = 0;
        record.LastInputNumber = defaultNumber;
        // The dial starts on 0, so a code beginning with 0 has its first number entered.
        if (!code.empty() && code.front().Number == defaultNumber) {
            InputNumber(defaultNumber);
        }
    }
    NumberDial* numberDial = dial.Get();
    if (numberDial == nullptr) {
        Log::Warning(LogPrefix() + "No dial to turn.");
        return;
    }
    const RotatableDial* rotatable = numberDial->rotatable.Get();
    // Without a rotatable the count is 0, so the range check below rejects any stored number and
    // the default is used.
    const int areas = rotatable != nullptr ? rotatable->areaCount : 0;
    if (record.LastInputNumber < 0 || record.LastInputNumber >= areas) {
        record.LastInputNumber = defaultNumber;
    }
    // Comes last, so the dial receives a resting number that has already been checked.
    numberDial->Initialize(this, record.LastInputNumber);
}

void Safe::ReportNumberPassed(NumberDial&, int passed)
{
    if (!HasSaveData() || SaveData().Solved()) {
        return;
    }
    SafeSaveData& record = SaveData();
    // After a reset the index is 0, so further numbers passed in the same turn are ignored until
    // the dial is let go.
    const int index = record.CurrentCodeIndex;
    // The first number has no previous one to turn from: reached any way.
    if (index <= 0 || index >= static_cast<int>(code.size())) {
        return;
    }
    const Direction dir = code[static_cast<size_t>(index)].RotationDirection;
    if (dir == Direction::Whatever) {
        return;
    }
    // Progress only advances on a match, so the previous code number is where this turn began.
    const int start = code[static_cast<size_t>(index - 1)].Number;
    const int target = code[static_cast<size_t>(index)].Number;
    if (!IsPassedNumberValid(start, target, passed, dir)) {
        Log::Info(LogPrefix() + "Passed number '" + std::to_string(passed) + "' invalid, reseting code.");
        record.CurrentCodeIndex = 0;
    }
}

void Safe::ReportNumberInput(NumberDial&, int number)
{
    if (!HasSaveData()) {
        return;
    }
    // Stored before the solved check, so a dial turned after solving still comes back where it was
    // left.
    SaveData().LastInputNumber = number;
    if (SaveData().Solved()) {
        return;
    }
    InputNumber(number);
}

// With the code 20, 65, 40 and progress 2, letting go on 40 raises progress to 3 and solves;
// letting go on 50 drops it to 0; letting go on 20 drops it to 0 and then sets it to 1.
void Safe::InputNumber(int number)
{
    SafeSaveData& record = SaveData();
    record.LastInputNumber = number;
    if (code.empty()) {
        return;
    }
    const int index = record.CurrentCodeIndex;
    const bool inRange = index >= 0 && index < static_cast<int>(code.size());
    if (inRange && number == code[static_cast<size_t>(index)].Number) {
        record.CurrentCodeIndex = index + 1;
        Log::Info(LogPrefix() + "Input number '" + std::to_string(number) + "' correct.");
        // Progress is raised before this test, so Solve runs with the record already showing a
        // full entry.
        if (record.CurrentCodeIndex == static_cast<int>(code.size())) {
            Solve();
        }
        return;
    }
    const std::string expected = inRange ? std::to_string(code[static_cast<size_t>(index)].Number) : "none";
    Log::Info(LogPrefix() + "Input number '" + std::to_string(number) + "' false, expecting '" + expected +
              "' resetting code.");
    ResetCode();
    // A wrong number that happens to be the code's start begins a new attempt.
    if (number == code.front().Number) {
        record.CurrentCodeIndex = 1;
        Log::Info(LogPrefix() + "Input number '" + std::to_string(number) + "' correct.");
        // Reached only when the index was already past the end, since at index 0 the same number
        // would have matched above.
        if (code.size() == 1) {
            Solve();
        }
    }
}

void Safe::ResetCode() { SaveData().CurrentCodeIndex = 0; }

std::string Safe::CodeText() const
{
    std::string text;
    for (size_t i = 0; i < code.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += std::to_string(code[i].Number) + " (" + DirectionName(code[i].RotationDirection) + ")";
    }
    return text;
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> Safe::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options = SaveableInteractionElement<SafeSaveData>::Options();
    options.push_back(std::make_shared<UI::TextOption>("Safe Code", CodeText()));
    return options;
}
#endif

void RegisterSafeTypes()
{
    using D = Safe::Direction;
    TypeRegistry::RegisterEnum<D>("Trovask.Vorn.Safe.Direction", {{"Whatever", D::Whatever},
                                                                  {"Clockwise", D::Clockwise},
                                                                  {"Counterclockwise", D::Counterclockwise}});
    DescribeNestedRecord<Safe::Code>("Safe.Code")
        .Field("Number", &Safe::Code::Number)
        .Field("RotationDirection", &Safe::Code::RotationDirection);
    TypeRegistry::RegisterComponent<Safe>("Trovask.Vorn.Safe").Field("code", &Safe::code).Field("dial", &Safe::dial);
    TypeRegistry::RegisterComponent<NumberImageDisplay>("Trovask.Vorn.NumberImageDisplay")
        .Field("numbers", &NumberImageDisplay::numbers);
}

} // namespace Trovask::Vorn
