#pragma once
// Time travel: the years rooms belong to, the hub of each room that knows where each year leads,
// and the year-wheel (the time machine), an item turned on the workbench.
//
// The machine works like a combination lock with several codes: every symbol a wheel reports is
// stored in the machine's record and the whole combination is compared with each year's code, so
// setting the wheels one by one compares every intermediate combination too. A year's code asks
// for a journey. With a connection from the current room's hub, the journey starts: the year is
// unlocked (UnlockedYears only grows), the wheels go off, the machine blocks input and fades the
// interface out, and the hub hands the scene loader a room request with the time tunnel as its
// transition. On arrival (RoomEnteredBeforeFade) everything comes back. Without a connection (or
// in the same year) a year already reached gets the failure feedback and its remark; a year not
// reached yet only logs a warning. No current hub counts as no connection.
//
// A journey that cannot start (the destination is not in the content, the loader is busy) undoes
// what the start did and plays the no-connection feedback; the unlocked year is kept. A second
// start while one is under way is ignored.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/loop/Invoke.h"
#include "engine/tween/Tween.h"
#include "game/audio/DeviceSound.h"
#include "game/core/LookupTable.h"
#include "game/core/SceneReference.h"
#include "game/devices/Rotatable.h"
#include "game/exploration/RoomIntro.h"
#include "game/items/ItemRotation.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class TimeMachine;

// The ten symbols of the year-wheel. Their numbers are what the record stores; None never moves
// a wheel.
enum class TimeMachineSymbol : int32_t {
    None = 0, Point = 1, Quad = 2, QuadPoint = 3, QuadTrianglePoint = 4, CirclePoint = 5, CircleSeperated = 6,
    SemicircleDownPoint = 7, SemicircleUpPoint = 8, ArrowUpPoint = 9, ArrowDownPoint = 10,
};
std::string SymbolName(TimeMachineSymbol symbol);

// A year rooms belong to: the data asset "Year_1921" (type Trovask.Vorn.Year) holds its value
// text and the two sprites of its year button. Years are equal when their value texts are.
class Year {
public:
    std::string value = "1968";
    std::string symbolGraphicOn;
    std::string symbolGraphicOff;
    // The asset's key, set when loaded (not authored): two years are the very same asset when
    // their keys and values agree.
    std::string key;

    bool operator==(const Year& other) const { return value == other.value; }
    bool IsSameAsset(const Year& other) const { return key == other.key && value == other.value; }
    size_t Hash() const;

    // A year made in code.
    static Year Of(std::string key, std::string value);
    // The year asset of the key, read now (content files are small and read at once); none, with
    // the asset loader's error, when the key is empty or the asset does not load.
    static std::optional<Year> Load(const Engine::AssetKey& key);
};

enum class TimeTravelRequest : int32_t { ConnectionExists = 0, NoConnectionExists = 1, AlreadyInSameYear = 2 };
const char* ToString(TimeTravelRequest request);

// Where each year leads from one room: year to room scene, keys equal by value.
class TimeTravelConnections : public LookupTable<Year, SceneReference> {};

// One in each room that takes part in time travel. The hub that became active last is Current();
// a hub going inactive clears it only if it is the current one.
class TimeTravelHub : public Engine::Component {
public:
    static constexpr const char* LogPrefix = "[Time Travel] ";

    // Authored: the year asset of the room, and the connections as two parallel lists (a year
    // asset, the room scene it leads to). Read when the hub is created.
    Engine::AssetKey currentYearKey;
    std::vector<Engine::AssetKey> connectionYearKeys;
    std::vector<std::string> connectionScenes;

    static TimeTravelHub* Current() { return current.Get(); }

    // Set from code (tests, tools); replaces what was authored.
    void SetCurrentYear(Year year) { currentYear = std::move(year); }
    void AddConnection(const Year& year, const std::string& scene);

    const std::optional<Year>& CurrentYear() const { return currentYear; }
    int ConnectionCount() const { return connections.EntryCount(); }
    bool ConnectionAt(int index, Year& year, SceneReference& scene) const;

    // AlreadyInSameYear for the very asset of the room's year; else ConnectionExists when the
    // year has a connection; else NoConnectionExists.
    TimeTravelRequest ConnectionExists(const Year& year) const;
    // Hands the scene loader a room request for the year's room with the time tunnel as its
    // transition. False, with an error logged, when the year has no connection, the room is not in
    // the content or the loader refuses (a change is under way).
    bool StartTimeTravel(const Year& year);

protected:
    void OnCreated() override;
    void OnEnabled() override { current = this; }
    void OnDisabled() override;

private:
    std::optional<Year> currentYear;
    TimeTravelConnections connections;

    static inline Engine::Ref<TimeTravelHub> current;
};

// A year and its symbols, one per wheel in wheel order.
class TimeMachineCode {
public:
    Year year;
    std::vector<TimeMachineSymbol> symbols;

    const Year& GetYear() const { return year; }
    bool IsMatch(const std::vector<int>& current) const;
    // Each wheel in order animates to its symbol and reports it. A code shorter than the wheels
    // leaves the wheels it has no symbol for, with a warning.
    void SetWheels(const std::vector<Engine::Ref<class TimeMachineWheel>>& wheels) const;
    // The symbol names joined by ", ".
    std::string ToString() const;
};

// One symbol wheel of the machine: a ring control whose area i shows symbols[i] (entry 0 is the
// default). It reports the symbol under the mark when the finger lifts, and switches its control
// on and off with itself.
class TimeMachineWheel : public Engine::Component {
public:
    Engine::Ref<RotatableRing> rotatable;
    Engine::Ref<TimeMachine> timeMachine;
    Engine::AssetKey symbolSelectedSoundKey;
    Engine::AssetKey symbolPassedSoundKey;
    DeviceSound symbolSelectedSound;
    DeviceSound symbolPassedSound;
    std::vector<TimeMachineSymbol> symbols;

    // Shows the symbol at once without reporting it; nothing for None. A symbol not on the wheel
    // leaves it and warns.
    void SetWheel(TimeMachineSymbol symbol);
    // Reports the symbol and snaps onto it; nothing for None; not on the wheel: a warning.
    void SetWheelAnimated(TimeMachineSymbol symbol);
    void ReportDefaultSelection();
    void ResetWheelWithAnimation();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    int AreaOf(TimeMachineSymbol symbol) const;
    void OnInputConfirmed(int area);

    Engine::Ref<RotatableRing> subscribedTo;
    Engine::Subscription confirmed{};
    Engine::Subscription passed{};
    Engine::Subscription settled{};
};

// The machine's anticipation before a journey and its failure feedback (sound and the remark for
// the same year or for no connection). Remark triggers on a workbench item need allowInInventory.
class TimeMachineEffects : public Engine::Component {
public:
    Engine::AssetKey anticipationSoundKey;
    Engine::AssetKey failedSoundKey;
    DeviceSound anticipationSound;
    DeviceSound failedSound;
    // Seconds of the anticipation.
    float duration = 1.5f;
    Engine::Ref<FeedbackTrigger> failedEnvironmentFeedback;
    Engine::Ref<FeedbackTrigger> sameYearEnvironmentFeedback;

    // Raised when the anticipation starts and when a failure is shown (for visuals and tests).
    Engine::Event<> AnticipationStarted;
    Engine::Event<TimeTravelRequest> FailedAnimationPlayed;

    // Plays the anticipation sound and calls onFinished after duration seconds.
    void PlayAnticipationAnimation(std::function<void()> onFinished);
    // The failure sound and the remark of the status; an error for ConnectionExists.
    void PlayFailedAnimation(TimeTravelRequest status);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::InvokeId pending{};
};

class TimeMachine : public SaveableInteractionElement<TimeMachineSaveData> {
public:
    // In wheel order; a wheel's position is its index into each code and into CurrentSymbols.
    std::vector<Engine::Ref<TimeMachineWheel>> wheels;
    // Authored as two parallel lists (a year asset, that year's symbols), read when created;
    // code may fill `codes` directly.
    std::vector<Engine::AssetKey> codeYearKeys;
    std::vector<std::vector<TimeMachineSymbol>> codeSymbols;
    std::vector<TimeMachineCode> codes;
    // Degrees per second at which the inspected item turns back before any reaction.
    float resetRotationSpeed = 45.0f;
    // Taken from the same object when created.
    Engine::Ref<TimeMachineEffects> timeMachineEffects;
    // The inspected item's rotation; found among the parents when not set.
    Engine::Ref<ItemRotation> itemRotation;

    std::string LogPrefix() const override { return "[Time Machine] "; }

    void ReportDefault(TimeMachineSymbol symbol, TimeMachineWheel& wheel);
    // Stores the symbol and asks for the year of the first code the combination matches.
    void ReportSymbolSelected(TimeMachineSymbol symbol, TimeMachineWheel& wheel);
    void RequestTimeTravelToYear(const Year& year);
    // Dials the code of the very year asset (used by the year buttons).
    void SetTimeMachineToYear(const Year& year);
    // Starts the journey (false when ignored: one is under way).
    bool TryTimeTravel(const Year& year);
    void EnableTimeMachine();
    void DisableTimeMachine();
    void ResetTimeMachine();

    // Between a start and the arrival (or the start's failure).
    bool IsTravelling() const { return travelling; }
    // Between a recognised code and its reaction (the item turning back).
    bool IsReacting() const { return reacting; }
    const TimeMachineSaveData& Record() { return SaveData(); }

#ifdef VORN_DEBUG_MENU
    // No "Solve" (the machine is never solved): one text per code, "TM: 1921" with its symbols,
    // and "Time Machine": "Unlock Years", which unlocks every year of the codes.
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnDisabled() override;
    void Update() override;

private:
    // False without a save file or for a wheel that is not the machine's.
    bool SaveSymbol(TimeMachineSymbol symbol, TimeMachineWheel& wheel);
    // Turns the inspected item back to its default orientation, then runs `then` (at once
    // without an item rotation).
    void AfterTurningBack(std::function<void()> then);
    void StartSceneChange(const Year& year);
    void FailJourney();
    void EndJourney();
    void OnTimeTravelFinished();

    std::function<void()> afterTurn;
    std::optional<Year> diallingYear;
    bool travelling = false;
    bool reacting = false;
    bool holdsInputBlock = false;
    Engine::Subscription arrived{};
    bool subscribedToArrival = false;
    Engine::Tween turnBack;
};

} // namespace Trovask::Vorn
