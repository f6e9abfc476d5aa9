#pragma once
// A puzzle solved by reaching a year once another device is solved: on every room entry, if the
// reference record is solved and the year-wheel's record has reached the target year, the puzzle
// is solved. (The briefcase opens, the player dials 1921, the journey arrives.)
//
// TimeTravelEffectTrigger runs the time tunnel's halves from authored events; nothing without a
// tunnel.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/devices/TimeTravel.h"
#include "game/puzzles/PuzzleBase.h"

#include <optional>
#include <string>
#include <typeindex>

namespace Trovask::Vorn {

class TimeTravelPuzzle : public PuzzleBase {
public:
    // The reference record: its class name ("BriefcaseLockSaveData"), or a type set by code.
    std::string interactionElementType;
    std::optional<std::type_index> recordType;
    Engine::AssetKey targetYearKey;
    // Set by code instead of the key.
    std::optional<Year> targetYear;

    // Solves the puzzle when both conditions hold (also what a room entry does).
    void CheckSolved();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription entered{};
    bool subscribed = false;
};

class TimeTravelEffectTrigger : public Engine::Component {
public:
    void TimeTravelIn();
    void TimeTravelOut();
};

} // namespace Trovask::Vorn
