#pragma once
// The workbench: the inspection area of the inventory panel. It shows the selected item's model
// with the model's own camera, remembers the selection in the save file and selects it again when
// the inventory next opens. While a model is shown the room's main camera is off: the camera is
// taken when a model is first shown (the interface is created before the room, while the loading
// scene's camera is the main one) and switched back on when no model is shown any more. Tools
// never go on the workbench: they are used on the item that lies there.
//
// Everything kept across scene loads is held weakly: the panel, the cameras, the shown model, the
// single instance and ItemSetup's active model.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ItemUIData.h"
#include "game/ui/Panel.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class Inventory;
class SaveFile;

// Components inside an item model that need to know which item the model stands for.
class IInitializeHandler {
public:
    virtual ~IInitializeHandler() = default;
    virtual void Initialize(const std::string& itemID) = 0;
};

// At the root of every item model.
class ItemSetup : public Engine::Component {
public:
    static constexpr Engine::Vector3 SpawnPosition{0.0f, 0.0f, -2.5f};
    static inline Engine::Event<ItemSetup*> ActiveItemChanged{Engine::StaticEvent};
    static ItemSetup* ActiveItem() { return activeItem.Get(); }

    Engine::Ref<Engine::Camera> Camera;
    std::string ItemID;
    Engine::Ref<ConeVolume> coneVolume;
    Engine::Ref<CameraItemFitter> fitter;
    Engine::Ref<PinchZoomBase> zoomBehaviour;

    void RefreshReferences();
    void Refit();
    void Initialize(const std::string& itemID);
    void AnimateFitting(float delay, float duration, std::function<void()> onComplete);

protected:
    void OnCreated() override { RefreshReferences(); }
    void OnEnabled() override;

private:
    static inline Engine::Ref<ItemSetup> activeItem;
    Engine::Sequence fittingSequence;
};

// Model instances by item id, created once from their template and re-activated afterwards.
class ItemModelPool {
public:
    ItemModelPool() = default;
    ~ItemModelPool();
    ItemModelPool(const ItemModelPool&) = delete;
    ItemModelPool& operator=(const ItemModelPool&) = delete;

    // nullptr, with an error logged, when the item has no usable model template.
    Engine::SceneObject* GetInstance(const ItemUIData& uiData);
    void ReturnInstance(Engine::SceneObject* instance);
    void MarkForDestroy(const std::string& itemID);
    bool IsPooled(const std::string& itemID) const;

private:
    std::map<std::string, Engine::Ref<Engine::SceneObject>> pool;
    std::vector<Engine::Ref<Engine::SceneObject>> markedForDestroy;
    std::vector<Engine::AssetHandle<Engine::SceneTemplate>> templates;
};

class Workbench : public Engine::Component {
public:
    static constexpr const char* InventoryPanelID = "InventoryPanel";

    Engine::Event<const ItemUIDataPtr&> ActiveItemChanged;

    // Authoring default: the panel "InventoryPanel".
    Engine::Ref<UI::Panel> inventoryPanel;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> clickBlockerCanvas;
    // Set by code to name the camera to switch off; else the room's main camera is looked up
    // each time a model is shown.
    Engine::Ref<Engine::Camera> mainCamera;

    static Workbench* Instance() { return instance.Get(); }
    // The current save file's inventory; nullptr without one.
    static Inventory* inventory();

    const ItemUIDataPtr& ActiveItemData() const { return activeItemData; }
    Engine::SceneObject* CurrentItemModel() const { return currentItemModel.Get(); }
    ItemModelPool& Pool() { return itemModelPool; }
    // The camera switched off while the current model is shown; nullptr while none is.
    Engine::Camera* SwitchedOffCamera() const { return switchedOffCamera.Get(); }
    // The main camera of the room in view: an enabled camera tagged "MainCamera" in a room
    // scene, else Camera::Main(); the authored mainCamera when one is set.
    Engine::Camera* FindMainCamera() const;

    // A tool is refused (nothing changes): it is used on the item shown, not shown itself.
    void SetActiveItem(const ItemUIDataPtr& uiData, bool save);
    bool IsUpcomingActiveItem(const ItemUIDataPtr& uiData) const;
    int ItemCount() const;
    const std::string& ItemIDAt(int index) const;
    ItemUIDataPtr ItemDataAt(int index) const;
    // Logs an error naming the id when the lookup has no data for it.
    ItemUIDataPtr ItemDataFor(const std::string& itemID) const;
    void RefreshClickBlockerItemCamera();
    void OnExternalDrop() {}

    // What the inventory panel's transitions do here (also callable by tests and tutorials).
    void OnInventoryOpened();
    void OnInventoryClosing();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SubscribeSaveFile();
    void UnsubscribeSaveFile();
    void OnItemReplaced(const std::string& oldID, const std::string& newID);
    void OnItemsArchived(const std::vector<std::string>& itemIDs);
    void SwitchMainCamera(bool modelShown);

    static inline Engine::Ref<Workbench> instance;
    ItemModelPool itemModelPool;
    ItemUIDataPtr activeItemData;
    Engine::Ref<Engine::SceneObject> currentItemModel;
    Engine::Ref<Engine::Camera> switchedOffCamera;
    std::weak_ptr<SaveFile> subscribedSave;
    Engine::Subscription replacedSub{}, archivedSub{}, openedSub{}, closingSub{}, initializedSub{};
};

} // namespace Trovask::Vorn
