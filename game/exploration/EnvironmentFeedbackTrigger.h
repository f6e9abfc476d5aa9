#pragma once
// A text the player gets for tapping something in a room: after its delay the trigger raises its
// localization key, which the feedback panel shows. A close-up switch starting, or the inventory
// opening (unless allowed), cancels a pending text.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/EventSystem.h"
#include "game/exploration/RoomIntro.h"
#include "game/ui/Panel.h"

#include <cstdint>
#include <optional>

namespace Trovask::Vorn {

class EnvironmentFeedbackTrigger : public FeedbackTrigger, public Engine::IPointerClickHandler {
public:
    static constexpr const char* LogPrefix = "[EnvironmentFeedback] ";
    static constexpr const char* InventoryPanelID = "InventoryPanel";
    // The engine has no sorting layers; room things share one renderer sorting order instead,
    // and the renderer a trigger adds to its object sits at that order.
    static constexpr int RoomSortingOrder = 0;

    // Seconds; authored values below 0 are raised to 0 when the trigger is created.
    float delay = 0.0f;
    bool allowPointerClickInput = true;
    bool allowInInventory = false;

    float Delay() const { return delay; }
    void SetDelay(float seconds) { delay = seconds < 0.0f ? 0.0f : seconds; }
    // The seconds left before the text shows; empty while nothing is pending.
    std::optional<float> Timer() const { return timer; }

    // Starts the delay (again, if one is pending); ignored while inactive or disabled.
    void Execute() override;
    // Drops a pending text, with a log line; nothing pending does nothing.
    void Cancel();
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override { SetDelay(delay); }
    void Start() override;
    void Update() override;
    void OnDisabled() override { timer.reset(); }
    void OnDestroyed() override;

private:
    std::optional<float> timer;
    // The frame of a request made during a frame, so a delay of 0 fires on the following one.
    int64_t requestFrame = -1;
    Engine::Ref<UI::Panel> inventoryPanel;
    Engine::Subscription transitionStarted{};
};

} // namespace Trovask::Vorn
