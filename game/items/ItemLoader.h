#pragma once
// Loading a room's item data, and hiding items already collected.
//
// When a room's loader is created it requests the data of every item carried, of every item
// still lying in the room and of their changeable counterparts, and holds the scene loader's
// reveal (WaitingForLoad) until all of it has arrived. Destroying it (unloading the room) takes
// its data out of the lookup and releases its loads.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "game/items/ItemUIData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn {

struct ItemExtensions {
    static constexpr std::string_view ItemPrefix = "Item_";
    static constexpr const char* ItemTag = "Item";
    // Ordinal prefix test: names beginning with "Item_" follow the save file.
    static bool HasDynamicSceneState(std::string_view objectName) { return objectName.substr(0, 5) == ItemPrefix; }
};

class ItemLoader : public Engine::Component {
public:
    static constexpr const char* DefaultLookupKey = "ItemUIDataLookup";

    // The changeable-item table; loaded when the catalogue holds it.
    Engine::AssetKey lookup{DefaultLookupKey};

    // True while any loader still waits for its data.
    static bool WaitingForLoad() { return pendingLoaders > 0; }
    const std::vector<std::string>& LoadedItems() const { return loadedItems; }
    // Debug menu: loads one item's data (and its changed form) and collects it when loaded.
    void LoadDebugItem(const std::string& itemID, const std::string& itemIDChanged);

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void SetPending(bool value);
    void ApplyChangeableTable();
    void Load(const std::string& itemID);

    std::vector<std::string> loadedItems;
    std::vector<Engine::AssetHandle<ItemUIData>> loadingHandles;
    std::vector<ItemUIDataPtr> added;
    bool pending = false;
    static inline int pendingLoaders = 0;
};

// Placed above a room's item objects: deactivates the items the save file holds as collected.
class ItemStateManager : public Engine::Component {
public:
    void Refresh();

protected:
    void OnEnabled() override { Refresh(); }
};

} // namespace Trovask::Vorn
