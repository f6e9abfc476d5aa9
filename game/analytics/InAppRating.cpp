/*
 * Asks the store for a review at chosen moments and holds that to one request per manager. The
 * triggers do their check in OnCreated, or when a puzzle is solved, and call the static
 * RequestRating, which looks up the manager held by Instance(). A trigger that acts while no
 * manager is registered loses its request, so the manager has to be created first. The back-end
 * then works in two steps, review info and launch, each reporting success as an empty error
 * string.
 */
#include "game/analytics/InAppRating.h"

#include <algorithm>
#include <limits>

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/StoreReview.h"

namespace Trovask::Vorn {

using Engine::Log;
using Engine::Prefs;

namespace {

Engine::Ref<InAppRatingManager>& Instance()
{
    static Engine::Ref<InAppRatingManager> slot;
    // A function-local static, so the reset is registered once, on the first call, however often
    // Instance() runs.
    static const int token = Engine::Statics::RegisterReset([] { slot.Reset(); });
    (void)token;
    return slot;
}

std::string Prefix() { return InAppRatingManager::logPrefix; }

} // namespace

InAppRatingManager* InAppRatingManager::instance() { return Instance().Get(); }

void InAppRatingManager::OnCreated() { Instance() = this; }

void InAppRatingManager::OnDestroyed()
{
    // A later manager may already hold the slot; clearing it then would unregister the live one.
    if (Instance().Get() == this) {
        Instance().Reset();
    }
}

void InAppRatingManager::RequestRating()
{
    InAppRatingManager* manager = instance();
    if (manager == nullptr) {
        Log::Error(Prefix() + "No instance available, ignoring request.");
        return;
    }
    Log::Info(Prefix() + "Requesting review.");
    if (manager->requestStarted) {
        Log::Warning(Prefix() + "Ignoring request because one was already made in this run.");
        return;
    }
    manager->StartRequest();
}

void InAppRatingManager::StartRequest()
{
    // Set before the back-end is called and left set on failure, so this manager does not try a
    // failed request again.
    requestStarted = true;
    Engine::StoreReview::Backend().RequestReviewInfo([](const std::string& error) {
        Log::Info(Prefix() + "Request flow operation completed.");
        if (!error.empty()) {
            Log::Error(Prefix() + "Error when requesting flow operation: " + error);
            return;
        }
        Engine::StoreReview::Backend().LaunchReviewFlow([](const std::string& launchError) {
            Log::Info(Prefix() + "Launch flow operation completed.");
            if (!launchError.empty()) {
                Log::Error(Prefix() + "Error when requesting launch flow operation: " + launchError);
            }
        });
    });
}

void InAppRatingRequestAppStart::OnCreated()
{
    // A damaged preference is no count below 0, and the count stops short of overflowing.
    const int count = std::clamp(Prefs::GetInt(saveID, 0), 0, std::numeric_limits<int>::max() - 1) + 1;
    // Written with the preference store's next flush.
    Prefs::SetInt(saveID, count);
    // With appStartCount 3 and nothing stored, the starts count 1, 2, 3 and the third one asks.
    if (count >= appStartCount) {
        InAppRatingManager::RequestRating();
    }
}

void InAppRatingRequestGameCompleted::OnCreated()
{
    if (Prefs::GetInt(saveID, 0) != 0) {
        InAppRatingManager::RequestRating();
    }
}

void InAppRatingSaveGameCompleted::OnCreated() { Prefs::SetInt(saveID, 1); }

void PuzzleSolvedRatingRequester::OnCreated()
{
    if (PuzzleManager* manager = puzzleManager.Get()) {
        // puzzleManager is public and may point elsewhere later; OnDestroyed needs the manager the
        // handler was added to.
        subscribed = manager;
        solved = manager->PuzzleSolved.Add([this](const std::string& id) {
            if (std::find(puzzleIDs.begin(), puzzleIDs.end(), id) != puzzleIDs.end()) {
                InAppRatingManager::RequestRating();
            }
        });
    }
}

void PuzzleSolvedRatingRequester::OnDestroyed()
{
    if (PuzzleManager* manager = subscribed.Get()) {
        manager->PuzzleSolved.Remove(solved);
    }
}

} // namespace Trovask::Vorn
