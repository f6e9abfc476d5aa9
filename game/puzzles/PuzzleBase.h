#pragma once
// A puzzle of the game's fixed sequence: a scene object under the puzzle manager whose name is
// its identifier ("Puzzle_CheckIn"). It knows its hint collection (loaded when it becomes
// current), the items it consumes, and how to notice that it has been solved.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/puzzles/HintCollection.h"
#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Vorn {

class PuzzleBase : public Engine::Component {
public:
    Engine::AssetKey hintCollection;
    // Item identifiers ("Item_...") the solve takes out of the inventory; may be empty.
    std::vector<std::string> items;

    const std::string& PuzzleID() const { return Object().Name(); }
    // The loaded collection; std::logic_error "Accessing HintCollection before it's loaded."
    // before its load has completed (or when it failed).
    const Vorn::HintCollection& HintCollection() const;
    bool IsHintCollectionLoaded() const;
    // Read from the current save file's solved table (false without a save file).
    bool PuzzleIsSolved() const;

    // Starts loading the hint collection (once; a later call reuses the load) and waits for it.
    // A failed load is logged; the puzzle then has no hints.
    Engine::Routine Load();
    // Releases the hint collection if it was loaded.
    void Unload();
    // True when every item of `items` is in the active inventory (true for an empty list).
    bool AllRequiredItemsOwned() const;

protected:
    // Archives the items, marks the puzzle solved in the save file and reports to the manager
    // among the ancestors. Runs once per puzzle.
    void OnPuzzleSolved();
    // The release step when the object is destroyed.
    virtual void OnRelease() { Unload(); }
    void OnDestroyed() override { OnRelease(); }

private:
    void StartLoad();

    Engine::AssetHandle<Vorn::HintCollection> handle;
    bool loadReported = false;
    bool solveReported = false;
};

// The common kind: solved when one device record says so.
class Puzzle : public PuzzleBase {
public:
    // Authored: the record's class name ("SafeSaveData") or full stored name.
    std::string interactionElementType;
    // Set by code instead of the name.
    std::optional<std::type_index> recordType;

    template <typename T>
    void Watch()
    {
        recordType = typeid(T);
    }

    const std::shared_ptr<InteractionElementSaveData>& SaveData() const { return saveData; }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    // Also on every new save file: the record's current value is a restored state, not a solve.
    void InitializeState();

    std::shared_ptr<InteractionElementSaveData> saveData;
    bool lastOpenState = false;
    Engine::Subscription initializedSubscription{};
};

} // namespace Trovask::Vorn
