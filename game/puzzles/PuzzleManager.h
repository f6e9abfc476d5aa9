#pragma once
// The game's fixed sequence of puzzles, exactly one of them current. The manager's object holds
// every puzzle as a descendant; their hierarchy order (depth first, children in order, active
// ones only) is the game's puzzle order.
//
// At start the saved current puzzle (or, in a new game, the first) is loaded and activated:
// its hint collection loads asynchronously, then it becomes current and is stored as the save
// file's CurrentPuzzle. A new game raises PuzzleStarted; both raise PuzzleLoaded once ready.
// A saved id that names no puzzle of the list, or a puzzle already solved, resumes at the first
// unsolved puzzle forward from it (from the start for an unknown id); when none is left the
// saved puzzle (for an unknown id the last puzzle) stays current.
//
// After a solve (ReportPuzzleSolved) the search runs forward from the solved puzzle for the
// first unsolved one (earlier puzzles are never revisited), loads it and raises PuzzleStarted.
// When solves race, only the newest activation becomes current, and only if its puzzle is still
// unsolved when its hints have loaded. Nothing after the last puzzle: it stays current.
//
// The manager also measures the time spent on the current puzzle and adds it to the save file's
// puzzle durations: the interval starts when a puzzle becomes current, and the time so far is
// stored when a puzzle is solved (before PuzzleSolved), when a hint is used, when the manager goes
// inactive (the end of a play period), when the application is paused (time in the background
// does not count; the interval starts again on resume) and before the save file's last write on
// quit. Time is only ever added to the save file the interval began with: a profile change drops
// the tracking (the new profile's puzzle is tracked once it is loaded), and the end of a play
// period clears it (a new period tracks the current puzzle afresh).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/puzzles/HintCollection.h"
#include "game/persistence/IHintStorage.h"
#include "game/puzzles/PuzzleBase.h"
#include "game/puzzles/StarCalculator.h"
#include "game/persistence/TimeUtility.h"

namespace Trovask::Vorn {
class SaveFile;
}

namespace Trovask::Vorn {

struct RatingData {
    int32_t StarCount = 0;
    int32_t UsedHintCountTotal = 0;
    // One entry per puzzle of the list, in list order.
    std::vector<std::pair<std::string, int32_t>> UsedHintCountPerPuzzle;

    // The entry of a puzzle; 0 for one without.
    int32_t UsedHintsOf(const std::string& puzzleID) const;
};

class PuzzleManager : public Engine::Component {
public:
    // One hint is forgiven on each of these in the rating.
    static constexpr const char* ForgivenPuzzles[] = {"Puzzle_CheckIn", "Puzzle_Home"};

    Engine::Event<const std::string&> PuzzleStarted;
    Engine::Event<const std::string&> PuzzleSolved;
    Engine::Event<const std::string&> PuzzleLoaded;

    // The authored key of the BonusStarCalculator; loaded at the first rating unless code set
    // starCalculatorData.
    Engine::AssetKey starCalculator;
    std::shared_ptr<BonusStarCalculator> starCalculatorData;

    // The hint collection of the current puzzle; none before the first activation (or when the
    // current puzzle's collection failed to load). Once the current puzzle is solved and no puzzle
    // after it is left, the finished collection: the hints say there is nothing more to find yet.
    const IHintCollection* CurrentHints() const;
    // True when the current puzzle is solved and none after it is left to solve.
    bool AllSolved() const;
    FinishedHintCollection finishedHints;
    PuzzleBase* CurrentPuzzle() const { return currentPuzzle.Get(); }
    // Debug display only.
    const std::string& CurrentPuzzleID() const { return currentPuzzleID; }

    // The first puzzle of the list with that id; std::out_of_range when there is none.
    PuzzleBase& GetPuzzle(const std::string& puzzleID);
    std::vector<std::string> PuzzleIDs();

    // Called by a puzzle when it is solved.
    void ReportPuzzleSolved(const std::string& puzzleID);

    RatingData CalculateRating(const IHintStorage& hintStorage);

    // The puzzle whose time is being measured (empty before the first one is current).
    const std::string& TrackedPuzzleID() const { return trackedPuzzleID; }
    // Adds the time since the interval began to the tracked puzzle's duration and starts a new
    // interval.
    void StoreMeasuredTime();

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The current puzzle's own collection, solved or not.
    const IHintCollection* PuzzleHints() const;
    void CollectPuzzles();
    int IndexOf(const std::string& puzzleID);
    // The first live, unsolved puzzle at or after fromIndex; -1 when none.
    int FindUnsolvedFrom(int fromIndex);
    // Where a resumed game starts.
    int ResumeIndex(const std::string& savedID);

    Engine::Routine StartRoutine();
    Engine::Routine LoadNextPuzzle(int solvedIndex);
    Engine::Routine LoadAndActivate(Engine::Ref<PuzzleBase> puzzle, uint64_t serial, bool requireUnsolved,
                                    std::shared_ptr<bool> activated);

    std::vector<Engine::Ref<PuzzleBase>> puzzles;
    bool collected = false;
    Engine::Ref<PuzzleBase> currentPuzzle;
    std::string currentPuzzleID;
    // Each activation takes the next serial; only the newest may become current.
    uint64_t activationSerial = 0;

    void TrackPuzzle(const std::string& puzzleID);
    std::string trackedPuzzleID;
    DateTime intervalStart;
    // False while inactive or paused: no time accrues.
    bool measuring = false;
    Engine::Subscription hintUsed{};
    Engine::Subscription paused{};
    Engine::Subscription resumed{};
    Engine::Subscription leaving{};
    Engine::Subscription saveFileChanged{};
    // The save file the interval belongs to.
    std::weak_ptr<SaveFile> intervalSaveFile;
};

} // namespace Trovask::Vorn
