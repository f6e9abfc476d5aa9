#pragma once
// The analytics reporter: listens to the game's events (main tutorial, puzzles, hints, collected
// items, the ending) and sends named events with a few parameters through the engine's analytics
// service. It measures nothing itself: the puzzle manager keeps the time spent per puzzle in the
// save file, and the reporter reads the stored durations.
//
// One play period runs from the reporter's activation to its deactivation (or the quit, whichever
// comes first); "Session End" is sent once per period. The hardware event is sent once per
// installation: retried at each activation until the service accepts it.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/services/Analytics.h"
#include "game/core/SingletonComponent.h"
#include "game/puzzles/PuzzleManager.h"

namespace Trovask::Vorn {

class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
public:
    static constexpr const char* HardwareSentKey = "SupportedHardwareStatsSend";

    // Authored; may be none (the puzzle events are then not reported).
    Engine::Ref<PuzzleManager> puzzleManager;
    // Reused for every event; cleared before each is filled.
    Engine::AnalyticsParameters parameters;

    // The names the service sees: every occurrence of the identifier prefix removed.
    static std::string PuzzleDisplayName(std::string_view puzzleID);
    static std::string ItemDisplayName(std::string_view itemID);
    static std::string RoomDisplayName(std::string_view sceneName);
    // Without "Room_", then without "CloseUp_".
    static std::string CloseUpDisplayName(std::string_view closeUpName);

    // The game end calls this when an ending is reached.
    void OnEndingReached(const std::string& endingID);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SendHardwareEvent();
    void FillPlayPeriodParameters();
    void EndPlayPeriod();
    void Send(const char* eventName);
    double MinutesOf(const std::string& puzzleID) const;

    void OnPuzzleLoaded(const std::string& puzzleID);
    void OnPuzzleStarted(const std::string& puzzleID);
    void OnPuzzleSolved(const std::string& puzzleID);
    void OnHintUsed(int hintNumber);
    void OnItemCollected(const std::string& itemID);

    bool periodRunning = false;
    Engine::Ref<PuzzleManager> subscribedManager;
    Engine::Subscription tutorialStarted{}, tutorialCompleted{}, hintUsed{}, itemCollected{}, leaving{};
    Engine::Subscription puzzleStarted{}, puzzleSolved{}, puzzleLoaded{};
};

} // namespace Trovask::Vorn
