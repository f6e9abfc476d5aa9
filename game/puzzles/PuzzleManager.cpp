/*
 * Keeps an ordered list of references to puzzles and moves `currentPuzzle` along it: Start resumes
 * from the save file, and each reported solve searches forward from the solved position. Both
 * routes end in LoadAndActivate, which waits for the hints, then commits or drops the activation
 * and tells its caller through a shared flag. Time measurement runs beside this on device, hint
 * and save-file events, sharing the tracked id, the interval start, the interval's save file and
 * the `measuring` flag. The rating is computed on demand from the same list and the hint counts
 * handed in.
 */
#include "game/puzzles/PuzzleManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/HintMenu.h"

namespace Trovask::Vorn {

using Engine::Log;

// The first match is the only one in data from CalculateRating, which overwrites an existing entry
// instead of adding a second with the same id.
int32_t RatingData::UsedHintsOf(const std::string& puzzleID) const
{
    for (const auto& [id, count] : UsedHintCountPerPuzzle) {
        if (id == puzzleID) {
            return count;
        }
    }
    return 0;
}

// --- The list -----------------------------------------------------------------------------

void PuzzleManager::CollectPuzzles()
{
    // A flag rather than an empty list marks the search as done, so a manager without puzzles does
    // not search again. Puzzles added after the first call are not picked up.
    if (collected) {
        return;
    }
    collected = true;
    std::vector<PuzzleBase*> found;
    Object().GetComponentsInChildren(found, false);
    for (PuzzleBase* puzzle : found) {
        puzzles.emplace_back(puzzle);
    }
}

int PuzzleManager::IndexOf(const std::string& puzzleID)
{
    // Dead references are skipped but keep their place, so the positions of the others do not
    // shift; only StartRoutine compacts the list.
    CollectPuzzles();
    for (size_t i = 0; i < puzzles.size(); ++i) {
        if (const PuzzleBase* puzzle = puzzles[i].Get(); puzzle != nullptr && puzzle->PuzzleID() == puzzleID) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int PuzzleManager::FindUnsolvedFrom(int fromIndex)
{
    CollectPuzzles();
    // A negative start would become a huge size_t, hence the clamp. A start past the end is fine:
    // after the last of 5 puzzles the search begins at 5, the loop does not run and the result is
    // -1.
    for (size_t i = static_cast<size_t>(std::max(fromIndex, 0)); i < puzzles.size(); ++i) {
        if (const PuzzleBase* puzzle = puzzles[i].Get(); puzzle != nullptr && !puzzle->PuzzleIsSolved()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

PuzzleBase& PuzzleManager::GetPuzzle(const std::string& puzzleID)
{
    const int index = IndexOf(puzzleID);
    if (index < 0) {
        throw std::out_of_range("Key '" + puzzleID + "' was not found.");
    }
    // IndexOf returns only positions of live puzzles, so this dereference cannot meet null.
    return *puzzles[static_cast<size_t>(index)].Get();
}

std::vector<std::string> PuzzleManager::PuzzleIDs()
{
    CollectPuzzles();
    std::vector<std::string> ids;
    for (const auto& ref : puzzles) {
        if (const PuzzleBase* puzzle = ref.Get()) {
            ids.push_back(puzzle->PuzzleID());
        }
    }
    return ids;
}

// Earlier puzzles do not count: with A unsolved, B current and solved, and C solved, the result is
// true, because the sequence does not go back to A.
bool PuzzleManager::AllSolved() const
{
    const PuzzleBase* current = currentPuzzle.Get();
    if (current == nullptr || !current->PuzzleIsSolved()) {
        return false;
    }
    bool afterCurrent = false;
    for (const auto& ref : puzzles) {
        const PuzzleBase* puzzle = ref.Get();
        if (puzzle == current) {
            afterCurrent = true;
        } else if (afterCurrent && puzzle != nullptr && !puzzle->PuzzleIsSolved()) {
            return false;
        }
    }
    return true;
}

const IHintCollection* PuzzleManager::CurrentHints() const
{
    // While the next puzzle's hints are still loading, the current puzzle is solved but an
    // unsolved one follows it, so this still falls through to the solved puzzle's own collection.
    if (AllSolved()) {
        return &finishedHints;
    }
    return PuzzleHints();
}

const IHintCollection* PuzzleManager::PuzzleHints() const
{
    const PuzzleBase* puzzle = currentPuzzle.Get();
    // HintCollection() throws until its load has completed, so the loaded check has to come first.
    return puzzle != nullptr && puzzle->IsHintCollectionLoaded() ? &puzzle->HintCollection() : nullptr;
}

// --- Activation ---------------------------------------------------------------------------

Engine::Routine PuzzleManager::LoadAndActivate(Engine::Ref<PuzzleBase> puzzle, uint64_t serial, bool requireUnsolved,
                                               std::shared_ptr<bool> activated)
{
    co_await puzzle->Load();
    // The puzzle can be destroyed during the wait, so the reference is read again before anything
    // else is done with it.
    PuzzleBase* loaded = puzzle.Get();
    if (loaded == nullptr) {
        co_return;
    }
    const std::string id = loaded->PuzzleID();
    // The caller took its serial before the wait. If serial 3 is still loading when 4 is handed
    // out, 3 gives up here, even when its load finishes last.
    if (serial != activationSerial) {
        Log::Info("[Puzzle] Skipping " + id + ": a later puzzle was activated while its hints loaded.");
        co_return;
    }
    // Catches a case the serial misses: when the puzzle being loaded is solved and no unsolved one
    // follows it, LoadNextPuzzle returns without taking a serial, so the check above would let it
    // pass.
    if (requireUnsolved && loaded->PuzzleIsSolved()) {
        Log::Info("[Puzzle] Skipping " + id + ": it was solved while its hints loaded.");
        co_return;
    }
    // No wait lies between here and the end, so the reference, the id and the save file's entry
    // change together.
    currentPuzzle = loaded;
    currentPuzzleID = id;
    if (const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current()) {
        saveFile->SetCurrentPuzzle(id);
    }
    *activated = true;
}

// Needs a non-empty list without dead references, which StartRoutine prepares: the fallback to the
// last position checks neither.
int PuzzleManager::ResumeIndex(const std::string& savedID)
{
    const int saved = IndexOf(savedID);
    if (saved < 0) {
        int next = FindUnsolvedFrom(0);
        if (next < 0) {
            next = static_cast<int>(puzzles.size()) - 1;
        }
        Log::Warning("[Puzzle] Saved puzzle '" + savedID + "' is not in the list; resuming at " +
                     puzzles[static_cast<size_t>(next)]->PuzzleID() + ".");
        return next;
    }
    if (!puzzles[static_cast<size_t>(saved)]->PuzzleIsSolved()) {
        return saved;
    }
    // With the saved puzzle at 2, a solved one at 3 and an unsolved one at 4, the result is 4. If
    // 4 is solved too and is the last, the result is 2.
    const int next = FindUnsolvedFrom(saved + 1);
    if (next < 0) {
        return saved;
    }
    Log::Warning("[Puzzle] Saved puzzle '" + savedID + "' is already solved; resuming at " +
                 puzzles[static_cast<size_t>(next)]->PuzzleID() + ".");
    return next;
}

void PuzzleManager::Start() { Engine::Routines::Start(*this, StartRoutine()); }

// --- Time spent -----------------------------------------------------------------------------

void PuzzleManager::OnEnabled()
{
    hintUsed = UI::HintMenu::HintUsed.Add([this](int) { StoreMeasuredTime(); });
    // Storing has to come before the flag is cleared, because StoreMeasuredTime does nothing once
    // `measuring` is false. The tracked id is kept, so that the resume handler knows what to
    // measure again.
    paused = Engine::Device::Paused().Add([this] {
        StoreMeasuredTime();
        measuring = false;
    });
    resumed = Engine::Device::Resumed().Add([this] {
        if (!trackedPuzzleID.empty()) {
            TrackPuzzle(trackedPuzzleID);
        }
    });
    // The save file subscribes to the quit before we do; its own notice comes before its write.
    leaving = SaveFile::Leaving.Add([this](bool) { StoreMeasuredTime(); });
    // Another profile: this interval's time is not the new profile's.
    saveFileChanged = SaveFile::Initialized.Add([this] {
        // A save file that no longer exists locks to null and so differs from any current file. No
        // time is stored here, as the old interval must not reach the new file.
        if (intervalSaveFile.lock() != SaveFile::Current()) {
            trackedPuzzleID.clear();
            measuring = false;
        }
    });
    // Back after a pause of the component (a new play period): the current puzzle counts again.
    if (!currentPuzzleID.empty() && currentPuzzle.IsAlive()) {
        TrackPuzzle(currentPuzzleID);
    }
}

void PuzzleManager::OnDisabled()
{
    // Must run first: clearing either the flag or the id makes StoreMeasuredTime return without
    // storing.
    StoreMeasuredTime();
    measuring = false;
    trackedPuzzleID.clear();
    // The handlers capture `this`, so they are taken out here and added afresh by OnEnabled.
    UI::HintMenu::HintUsed.Remove(hintUsed);
    Engine::Device::Paused().Remove(paused);
    Engine::Device::Resumed().Remove(resumed);
    SaveFile::Leaving.Remove(leaving);
    SaveFile::Initialized.Remove(saveFileChanged);
    hintUsed = paused = resumed = leaving = saveFileChanged = {};
}

// Overwrites a running interval without storing it; a caller that wants to keep that time calls
// StoreMeasuredTime first.
void PuzzleManager::TrackPuzzle(const std::string& puzzleID)
{
    trackedPuzzleID = puzzleID;
    intervalStart = TimeUtility::CurrentTime();
    intervalSaveFile = SaveFile::Current();
    measuring = true;
}

void PuzzleManager::StoreMeasuredTime()
{
    if (!measuring || trackedPuzzleID.empty()) {
        return;
    }
    const DateTime now = TimeUtility::CurrentTime();
    const TimeSpan spent = TimeUtility::GetTimeSpan(intervalStart, now);
    // The interval restarts before the checks and the write, so a span is added once or dropped,
    // but not counted twice. Started at 10:00 and stored at 10:05 and 10:07, it adds 5 minutes,
    // then 2.
    intervalStart = now;
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    // A clock set back is no time spent; nor is time measured for another profile's file.
    if (!saveFile || saveFile != intervalSaveFile.lock() || spent.ticks <= 0) {
        return;
    }
    // An exception must not leave this method: ReportPuzzleSolved still has to raise PuzzleSolved
    // and start the next load after it.
    try {
        saveFile->IncreasePuzzleDuration(trackedPuzzleID, spent);
    } catch (const std::exception& e) {
        Log::Error("[Puzzle] The stored duration of " + trackedPuzzleID + " is damaged; not adding to it: " + e.what());
    }
}

Engine::Routine PuzzleManager::StartRoutine()
{
    CollectPuzzles();
    // An earlier lookup may have filled the list, and puzzles may have died since. Removing them
    // shifts positions, so it has to happen before an index is taken.
    std::erase_if(puzzles, [](const Engine::Ref<PuzzleBase>& ref) { return !ref.IsAlive(); });
    if (puzzles.empty()) {
        Log::Warning("[Puzzle] No puzzles under the puzzle manager.");
        co_return;
    }
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    // Without a save file the id is empty too, so that case also runs as a new game.
    const std::string saved = saveFile ? saveFile->CurrentPuzzle() : std::string();
    const bool newGame = saved.empty();
    const int index = newGame ? 0 : ResumeIndex(saved);

    // Carries the outcome back from the awaited routine; it stays false on each early return
    // there.
    auto activated = std::make_shared<bool>(false);
    // Solved puzzles are accepted here, because a resumed game with nothing left to solve still
    // needs a current puzzle.
    co_await LoadAndActivate(puzzles[static_cast<size_t>(index)], ++activationSerial, false, activated);
    if (!*activated) {
        co_return;
    }
    // A copy keeps the id stable for the calls below, even if an event handler changes
    // currentPuzzleID.
    const std::string id = currentPuzzleID;
    TrackPuzzle(id);
    if (newGame) {
        PuzzleStarted.Raise(id);
        Log::Info("[Puzzle] Starting from the first puzzle: " + id);
    } else {
        Log::Info("[Puzzle] Loaded puzzle from save game: " + id);
    }
    const IHintCollection* hints = PuzzleHints();
    PuzzleLoaded.Raise(hints != nullptr ? hints->PuzzleID() : id);
}

void PuzzleManager::ReportPuzzleSolved(const std::string& puzzleID)
{
    // An unknown id gives -1, which makes LoadNextPuzzle search from the start of the list.
    const int index = IndexOf(puzzleID);
    // The time goes to the tracked puzzle, which need not be the one reported.
    StoreMeasuredTime();
    PuzzleSolved.Raise(puzzleID);
    Log::Info("[Puzzle] Puzzle solved: " + puzzleID);
    Engine::Routines::Start(*this, LoadNextPuzzle(index));
}

Engine::Routine PuzzleManager::LoadNextPuzzle(int solvedIndex)
{
    // Runs at once up to the load, so the search sees the solved table as it is now.
    const int next = FindUnsolvedFrom(solvedIndex + 1);
    // Returning before a serial is taken leaves an activation that is still loading valid.
    if (next < 0) {
        co_return;
    }
    auto activated = std::make_shared<bool>(false);
    co_await LoadAndActivate(puzzles[static_cast<size_t>(next)], ++activationSerial, true, activated);
    if (!*activated) {
        co_return;
    }
    const std::string id = currentPuzzleID;
    // The interval starts only now, so loading time since the solve is not charged to the new
    // puzzle.
    TrackPuzzle(id);
    PuzzleStarted.Raise(id);
    const IHintCollection* hints = PuzzleHints();
    Log::Info("[Puzzle] Puzzle Started: " + id + ", New hints for puzzle: " + (hints != nullptr ? hints->PuzzleID() : id));
}

// --- Rating -------------------------------------------------------------------------------

RatingData PuzzleManager::CalculateRating(const IHintStorage& hintStorage)
{
    CollectPuzzles();
    RatingData data;
    std::vector<std::string> solved;
    int64_t total = 0;
    for (const auto& ref : puzzles) {
        const PuzzleBase* puzzle = ref.Get();
        if (puzzle == nullptr) {
            continue;
        }
        const std::string& id = puzzle->PuzzleID();
        // A stored count below 0 can only come from a damaged file; it counts as none.
        int32_t count = std::max(hintStorage.UsedHintCount(id), 0);
        // With 3 used hints a forgiven puzzle counts 2; with 0 it stays at 0.
        if (std::find(std::begin(ForgivenPuzzles), std::end(ForgivenPuzzles), id) != std::end(ForgivenPuzzles)) {
            count = std::max(count - 1, 0);
        }
        total += count;
        auto entry = std::find_if(data.UsedHintCountPerPuzzle.begin(), data.UsedHintCountPerPuzzle.end(),
                                  [&id](const auto& pair) { return pair.first == id; });
        if (entry != data.UsedHintCountPerPuzzle.end()) {
            entry->second = count;
        } else {
            data.UsedHintCountPerPuzzle.emplace_back(id, count);
        }
        if (puzzle->PuzzleIsSolved()) {
            solved.push_back(id);
        }
    }
    // Summed in 64 bits and capped, so a huge total cannot wrap to a negative count, which
    // SetUsedHints rejects.
    data.UsedHintCountTotal = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));

    // Kept for later ratings once loaded; a failed load leaves the pointer empty, so the next
    // rating tries again.
    if (!starCalculatorData && !starCalculator.Empty()) {
        starCalculatorData = BonusStarCalculator::Load(starCalculator);
    }
    if (!starCalculatorData) {
        Log::Error("[Puzzle] No star calculator for the rating; rating 0 stars.");
        return data;
    }
    // The calculator is reused, so both inputs are replaced before each calculation. With the
    // header's sample table, a single hint used on Puzzle_CheckIn is forgiven, the total is 0 and
    // the result 9, or 10 when Puzzle_Home is solved.
    starCalculatorData->SolvedPuzzles = std::move(solved);
    starCalculatorData->SetUsedHints(data.UsedHintCountTotal);
    data.StarCount = starCalculatorData->CalculateStars();
    return data;
}

} // namespace Trovask::Vorn
