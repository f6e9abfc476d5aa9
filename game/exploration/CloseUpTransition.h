#pragma once
// The views of one room and the switch between them. A room scene shows either its room view
// or one of its close-ups; exactly one view is active. A switch fades to black while the camera
// zooms a little, swaps the views behind the black frame, writes the new view into the save file
// and saves once, then fades back while the zoom continues in the same sense.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/loading/Transition.h"
#include "game/puzzles/InteractionElementHooks.h"
#include "game/ui/TapDetector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Trovask::Vorn {

// Deeper (into a close-up) or back out of one.
enum class TransitionDirection : int32_t { Forward = 1, Backward = -1 };

// Content of a view that must know when its view becomes visible or hidden.
class ICloseUpStateHandler {
public:
    virtual ~ICloseUpStateHandler() = default;
    virtual void OnCloseUpEnter() = 0;
    virtual void OnCloseUpExit() = 0;
};

// Watches a fixed number of tweens (a ring: a registration beyond the size overwrites the
// oldest) and, once started, runs its completion handlers once when none of them plays any more.
class TweenMonitor {
public:
    explicit TweenMonitor(size_t size);

    void Register(Engine::Tween tween);
    // The handlers are detached before they run, so each runs at most once.
    void OnCompleted(std::function<void()> handler);
    void Start() { started = true; }
    // Forgets the tweens and the handlers.
    void Stop();
    bool IsStarted() const { return started; }
    // The owner calls this every frame.
    void Check();

private:
    std::vector<Engine::Tween> tweens;
    size_t nextIndex = 0;
    bool started = false;
    std::vector<std::function<void()>> completed;
};

class CloseUpTransition : public Engine::Component, public ICloseUpTransition {
public:
    static constexpr const char* LogPrefix = "[Close Up Transition] ";

    // Raised by every switch of every room when it starts.
    static inline Engine::Event<> AnyStarted{Engine::StaticEvent};
    Engine::Event<> Started;
    Engine::Event<> MidpointReached;
    Engine::Event<> Finished;

    // Authored. The room view is the default view; its saved name is the empty text.
    Engine::Ref<Transition> blackFade;
    Engine::Ref<Engine::SceneObject> defaultSource;

    void Forward(Engine::SceneObject* view) { TransitionTo(view, TransitionDirection::Forward); }
    void Backward(Engine::SceneObject* view) override { TransitionTo(view, TransitionDirection::Backward); }
    // Ignored while a switch runs. A missing view is refused with a warning, so the player always
    // sees a view.
    void TransitionTo(Engine::SceneObject* view, TransitionDirection direction);

    Engine::SceneObject* CurrentSource() const { return source.Get(); }
    Engine::SceneObject* CurrentTarget() const { return target.Get(); }
    TransitionDirection Direction() const { return direction; }
    bool TransitionInProgress() const { return transitionInProgress; }
    float RoomToCameraDistance() const { return roomToCameraDistance; }

    // Shows or hides a view: writes the shown view into the save file, switches the object and
    // tells every ICloseUpStateHandler on it and below it, inactive ones included.
    void SetCloseUpState(Engine::SceneObject& view, bool enabled);

    // The first object of the scene with that name (depth-first, inactive included); none for
    // an empty name.
    static Engine::SceneObject* FindView(const Engine::Scene& scene, const std::string& name);

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void OnScreenOpaque();
    void OnScreenClear();
    float FadeDuration() const;

    Engine::Ref<Engine::SceneObject> source;
    Engine::Ref<Engine::SceneObject> target;
    TransitionDirection direction = TransitionDirection::Forward;
    std::unique_ptr<TweenMonitor> tweenMonitor;
    float roomToCameraDistance = 0.0f;
    bool transitionInProgress = false;
    bool holdsInputBlock = false;
    Engine::Subscription distanceSubscription{};
    Engine::Subscription roomEnteredSubscription{};
};

// A tap on it opens its close-up.
class CloseUpTransitionTrigger : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* LogPrefix = "[Close Up Transition Trigger] ";

    // Optional; without it taps come through pointer clicks.
    Engine::Ref<TapDetector> tapDetector;
    // Authoring default: the close-up transition of the trigger's scene.
    Engine::Ref<CloseUpTransition> transition;
    Engine::Ref<Engine::SceneObject> target;

    CloseUpTransition* Transition() const { return transition.Get(); }
    Engine::SceneObject* Target() const { return target.Get(); }

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTap();
    Engine::Subscription tapSubscription{};
};

} // namespace Trovask::Vorn
