#pragma once
// Item tests: a content folder with item data, a current save file that never writes, and the
// item types registered.
#include "engine/core/World.h"
#include "game/exploration/ExplorationTypes.h"
#include "game/items/ItemTypes.h"
#include "game/items/ItemUIData.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "tests/engine/assets/ContentFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {

class ItemFixture : public Engine::Testing::ContentFixture {
protected:
    ItemFixture()
    {
        RegisterPersistenceTypes();
        RegisterExplorationTypes();
        RegisterItemTypes();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
    }

    // An item data file and its catalogue entry text.
    std::string ItemEntry(const std::string& id, const std::string& fields = R"({"itemType":"Regular"})")
    {
        Write("items/" + id + ".json", R"({"type":"Trovask.Vorn.ItemUIData","fields":)" + fields + "}");
        return Entry(id, "items/" + id + ".json", "data");
    }

    // Data straight into the shared lookup, without the loader.
    ItemUIDataPtr AddData(const std::string& id, ItemType type = ItemType::Regular, int slot = -1)
    {
        auto data = std::make_shared<ItemUIData>();
        data->itemID = id;
        data->itemType = type;
        data->slotPositionIndex = slot;
        data->inventoryIcon = "Icon_" + id;
        data->iconHighlight = "Glow_" + id;
        ItemUIDataLookup::Shared().AddItem(data);
        return data;
    }

    std::shared_ptr<SaveFile> save;
};

} // namespace Trovask::Vorn::Testing
