#pragma once
// The notebook's companions: the page swipe, the saved page, the paintable pages and the collect
// behaviour that keeps only the newest notebook in the inventory.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "game/items/ItemCollector.h"
#include "game/notebook/Notebook.h"

#include <map>
#include <string>
#include <vector>

namespace Engine = Trovask::Engine;

namespace Trovask::Engine {
class Paintable;
}

namespace Trovask::Vorn {

class ReadModeZoom;

// One finger dragged across the notebook in read mode: past `swipeThreshold` pixels a mostly
// horizontal drag turns one page (leftward: next, rightward: previous); a second finger or a
// mostly vertical drag turns nothing. One drag turns at most one page. Idle while a tool is active.
class PageSwipe : public Engine::Component {
public:
    float swipeThreshold = 60;
    Engine::Ref<Notebook> notebook;

    // The gesture by hand (Update feeds it from the touches): begin, then moves; true when it turned.
    void Begin(int pointerID, Engine::Vector2 pressPosition);
    bool Drag(int pointerID, Engine::Vector2 position, int touchCount, bool readModeActive);

protected:
    void OnCreated() override;
    void Update() override;

private:
    Engine::Ref<ReadModeZoom> readMode;
    int pointer = -1;
    Engine::Vector2 press;
    bool valid = false;
};

// Restores the saved page of the last active notebook, one page every `pageTurnDelay` seconds,
// and writes every page change to the save file. A notebook other than the last active one
// starts at its `defaultPageStartIndex`. A saved page outside 0 .. the notebook's turnable count
// is clamped. Subscribes once, when first enabled; unsubscribes when destroyed.
class NotebookSaveStateHandler : public Engine::Component {
public:
    int defaultPageStartIndex = 0;
    float pageTurnDelay = 0.5f;
    Engine::Ref<Notebook> notebook;

    // The notebook's id in the save file: the name of this object, else the item id it was made for.
    std::string NotebookID() const;
    bool Restoring() const { return pagesToTurn != 0 || waiting > 0; }

protected:
    void OnEnabled() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void OnPageChanged(const PageChangedArgs& args);
    Engine::Subscription subscription;
    bool begun = false;
    int pagesToTurn = 0;
    float waiting = 0;
};

// Paint goes only onto the page faces that can be seen: the current page, the one before it
// (the last page when at 0), and the last page when the notebook is at its last turnable page.
class NotebookMarkerToolOptimizer : public Engine::Component {
public:
    Engine::Ref<Notebook> notebook;

    void Apply(int pageIndex);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    std::map<int, Engine::Ref<Engine::Paintable>> paintableCache;
    Engine::Subscription subscription;
};

// Collecting a notebook archives every older notebook held (never the one collected) and adds the
// new one, so the player holds only the newest. Other items are left to the next behaviour.
class NotebookCollectBehaviour : public ICollectBehaviour {
public:
    static constexpr const char* NotebookSaveID = "Notebook";
    std::vector<std::string> notebookIDs = {"Item_Notebook_01", "Item_Notebook_02", "Item_Notebook_03",
                                            "Item_Notebook_04"};

    // Registers the notebooks' shared drawing.
    NotebookCollectBehaviour();
    bool TryAddItem(const std::string& itemID) override;
};

void RegisterNotebookTypes();

} // namespace Trovask::Vorn
