/*
 * Runs a puzzle from loading its hints to recording its solve. Load starts the asset load, waits
 * for it and stamps the collection with the puzzle's ID; Unload releases it. Puzzle watches one
 * device record each frame and, when its flag turns true, calls OnPuzzleSolved, which archives the
 * items, then informs the save file and finally the manager.
 */
#include "game/puzzles/PuzzleBase.h"

#include <stdexcept>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/puzzles/RecordTypeReference.h"

namespace Trovask::Vorn {

// --- PuzzleBase ---------------------------------------------------------------------------

const HintCollection& PuzzleBase::HintCollection() const
{
    if (!IsHintCollectionLoaded()) {
        throw std::logic_error("Accessing HintCollection before it's loaded.");
    }
    return *handle.Result();
}

bool PuzzleBase::IsHintCollectionLoaded() const
{
    // Validity is tested first, so an unset handle is never asked for its state or result.
    return handle.IsValid() && handle.IsDone() && handle.Result() != nullptr;
}

bool PuzzleBase::PuzzleIsSolved() const
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    return saveFile && saveFile->IsPuzzleSolved(PuzzleID());
}

void PuzzleBase::StartLoad()
{
    Engine::Log::Info("[Puzzle] Loading: " + Object().Name());
    // A valid handle means a load was already started, so a repeated Load joins it.
    if (handle.IsValid()) {
        return;
    }
    if (hintCollection.Empty()) {
        if (!loadReported) {
            loadReported = true;
            Engine::Log::Error("[Puzzle] No hint collection set on " + PuzzleID() + ".");
        }
        return;
    }
    handle = Engine::Assets::LoadAsync<Vorn::HintCollection>(hintCollection);
}

Engine::Routine PuzzleBase::Load()
{
    StartLoad();
    // The puzzle may go while its collection loads; only the reference is used across the wait.
    Engine::Ref<PuzzleBase> self(this);
    // The wait ends in three cases: the puzzle is gone, there is no valid handle (such as when no
    // collection is set), or the load is done, successfully or not.
    co_await Engine::Until([self] {
        const PuzzleBase* puzzle = self.Get();
        return puzzle == nullptr || !puzzle->handle.IsValid() || puzzle->handle.IsDone();
    });
    PuzzleBase* puzzle = self.Get();
    if (puzzle == nullptr || !puzzle->handle.IsValid()) {
        co_return;
    }
    if (puzzle->IsHintCollectionLoaded()) {
        puzzle->handle.Result()->SetPuzzleID(puzzle->PuzzleID());
    } else if (!puzzle->loadReported) {
        puzzle->loadReported = true;
        Engine::Log::Error("[Puzzle] Hint collection of " + puzzle->PuzzleID() + " failed to load: " +
                           puzzle->handle.Error());
    }
}

void PuzzleBase::Unload()
{
    if (handle.IsValid()) {
        handle.Release();
    }
}

bool PuzzleBase::AllRequiredItemsOwned() const
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    for (const std::string& item : items) {
        if (!saveFile || !saveFile->ActiveItems().Contains(item)) {
            return false;
        }
    }
    return true;
}

void PuzzleBase::OnPuzzleSolved()
{
    if (solveReported) {
        return;
    }
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    // Returning before solveReported is set leaves a later call free to record the solve.
    if (!saveFile) {
        Engine::Log::Warning("[Puzzle] No save file to record the solve of " + PuzzleID() + ".");
        return;
    }
    solveReported = true;
    // A copy, because PuzzleID() returns a reference to the object's name and the calls below run
    // other code.
    const std::string id = PuzzleID();
    if (!items.empty()) {
        saveFile->ArchiveItems(items);
    }
    saveFile->ReportPuzzleSolved(id);
    if (PuzzleManager* manager = Object().GetComponentInParent<PuzzleManager>()) {
        manager->ReportPuzzleSolved(id);
    } else {
        Engine::Log::Warning("[Puzzle] " + id + " has no puzzle manager above it.");
    }
}

// --- Puzzle -------------------------------------------------------------------------------

void Puzzle::OnCreated()
{
    // The handler captures this, so OnDestroyed must remove it. The direct call below covers a
    // save file that already exists.
    initializedSubscription = SaveFile::Initialized.Add([this] { InitializeState(); });
    InitializeState();
}

void Puzzle::InitializeState()
{
    saveData = FetchRecord(interactionElementType, recordType, "puzzle '" + PuzzleID() + "'");
    lastOpenState = saveData && saveData->Solved();
}

void Puzzle::Update()
{
    if (!saveData || saveData->Solved() == lastOpenState) {
        return;
    }
    lastOpenState = saveData->Solved();
    // A puzzle the save file already lists as solved is skipped, so its items are not archived
    // again.
    if (lastOpenState && !PuzzleIsSolved()) {
        OnPuzzleSolved();
    }
}

void Puzzle::OnDestroyed()
{
    SaveFile::Initialized.Remove(initializedSubscription);
    initializedSubscription = {};
    // The base step releases the hint collection, so an override must keep this call.
    PuzzleBase::OnDestroyed();
}

} // namespace Trovask::Vorn
