/*
 * Delays a feedback request and drops it if the player moves on in the meantime. Execute, called
 * directly or by a click, arms the timer; Update counts it down and calls InvokeTrigger once it
 * runs out. The start of a close-up switch, or an inventory that is open or in transition, cancels
 * the request. An empty timer means that nothing is pending.
 */
#include "game/exploration/EnvironmentFeedbackTrigger.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "game/exploration/CloseUpTransition.h"

#include <string>

namespace Trovask::Vorn {

using namespace Engine;

namespace {
constexpr const char* RoomScenePrefix = "Room_";
}

void EnvironmentFeedbackTrigger::Start()
{
    const std::string& sceneName = Object().OwnerScene().Name();
    // Only the beginning of the name is compared, so a scene name shorter than the prefix does not
    // match.
    const bool inRoom = sceneName.compare(0, std::char_traits<char>::length(RoomScenePrefix), RoomScenePrefix) == 0;
    if (inRoom && Object().GetComponent<Renderer>() == nullptr) {
        // An invisible renderer, so the trigger sorts among the room's things.
        auto& renderer = Object().AddComponent<SpriteRenderer>();
        renderer.color = Color::Clear();
        renderer.size = Vector2::Zero();
        renderer.sortingOrder = RoomSortingOrder;
    }
    UI::Panel* panel = nullptr;
    if (UI::Panel::TryGet(InventoryPanelID, panel)) {
        inventoryPanel = panel;
    }
    // The event is static, so a switch in any room cancels the request, and the subscription must
    // be removed on destruction.
    transitionStarted = CloseUpTransition::AnyStarted.Add([this] { Cancel(); });
}

void EnvironmentFeedbackTrigger::OnDestroyed()
{
    CloseUpTransition::AnyStarted.Remove(transitionStarted);
    transitionStarted = {};
}

void EnvironmentFeedbackTrigger::OnPointerClick(PointerEventData& data)
{
    (void)data;
    if (allowPointerClickInput) {
        Execute();
    }
}

void EnvironmentFeedbackTrigger::Execute()
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    // A repeated request restarts the full delay instead of queuing a second trigger.
    timer = delay;
    // A request made during a frame counts down from the next one; one made between frames
    // counts down in the coming frame.
    const bool betweenFrames = Loop::CurrentPhase() == FramePhase::Count;
    // With a delay of 0, a request made during frame 100 is skipped by that frame's Update and
    // fires in frame 101. The value -1 matches no frame, so a request made between frames is not
    // held back.
    requestFrame = betweenFrames ? -1 : Time::FrameCount();
    Log::Info(std::string(LogPrefix) + "Trigger '" + Object().Name() + "' requested.");
}

void EnvironmentFeedbackTrigger::Cancel()
{
    if (!timer.has_value()) {
        return;
    }
    timer.reset();
    Log::Info(std::string(LogPrefix) + "Trigger '" + Object().Name() + "' cancelled.");
}

void EnvironmentFeedbackTrigger::Update()
{
    if (!timer.has_value() || Time::FrameCount() == requestFrame) {
        return;
    }
    const UI::Panel* inventory = inventoryPanel.Get();
    // Checked before the countdown, so even a request due in this frame is dropped unless
    // allowInInventory is set.
    if (!allowInInventory && inventory != nullptr && (inventory->IsOpen() || inventory->Transitioning())) {
        Cancel();
        return;
    }
    *timer -= Time::DeltaTime();
    if (*timer <= 0.0f) {
        // Cleared before the trigger is invoked, so a new request made during that call is kept.
        timer.reset();
        if (IsActiveAndEnabled()) {
            InvokeTrigger();
        }
    }
}

} // namespace Trovask::Vorn
