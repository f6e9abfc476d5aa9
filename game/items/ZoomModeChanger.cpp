/*
 * Shows one of an item's two camera objects at a time and hides the other. Each public setter
 * first checks that both are there, then flips the active flags, copies the position across and
 * has the item setup refresh its references last. Going back to pinch zoom may have to wait for
 * read mode to end, so that path can finish in a callback.
 */
#include "game/items/ZoomModeChanger.h"

#include "engine/log/Log.h"
#include "game/items/Workbench.h"

namespace Trovask::Vorn {

void ZoomModeChanger::OnCreated()
{
    if (!pinchZoom) {
        pinchZoom = Object().GetComponentInChildren<PinchZoom>(true);
    }
    if (!readMode) {
        readMode = Object().GetComponentInChildren<ReadModeZoom>(true);
    }
}

bool ZoomModeChanger::HasBoth() const
{
    if (pinchZoom && readMode) {
        return true;
    }
    Engine::Log::Warning("[Inventory] '" + Object().Name() + "' needs both a pinch zoom and a read mode to switch.");
    return false;
}

void ZoomModeChanger::SetReadModeState(ItemSetup& itemSetup)
{
    if (!HasBoth()) {
        return;
    }
    Engine::SceneObject& pinchObject = pinchZoom->Object();
    Engine::SceneObject& readObject = readMode->Object();
    pinchObject.SetActive(false);
    readObject.SetActive(true);
    readObject.GetTransform().SetPosition(pinchObject.GetTransform().Position());
    itemSetup.RefreshReferences();
}

void ZoomModeChanger::SetPinchZoomState(ItemSetup& itemSetup)
{
    if (!HasBoth()) {
        return;
    }
    ReadModeZoom& reading = *readMode.Get();
    // With no running read mode there is no exit to wait for, so the switch happens at once.
    if (!reading.Object().ActiveInHierarchy() || !reading.InReadMode) {
        SwitchToPinchZoom(itemSetup);
        return;
    }
    // The model or this changer may be gone when the camera gets back.
    Engine::Ref<ZoomModeChanger> self(this);
    Engine::Ref<ItemSetup> setup(itemSetup);
    reading.ExitReadMode([self, setup] {
        if (self && setup) {
            self->SwitchToPinchZoom(*setup.Get());
        }
    });
    // InReadMode still being set after the call is taken as a refused exit.
    if (reading.InReadMode) {
        Engine::Log::Warning("[Inventory] '" + Object().Name() + "' stays in read mode: leaving it is not allowed.");
    }
}

void ZoomModeChanger::SwitchToPinchZoom(ItemSetup& itemSetup)
{
    // Checked again because the callback can run later, when either camera may already be gone.
    if (!pinchZoom || !readMode) {
        return;
    }
    Engine::SceneObject& pinchObject = pinchZoom->Object();
    Engine::SceneObject& readObject = readMode->Object();
    pinchObject.SetActive(true);
    readObject.SetActive(false);
    pinchObject.GetTransform().SetPosition(readObject.GetTransform().Position());
    itemSetup.RefreshReferences();
}

} // namespace Trovask::Vorn
