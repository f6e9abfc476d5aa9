#pragma once
// The globe: a row of number dials on its meridian, one target number each. Every number a dial
// is released on is stored in the record and the whole row compared with the code; when all
// match, the globe is solved. Numbers passed while turning are ignored. A stored row of the wrong
// length starts every dial at 0.
#include "engine/core/Ref.h"
#include "game/devices/NumberDial.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class GlobeDial : public SaveableInteractionElement<GlobeDialSaveData>, public INumberReceiver {
public:
    // One target number per dial, in dial order.
    std::vector<int> code;
    std::vector<Engine::Ref<NumberDial>> dials;

    std::string LogPrefix() const override { return "[Globe Dial] "; }

    void ReportNumberPassed(NumberDial&, int) override {}
    void ReportNumberInput(NumberDial& dial, int number) override;

    const GlobeDialSaveData& Record() { return SaveData(); }

#ifdef VORN_DEBUG_MENU
    // The inherited "Solve" (while unsolved) and "Globe Dial": the code, its numbers joined by ",".
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif
    std::string CodeText() const;

protected:
    void OnEnabled() override;
};

} // namespace Trovask::Vorn
