/*
 * Stands in for a store's review flow by logging each step and reporting success at once, and
 * holds the back-end in use, created on demand when the slot is empty.
 */
#include "engine/services/StoreReview.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"

namespace Trovask::Engine {

void LoggedStoreReview::RequestReviewInfo(Done done)
{
    Log::Info("[Store Review] Review information requested; this platform has no store flow.");
    if (done) {
        done({});
    }
}

void LoggedStoreReview::LaunchReviewFlow(Done done)
{
    // Counted before the callback runs, so a callback that reads LaunchCount already sees this
    // launch.
    ++launches;
    Log::Info("[Store Review] A review would be asked for now; nothing is shown on this platform.");
    if (done) {
        done({});
    }
}

namespace {

std::unique_ptr<IStoreReview>& Slot()
{
    static std::unique_ptr<IStoreReview> backend;
    static const int token = Statics::RegisterReset([] { backend.reset(); });
    (void)token;
    return backend;
}

} // namespace

// Destroys the previous back-end, so references obtained from Backend end here.
void StoreReview::SetBackend(std::unique_ptr<IStoreReview> backend) { Slot() = std::move(backend); }

IStoreReview& StoreReview::Backend()
{
    std::unique_ptr<IStoreReview>& slot = Slot();
    if (!slot) {
        slot = std::make_unique<LoggedStoreReview>();
    }
    return *slot;
}

} // namespace Trovask::Engine
