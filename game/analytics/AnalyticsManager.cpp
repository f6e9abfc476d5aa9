/*
 * Turns game events into analytics events. Subscriptions made on enabling lead to handlers that
 * clear one shared parameter set, fill it from the event's argument and the current save file, and
 * send it, so nothing else may fill the set between a handler's Clear and its Send. Durations come
 * from the save file, which is why code that needs a fresh value asks the puzzle manager to store
 * its time first. Disabling ends the play period and then takes the subscriptions back.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/items/ItemCollector.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/HintMenu.h"
#include "game/tutorials/MainTutorial.h"

namespace Trovask::Vorn {

using Engine::Analytics;
using Engine::Log;

namespace {

// Searches on from the place of the last erasure, so a prefix that moves up into the gap is found
// too: "Room_Room_Hall" becomes "Hall". The prefix must not be empty, since find would then match
// at the same place forever.
std::string WithoutEvery(std::string_view text, std::string_view prefix)
{
    std::string result(text);
    for (size_t at = result.find(prefix); at != std::string::npos; at = result.find(prefix, at)) {
        result.erase(at, prefix.size());
    }
    return result;
}

} // namespace

std::string AnalyticsManager::PuzzleDisplayName(std::string_view puzzleID) { return WithoutEvery(puzzleID, "Puzzle_"); }
std::string AnalyticsManager::ItemDisplayName(std::string_view itemID) { return WithoutEvery(itemID, "Item_"); }
std::string AnalyticsManager::RoomDisplayName(std::string_view sceneName) { return WithoutEvery(sceneName, "Room_"); }
std::string AnalyticsManager::CloseUpDisplayName(std::string_view closeUpName)
{
    // Matches in the middle go as well: "Room_Attic_CloseUp_Desk" becomes "Attic_Desk".
    return WithoutEvery(WithoutEvery(closeUpName, "Room_"), "CloseUp_");
}

void AnalyticsManager::OnEnabled()
{
    // The two tutorial handlers send standard events without parameters, so they leave the shared
    // set alone.
    tutorialStarted = Tutorials::MainTutorialSequence::MainTutorialStarted.Add(
        [] { Analytics::SendStandard(Engine::StandardAnalyticsEvent::TutorialStart); });
    tutorialCompleted = Tutorials::MainTutorialSequence::MainTutorialCompleted.Add(
        [] { Analytics::SendStandard(Engine::StandardAnalyticsEvent::TutorialComplete); });
    if (PuzzleManager* manager = puzzleManager.Get()) {
        // Remembered apart from the authored reference, so that OnDisabled unsubscribes from this
        // same manager even if puzzleManager has been changed in the meantime.
        subscribedManager = manager;
        puzzleStarted = manager->PuzzleStarted.Add(this, &AnalyticsManager::OnPuzzleStarted);
        puzzleSolved = manager->PuzzleSolved.Add(this, &AnalyticsManager::OnPuzzleSolved);
        puzzleLoaded = manager->PuzzleLoaded.Add(this, &AnalyticsManager::OnPuzzleLoaded);
    }
    hintUsed = UI::HintMenu::HintUsed.Add(this, &AnalyticsManager::OnHintUsed);
    itemCollected = ItemCollector::ItemCollected.Add(this, &AnalyticsManager::OnItemCollected);
    // On quit the save file is gone by the time components are disabled: end the period first.
    leaving = SaveFile::Leaving.Add([this](bool quitting) {
        if (quitting) {
            EndPlayPeriod();
        }
    });
    // Arms EndPlayPeriod, which sends one "Session End" for each time this is set.
    periodRunning = true;
    SendHardwareEvent();
}

void AnalyticsManager::OnDisabled()
{
    // Has to come before subscribedManager is reset below, because it stores the measured time
    // through that reference. After a quit it returns at once, the period having ended already.
    EndPlayPeriod();
    Tutorials::MainTutorialSequence::MainTutorialStarted.Remove(tutorialStarted);
    Tutorials::MainTutorialSequence::MainTutorialCompleted.Remove(tutorialCompleted);
    if (PuzzleManager* manager = subscribedManager.Get()) {
        manager->PuzzleStarted.Remove(puzzleStarted);
        manager->PuzzleSolved.Remove(puzzleSolved);
        manager->PuzzleLoaded.Remove(puzzleLoaded);
    }
    subscribedManager.Reset();
    UI::HintMenu::HintUsed.Remove(hintUsed);
    ItemCollector::ItemCollected.Remove(itemCollected);
    SaveFile::Leaving.Remove(leaving);
    tutorialStarted = tutorialCompleted = hintUsed = itemCollected = leaving = {};
    puzzleStarted = puzzleSolved = puzzleLoaded = {};
}

void AnalyticsManager::SendHardwareEvent()
{
    if (Engine::Prefs::GetInt(HardwareSentKey, 0) != 0) {
        return;
    }
    parameters.Clear();
    parameters.Set("Accelerometer", Engine::Input::AccelerometerAvailable());
    parameters.Set("Gyroscope", Engine::Input::GyroAvailable());
    // Neither is offered by the engine on any of our platforms.
    parameters.Set("Location Service", false);
    parameters.Set("Vibration", false);
    if (Analytics::Send("Hardware Supported", parameters)) {
        // Set only once the service has taken the event; a refused send leaves the 0 in place for
        // the next activation. Saving right away keeps a later crash from causing a second send.
        Engine::Prefs::SetInt(HardwareSentKey, 1);
        Engine::Prefs::Save();
    }
}

void AnalyticsManager::FillPlayPeriodParameters()
{
    parameters.Clear();
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    // Without a save file the three IDs are sent empty, so the event keeps the same set of
    // parameters.
    parameters.Set("Puzzle ID", PuzzleDisplayName(saveFile ? saveFile->CurrentPuzzle() : std::string()));
    parameters.Set("Room ID", RoomDisplayName(saveFile ? saveFile->CurrentRoomScene() : std::string()));
    parameters.Set("Close Up ID", CloseUpDisplayName(saveFile ? saveFile->CurrentCloseUp() : std::string()));
}

void AnalyticsManager::EndPlayPeriod()
{
    if (!periodRunning) {
        return;
    }
    // Cleared before the work starts, so that a further call, such as the one from OnDisabled
    // after a quit, does nothing.
    periodRunning = false;
    if (PuzzleManager* manager = subscribedManager.Get()) {
        manager->StoreMeasuredTime();
    }
    FillPlayPeriodParameters();
    Send("Session End");
}

void AnalyticsManager::Send(const char* eventName) { Analytics::Send(eventName, parameters); }

double AnalyticsManager::MinutesOf(const std::string& puzzleID) const
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    if (!saveFile) {
        return 0.0;
    }
    try {
        // Reading a damaged duration throws; it then counts as 0, so the calling handler can still
        // send its event. A stored time of 90 seconds gives 1.5.
        return saveFile->GetPuzzleDuration(puzzleID).TotalSeconds() / 60.0;
    } catch (const std::exception& e) {
        Log::Warning("[Analytics] The stored duration of " + puzzleID + " is damaged: " + e.what());
        return 0.0;
    }
}

void AnalyticsManager::OnPuzzleLoaded(const std::string& puzzleID)
{
    (void)puzzleID;
    // The event's own ID is not used: puzzle, room and close-up come from the save file, exactly
    // as for "Session End".
    FillPlayPeriodParameters();
    Send("Session Start");
}

void AnalyticsManager::OnPuzzleStarted(const std::string& puzzleID)
{
    parameters.Clear();
    parameters.Set("Puzzle ID", PuzzleDisplayName(puzzleID));
    Send("Puzzle Started");
}

void AnalyticsManager::OnPuzzleSolved(const std::string& puzzleID)
{
    // The manager stored the time before announcing the solve.
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    parameters.Clear();
    parameters.Set("Puzzle ID", PuzzleDisplayName(puzzleID));
    // With no save file the hint count and the duration are both 0, and the event is still sent.
    parameters.Set("Hints", int32_t{saveFile ? saveFile->UsedHintCount(puzzleID) : 0});
    parameters.Set("Duration in Minutes", MinutesOf(puzzleID));
    Send("Puzzle Solved");
}

void AnalyticsManager::OnHintUsed(int hintNumber)
{
    PuzzleManager* manager = subscribedManager.Get();
    // Whichever of us hears the hint first, the time so far is stored before it is read.
    if (manager != nullptr) {
        manager->StoreMeasuredTime();
    }
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    const std::string current = saveFile ? saveFile->CurrentPuzzle() : std::string();
    bool owning = false;
    if (manager == nullptr) {
        Log::Warning("[Analytics] No puzzle manager: reporting the hint without owned items.");
    } else {
        try {
            // A puzzle the manager does not know ends in std::out_of_range; the hint is then still
            // reported, with owning left at false.
            owning = manager->GetPuzzle(current).AllRequiredItemsOwned();
        } catch (const std::out_of_range&) {
            Log::Warning("[Analytics] The current puzzle '" + current + "' is not the puzzle manager's.");
        }
    }
    parameters.Clear();
    parameters.Set("Puzzle ID", PuzzleDisplayName(current));
    parameters.Set("Hint Number", int32_t{hintNumber});
    parameters.Set("Duration in Minutes", MinutesOf(current));
    parameters.Set("Owning Required Items", owning);
    Send("Hint Used");
}

void AnalyticsManager::OnItemCollected(const std::string& itemID)
{
    parameters.Clear();
    parameters.Set("Item ID", ItemDisplayName(itemID));
    Send("Collected");
}

void AnalyticsManager::OnEndingReached(const std::string& endingID)
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    parameters.Clear();
    // The ending's ID goes out unchanged, with no prefix removed. The playtime beside it is in
    // minutes: 5400 seconds are sent as 90.
    parameters.Set("Ending ID", endingID);
    parameters.Set("Total Playtime", saveFile ? saveFile->GetTotalPlaytime().TotalSeconds() / 60.0 : 0.0);
    Send("Ending Reached");
}

} // namespace Trovask::Vorn
