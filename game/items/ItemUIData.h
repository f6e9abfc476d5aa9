#pragma once
// Item data: what the interface shows of an item (texts, icons, type, fixed slot) and the template
// of its 3-D model. Each item has one authored data asset whose catalogue key is the item id; the
// loader keeps a copy with the id filled in, shared by the lookup while the room is loaded.
//
// ItemUIDataLookup is the one shared lookup of the loaded data, plus the authored table of
// changeable items (a closed box -> the opened box), read both ways.
#include "engine/data/TypeRegistry.h"
#include "game/persistence/Inventory.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn {

class ItemUIData {
public:
    static constexpr const char* TypeName = "Trovask.Vorn.ItemUIData";

    std::string titleKey;
    std::string descriptionKey;
    std::string titleKeyItemPopup;
    std::string descriptionKeyItemPopup;
    // Sprite keys.
    std::string inventoryIcon;
    std::string itemPopupIcon;
    std::string iconHighlight;
    ItemType itemType = ItemType::Regular;
    int slotPositionIndex = -1;
    // The template of the model shown on the workbench.
    Engine::AssetKey model;

    // The asset's name: set by the loader, never authored.
    std::string itemID;

    const std::string& ItemID() const { return itemID; }
    const std::string& TitleKeyItemPopup() const { return titleKeyItemPopup.empty() ? titleKey : titleKeyItemPopup; }
    const std::string& DescriptionKeyItemPopup() const
    {
        return descriptionKeyItemPopup.empty() ? descriptionKey : descriptionKeyItemPopup;
    }
    const std::string& ItemPopupIcon() const { return itemPopupIcon.empty() ? inventoryIcon : itemPopupIcon; }
    bool HasModelTemplate() const { return !model.Empty(); }
    // Sets the keys to id + "_Title" and id + "_Description"; true when one changed.
    bool GenerateLocalizationKeys(const std::string& id);
    const std::string& ToString() const { return itemID; }
};

using ItemUIDataPtr = std::shared_ptr<const ItemUIData>;

// Authored: the changeable-item table (parallel lists, default id -> changed id).
struct ItemUIDataLookupAsset {
    static constexpr const char* TypeName = "Trovask.Vorn.ItemUIDataLookup";
    std::vector<std::string> defaultItemIDs;
    std::vector<std::string> changedItemIDs;
};

class ItemUIDataLookup {
public:
    // The lookup every item component shares; emptied with the engine's statics.
    static ItemUIDataLookup& Shared();

    void SetChangeableItems(const ItemUIDataLookupAsset& table);
    void AddChangeableItem(std::string defaultID, std::string changedID);

    void AddItems(const std::vector<ItemUIDataPtr>& list);
    void AddItem(ItemUIDataPtr data);
    // Each entry removes one occurrence.
    void RemoveItems(const std::vector<ItemUIDataPtr>& list);
    // The data, or none with the warning "Item '<id>' was not found in the lookup table.".
    ItemUIDataPtr Find(std::string_view itemID) const;
    bool TryGet(std::string_view itemID, ItemUIDataPtr& data) const;
    bool Contains(const ItemUIDataPtr& data) const;
    std::vector<std::string> ItemIDs() const;
    int ItemCount() const { return static_cast<int>(items.size()); }
    // The counterpart of a default id, or else of a changed id.
    bool TryGetChangeableItem(std::string_view itemID, std::string& otherID) const;
    void Clear();

private:
    void Rebuild();

    std::vector<ItemUIDataPtr> items;
    std::map<std::string, ItemUIDataPtr, std::less<>> cachedItems;
    std::vector<std::string> defaultItemIDs;
    std::vector<std::string> changedItemIDs;
};

} // namespace Trovask::Vorn
