/*
 * Listens for room entries while enabled and, on each one, compares saved records with a target
 * year to decide whether the puzzle is solved; the second component only forwards calls to the
 * current time tunnel.
 */
#include "game/devices/TimeTravelPuzzle.h"

#include "game/devices/TimeTunnel.h"
#include "game/loading/SceneLoader.h"
#include "game/puzzles/RecordTypeReference.h"

namespace Trovask::Vorn {

void TimeTravelPuzzle::OnCreated()
{
    // A year already set by code wins over the key; if the load fails, the year stays empty and
    // CheckSolved returns early.
    if (!targetYear) {
        targetYear = Year::Load(targetYearKey);
    }
}

void TimeTravelPuzzle::OnEnabled()
{
    entered = SceneLoader::RoomEnteredBeforeFade.Add([this] { CheckSolved(); });
    subscribed = true;
}

void TimeTravelPuzzle::OnDisabled()
{
    if (subscribed) {
        SceneLoader::RoomEnteredBeforeFade.Remove(entered);
        subscribed = false;
    }
}

void TimeTravelPuzzle::CheckSolved()
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    // Stopping on a solved puzzle keeps later room entries from solving it again.
    if (!save || !targetYear || PuzzleIsSolved()) {
        return;
    }
    // Fetched at each check: a new profile brings new records.
    const std::shared_ptr<InteractionElementSaveData> reference = FetchRecord(interactionElementType, recordType, PuzzleID());
    const std::shared_ptr<TimeMachineSaveData> machine = save->GetInteractionElementSaveData<TimeMachineSaveData>();
    // Either record may be null, so each is tested before use.
    if (reference && reference->Solved() && machine && machine->IsUnlocked(targetYear->value)) {
        OnPuzzleSolved();
    }
}

void TimeTravelEffectTrigger::TimeTravelIn()
{
    if (TimeTunnel* tunnel = TimeTunnel::Current()) {
        tunnel->AnimateIn();
    }
}

void TimeTravelEffectTrigger::TimeTravelOut()
{
    if (TimeTunnel* tunnel = TimeTunnel::Current()) {
        tunnel->AnimateOut();
    }
}

} // namespace Trovask::Vorn
