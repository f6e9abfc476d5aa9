/*
 * Tracks touches and mouse presses that began inside an input area and answers polled queries
 * about them. While the component is enabled, two loop hooks drive it: the early one records new
 * presses and then samples movement, the late one removes released pointers. ValidPointerManager
 * holds the valid ids, and PointerInputHandler adds a Tracked entry per id with its last position
 * and a ring of recent deltas. OnCreated must run before the hooks fire, because RunPhase uses the
 * manager without a null check.
 */
#include "game/ui/PointerInputHandler.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/ui/InputHelper.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace Trovask::Vorn {

using namespace Engine;

namespace {
// After the engine has read the pointers (Early, order 0); before the engine's layout rebuild and
// pointer removal at the very end of Late.
constexpr int EarlyOrder = 10;
constexpr int LateOrder = INT_MAX - 2;

} // namespace

ValidPointerManager::ValidPointerManager(PointValid pointValidDelegate) : pointValidDelegate(std::move(pointValidDelegate))
{
    validPointerIDs.reserve(10);
}

// Touches take precedence: while one exists, the mouse is neither recorded nor released.
bool ValidPointerManager::MouseCounts() { return !Device::IsMobile() && Input::TouchCount() == 0; }

bool ValidPointerManager::IsPointerIDValid(int id) const
{
    return std::find(validPointerIDs.begin(), validPointerIDs.end(), id) != validPointerIDs.end();
}

int ValidPointerManager::GetPointerID() const { return validPointerIDs.empty() ? -1 : validPointerIDs.front(); }

int ValidPointerManager::GetPointerIDAt(int index) const
{
    if (index < 0 || index >= PointerCount()) {
        throw std::out_of_range("index");
    }
    return validPointerIDs[static_cast<size_t>(index)];
}

// Only the moment of going down is tested against the area, so a touch that slides in later does
// not become valid. Ids are appended in the order they are recorded, which makes the front one the
// longest held.
void ValidPointerManager::RecordNewPointerIDs()
{
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began && pointValidDelegate(touch.position) && !IsPointerIDValid(touch.fingerId)) {
            validPointerIDs.push_back(touch.fingerId);
        }
    }
    if (MouseCounts() && InputHelper::IsMouseDown() && pointValidDelegate(Input::MousePosition()) &&
        !IsPointerIDValid(InputHelper::MousePointerID)) {
        validPointerIDs.push_back(InputHelper::MousePointerID);
        mouseTracked = true;
    }
}

// Running late keeps a released pointer valid for its whole release frame: a finger lifted in
// frame N still answers GetPointerUp in N and is erased at the end of it.
void ValidPointerManager::RemoveOldPointerIDs()
{
    const int count = Input::TouchCount();
    // Ids no current touch carries are gone; the mouse pointer is no touch and is kept here (it
    // leaves by its own rule below), so a desktop press stays valid through hold and release.
    std::erase_if(validPointerIDs, [&](int id) {
        if (mouseTracked && id == InputHelper::MousePointerID) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (Input::GetTouch(i).fingerId == id) {
                return false;
            }
        }
        return true;
    });
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (InputHelper::IsTouchUp(touch)) {
            std::erase(validPointerIDs, touch.fingerId);
        }
    }
    // A press reported this frame keeps the id even if the button is already up again, so a very
    // short click is still seen during its press frame.
    if (mouseTracked && MouseCounts() && !InputHelper::IsMouseDown() && !Input::GetMouseButton(InputHelper::MousePointerID)) {
        std::erase(validPointerIDs, InputHelper::MousePointerID);
        mouseTracked = false;
    }
}

void ValidPointerManager::ResetPointerIDTracking()
{
    validPointerIDs.clear();
    mouseTracked = false;
}

// ---------------------------------------------------------------------------------------------

PointerInputHandler::PointerInputHandler() = default;

PointerInputHandler::~PointerInputHandler()
{
    // The loop was given the address of a member, so the hook has to be removed before this
    // object's memory goes, even if OnDisabled did not run.
    if (hooked) {
        Loop::RemoveHook(FramePhase::Early, &hook);
        Loop::RemoveHook(FramePhase::Late, &hook);
    }
}

void PointerInputHandler::FrameHook::RunPhase(FramePhase phase)
{
    if (!owner->IsActiveAndEnabled()) {
        return;
    }
    // The hook is added to Early and Late alone, so the other branch is the late phase.
    if (phase == FramePhase::Early) {
        owner->EarlyStep();
    } else {
        owner->validPointerManager->RemoveOldPointerIDs();
    }
}

void PointerInputHandler::OnCreated()
{
    if (inputArea.IsNull()) {
        inputArea = Object().GetComponent<RectTransform>();
    }
    // The check reads inputArea on every call, so assigning another area later takes effect for
    // the next press. Capturing this is sound because the handler owns the manager.
    validPointerManager = std::make_unique<ValidPointerManager>([this](Vector2 p) { return InputAreaContains(p); });
}

void PointerInputHandler::OnEnabled()
{
    if (!hooked) {
        Loop::AddHook(FramePhase::Early, EarlyOrder, &hook);
        Loop::AddHook(FramePhase::Late, LateOrder, &hook);
        hooked = true;
    }
}

void PointerInputHandler::OnDisabled()
{
    if (hooked) {
        Loop::RemoveHook(FramePhase::Early, &hook);
        Loop::RemoveHook(FramePhase::Late, &hook);
        hooked = false;
    }
    // A pointer held across a disable is forgotten and has to go down again to become valid.
    if (validPointerManager) {
        validPointerManager->ResetPointerIDTracking();
    }
}

bool PointerInputHandler::InputAreaContains(Vector2 point) const
{
    const RectTransform* area = inputArea.Get();
    if (inputArea.IsNull()) {
        return true;
    }
    // An input area that was authored but is gone accepts nothing.
    return area != nullptr && area->Object().ActiveInHierarchy() && RectTransform::RectangleContainsScreenPoint(*area, point);
}

void PointerInputHandler::EarlyStep()
{
    // No pointer survives a pause: losing focus cancels every touch and releases the mouse.
    if (!Input::HasFocus()) {
        validPointerManager->ResetPointerIDTracking();
        return;
    }
    // Recording must come first. TrackMovement creates an entry only on the down frame of a valid
    // id; in the other order a new pointer would miss that frame and gather no deltas for the
    // whole press.
    validPointerManager->RecordNewPointerIDs();
    TrackMovement();
}

// The returned pointer survives growth of the vector, because each entry is its own allocation.
PointerInputHandler::Tracked* PointerInputHandler::Find(int id)
{
    for (auto& t : tracked) {
        if (t->id == id) {
            return t.get();
        }
    }
    return nullptr;
}

const PointerInputHandler::Tracked* PointerInputHandler::Find(int id) const
{
    return const_cast<PointerInputHandler*>(this)->Find(id);
}

void PointerInputHandler::TrackMovement()
{
    const int count = validPointerManager->PointerCount();
    for (int i = 0; i < count; ++i) {
        const int id = validPointerManager->GetPointerIDAt(i);
        Vector3 position;
        // A press restarts the movement: the ring is cleared so the previous press with this id
        // does not leak into the average. Pressed at x = 100, then seen at 104 and 110, the
        // pointer stores deltas 4 and 6, and GetPointerDelta reports 5.
        if (IsPointerInState(id, InputHelper::IsTouchDown, InputHelper::IsMouseDown, position)) {
            Tracked* t = Find(id);
            if (t == nullptr) {
                tracked.push_back(std::make_unique<Tracked>());
                t = tracked.back().get();
                t->id = id;
            }
            t->lastPosition = position;
            t->deltas.Clear();
            continue;
        }
        Tracked* t = Find(id);
        if (t == nullptr) {
            continue;
        }
        // The release frame is sampled too, so the last step before lifting counts in the average.
        if (IsPointerInState(id, InputHelper::IsTouchHold, InputHelper::IsMouseHold, position) ||
            IsPointerInState(id, InputHelper::IsTouchUp, InputHelper::IsMouseUp, position)) {
            t->deltas.Add(position - t->lastPosition);
            t->lastPosition = position;
        }
    }
}

// The position is filled in as soon as the touch or mouse is found, even when the state test then
// returns false. Touches are looked up first, so an id shared with the mouse means the touch while
// that touch exists.
bool PointerInputHandler::IsPointerInState(int pointerID, TouchTest touchTest, MouseTest mouseTest, Vector3& position) const
{
    position = Vector3::Zero();
    if (!validPointerManager->IsPointerIDValid(pointerID)) {
        return false;
    }
    Touch touch;
    if (InputHelper::GetTouch(pointerID, touch)) {
        position = ToVector3(touch.position);
        return touchTest(touch);
    }
    if (!Device::IsMobile() && pointerID == InputHelper::MousePointerID) {
        position = ToVector3(Input::MousePosition());
        return mouseTest();
    }
    return false;
}

void PointerInputHandler::WarnInvalid(int pointerID) const
{
    Log::Warning(std::string(logPrefix) + "Given pointer id '" + std::to_string(pointerID) + "' is invalid.");
}

// Until OnCreated has built the manager, these queries answer false, 0 or InvalidID.
bool PointerInputHandler::PointerAvailable() const { return validPointerManager && validPointerManager->PointerAvailable(); }
bool PointerInputHandler::PointersAvailable(int count) const { return ValidPointerCount() >= count; }
int PointerInputHandler::ValidPointerCount() const { return validPointerManager ? validPointerManager->PointerCount() : 0; }
bool PointerInputHandler::PointerValid(int pointerID) const
{
    return validPointerManager && validPointerManager->IsPointerIDValid(pointerID);
}

int PointerInputHandler::GetValidPointerID() const
{
    return validPointerManager ? validPointerManager->GetPointerID() : InvalidID;
}

void PointerInputHandler::GetValidPointerIDs(std::span<int> pointerIDBuffer) const
{
    // With three valid pointers, a buffer of two receives the first two ids; with two valid
    // pointers, a buffer of three throws. The check also guards the loop against a null manager,
    // whose count is 0.
    if (static_cast<int>(pointerIDBuffer.size()) > ValidPointerCount()) {
        throw std::invalid_argument("pointerIDBuffer");
    }
    for (size_t i = 0; i < pointerIDBuffer.size(); ++i) {
        pointerIDBuffer[i] = validPointerManager->GetPointerIDAt(static_cast<int>(i));
    }
}

bool PointerInputHandler::GetPointerDown(int pointerID, Vector3& position) const
{
    if (!PointerValid(pointerID)) {
        position = Vector3::Zero();
        WarnInvalid(pointerID);
        return false;
    }
    return IsPointerInState(pointerID, InputHelper::IsTouchDown, InputHelper::IsMouseDown, position);
}

bool PointerInputHandler::GetPointerHold(int pointerID, Vector3& position) const
{
    if (!PointerValid(pointerID)) {
        position = Vector3::Zero();
        WarnInvalid(pointerID);
        return false;
    }
    return IsPointerInState(pointerID, InputHelper::IsTouchHold, InputHelper::IsMouseHold, position);
}

bool PointerInputHandler::GetPointerUp(int pointerID, Vector3& position) const
{
    if (!PointerValid(pointerID)) {
        position = Vector3::Zero();
        WarnInvalid(pointerID);
        return false;
    }
    return IsPointerInState(pointerID, InputHelper::IsTouchUp, InputHelper::IsMouseUp, position);
}

Vector3 PointerInputHandler::GetPointerPosition(int pointerID) const
{
    // An invalid id is only logged; the position of an existing touch or of the mouse is still
    // returned, including a press that began outside the area.
    if (!PointerValid(pointerID)) {
        WarnInvalid(pointerID);
    }
    Touch touch;
    if (InputHelper::GetTouch(pointerID, touch)) {
        return ToVector3(touch.position);
    }
    if (!Device::IsMobile() && pointerID == InputHelper::MousePointerID) {
        return ToVector3(Input::MousePosition());
    }
    return Vector3::Zero();
}

// Unlike the state queries, this fails without logging. On the press frame it returns true
// although the ring is still empty.
bool PointerInputHandler::GetPointerDelta(int pointerID, Vector3& delta) const
{
    delta = Vector3::Zero();
    if (!PointerValid(pointerID)) {
        return false;
    }
    const Tracked* t = Find(pointerID);
    if (t == nullptr) {
        return false;
    }
    delta = t->deltas.GetAverage();
    return true;
}

bool PointerInputHandler::GetNormalizedPointerDelta(int pointerID, Vector3& normalizedDelta) const
{
    Vector3 delta;
    const bool valid = GetPointerDelta(pointerID, delta);
    normalizedDelta = valid ? NormalizeToInputArea(delta) : Vector3::Zero();
    return valid;
}

Vector3 PointerInputHandler::NormalizeToInputArea(Vector3 value) const
{
    Vector2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Falls back to the screen size when the area is unset or gone. For an area of 800 by 400, a
    // delta of (40, -20) becomes (0.05, -0.05); taking the absolute size keeps the direction of
    // the movement, and z passes through unchanged.
    if (const RectTransform* area = inputArea.Get()) {
        size = area->WorldRect().Size();
    }
    const auto divide = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
    return {divide(value.x, std::abs(size.x)), divide(value.y, std::abs(size.y)), value.z};
}

} // namespace Trovask::Vorn
