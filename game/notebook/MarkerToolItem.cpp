/*
 * Keeps the drawings made on an item's paintable surfaces in the save file and deletes them once
 * archived items no longer need them. Initialize records which save ID the item uses, collects the
 * surfaces and loads their pictures; OnDisabled writes them back. The item-to-save-ID table is
 * shared by both classes: items may use one save ID, and the optimizer consults the table before
 * it deletes a state. Pictures are matched to surfaces by position, so the order in which SetUp
 * finds them is part of the saved format.
 */
#include "game/notebook/MarkerToolItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/paint/Paintable.h"
#include "game/items/ItemUIData.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Trovask::Vorn {
namespace {

// The table is created on first use, and that is also when its reset is registered, once. The
// reset callback calls SaveIDs again, which is fine because it runs later, not during this
// initialization.
std::map<std::string, std::string>& SaveIDs()
{
    static std::map<std::string, std::string> ids = [] {
        Engine::Statics::RegisterReset([] { SaveIDs().clear(); });
        return std::map<std::string, std::string>{};
    }();
    return ids;
}

} // namespace

void MarkerToolItem::RegisterSaveID(const std::string& item, const std::string& saveID) { SaveIDs()[item] = saveID; }

// An item that was never registered is its own save ID.
std::string MarkerToolItem::SaveIDOf(const std::string& item)
{
    const auto found = SaveIDs().find(item);
    return found != SaveIDs().end() ? found->second : item;
}

// Lists registered items only, and includes the asking item if it is registered.
std::vector<std::string> MarkerToolItem::ItemsSharing(const std::string& saveID)
{
    std::vector<std::string> items;
    for (const auto& [item, id] : SaveIDs()) {
        if (id == saveID) {
            items.push_back(item);
        }
    }
    return items;
}

std::string MarkerToolItem::GetSaveID() const { return useOverrideSaveID ? overrideSaveID : itemID; }

void MarkerToolItem::Initialize(const std::string& id)
{
    itemID = id;
    // Registered outside the try, so the pruning knows the save ID even when setting up or loading
    // throws.
    RegisterSaveID(itemID, GetSaveID());
    try {
        // Has to precede LoadData, which fills the surfaces collected here.
        SetUp();
        LoadData();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(LogPrefix) + "Exception encountered while initializing: " + e.what());
    }
}

void MarkerToolItem::SetUp()
{
    targetTextures.clear();
    std::vector<Engine::Paintable*> found;
    Object().GetComponentsInChildren(found, true);
    for (Engine::Paintable* paintable : found) {
        targetTextures.emplace_back(paintable);
    }
    setUp = true;
    if (targetTextures.empty()) {
        Engine::Log::Warning(std::string(LogPrefix) + "The paintable texture is missing on the mesh of '" +
                             Object().Name() + "'.");
    }
}

void MarkerToolItem::LoadData()
{
    const auto& save = SaveFile::Current();
    MarkerToolSaveState state;
    if (save == nullptr || !save->GetMarkerToolState(state, GetSaveID())) {
        return;
    }
    // Saved pictures and surfaces may differ in number: with 3 pictures and 2 surfaces, the first
    // 2 are loaded and the third is ignored.
    const size_t count = std::min(state.MarkerToolTextures.size(), targetTextures.size());
    for (size_t i = 0; i < count; ++i) {
        Engine::Paintable* paintable = targetTextures[i].Get();
        const std::vector<uint8_t>& png = state.MarkerToolTextures[i].PaintedTexture;
        if (paintable == nullptr || png.empty()) {
            continue;
        }
        std::string error;
        if (!paintable->Texture().LoadPng(png, true, error)) {
            // A damaged drawing leaves that surface as it was; the others still load.
            Engine::Log::Warning(std::string(LogPrefix) + "Drawing " + std::to_string(i) + " of '" + GetSaveID() +
                                 "' not restored: " + error);
        }
    }
}

void MarkerToolItem::SaveData()
{
    const auto& save = SaveFile::Current();
    // Without setUp the surface list was never collected, and saving would replace the stored
    // drawings with an empty state.
    if (!setUp || save == nullptr) {
        return;
    }
    MarkerToolSaveState state;
    for (const auto& ref : targetTextures) {
        // A surface that is gone still adds an empty entry, so the later ones keep their
        // positions; LoadData skips empty pictures.
        MarkerToolTexture texture;
        if (Engine::Paintable* paintable = ref.Get()) {
            texture.PaintedTexture = paintable->Texture().EncodePng();
        }
        state.MarkerToolTextures.push_back(std::move(texture));
    }
    save->SetMarkerToolState(state, GetSaveID());
}

void MarkerToolItem::OnDisabled()
{
    // An item archived while its model is shown leaves no state behind: nothing is stored for it.
    const auto& save = SaveFile::Current();
    if (save != nullptr && !itemID.empty() && save->IsArchivedItem(itemID)) {
        return;
    }
    SaveData();
}

// --- pruning ----------------------------------------------------------------------------------------

void MarkerToolSaveFileOptimizer::Prune(SaveFile& save, const std::vector<std::string>& archived)
{
    const ItemUIDataLookup& lookup = ItemUIDataLookup::Shared();
    auto inList = [&](const std::string& id) { return std::find(archived.begin(), archived.end(), id) != archived.end(); };
    for (const std::string& id : archived) {
        std::string counterpart;
        // The counterpart protects the state only while it is still in use, that is, neither in
        // this batch nor archived before.
        const bool keepForCounterpart = lookup.TryGetChangeableItem(id, counterpart) && !inList(counterpart) &&
                                        !save.IsArchivedItem(counterpart);
        ItemUIDataPtr data;
        const bool keepSpecial = lookup.TryGet(id, data) && data != nullptr && data->itemType == ItemType::Special;
        const std::string saveID = MarkerToolItem::SaveIDOf(id);
        bool keepShared = false;
        // Say A and B share a save ID. Archiving A alone keeps the state for B; archiving B
        // afterwards finds A already archived and deletes it. Archiving both together deletes it
        // as well, since each is in the list.
        for (const std::string& other : MarkerToolItem::ItemsSharing(saveID)) {
            keepShared = keepShared || (other != id && !inList(other) && !save.IsArchivedItem(other));
        }
        if (keepForCounterpart || keepSpecial || keepShared) {
            continue;
        }
        Engine::Log::Info(std::string(MarkerToolItem::LogPrefix) + "Deleting market tool save state of archived item '" +
                          id + "'");
        save.DeleteMarkerToolState(saveID);
    }
}

void MarkerToolSaveFileOptimizer::OnCreated()
{
    const auto& save = SaveFile::Current();
    if (save == nullptr) {
        return;
    }
    subscribed = save;
    SaveFile* raw = save.get();
    // The callback is stored in the save's own event, so it captures a plain pointer; a shared one
    // would make the save keep itself alive.
    subscription = save->ItemsArchived.Add([raw](const std::vector<std::string>& ids) { Prune(*raw, ids); });
}

void MarkerToolSaveFileOptimizer::OnDestroyed()
{
    // The save may be gone before this component, in which case there is nothing left to
    // unsubscribe from.
    if (auto save = subscribed.lock()) {
        save->ItemsArchived.Remove(subscription);
    }
}

} // namespace Trovask::Vorn
