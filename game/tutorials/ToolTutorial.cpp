/*
 * Runs short tutorials for the lighter, the marker with its eraser, and the read mode of items in
 * the inventory. A sequence is armed by StartSequence, then polls in Update until its item
 * condition holds, locks the inventory panel and starts its steps as a coroutine. Tool steps loop
 * frame by frame until IsDone, set by an event or by polled state; read-mode steps wait for a zoom
 * event or a scroll distance. The title override, the panel locks and the zoom's exit permission
 * outlive single functions, so each change to them needs its matching release.
 */
#include "game/tutorials/ToolTutorial.h"

#include "engine/core/World.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveKeys.h"
#include "game/tools/LighterTool.h"
#include "game/tools/MarkerTool.h"
#include "engine/paint/Brush.h"
#include "engine/paint/Paintable.h"
#include "game/tools/ToolBehaviour.h"
#include "game/ui/PointerInputHandler.h"
#include "game/items/ItemInputBase.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::Tutorials {

using namespace Engine;

namespace {

// With no current save nothing counts as carried, so a tool sequence keeps waiting.
bool Carried(const std::string& itemID)
{
    const auto& save = SaveFile::Current();
    return save != nullptr && save->ActiveItems().Contains(itemID);
}

} // namespace

// --- Sequences ---------------------------------------------------------------------------------

UI::InventoryPanel* ToolTutorialSequence::Panel() const
{
    // A panel set on the sequence wins over the lookup by ID. The result can be null, which is why
    // callers test it.
    if (UI::InventoryPanel* authored = inventoryPanel.Get()) {
        return authored;
    }
    UI::InventoryPanel* panel = nullptr;
    UI::Panel::TryGet(Workbench::InventoryPanelID, panel);
    return panel;
}

void ToolTutorialSequence::StartSequence()
{
    const ISaveKeys* keys = ISaveKeys::Current();
    // With no key store the tutorial counts as not yet played and is armed.
    waiting = keys == nullptr || !keys->ContainsSaveKey(tutorialID);
}

bool ToolTutorialSequence::ItemReady() const { return Carried(toolID) && ToolTutorial::CurrentItem() != nullptr; }

void ToolTutorialSequence::Update()
{
    // Polled while armed: another running tutorial or an unready item just postpones the start to
    // a later frame.
    if (!waiting || AnyTutorialPlaying() || !ItemReady()) {
        return;
    }
    // Cleared before the coroutine starts, so the next Update cannot launch the sequence a second
    // time.
    waiting = false;
    if (UI::InventoryPanel* panel = Panel()) {
        panel->LockAllButActiveItem();
    }
    if (saveKey.empty()) {
        saveKey = tutorialID;
    }
    // Recorded at the start, not the end: once the key is stored, a later StartSequence finds it
    // and leaves the sequence unarmed, even if the player left halfway.
    if (ISaveKeys* keys = ISaveKeys::Current()) {
        keys->RecordSaveKey(tutorialID);
    }
    Routines::Start(*this, PlaySequence());
}

void ToolTutorialSequence::OnSequenceStart()
{
    if (UI::InventoryPanel* panel = Panel()) {
        panel->PreventPlayerClose();
    }
}

void ToolTutorialSequence::OnSequenceEnd()
{
    // Undoes both OnSequenceStart's close block and the item lock taken in Update.
    if (UI::InventoryPanel* panel = Panel()) {
        panel->AllowPlayerClose();
        panel->UnlockItems();
    }
}

// Replaces the carried-tool condition: an item with a read mode on show is enough, and toolID
// plays no part.
bool ReadModeTutorialSequence::ItemReady() const { return CurrentReadMode() != nullptr; }

// The read-mode tutorial records its key only at its end: it does not record it when it begins.
void ReadModeTutorialSequence::Update()
{
    if (!waiting || AnyTutorialPlaying() || !ItemReady()) {
        return;
    }
    waiting = false;
    if (UI::InventoryPanel* panel = Panel()) {
        panel->LockAllButActiveItem();
    }
    if (saveKey.empty()) {
        saveKey = tutorialID;
    }
    Routines::Start(*this, PlaySequence());
}

// --- Tool steps --------------------------------------------------------------------------------

SceneObject* ToolTutorial::CurrentItem()
{
    // The model shown is the last item setup enabled, as long as it is still shown.
    ItemSetup* setup = ItemSetup::ActiveItem();
    return setup != nullptr && setup->IsActiveAndEnabled() ? &setup->Object() : nullptr;
}

void ToolTutorial::OnToolStateRefreshed()
{
    // The flag makes this a one-time action per run; ExecuteStep clears it so that a repeated step
    // stops its effects again.
    if (!effectsStopped && ToolBehaviour::AnyToolActive()) {
        effectsStopped = true;
        StopEffects();
    }
}

// Derived steps finish by setting IsDone, either in their OnToolStateRefreshed override, called
// here before each wait, or from an event. The step can be destroyed during a wait, hence the
// checks of self before its members are used again.
Routine ToolTutorial::ExecuteStep()
{
    Ref<ToolTutorial> self(this);
    effectsStopped = false;
    while (self && !self->IsDone) {
        self->OnToolStateRefreshed();
        co_await NextFrame();
    }
    if (!self) {
        co_return;
    }
    co_await Seconds(delayBeforeHideVisuals);
    if (self) {
        self->HideVisuals();
    }
}

Routine LighterTutorial::ExecuteStep()
{
    ITitleFadeProvider::SetTutorialOverride(true);
    // Reset before subscribing, so a flag left from an earlier run cannot end the loop at once.
    IsDone = false;
    Ref<LighterTutorial> self(this);
    activated = LighterTool::Activated.Add([self] {
        if (LighterTutorial* step = self.Get()) {
            step->IsDone = true;
        }
    });
    subscribed = true;
    co_await ToolTutorial::ExecuteStep();
    if (self) {
        self->EndStep();
    }
}

void LighterTutorial::EndStep()
{
    // EndStep may run more than once; the flag keeps the handler from being removed twice, while
    // the title override is cleared each time.
    if (subscribed) {
        LighterTool::Activated.Remove(activated);
        subscribed = false;
    }
    ITitleFadeProvider::SetTutorialOverride(false);
}

// --- The marker's steps -------------------------------------------------------------------------

namespace {

// Tests what the active tool is held for, not the active tool's own type.
bool MarkerInHand()
{
    ToolBehaviour* active = ToolBehaviour::ActiveTool();
    return active != nullptr && dynamic_cast<MarkerTool*>(active->HeldFor()) != nullptr;
}

} // namespace

bool MarkerTutorialSequence::ItemReady() const
{
    // Must come first: it guarantees that CurrentItem is not null when it is dereferenced below.
    if (!ToolTutorialSequence::ItemReady()) {
        return false;
    }
    std::vector<Paintable*> surfaces;
    ToolTutorial::CurrentItem()->GetComponentsInChildren(surfaces, false);
    return std::any_of(surfaces.begin(), surfaces.end(), [](const Paintable* p) { return p->IsActiveAndEnabled(); });
}

// Gives the highest count of a single surface, not the sum. Surfaces with 300 and 450 painted
// pixels give 450, so a threshold of 500 is not met.
size_t MarkerTutorial_UseMarker::PaintedPixels()
{
    SceneObject* item = CurrentItem();
    if (item == nullptr) {
        return 0;
    }
    std::vector<Paintable*> surfaces;
    item->GetComponentsInChildren(surfaces, true);
    size_t most = 0;
    for (Paintable* surface : surfaces) {
        if (surface->HasTexture()) {
            most = std::max(most, CountChannels(surface->Texture()).painted);
        }
    }
    return most;
}

// The pixel count is the last condition, so textures are counted only while the step is open and
// the marker in hand. A negative threshold is raised to 0 before the cast, which would otherwise
// turn -1 into a huge number; with 0 the step is done as soon as the marker is held.
void MarkerTutorial_UseMarker::OnToolStateRefreshed()
{
    ToolTutorial::OnToolStateRefreshed();
    // Counted while the marker is in hand (only it changes the count).
    if (!IsDone && MarkerInHand() && PaintedPixels() >= static_cast<size_t>(std::max(paintedPixelsThreshold, 0))) {
        IsDone = true;
    }
}

Routine MarkerTutorial_UseMarker::ExecuteStep()
{
    // This body leaves the override on; MarkerTutorial_UseEraser::EndStep is where it is cleared.
    ITitleFadeProvider::SetTutorialOverride(true);
    IsDone = false;
    co_await ToolTutorial::ExecuteStep();
}

Routine MarkerTutorial_UseEraser::ExecuteStep()
{
    IsDone = false;
    Ref<MarkerTutorial_UseEraser> self(this);
    activated = EraserTool::Activated.Add([self] {
        if (MarkerTutorial_UseEraser* step = self.Get()) {
            step->IsDone = true;
            // Ends the step inside the event, so the panel can be closed and the title returns
            // without waiting for delayBeforeHideVisuals. The later EndStep call then finds
            // subscribed false and does nothing.
            step->EndStep();
        }
    });
    subscribed = true;
    co_await ToolTutorial::ExecuteStep();
    if (self) {
        self->EndStep();
    }
}

void MarkerTutorial_UseEraser::EndStep()
{
    if (!subscribed) {
        return;
    }
    EraserTool::Activated.Remove(activated);
    subscribed = false;
    UI::InventoryPanel* panel = nullptr;
    if (UI::Panel::TryGet(Workbench::InventoryPanelID, panel)) {
        panel->AllowPlayerClose();
    }
    ITitleFadeProvider::SetTutorialOverride(false);
}

// Does not call the base version, so an active tool does not stop the effects here. If the marker
// is already put away, the first pass of the loop finishes the step.
void MarkerTutorial_StopUsingMarker::OnToolStateRefreshed()
{
    if (!MarkerInHand()) {
        IsDone = true;
    }
}

// --- Read-mode steps ---------------------------------------------------------------------------

ReadModeZoom* CurrentReadMode()
{
    SceneObject* item = ToolTutorial::CurrentItem();
    if (item == nullptr) {
        return nullptr;
    }
    // Its camera object active; the component itself may be switched off by the tutorial.
    return item->GetComponentInChildren<ReadModeZoom>(false);
}

namespace {

UI::InventoryPanel* Inventory()
{
    UI::InventoryPanel* panel = nullptr;
    UI::Panel::TryGet(Workbench::InventoryPanelID, panel);
    return panel;
}

// Shared by the exit step and both skip handlers. A null zoom still releases the panel, which the
// enter step locks before it knows whether there is a zoom.
void GiveBackReadMode(ReadModeZoom* zoom)
{
    if (zoom != nullptr) {
        zoom->SetEnabled(true);
        zoom->AllowExit = true;
    }
    if (UI::InventoryPanel* panel = Inventory()) {
        panel->AllowPlayerClose();
        panel->UnlockItems();
    }
}

} // namespace

Routine ReadModeTutorial_Enter::ExecuteStep()
{
    // Its text stands where the item's title is, until read mode (which hides the title) begins.
    ITitleFadeProvider::SetTutorialOverride(true);
    co_await NextFrame();
    if (readModeZoom.IsNull()) {
        readModeZoom = CurrentReadMode();
    }
    if (UI::InventoryPanel* panel = Inventory()) {
        panel->PreventPlayerClose();
        panel->LockAllButActiveItem();
    }
    ReadModeZoom* zoom = readModeZoom.Get();
    if (zoom == nullptr) {
        co_return;
    }
    zoom->AllowExit = false;
    // If read mode is already fully open, no further Entered event is awaited; during the opening
    // animation the step still waits for it.
    hasEntered = zoom->InReadMode && !zoom->IsAnimating();
    Ref<ReadModeTutorial_Enter> self(this);
    entered = zoom->Entered.Add([self] {
        if (self) {
            self->hasEntered = true;
        }
    });
    // Also ends when the step or the zoom is destroyed, since the event could then never arrive.
    co_await Until([self] { return !self || self->hasEntered || self->readModeZoom.IsNull(); });
    if (!self) {
        co_return;
    }
    // Reading until the exit step: no pinch leaves it.
    if (ReadModeZoom* reading = self->readModeZoom.Get()) {
        reading->SetEnabled(false);
    }
    self->EndStep();
    self->HideVisuals();
}

void ReadModeTutorial_Enter::EndStep()
{
    ITitleFadeProvider::SetTutorialOverride(false);
    if (ReadModeZoom* zoom = readModeZoom.Get(); zoom != nullptr && entered) {
        zoom->Entered.Remove(entered);
    }
    // Cleared so that a second EndStep does not remove the same subscription again.
    entered = {};
}

void ReadModeTutorial_Enter::OnSequenceSkip() { GiveBackReadMode(readModeZoom.Get()); }

Routine ReadModeTutorial_Scroll::ExecuteStep()
{
    co_await NextFrame();
    // Looks in order at the scroll set on the step, the one the zoom refers to, then the item's
    // children.
    if (readModeScroll.IsNull()) {
        if (ReadModeZoom* zoom = CurrentReadMode(); zoom != nullptr) {
            readModeScroll = zoom->readModeScroll;
        }
        if (readModeScroll.IsNull()) {
            if (SceneObject* item = ToolTutorial::CurrentItem()) {
                readModeScroll = item->GetComponentInChildren<ReadModeScroll>(true);
            }
        }
    }
    ReadModeScroll* scroll = readModeScroll.Get();
    if (scroll == nullptr) {
        co_return;
    }
    // Reset so that a drag made before this step does not count.
    scroll->WasScrolled = false;
    const float start = scroll->Object().GetTransform().Position().y;
    const float threshold = zoomDistanceThreshold;
    Ref<ReadModeScroll> ref(scroll);
    co_await Until([ref, start, threshold] {
        const ReadModeScroll* s = ref.Get();
        if (s == nullptr) {
            return true;
        }
        // Movement counts in both directions and must exceed the threshold: from 2.0 with a
        // threshold of 0.5, 2.6 and 1.4 pass but 2.5 does not.
        if (std::fabs(s->Object().GetTransform().Position().y - start) > threshold) {
            return true;
        }
        // A page with too little to scroll: a drag that has lifted counts.
        const PointerInputHandler* input = ItemInputBase::input();
        // Without an input handler the pointer is taken as lifted.
        return s->WasScrolled && (input == nullptr || !input->PointerAvailable());
    });
    co_await NextFrame();
    HideVisuals();
}

Routine ReadModeTutorial_Exit::ExecuteStep()
{
    co_await NextFrame();
    if (readModeZoom.IsNull()) {
        if (SceneObject* item = ToolTutorial::CurrentItem()) {
            readModeZoom = item->GetComponentInChildren<ReadModeZoom>(true);
        }
    }
    ReadModeZoom* zoom = readModeZoom.Get();
    if (zoom == nullptr) {
        GiveBackReadMode(nullptr);
        co_return;
    }
    // Reverses what the enter step did: it disabled the zoom and forbade leaving, so without both
    // lines the player could not exit.
    zoom->SetEnabled(true);
    zoom->AllowExit = true;
    // A player already out of read mode has finished the step; waiting for Exited would then hang.
    hasExited = !zoom->InReadMode;
    Ref<ReadModeTutorial_Exit> self(this);
    exited = zoom->Exited.Add([self] {
        if (self) {
            self->hasExited = true;
        }
    });
    co_await Until([self] { return !self || self->hasExited || self->readModeZoom.IsNull(); });
    if (!self) {
        co_return;
    }
    GiveBackReadMode(self->readModeZoom.Get());
    self->EndStep();
    self->HideVisuals();
}

void ReadModeTutorial_Exit::EndStep()
{
    if (ReadModeZoom* zoom = readModeZoom.Get(); zoom != nullptr && exited) {
        zoom->Exited.Remove(exited);
    }
    exited = {};
}

// EndStep merely drops the subscription, so a skip needs this call to release the zoom and the
// panel.
void ReadModeTutorial_Exit::OnSequenceSkip() { GiveBackReadMode(readModeZoom.Get()); }

} // namespace Trovask::Vorn::Tutorials
