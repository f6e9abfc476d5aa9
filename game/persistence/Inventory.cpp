/*
 * Keeps two ordered id lists, the items held and the highlighted ones, and tells subscribers after
 * changing them. AddItem puts an id in both, RemoveItems and ReplaceItem take the old id out of
 * both, and RemoveHighlight touches the highlights alone. Lookups are linear scans for the exact
 * id. AddItem and ReplaceItem keep an id from entering twice, while SetLists stores what it is
 * given and raises no event.
 */
#include "game/persistence/Inventory.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"

namespace Trovask::Vorn {

namespace {

// Removes the first match and keeps the order of the rest; the result tells callers whether an
// event is due.
bool Erase(std::vector<std::string>& list, std::string_view id)
{
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

} // namespace

bool Inventory::AddItem(const std::string& itemID)
{
    if (Contains(itemID)) {
        return false;
    }
    items.push_back(itemID);
    highlightedItems.push_back(itemID);
    // Both lists hold the item before the first event goes out, so a subscriber never sees it in
    // one list alone.
    HighlightsChanged.Raise();
    Engine::Log::Info("[Inventory] Added item: '" + itemID + "'\n");
    Changed.Raise();
    return true;
}

bool Inventory::RemoveItems(const std::vector<std::string>& itemIDs)
{
    bool removedAny = false;
    // A copy, so a caller passing one of our own lists is safe.
    const std::vector<std::string> ids = itemIDs;
    for (const std::string& id : ids) {
        Erase(highlightedItems, id);
        HighlightsChanged.Raise();
        if (Erase(items, id)) {
            Engine::Log::Info("[Inventory] Removed item: " + id);
            removedAny = true;
        }
    }
    // Raised once for the whole batch, after the last removal, however many items went.
    if (removedAny) {
        Changed.Raise();
    }
    return removedAny;
}

bool Inventory::ReplaceItem(const std::string& oldItemID, const std::string& newItemID)
{
    auto it = std::find(items.begin(), items.end(), oldItemID);
    if (it == items.end()) {
        return false;
    }
    // Copies, because a caller may pass a reference into items, such as the result of ItemAt; the
    // assignment below would change the old id before the highlight is erased and the event
    // raised.
    const std::string oldID = oldItemID;
    const std::string newID = newItemID;
    if (oldID == newID) {
        return true;
    }
    *it = newID;
    // The new item may be held already: it keeps the old one's place and no second entry remains.
    bool merged = false;
    // With items a, b, c, replacing a by c first gives c, b, c; the scan skips the place just
    // written and drops the last entry, leaving c, b. The erase may invalidate both iterators, so
    // the loop ends there.
    for (auto other = items.begin(); other != items.end(); ++other) {
        if (other != it && *other == newID) {
            items.erase(other);
            merged = true;
            break;
        }
    }
    Erase(highlightedItems, oldID);
    HighlightsChanged.Raise();
    ItemReplaced.Raise(oldID, newID);
    if (merged) {
        Changed.Raise();
    }
    return true;
}

bool Inventory::RemoveHighlight(const std::string& itemID)
{
    if (!Erase(highlightedItems, itemID)) {
        return false;
    }
    HighlightsChanged.Raise();
    return true;
}

bool Inventory::IsHighlighted(std::string_view itemID) const
{
    return std::find(highlightedItems.begin(), highlightedItems.end(), itemID) != highlightedItems.end();
}

bool Inventory::Contains(std::string_view itemID) const
{
    return std::find(items.begin(), items.end(), itemID) != items.end();
}

const std::string& Inventory::ItemAt(int index) const
{
    if (index < 0 || index >= ItemCount()) {
        throw std::out_of_range("index");
    }
    return items[static_cast<size_t>(index)];
}

void Inventory::SetLists(std::vector<std::string> newItems, std::vector<std::string> newHighlights)
{
    items = std::move(newItems);
    highlightedItems = std::move(newHighlights);
}

} // namespace Trovask::Vorn
