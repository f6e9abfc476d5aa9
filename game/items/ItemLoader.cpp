/*
 * Requests the item data a room needs, waits for it over several frames and publishes it in the
 * shared lookup for as long as the room lives. OnCreated gathers the ids and starts the loads,
 * Update polls them until all are done and adds copies to the lookup, and OnDestroyed withdraws
 * those copies and releases the handles. A count shared by all loaders tells the scene loader
 * whether any is still waiting. The same save check that spares a room item its load also decides
 * which objects ItemStateManager hides.
 */
#include "game/items/ItemLoader.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "game/loading/SceneLoader.h"
#include "game/items/ItemCollector.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

namespace {

// Walks the whole tree, including inactive objects and the children of items, so an item that is
// switched on later has its data requested too.
void CollectTaggedItems(const Engine::SceneObject& object, std::vector<const Engine::SceneObject*>& out)
{
    if (object.Tag() == ItemExtensions::ItemTag) {
        out.push_back(&object);
    }
    for (const auto& child : object.Children()) {
        CollectTaggedItems(*child, out);
    }
}

// Without a save nothing counts as held: every room item is loaded and none is hidden.
bool HeldOrArchived(const std::string& id)
{
    const auto& save = SaveFile::Current();
    return save != nullptr && save->IsActiveOrArchivedItem(id);
}

} // namespace

void ItemLoader::SetPending(bool value)
{
    // An engine reset forgets every waiting loader.
    static const int token = Engine::Statics::RegisterReset([] { pendingLoaders = 0; });
    (void)token;
    // Repeated calls must not move the count. OnDestroyed clears the flag even when Update already
    // has, and without this test that would subtract twice. With two loaders waiting the count is
    // 2; the first to finish leaves 1, and the scene loader is released only at 0.
    if (pending == value) {
        return;
    }
    pending = value;
    pendingLoaders += value ? 1 : -1;
    SceneLoader::SetItemsWaitingForLoad(pendingLoaders > 0);
}

// Waits for the table on the spot, because OnCreated looks up counterparts in it right afterwards.
// If the load fails, the shared lookup is left as it was.
void ItemLoader::ApplyChangeableTable()
{
    if (lookup.Empty() || !Engine::Assets::Contains(lookup.value)) {
        return;
    }
    auto handle = Engine::Assets::LoadAsync<ItemUIDataLookupAsset>(lookup);
    if (handle.WaitForCompletion() && handle.Result() != nullptr) {
        ItemUIDataLookup::Shared().SetChangeableItems(*handle.Result());
    }
    handle.Release();
}

// Handle and id are appended together: Update pairs the two lists by index, so they must stay
// equal in length and order.
void ItemLoader::Load(const std::string& itemID)
{
    loadingHandles.push_back(Engine::Assets::LoadAsync<ItemUIData>(itemID));
    Engine::Log::Info("Started loading item data '" + itemID + "'.");
    loadedItems.push_back(itemID);
}

void ItemLoader::OnCreated()
{
    ApplyChangeableTable();
    if (const auto& save = SaveFile::Current()) {
        for (const std::string& id : save->ActiveItems().Items()) {
            Load(id);
        }
    }
    std::vector<const Engine::SceneObject*> roomItems;
    for (const auto& root : Object().OwnerScene().Roots()) {
        CollectTaggedItems(*root, roomItems);
    }
    for (const Engine::SceneObject* item : roomItems) {
        // Held items were already requested from the save above, and archived ones are no longer
        // collectable here.
        if (!HeldOrArchived(item->Name())) {
            Load(item->Name());
        }
    }
    // Load appends to the list being walked, so the length is fixed first and the walk goes by
    // index. With three ids, a counterpart lands at index 3 and is not searched for a counterpart
    // of its own.
    const size_t requested = loadedItems.size();
    for (size_t i = 0; i < requested; ++i) {
        std::string counterpart;
        if (ItemUIDataLookup::Shared().TryGetChangeableItem(loadedItems[i], counterpart)) {
            Load(counterpart);
        }
    }
    // Set even when nothing was requested; the first Update then finds no unfinished handle and
    // clears it.
    SetPending(true);
}

void ItemLoader::Update()
{
    if (!pending) {
        return;
    }
    // One unfinished load holds back the whole batch until a later frame. A load that ended in
    // failure counts as done, so it cannot hold the room back; it is logged below and left out.
    for (const auto& handle : loadingHandles) {
        if (handle.IsValid() && !handle.IsDone()) {
            return;
        }
    }
    SetPending(false);
    std::vector<ItemUIDataPtr> results;
    for (size_t i = 0; i < loadingHandles.size(); ++i) {
        const ItemUIData* loaded = loadingHandles[i].Result();
        if (loaded == nullptr) {
            Engine::Log::Error("[Inventory] Failed to load item data '" + loadedItems[i] + "'.");
            continue;
        }
        // The loaded asset stays untouched; the copy is stamped with the id it was requested
        // under. The same pointers go into added, so OnDestroyed can withdraw exactly what this
        // loader published.
        auto copy = std::make_shared<ItemUIData>(*loaded);
        copy->itemID = loadedItems[i];
        results.push_back(copy);
    }
    added.insert(added.end(), results.begin(), results.end());
    ItemUIDataLookup::Shared().AddItems(results);
}

void ItemLoader::OnDestroyed()
{
    // A room unloaded in the middle of loading must give up its share of the count, or the scene
    // loader would go on waiting for it.
    SetPending(false);
    ItemUIDataLookup::Shared().RemoveItems(added);
    for (auto& handle : loadingHandles) {
        handle.Release();
    }
    added.clear();
    loadingHandles.clear();
    loadedItems.clear();
}

// Blocks until each load ends, so the data is in the lookup before AddToInventory announces the
// item. The item is added even if its data could not be loaded.
void ItemLoader::LoadDebugItem(const std::string& itemID, const std::string& itemIDChanged)
{
    for (const std::string& id : {itemID, itemIDChanged}) {
        if (id.empty()) {
            continue;
        }
        auto handle = Engine::Assets::LoadAsync<ItemUIData>(id);
        if (handle.WaitForCompletion() && handle.Result() != nullptr) {
            auto copy = std::make_shared<ItemUIData>(*handle.Result());
            copy->itemID = id;
            added.push_back(copy);
            ItemUIDataLookup::Shared().AddItem(copy);
        }
        // Kept after a failed load as well, so that OnDestroyed releases it with the others.
        loadingHandles.push_back(handle);
        loadedItems.push_back(id);
    }
    ItemCollector::AddToInventory(itemID);
}

// --- Hiding collected items ------------------------------------------------------------------

namespace {

// Goes by name and save only, not by tag. It stops at a hidden object, whose children disappear
// with it, and it never switches anything back on.
void HideCollected(Engine::SceneObject& object)
{
    if (ItemExtensions::HasDynamicSceneState(object.Name()) && HeldOrArchived(object.Name())) {
        object.SetActive(false);
        return;
    }
    for (const auto& child : object.Children()) {
        HideCollected(*child);
    }
}

} // namespace

void ItemStateManager::Refresh() { HideCollected(Object()); }

} // namespace Trovask::Vorn
