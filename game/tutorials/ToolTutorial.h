#pragma once
// The tutorials of the tools and of read mode, each offered once per profile.
//
// ToolTutorialSequence waits (from its first frame, unless the save file holds tutorialID) until
// the player carries the tool and has an item on the workbench, no other tutorial playing. Then it
// records tutorialID at once (an interrupted tool tutorial is not offered again), locks the
// inventory to the item on the workbench, keeps the bag from closing, and plays its steps; its end
// (or a skip) gives both back. LighterTutorial, its step for the lighter, keeps the item's title
// hidden and ends delayBeforeHideVisuals after the lighter's first touch-down; its effect (the
// arrow at the tool slot) stops as soon as the lighter is in hand.
//
// ReadModeTutorialSequence waits the same way for a readable item on the workbench (its model
// reads: the zoom in use is a read mode). Its steps: Enter (spread two fingers; read mode may not be
// left until the Exit step), Scroll (move along the page: done when the camera has moved more
// than zoomDistanceThreshold, or a finger has dragged the page and lifted where there is too
// little to scroll), Exit (pinch to stop reading; the inventory is given back). The sequence
// records its save key at the end, so one left half-way is offered again.
#include "engine/core/Ref.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ReadMode.h"
#include "game/items/Workbench.h"
#include "game/tutorials/Tutorial.h"

#include <string>

namespace Trovask::Vorn::Tutorials {

class ToolTutorialSequence : public TutorialSequence {
public:
    std::string tutorialID;
    // The tool's item id.
    std::string toolID;
    // Authoring defaults: the single workbench and the panel "InventoryPanel".
    Engine::Ref<Workbench> workbench;
    Engine::Ref<UI::InventoryPanel> inventoryPanel;

    bool Waiting() const { return waiting; }

protected:
    void StartSequence() override;
    void Update() override;
    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    // Whether the tutorial may begin now (beyond the tool being carried).
    virtual bool ItemReady() const;

    UI::InventoryPanel* Panel() const;
    bool waiting = false;
};

class ToolTutorial : public Tutorial {
public:
    float delayBeforeHideVisuals = 0.5f;
    bool IsDone = false;
    // The item model on the workbench (the enabled item setup), if any.
    static Engine::SceneObject* CurrentItem();

protected:
    Engine::Routine ExecuteStep() override;
    // Once per frame while the step waits; the base stops the effects once the tool is in hand.
    virtual void OnToolStateRefreshed();
    bool effectsStopped = false;
};

class LighterTutorial : public ToolTutorial {
public:
    void EndStep() override;

protected:
    Engine::Routine ExecuteStep() override;

private:
    Engine::Subscription activated{};
    bool subscribed = false;
};

// The marker's tutorial waits, beyond the marker being carried, for an item on the workbench that
// takes paint (an enabled paintable surface: a notebook page).
class MarkerTutorialSequence : public ToolTutorialSequence {
protected:
    bool ItemReady() const override;
};

// Draw: done once one surface of the item on the workbench holds paintedPixelsThreshold painted
// pixels. Keeps the item's title hidden (the eraser step gives it back).
class MarkerTutorial_UseMarker : public ToolTutorial {
public:
    int paintedPixelsThreshold = 64;
    // The most painted pixels on one surface of the item (0 without an item).
    static size_t PaintedPixels();

protected:
    Engine::Routine ExecuteStep() override;
    void OnToolStateRefreshed() override;
};

// Rub out: done on the eraser's first touch-down, erased or not; lets the bag close again and
// gives the title back.
class MarkerTutorial_UseEraser : public ToolTutorial {
public:
    void EndStep() override;

protected:
    Engine::Routine ExecuteStep() override;

private:
    Engine::Subscription activated{};
    bool subscribed = false;
};

// Put the marker down: done as soon as neither the marker nor its eraser is in hand (at once
// when it is already down).
class MarkerTutorial_StopUsingMarker : public ToolTutorial {
protected:
    void OnToolStateRefreshed() override;
};

class ReadModeTutorialSequence : public ToolTutorialSequence {
protected:
    void Update() override;
    bool ItemReady() const override;
};

// The read mode of the model on the workbench (on its active camera); nullptr while it has none.
ReadModeZoom* CurrentReadMode();

class ReadModeTutorial_Enter : public Tutorial, public ISkipHandler {
public:
    Engine::Ref<ReadModeZoom> readModeZoom;
    void EndStep() override;
    void OnSequenceSkip() override;

protected:
    Engine::Routine ExecuteStep() override;

private:
    Engine::Subscription entered{};
    bool hasEntered = false;
};

class ReadModeTutorial_Scroll : public Tutorial {
public:
    Engine::Ref<ReadModeScroll> readModeScroll;
    float zoomDistanceThreshold = 1.0f;

protected:
    Engine::Routine ExecuteStep() override;
};

class ReadModeTutorial_Exit : public Tutorial, public ISkipHandler {
public:
    Engine::Ref<ReadModeZoom> readModeZoom;
    void EndStep() override;
    void OnSequenceSkip() override;

protected:
    Engine::Routine ExecuteStep() override;

private:
    Engine::Subscription exited{};
    bool hasExited = false;
};

} // namespace Trovask::Vorn::Tutorials
