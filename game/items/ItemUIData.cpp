/*
 * Keeps loaded item data findable by id and pairs each changeable item with its counterpart. The
 * items vector is the source of truth, duplicates included, and cachedItems is an id index that
 * Rebuild derives from it after additions and removals. The changeable table is separate: Clear
 * leaves it alone, while the reset registered by Shared empties both.
 */
#include "game/items/ItemUIData.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Trovask::Vorn {

bool ItemUIData::GenerateLocalizationKeys(const std::string& id)
{
    const std::string title = id + "_Title";
    const std::string description = id + "_Description";
    const bool changed = titleKey != title || descriptionKey != description;
    titleKey = title;
    descriptionKey = description;
    return changed;
}

ItemUIDataLookup& ItemUIDataLookup::Shared()
{
    static ItemUIDataLookup lookup;
    // A function-local static is initialised once, so the reset is registered on the first call to
    // Shared and not again.
    static const int token = Engine::Statics::RegisterReset([] {
        lookup.Clear();
        lookup.defaultItemIDs.clear();
        lookup.changedItemIDs.clear();
    });
    (void)token;
    return lookup;
}

void ItemUIDataLookup::SetChangeableItems(const ItemUIDataLookupAsset& table)
{
    // Lookups index one list with a position found in the other, so both are cut to the shorter
    // length.
    const size_t count = std::min(table.defaultItemIDs.size(), table.changedItemIDs.size());
    if (table.defaultItemIDs.size() != table.changedItemIDs.size()) {
        Engine::Log::Warning("[Inventory] The changeable item table has lists of different lengths; the surplus is ignored.");
    }
    defaultItemIDs.assign(table.defaultItemIDs.begin(), table.defaultItemIDs.begin() + static_cast<long>(count));
    changedItemIDs.assign(table.changedItemIDs.begin(), table.changedItemIDs.begin() + static_cast<long>(count));
}

void ItemUIDataLookup::AddChangeableItem(std::string defaultID, std::string changedID)
{
    defaultItemIDs.push_back(std::move(defaultID));
    changedItemIDs.push_back(std::move(changedID));
}

void ItemUIDataLookup::AddItems(const std::vector<ItemUIDataPtr>& list)
{
    items.insert(items.end(), list.begin(), list.end());
    Rebuild();
}

void ItemUIDataLookup::AddItem(ItemUIDataPtr data)
{
    items.push_back(std::move(data));
    Rebuild();
}

void ItemUIDataLookup::RemoveItems(const std::vector<ItemUIDataPtr>& list)
{
    // Entries match by pointer, not by id. If two entries share the id "box", the later one is
    // served; removing it lets Rebuild bring the earlier one back.
    for (const ItemUIDataPtr& data : list) {
        auto it = std::find(items.begin(), items.end(), data);
        if (it != items.end()) {
            items.erase(it);
        }
    }
    Rebuild();
}

void ItemUIDataLookup::Rebuild()
{
    cachedItems.clear();
    // Null entries stay in items, and so in ItemCount, but get no index entry. For a repeated id
    // the last entry wins.
    for (const ItemUIDataPtr& data : items) {
        if (data) {
            cachedItems[data->ItemID()] = data;
        }
    }
}

bool ItemUIDataLookup::TryGet(std::string_view itemID, ItemUIDataPtr& data) const
{
    auto it = cachedItems.find(itemID);
    data = it != cachedItems.end() ? it->second : nullptr;
    return data != nullptr;
}

ItemUIDataPtr ItemUIDataLookup::Find(std::string_view itemID) const
{
    ItemUIDataPtr data;
    if (!TryGet(itemID, data)) {
        Engine::Log::Warning("Item '" + std::string(itemID) + "' was not found in the lookup table.");
    }
    return data;
}

bool ItemUIDataLookup::Contains(const ItemUIDataPtr& data) const
{
    return std::find(items.begin(), items.end(), data) != items.end();
}

std::vector<std::string> ItemUIDataLookup::ItemIDs() const
{
    std::vector<std::string> ids;
    ids.reserve(cachedItems.size());
    for (const auto& entry : cachedItems) {
        ids.push_back(entry.first);
    }
    return ids;
}

bool ItemUIDataLookup::TryGetChangeableItem(std::string_view itemID, std::string& otherID) const
{
    // Defaults are searched first. With pairs a -> b and b -> c, asking for b gives c, not a. On a
    // miss otherID keeps its old value.
    for (size_t i = 0; i < defaultItemIDs.size(); ++i) {
        if (defaultItemIDs[i] == itemID) {
            otherID = changedItemIDs[i];
            return true;
        }
    }
    for (size_t i = 0; i < changedItemIDs.size(); ++i) {
        if (changedItemIDs[i] == itemID) {
            otherID = defaultItemIDs[i];
            return true;
        }
    }
    return false;
}

void ItemUIDataLookup::Clear()
{
    items.clear();
    cachedItems.clear();
}

} // namespace Trovask::Vorn
