#pragma once
// The store review request and the moments that ask for it. RequestRating goes to the engine's
// store review back-end (ours only logs; nothing is shown on the web). At most one review flow is
// requested per run of the application; each trigger sits in an authored scene and acts when its
// object is created.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/puzzles/PuzzleManager.h"

namespace Trovask::Vorn {

class InAppRatingManager : public Engine::Component {
public:
    static constexpr const char* logPrefix = "[In App Rating Manager] ";

    static InAppRatingManager* instance();
    static void RequestRating();
    // Set once a request was started in this run.
    bool RequestStarted() const { return requestStarted; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StartRequest();
    bool requestStarted = false;
};

// Counts application starts in a preference; from appStartCount on, each start asks for a review.
class InAppRatingRequestAppStart : public Engine::Component {
public:
    int appStartCount = 3;
    std::string saveID = "AppStartCount";

protected:
    void OnCreated() override;
};

// Asks for a review when the game was completed once (the preference is set).
class InAppRatingRequestGameCompleted : public Engine::Component {
public:
    std::string saveID = "GameCompleted";

protected:
    void OnCreated() override;
};

// Records that the game was completed.
class InAppRatingSaveGameCompleted : public Engine::Component {
public:
    std::string saveID = "GameCompleted";

protected:
    void OnCreated() override;
};

// Asks for a review when one of the listed puzzles is solved.
class PuzzleSolvedRatingRequester : public Engine::Component {
public:
    Engine::Ref<PuzzleManager> puzzleManager;
    std::vector<std::string> puzzleIDs;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Ref<PuzzleManager> subscribed;
    Engine::Subscription solved{};
};

} // namespace Trovask::Vorn
