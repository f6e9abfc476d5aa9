#pragma once
// The store's in-app review flow behind one interface. A request runs in two asynchronous steps,
// as stores do it: fetch the review information, then launch the flow with it; each step reports
// an error name, or an empty text on success. Callbacks run on the main thread, possibly within
// the call.
//
// The default back-end only logs: our platforms have no store flow, and on the web nothing is
// shown that the player did not ask for.
#include <functional>
#include <memory>
#include <string>

namespace Trovask::Engine {

class IStoreReview {
public:
    using Done = std::function<void(const std::string& errorName)>;
    virtual ~IStoreReview() = default;
    virtual void RequestReviewInfo(Done done) = 0;
    virtual void LaunchReviewFlow(Done done) = 0;
};

// Logs "[Store Review] ..." lines and succeeds at once; counts the flows it was asked to launch.
class LoggedStoreReview : public IStoreReview {
public:
    void RequestReviewInfo(Done done) override;
    void LaunchReviewFlow(Done done) override;
    int LaunchCount() const { return launches; }

private:
    int launches = 0;
};

class StoreReview {
public:
    // Installs a back-end; none returns to the logging one. An engine reset returns to it too.
    static void SetBackend(std::unique_ptr<IStoreReview> backend);
    static IStoreReview& Backend();
};

} // namespace Trovask::Engine
