#pragma once
// The safe: one numbered dial turned like a real combination safe. The code is a row of numbers,
// each reached by turning a prescribed way: any way, counter-clockwise (numbers rise) or
// clockwise (numbers fall). While the player turns towards a number, every number the dial
// passes must lie on the arc from the previous number to this one; passing one outside it (the
// wrong way, or past the number) starts the entry over, and so does letting go on a wrong
// number. Letting go on the code's first number always counts it, so a fumbled entry can begin
// again at once. The first number has no previous one, so it is reached any way.
//
// Progress (numbers entered so far) and the dial's resting number are saved at every change and
// restored each time the safe becomes active. A stored progress outside -1 .. code length starts
// over at 0. A safe without a code never opens.
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/devices/NumberDial.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class Safe : public SaveableInteractionElement<SafeSaveData>, public INumberReceiver {
public:
    enum class Direction : int32_t { Whatever = 0, Clockwise = 1, Counterclockwise = 2 };

    struct Code {
        int Number = 0;
        Direction RotationDirection = Direction::Whatever;
    };

    // The dial's number on a new profile.
    static constexpr int defaultNumber = 0;

    std::vector<Code> code;
    Engine::Ref<NumberDial> dial;

    std::string LogPrefix() const override { return "[Safe] "; }

    void ReportNumberPassed(NumberDial& dial, int number) override;
    void ReportNumberInput(NumberDial& dial, int number) override;

    // Whether passing `passed` on the way from start to target, turning dir, keeps to the arc
    // between them on a circular dial. Clockwise the numbers fall, counter-clockwise they rise.
    static bool IsPassedNumberValid(int start, int target, int passed, Direction dir);

    const SafeSaveData& Record() { return SaveData(); }
    // "20 (Whatever), 65 (Counterclockwise), 40 (Clockwise)".
    std::string CodeText() const;

#ifdef VORN_DEBUG_MENU
    // The inherited "Solve" (while unsolved) and "Safe Code": the code as text.
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif

protected:
    void OnEnabled() override;

private:
    void InputNumber(int number);
    void ResetCode();
};

bool Read(Engine::DataValue value, Safe::Code& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const Safe::Code& value);

void RegisterSafeTypes();

} // namespace Trovask::Vorn
