#pragma once
// The items the player carries, in order, and the subset still marked as new (highlighted). It
// lives in the save file and is written with it as two string lists (items, then highlights).
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

namespace Trovask::Vorn {

enum class ItemType { Regular = 0, Special = 1, Tool = 2 };

class Inventory {
public:
    Inventory() = default;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // The item list changed.
    Engine::Event<> Changed;
    // An item took another's place (the ReplaceDelegate of the old and the new id).
    Engine::Event<const std::string&, const std::string&> ItemReplaced;
    Engine::Event<> HighlightsChanged;

    // Appends and highlights; false (and nothing raised) when already held.
    bool AddItem(const std::string& itemID);
    // True when at least one of them was held.
    bool RemoveItems(const std::vector<std::string>& itemIDs);
    // Keeps the position; the new item is not highlighted and Changed is not raised. When the new
    // item is held already, its other entry is dropped (never a duplicate) and Changed is raised.
    bool ReplaceItem(const std::string& oldItemID, const std::string& newItemID);
    bool RemoveHighlight(const std::string& itemID);
    bool IsHighlighted(std::string_view itemID) const;
    bool IsAnyHighlighted() const { return !highlightedItems.empty(); }

    bool Contains(std::string_view itemID) const;
    int ItemCount() const { return static_cast<int>(items.size()); }
    // std::out_of_range for an index outside 0..ItemCount-1.
    const std::string& ItemAt(int index) const;
    // Raises Changed without a change (authoring tools).
    void SetDirty() { Changed.Raise(); }

    // The stored form. Reading a save file replaces both lists; subscribers stay.
    const std::vector<std::string>& Items() const { return items; }
    const std::vector<std::string>& HighlightedItems() const { return highlightedItems; }
    void SetLists(std::vector<std::string> newItems, std::vector<std::string> newHighlights);

private:
    std::vector<std::string> items;
    std::vector<std::string> highlightedItems;
};

} // namespace Trovask::Vorn
