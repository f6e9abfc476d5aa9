#pragma once
// The drawing on an item model: every paintable surface of the model, stored in the save file as
// one PNG per surface under the model's save id when the model is put away, and loaded back when
// a model with that save id is set up. Several models may share one drawing (`overrideSaveID`,
// the notebooks' "Notebook").
//
// Pruning (MarkerToolSaveFileOptimizer): when items are archived, their drawings are deleted,
// unless the drawing lives on in a changeable item's counterpart still in play, belongs to a
// special item, or is shared with another item that is not archived.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/items/Workbench.h"

#include <string>
#include <vector>

namespace Trovask::Engine {
class Paintable;
}

namespace Trovask::Vorn {

class SaveFile;
struct MarkerToolSaveState;

class MarkerToolItem : public Engine::Component, public IInitializeHandler {
public:
    static constexpr const char* LogPrefix = "[Marker Tool] ";
    // Drawings larger than this on a side are not restored (the save file is outside data).
    static constexpr int MaxDrawingSide = 4096;

    bool useOverrideSaveID = false;
    std::string overrideSaveID;

    void Initialize(const std::string& itemID) override;
    void SetUp();
    void LoadData();
    void SaveData();
    std::string GetSaveID() const;
    const std::vector<Engine::Ref<Engine::Paintable>>& TargetTextures() const { return targetTextures; }

    // Which save id an item's drawing is kept under, for items whose model is not loaded: filled by
    // every model set up and by the notebooks' collect behaviour. Unknown items: their own id.
    static void RegisterSaveID(const std::string& itemID, const std::string& saveID);
    static std::string SaveIDOf(const std::string& itemID);
    // Every item registered under the save id.
    static std::vector<std::string> ItemsSharing(const std::string& saveID);

protected:
    void OnDisabled() override;

private:
    std::string itemID;
    bool setUp = false;
    std::vector<Engine::Ref<Engine::Paintable>> targetTextures;
};

// Subscribes to the current save file's archiving while it lives.
class MarkerToolSaveFileOptimizer : public Engine::Component {
public:
    // The rules, on any save file: what the component does on each archived list.
    static void Prune(SaveFile& save, const std::vector<std::string>& archived);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::weak_ptr<SaveFile> subscribed;
    Engine::Subscription subscription;
};

} // namespace Trovask::Vorn
