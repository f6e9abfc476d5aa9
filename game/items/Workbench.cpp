/*
 * Shows one inventory item at a time as a model and keeps cameras, save file and listeners in step
 * with it. SetActiveItem is the centre: it hands the old model back to the pool, takes or builds
 * the new one, switches the room camera, and raises the change last. A new model is fitted and
 * initialized by its ItemSetup before the pool gives it out; a pooled one is just activated again.
 * Opening the inventory restores the item remembered in the save, and closing it clears the
 * display but leaves that memory. Archived items lose their models through the pool, at once or
 * when the model is handed back.
 */
#include "game/items/Workbench.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/loading/SceneLoader.h"
#include "game/items/CameraItemFitter.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/Panel.h"

#include <algorithm>

namespace Trovask::Vorn {

using Engine::SceneObject;

// --- Item model --------------------------------------------------------------------------------

void ItemSetup::RefreshReferences()
{
    // A model with two cameras (zoom and read mode, switched by its ZoomModeChanger) is fitted by
    // the one in use.
    fitter = Object().GetComponentInChildren<CameraItemFitter>(false);
    // With no active fitter, as when the model or its camera object is switched off, an inactive
    // one is still better than none.
    if (fitter.IsNull()) {
        fitter = Object().GetComponentInChildren<CameraItemFitter>(true);
    }
    coneVolume = Object().GetComponentInChildren<ConeVolume>(true);
    zoomBehaviour = Object().GetComponentInChildren<PinchZoomBase>(false);
    if (zoomBehaviour.IsNull()) {
        zoomBehaviour = Object().GetComponentInChildren<PinchZoomBase>(true);
    }
    // Cleared first so that a model whose fitter has gone does not keep its former camera.
    Camera = nullptr;
    if (CameraItemFitter* itemFitter = fitter.Get()) {
        Camera = itemFitter->Object().GetComponent<Engine::Camera>();
        // The fitter works with the inventory panel's canvas; if the panel is not registered yet,
        // the canvas it already has stays.
        UI::Panel* panel = nullptr;
        if (UI::Panel::TryGet(Workbench::InventoryPanelID, panel)) {
            itemFitter->canvas = panel->GetCanvas();
        }
    }
    // The camera in use may have changed, and the click blocker's canvas has to render through the
    // current one.
    if (Workbench* workbench = Workbench::Instance()) {
        workbench->RefreshClickBlockerItemCamera();
    }
}

void ItemSetup::OnEnabled()
{
    activeItem = this;
    ActiveItemChanged.Raise(this);
}

// Puts the model in its resting view. The order counts: the camera is fitted first, then the
// cone's distance is recalculated and the zoom initialized with the camera already in place.
// References are looked up only while no fitter is known; after a change of camera,
// RefreshReferences has to be called separately. The zoom is also enabled here, which ends the
// pause set by AnimateFitting.
void ItemSetup::Refit()
{
    if (!fitter) {
        RefreshReferences();
    }
    if (CameraItemFitter* itemFitter = fitter.Get()) {
        itemFitter->FitInstant();
    }
    if (ConeVolume* cone = coneVolume.Get()) {
        cone->RecalculateDistanceAtMaxZoomOut();
    }
    if (PinchZoomBase* zoom = zoomBehaviour.Get()) {
        zoom->Initialize();
        zoom->SetEnabled(true);
    }
}

void ItemSetup::Initialize(const std::string& itemID)
{
    ItemID = itemID;
    std::vector<Engine::Component*> components;
    // Inactive children are included, so a part that is switched on later has also received its
    // item id.
    Object().GetComponentsInChildren(components, true);
    for (Engine::Component* component : components) {
        if (auto* handler = dynamic_cast<IInitializeHandler*>(component)) {
            handler->Initialize(itemID);
        }
    }
}

// Waits, moves the camera to its fitted place, then runs Refit and onComplete. Pinching is off
// meanwhile so that it does not work against the animation; Refit turns it on again.
void ItemSetup::AnimateFitting(float delay, float duration, std::function<void()> onComplete)
{
    if (PinchZoomBase* zoom = zoomBehaviour.Get()) {
        zoom->SetEnabled(false);
    }
    fittingSequence.Kill();
    Engine::Ref<ItemSetup> self(this);
    fittingSequence = Engine::Tweens::NewSequence();
    fittingSequence.AppendInterval(delay);
    if (CameraItemFitter* itemFitter = fitter.Get()) {
        Engine::Tween fit = itemFitter->FitAnimated(duration);
        if (fit.IsActive()) {
            fittingSequence.Append(fit);
        } else {
            // Nothing to animate still takes the full time, so callers see the same timing: a
            // delay of 0.2 and a duration of 0.5 end after 0.7 seconds either way. Without any
            // fitter only the delay is waited.
            fittingSequence.AppendInterval(duration);
        }
    }
    fittingSequence.AppendCallback([self, onComplete] {
        // The setup is held weakly and may be gone by now; onComplete does not depend on it.
        if (ItemSetup* setup = self.Get()) {
            setup->Refit();
        }
        if (onComplete) {
            onComplete();
        }
    });
    fittingSequence.SetOwner(*this);
}

// --- Pool ----------------------------------------------------------------------------------------

ItemModelPool::~ItemModelPool()
{
    // One handle was kept for each model built, and they are given back together here. The pool
    // does not destroy the instances themselves.
    for (auto& handle : templates) {
        handle.Release();
    }
}

bool ItemModelPool::IsPooled(const std::string& itemID) const
{
    auto it = pool.find(itemID);
    return it != pool.end() && it->second.IsAlive();
}

// Gives out an active model for the item, reused if possible. Building one waits for the template
// to load, so the first display of an item can hold up the frame. The result is nullptr if there
// is no template, no scene to put it in, or no instance; callers have to allow for that.
SceneObject* ItemModelPool::GetInstance(const ItemUIData& uiData)
{
    auto it = pool.find(uiData.ItemID());
    if (it != pool.end()) {
        // An object already being destroyed can still be reached through its reference, so it is
        // ruled out as well. The dead entry is then erased and a new model built.
        if (SceneObject* pooled = it->second.Get(); pooled != nullptr && !pooled->IsDestroying()) {
            pooled->SetActive(true);
            return pooled;
        }
        pool.erase(it);
    }
    if (!uiData.HasModelTemplate()) {
        Engine::Log::Error("[Inventory] Item '" + uiData.ItemID() + "' has no model template.");
        return nullptr;
    }
    auto handle = Engine::Assets::LoadAsync<Engine::SceneTemplate>(uiData.model);
    // Models go into the UI scene; if that is not loaded, the last scene in the list takes them.
    Engine::Scene* scene = Engine::World::Get().FindScene("UI");
    if (scene == nullptr && !Engine::World::Get().Scenes().empty()) {
        scene = Engine::World::Get().Scenes().back().get();
    }
    SceneObject* instance = nullptr;
    if (handle.WaitForCompletion() && scene != nullptr) {
        instance = Engine::Assets::Instantiate(handle, *scene);
    }
    if (instance == nullptr) {
        Engine::Log::Error("[Inventory] Item '" + uiData.ItemID() + "' has no usable model template '" +
                           uiData.model.value + "'.");
        handle.Release();
        return nullptr;
    }
    // The handle is kept for as long as the pool, since the living instance may still use what the
    // template loaded.
    templates.push_back(handle);
    instance->GetTransform().localPosition = ItemSetup::SpawnPosition;
    instance->GetTransform().localRotation = Engine::Quaternion::Identity();
    instance->SetActive(true);
    if (ItemSetup* setup = instance->GetComponent<ItemSetup>()) {
        // Fitting comes before the id is handed out, so the initialize handlers run with the
        // camera references already found.
        setup->Refit();
        setup->Initialize(uiData.ItemID());
    }
    pool[uiData.ItemID()] = instance;
    return instance;
}

// Takes back a model that is no longer shown. Normally it is only deactivated and waits in the
// pool; one that was marked while on display is destroyed now, and its mark is removed.
void ItemModelPool::ReturnInstance(SceneObject* instance)
{
    if (instance == nullptr) {
        return;
    }
    const Engine::Ref<SceneObject> ref(instance);
    auto marked = std::find(markedForDestroy.begin(), markedForDestroy.end(), ref);
    if (marked != markedForDestroy.end()) {
        markedForDestroy.erase(marked);
        instance->Destroy();
        return;
    }
    instance->SetActive(false);
}

void ItemModelPool::MarkForDestroy(const std::string& itemID)
{
    auto it = pool.find(itemID);
    if (it == pool.end()) {
        return;
    }
    if (SceneObject* instance = it->second.Get()) {
        // An active model is still on display, so destroying it now would empty the screen. It is
        // noted and goes when ReturnInstance receives it.
        if (!instance->ActiveSelf()) {
            instance->Destroy();
        } else {
            markedForDestroy.push_back(it->second);
        }
    }
    // The entry goes in both cases. If the item is asked for again while its old model is still
    // waiting to be destroyed, GetInstance builds a new one.
    pool.erase(it);
}

// --- Workbench -------------------------------------------------------------------------------

Inventory* Workbench::inventory()
{
    const auto& save = SaveFile::Current();
    return save != nullptr ? &save->ActiveItems() : nullptr;
}

void Workbench::OnCreated()
{
    // The first living workbench stays the shared instance; a second one does not displace it.
    if (!instance.IsAlive()) {
        instance = this;
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Clicks pass through until the inventory has finished opening.
        group->blocksRaycasts = false;
    }
    if (!inventoryPanel) {
        UI::Panel* panel = nullptr;
        if (UI::Panel::TryGet(InventoryPanelID, panel)) {
            inventoryPanel = panel;
        }
    }
    if (UI::Panel* panel = inventoryPanel.Get()) {
        openedSub = panel->OpenTransitionFinished.Add([this](UI::Panel&) { OnInventoryOpened(); });
        closingSub = panel->CloseTransitionStarted.Add([this](UI::Panel&, bool) { OnInventoryClosing(); });
    }
    SubscribeSaveFile();
    // The first call covers a save that is already there, this one every save initialized later.
    initializedSub = SaveFile::Initialized.Add([this] { SubscribeSaveFile(); });
}

void Workbench::OnDestroyed()
{
    SaveFile::Initialized.Remove(initializedSub);
    UnsubscribeSaveFile();
    if (UI::Panel* panel = inventoryPanel.Get()) {
        panel->OpenTransitionFinished.Remove(openedSub);
        panel->CloseTransitionStarted.Remove(closingSub);
    }
    // A room camera switched off for a model must not stay off once the workbench is gone.
    SwitchMainCamera(false);
    // Only the registered workbench clears the reference, so destroying a second one leaves the
    // first in place.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void Workbench::SubscribeSaveFile()
{
    // Both handlers leave the previous save before the new one is joined, so no event arrives
    // twice or from a save no longer in use.
    UnsubscribeSaveFile();
    const auto& save = SaveFile::Current();
    if (save == nullptr) {
        return;
    }
    subscribedSave = save;
    replacedSub = save->ActiveItems().ItemReplaced.Add(
        [this](const std::string& oldID, const std::string& newID) { OnItemReplaced(oldID, newID); });
    archivedSub = save->ItemsArchived.Add([this](const std::vector<std::string>& ids) { OnItemsArchived(ids); });
}

void Workbench::UnsubscribeSaveFile()
{
    if (auto save = subscribedSave.lock()) {
        save->ActiveItems().ItemReplaced.Remove(replacedSub);
        save->ItemsArchived.Remove(archivedSub);
    }
    subscribedSave.reset();
    replacedSub = archivedSub = {};
}

void Workbench::OnInventoryOpened()
{
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = true;
    }
    const auto& save = SaveFile::Current();
    // The remembered id can be empty or name an item that is no longer active, for example after
    // archiving; then the workbench opens without a model.
    if (save != nullptr && !save->ActiveWorkbenchItem().empty() && save->IsActiveItem(save->ActiveWorkbenchItem())) {
        SetActiveItem(ItemUIDataLookup::Shared().Find(save->ActiveWorkbenchItem()), true);
    }
}

void Workbench::OnInventoryClosing()
{
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = false;
    }
    // Passing null hides the model and brings the room camera back. The remembered id is not
    // cleared, which is how the next opening finds the same item.
    SetActiveItem(nullptr, false);
}

// An authored camera wins. Otherwise the search looks for the main camera tag in a room scene,
// because other loaded scenes can have a camera with that tag too; the engine's own choice is the
// last resort.
Engine::Camera* Workbench::FindMainCamera() const
{
    if (Engine::Camera* authored = mainCamera.Get()) {
        return authored;
    }
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        const SceneObject& object = camera->Object();
        if (object.Tag() == Engine::Camera::MainCameraTag && SceneLoader::IsRoom(object.OwnerScene().Name())) {
            return camera;
        }
    }
    return Engine::Camera::Main();
}

// The camera taken when a model comes is the one given back when none is shown any more, even if
// another camera has become the main one meanwhile.
void Workbench::SwitchMainCamera(bool modelShown)
{
    if (modelShown) {
        // When one model follows another, the room camera is already off. Searching again could
        // find a different camera, switch that off too and lose track of the first.
        if (switchedOffCamera.IsAlive()) {
            return;
        }
        if (Engine::Camera* camera = FindMainCamera()) {
            switchedOffCamera = camera;
            camera->Object().SetActive(false);
        }
    } else if (Engine::Camera* camera = switchedOffCamera.Get()) {
        switchedOffCamera.Reset();
        // During the unloading of a scene the camera may be on its way out, and it is then not
        // activated again.
        if (!camera->Object().IsDestroying()) {
            camera->Object().SetActive(true);
        }
    }
}

void Workbench::SetActiveItem(const ItemUIDataPtr& uiData, bool save)
{
    // Data is compared by pointer, so choosing the shown item again changes nothing and raises no
    // event. Tools have no model on the workbench; tapping one leaves the present item where it
    // is.
    if (uiData == activeItemData || (uiData != nullptr && uiData->itemType == ItemType::Tool)) {
        return;
    }
    // The caller's reference may name a variable that changes during the calls below; the copy
    // stays the same up to the event at the end.
    const ItemUIDataPtr data = uiData;
    // The old model is handed back before the new one is fetched, so the two are not active
    // together. This is also the moment when a model marked for destruction goes.
    itemModelPool.ReturnInstance(currentItemModel.Get());
    activeItemData = data;
    currentItemModel = data != nullptr ? itemModelPool.GetInstance(*data) : nullptr;
    // Without a model to show, the main camera stays on.
    SwitchMainCamera(currentItemModel.Get() != nullptr);
    // Needed although a model's setup asks for the same refresh: while GetInstance runs,
    // currentItemModel still names the previous model. It comes after the camera switch because
    // the fallback reads switchedOffCamera.
    RefreshClickBlockerItemCamera();
    if (save && data != nullptr) {
        if (const auto& file = SaveFile::Current()) {
            file->SetActiveWorkbenchItem(data->ItemID());
        }
    }
    // Raised last, so a listener that asks for the current model or the saved id gets the new
    // state. Null data tells it that nothing is shown.
    ActiveItemChanged.Raise(data);
}

// Compares with the id in the save, so it can be true before the inventory has finished opening
// and the model is there.
bool Workbench::IsUpcomingActiveItem(const ItemUIDataPtr& uiData) const
{
    const auto& save = SaveFile::Current();
    return uiData != nullptr && save != nullptr && uiData->ItemID() == save->ActiveWorkbenchItem();
}

int Workbench::ItemCount() const
{
    const Inventory* items = inventory();
    return items != nullptr ? items->ItemCount() : 0;
}

const std::string& Workbench::ItemIDAt(int index) const
{
    const Inventory* items = inventory();
    if (items == nullptr) {
        // The method returns a reference and has no string to refer to without a save. ItemCount
        // gives 0 in that case, so a loop over the count never gets here.
        throw std::logic_error("no save file");
    }
    return items->ItemAt(index);
}

ItemUIDataPtr Workbench::ItemDataAt(int index) const { return ItemDataFor(ItemIDAt(index)); }

ItemUIDataPtr Workbench::ItemDataFor(const std::string& itemID) const
{
    ItemUIDataPtr data;
    if (!ItemUIDataLookup::Shared().TryGet(itemID, data)) {
        Engine::Log::Error("Failed to find itemID: '" + itemID + "'\n" +
                           "Please check the spelling of the item in the scene and the name of the ItemUIData asset.");
    }
    return data;
}

void Workbench::RefreshClickBlockerItemCamera()
{
    Engine::Canvas* canvas = clickBlockerCanvas.Get();
    if (canvas == nullptr) {
        return;
    }
    // The model's camera is searched among inactive children too, since read mode and zoom can
    // each have their own.
    Engine::Camera* camera = nullptr;
    if (const SceneObject* model = currentItemModel.Get()) {
        camera = model->GetComponentInChildren<Engine::Camera>(true);
    }
    if (camera == nullptr) {
        // While a model is up, the room camera is inactive and a new search might miss it, so the
        // remembered one is preferred.
        camera = switchedOffCamera.IsAlive() ? switchedOffCamera.Get() : FindMainCamera();
    }
    canvas->worldCamera = camera;
}

void Workbench::OnItemReplaced(const std::string& oldID, const std::string& newID)
{
    if (activeItemData != nullptr && activeItemData->ItemID() == oldID) {
        ItemUIDataPtr data;
        if (ItemUIDataLookup::Shared().TryGet(newID, data)) {
            // Only the data is exchanged; the model on display stays and no change is raised here.
            // If the new id has no data, the old data remains.
            activeItemData = data;
        }
    }
}

// An archived item that is on display keeps its model until another item is chosen or the
// inventory closes.
void Workbench::OnItemsArchived(const std::vector<std::string>& itemIDs)
{
    for (const std::string& id : itemIDs) {
        itemModelPool.MarkForDestroy(id);
    }
}

} // namespace Trovask::Vorn
