#pragma once
// The ring-bound notebook: pages hang on a ring, the page on top is the current one, and a turned
// page travels the long way around the ring to the back of the stack while the others shift by
// one place. Each page moves on its own, one queued move after another.
//
// Layout (RingLayout): the stack sits on the right half of the ring, centred on its horizontal
// line, squeezed evenly to the ring's diameter when the pages are thicker than it.
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Trovask::Vorn {

struct PageChangedArgs {
    int OldPageIndex = 0;
    int NewPageIndex = 0;
};

struct PageTurnRequest {
    Engine::Vector3 TargetPosition;
    int MoveDirection = 1;
    float AnimationSpeed = 80;
    float MoveDelay = 0;
    bool ForceRotation = false;
};

// Default local positions of the stack offsets 0 .. n-1 on a ring of the given radius.
std::vector<Engine::Vector3> RingLayout(const std::vector<float>& thicknesses, float ringRadius);

class Page : public Engine::Component {
public:
    static constexpr const char* BendProperty = "_TextureAnimationProgress";

    bool animatePageRotation = false;
    bool useMovementDelayForward = true;
    bool useMovementDelayBackward = true;
    Engine::AnimationCurve pageBendCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float thickness = 0.01f;

    void AnimatePage(Engine::Vector3 targetPosition, int moveDirection, float animationSpeed, float pageMoveDelay);
    bool IsIdle() const { return !running && queue.empty(); }
    size_t QueuedRequests() const { return queue.size(); }
    bool HasRunningRequest() const { return running.has_value(); }
    float SpineProgress() const { return spineProgress; }
    // The last bend value written ("_TextureAnimationProgress" on the page's renderer, if any).
    float Bend() const { return bend; }

    // One frame of movement (called from Update; tests may call it directly).
    void Step(float dt);

protected:
    void Update() override;
    void OnDisabled() override;

private:
    void StartRequest(const PageTurnRequest& request);
    void Finish();
    void SetBend(float value);

    std::deque<PageTurnRequest> queue;
    std::optional<PageTurnRequest> running;
    Engine::Quaternion positionDifferenceOnSpine = Engine::Quaternion::Identity();
    float angle = 0;
    Engine::Vector3 axis{0, 0, 1};
    float rotationDifferenceInEulerAngles = 0;
    float duration = 0;
    float movementDelay = 0;
    float elapsedTime = 0;
    float spineProgress = 0;
    bool rotationRequested = false;
    float bend = 0;
};

class Notebook : public Engine::Component {
public:
    int turnablePageCount = 0;
    float ringRadius = 0.04f;
    float pageTurnSpeed = 80;
    float pageMoveDelay = 0.2f;

    Engine::Event<const PageChangedArgs&> PageChanged;

    int PageCount() const { return static_cast<int>(pages.size()); }
    Page* GetPage(int index) const;
    int CurrentPageIndex() const { return currentPageIndex; }
    void SetCurrentPageIndex(int value) { currentPageIndex = value; }
    // Clamped to 0 .. page count.
    int TurnablePageCount() const;

    void NextPage();
    void PreviousPage();
    // The default local position of a page at a stack offset.
    Engine::Vector3 DefaultPosition(int offset) const;
    // Gathers the pages again (done when created).
    void CollectPages();

protected:
    void OnCreated() override { CollectPages(); }

private:
    void MovePages(int direction);
    std::vector<Page*> pages;
    int currentPageIndex = 0;
};

} // namespace Trovask::Vorn
