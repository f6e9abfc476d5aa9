/*
 * Runs the main tutorial: the sequence decides where to begin, records progress and sets the
 * global state, while each step is a coroutine that waits for one thing the player does. The usual
 * step opens up a control, waits for a panel, transition or item to react and hides its visuals.
 * Several steps leave blocks behind on purpose, on the inventory, the menu bar or back navigation,
 * which a later step lifts. OnSequenceSkip and RestoreGlobalState undo such blocks when the steps
 * do not run to their end, so a new block needs its release there too.
 */
#include "game/tutorials/MainTutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Selectable.h"
#include "game/exploration/AttentionEffect.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/items/PinchZoom.h"
#include "game/devices/Rotatable.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ItemPopup.h"
#include "game/items/ItemUIData.h"
#include "game/items/Workbench.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/HintMenu.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/MainUI.h"
#include "game/ui/MenuBar.h"
#include "game/ui/PanelWaits.h"

#include <cmath>

namespace Trovask::Vorn::Tutorials {

using namespace Engine;
using UI::Panel;

namespace {

constexpr const char* ItemPopupID = "ItemPopup";
constexpr const char* InventoryPanelID = "InventoryPanel";
constexpr const char* MenuBarID = "MenuBar";


// The opening or closing that has just started is over. Unlike waiting for the next "finished"
// event, this also ends at once when the panel opened or closed instantly (the inventory closes
// instantly on a scene change, say), whose finished event came before the step could wait for it.
Engine::RoutineDetail::ConditionWait TransitionOver(Ref<Panel> panel)
{
    // A panel destroyed during the wait counts as over, so the step cannot hang on it.
    return Until([panel] { return panel.Get() == nullptr || !panel->Transitioning(); });
}

template <typename T = Panel>
T* FindPanel(const char* id)
{
    T* panel = nullptr;
    Panel::TryGet(id, panel);
    return panel;
}

// Alpha and input change together, since a group that is only transparent would still catch taps.
void SetMainUIGroups(float alpha, bool clickable)
{
    UI::MainUI* ui = UI::MainUI::instance();
    if (ui == nullptr) {
        return;
    }
    for (CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get()}) {
        if (group != nullptr) {
            group->alpha = alpha;
            group->interactable = clickable;
            group->blocksRaycasts = clickable;
        }
    }
}

void SetOpenButtonInteractable(UI::MenuBarPanel& bar, bool interactable)
{
    if (Button* open = bar.openButton.Get()) {
        open->interactable = interactable;
    }
}

} // namespace

bool ItemTitleOverride::TutorialOverride() { return ITitleFadeProvider::TutorialOverride(); }
void ItemTitleOverride::SetTutorialOverride(bool value) { ITitleFadeProvider::SetTutorialOverride(value); }

// --- Sequence ------------------------------------------------------------------------------

void MainTutorialSequence::StartSequence()
{
    // Without a save file there is nothing to say the tutorial is done, so it starts.
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    if (save != nullptr && save->MainTutorialCompleted()) {
        return;
    }
    TutorialSequence::StartSequence();
}

void MainTutorialSequence::OnSequenceStart()
{
    BackNavigation::BlockForTutorial = true;
    UI::MainUI::SetFade(0.0f);
    // Disabled once only until RestoreGlobalState enables them again.
    if (colliderState.IsDisabled()) {
        Engine::Log::Warning("Colliders are already disabled. Re-enable first.");
    } else {
        colliderState.Disable(Object().OwnerScene());
    }
    MainTutorialStarted.Raise();
}

// Undoes the sequence's own changes and what the steps may have left closed to the player. The
// colliders are enabled only if this sequence disabled them.
void MainTutorialSequence::RestoreGlobalState()
{
    BackNavigation::BlockForTutorial = false;
    ItemTitleOverride::SetTutorialOverride(false);
    UI::MainUI::FadeIn();
    SetMainUIGroups(1.0f, true);
    // The player closes the inventory every way again: arrow, back key and a tap beside it.
    if (auto* inventory = FindPanel<UI::InventoryPanel>(InventoryPanelID)) {
        inventory->AllowPlayerClose();
    }
    if (colliderState.IsDisabled()) {
        colliderState.Reenable();
    }
}

void MainTutorialSequence::OnDestroyed()
{
    // These two settings are static and outlive the scene, so a sequence destroyed while playing
    // would leave back navigation blocked and the title overridden in whatever comes next.
    if (IsPlaying()) {
        BackNavigation::BlockForTutorial = false;
        ItemTitleOverride::SetTutorialOverride(false);
    }
    TutorialSequence::OnDestroyed();
}

size_t MainTutorialSequence::FirstStep(const std::vector<Ref<Tutorial>>& steps)
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    if (save == nullptr) {
        return 0;
    }
    // Searches from the end for the furthest resumable step with a recorded key. With keys for
    // steps 2 and 4 it returns 4, after steps 0 to 3 have been told in order that they were
    // passed, so that they can set up again what a later step relies on. Without a key the
    // sequence begins at 0.
    for (size_t i = steps.size(); i-- > 0;) {
        const Tutorial* step = steps[i].Get();
        if (step == nullptr || !step->resumable || !save->ContainsSaveKey(ProgressKey(step->Object().Name()))) {
            continue;
        }
        for (size_t past = 0; past < i; ++past) {
            if (Tutorial* earlier = steps[past].Get()) {
                earlier->OnResumedPast();
            }
        }
        Engine::Log::Info("[Tutorial] Resuming at: " + step->Object().Name());
        return i;
    }
    return 0;
}

void MainTutorialSequence::OnStepFinished(const std::vector<Ref<Tutorial>>& steps, size_t index)
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    // After the last step there is nothing to resume, and OnSequenceEnd removes the keys.
    if (save == nullptr || index + 1 >= steps.size()) {
        return;
    }
    // The latest resumable step up to the next one: where a reload from here picks up.
    const size_t next = index + 1;
    // The count starts one above next because the condition lowers it before the body runs. With
    // steps 1 and 5 resumable, finishing step 3 checks 4, 3, 2 and 1 and records 1; finishing step
    // 4 records 5.
    for (size_t i = next + 1; i-- > 0;) {
        const Tutorial* step = steps[i].Get();
        if (step == nullptr || !step->resumable) {
            continue;
        }
        const std::string key = ProgressKey(step->Object().Name());
        if (!save->ContainsSaveKey(key)) {
            save->RecordSaveKey(key);
            // Ordinary saves wait for the tutorial's end; its progress is written at once.
            save->Save(true);
        }
        // Stops at the first resumable step found, even if its key was there already, so each
        // step's key is written once.
        return;
    }
}

void MainTutorialSequence::OnSequenceEnd()
{
    RestoreGlobalState();
    if (const std::shared_ptr<SaveFile>& save = SaveFile::Current()) {
        // The progress keys have no use once the tutorial is completed, and one left behind would
        // make a later run resume in the middle.
        for (const Ref<Tutorial>& ref : states) {
            if (const Tutorial* step = ref.Get(); step != nullptr && step->resumable) {
                save->RemoveSaveKey(ProgressKey(step->Object().Name()));
            }
        }
        // Set before the save so that it is written along with it, and before the event so that
        // listeners find the tutorial completed.
        save->SetMainTutorialCompleted(true);
        save->Save(false);
    }
    MainTutorialCompleted.Raise();
}

// --- Collect, inventory, selection ---------------------------------------------------------

Routine Tutorial_CollectItem::ExecuteStep()
{
    auto* popup = FindPanel<UI::ItemPopup>(ItemPopupID);
    if (popup == nullptr) {
        Log("No item popup.");
        co_return;
    }
    // The shortcut would lead the player away from the steps; EndStep turns it on again.
    popup->AllowItemShortcut = false;
    const Ref<Panel> popupRef(popup);
    {
        UI::WaitForPanelOpenStarted opening(*popup);
        co_await opening;
    }
    HideVisuals();
    // The hint to close the popup shows from the start of its opening until the start of its
    // closing.
    if (auto* effect = closeEffect.Get()) {
        effect->StartEffect();
    }
    {
        UI::WaitForPanelCloseStarted closing(*popup);
        co_await closing;
    }
    if (auto* effect = closeEffect.Get()) {
        effect->StopEffect();
    }
    // The next step must not begin while the popup is still moving.
    auto closed = TransitionOver(popupRef);
    co_await closed;
}

void Tutorial_CollectItem::EndStep()
{
    if (auto* popup = FindPanel<UI::ItemPopup>(ItemPopupID)) {
        popup->AllowItemShortcut = true;
    }
}

Routine Tutorial_OpenInventory::ExecuteStep()
{
    // The inventory UI has to be enabled before the wait, or the player would have nothing to open
    // it with.
    UI::MainUI::EnableInventoryUI();
    Panel* inventory = FindPanel(InventoryPanelID);
    if (inventory == nullptr) {
        co_return;
    }
    const Ref<Panel> inventoryRef(inventory);
    {
        UI::WaitForPanelOpenStarted opening(*inventory);
        co_await opening;
    }
    HideVisuals();
    auto opened = TransitionOver(inventoryRef);
    co_await opened;
}

Routine Tutorial_SelectItem::ExecuteStep()
{
    if (auto* inventory = FindPanel<UI::InventoryPanel>(InventoryPanelID)) {
        // This stays in force after the step: Tutorial_CloseInventory allows closing again, and
        // OnSequenceSkip does so if that step is not reached.
        inventory->PreventPlayerClose();
    }
    Workbench* bench = Workbench::Instance();
    if (bench == nullptr) {
        co_return;
    }
    Ref<Workbench> ref = bench;
    // The condition keeps its own copy of the id and a weak reference to the bench, and a bench
    // that goes away ends the wait.
    const std::string wanted = itemID;
    // Named, not a temporary of the co_await expression: g++ 12 destroys the captured string of
    // such a temporary twice.
    auto selected = Until([ref, wanted] {
        const Workbench* w = ref.Get();
        return w == nullptr || (w->ActiveItemData() != nullptr && w->ActiveItemData()->itemID == wanted);
    });
    co_await selected;
}

void Tutorial_SelectItem::OnSequenceSkip()
{
    if (auto* inventory = FindPanel<UI::InventoryPanel>(InventoryPanelID)) {
        inventory->AllowPlayerClose();
    }
}

// --- Item manipulation ---------------------------------------------------------------------

Routine Tutorial_ItemManipulation::ExecuteStep()
{
    // The shared course of the rotate and zoom steps. The derived step chooses the object to
    // track, records its starting state and decides when it has moved far enough.
    ItemTitleOverride::SetTutorialOverride(true);
    auto* effects = World::Get().FindComponent<ItemTutorialEffects>(true);
    SceneObject* target = effects != nullptr ? GetTransform(*effects) : nullptr;
    if (target == nullptr) {
        Log("No item to track.");
        ItemTitleOverride::SetTutorialOverride(false);
        co_return;
    }
    Ref<SceneObject> tracked = target;
    // The starting state must be recorded before the first check, which compares against it.
    OnTrackingStarted(*target);
    co_await Until([this, tracked] { return tracked.Get() == nullptr || IsThresholdCrossed(*tracked.Get()); });
    HideVisuals();
    ItemTitleOverride::SetTutorialOverride(false);
}

// Covers a step that is ended before its wait is over, when the reset after the wait has not run.
void Tutorial_ItemManipulation::EndStep() { ItemTitleOverride::SetTutorialOverride(false); }

void Tutorial_RotateItem::OnTrackingStarted(SceneObject& transform)
{
    startingRotation = transform.GetTransform().LocalEulerAngles();
}

bool Tutorial_RotateItem::IsThresholdCrossed(const SceneObject& transform) const
{
    const float current = transform.GetTransform().LocalEulerAngles().y;
    // DeltaAngle takes the short way round: from 350 to 10 degrees is 20, not 340. Turning either
    // way counts, but only around the y axis.
    return std::fabs(Math::DeltaAngle(startingRotation.y, current)) >= angleThreshold;
}

void Tutorial_ZoomItem::OnTrackingStarted(SceneObject& transform)
{
    // The resting position, not where a gesture may have left the camera.
    const auto* zoom = transform.GetComponent<PinchZoom>();
    startingPosition = zoom != nullptr ? zoom->DefaultCameraPosition() : transform.GetTransform().localPosition;
}

bool Tutorial_ZoomItem::IsThresholdCrossed(const SceneObject& transform) const
{
    // Measured from the resting position, so a camera already moved past the threshold completes
    // the step at the first check.
    return (transform.GetTransform().localPosition - startingPosition).Length() >= zoomDistanceThreshold;
}

// --- Closing the inventory, close-ups ------------------------------------------------------

Routine Tutorial_CloseInventory::ExecuteStep()
{
    auto* inventory = FindPanel<UI::InventoryPanel>(InventoryPanelID);
    if (inventory == nullptr) {
        co_return;
    }
    // Only the arrow and the back button are opened here; the remaining ways to close return with
    // RestoreGlobalState.
    inventory->AllowPlayerCloseWithArrow();
    inventory->allowBackButton = true;
    if (auto* bar = FindPanel<UI::MenuBarPanel>(MenuBarID)) {
        // Keeps the menu bar shut for the steps that follow, until Tutorial_OpenMenuBar lifts the
        // block.
        bar->BlockDuringTutorial = true;
    }
    const Ref<Panel> inventoryRef(inventory);
    {
        UI::WaitForPanelCloseStarted closing(*inventory);
        co_await closing;
    }
    HideVisuals();
    auto closed = TransitionOver(inventoryRef);
    co_await closed;
    // Done after the closing is over, so the buttons are hidden and take no taps during the steps
    // that follow.
    SetMainUIGroups(0.0f, false);
}

void Tutorial_CloseInventory::OnResumedPast()
{
    // The block on the menu bar is not part of the recorded progress, so resuming past this step
    // has to set it again.
    if (auto* bar = FindPanel<UI::MenuBarPanel>(MenuBarID)) {
        bar->BlockDuringTutorial = true;
    }
}

void Tutorial_CloseInventory::OnSequenceSkip()
{
    if (auto* bar = FindPanel<UI::MenuBarPanel>(MenuBarID)) {
        bar->BlockDuringTutorial = false;
    }
}

Routine Tutorial_CloseUp::ExecuteStep()
{
    CloseUpTransition* t = transition.Get();
    if (t == nullptr) {
        co_return;
    }
    // Two separate waits: the visuals go as soon as the transition starts, but the step lasts
    // until it has finished.
    co_await WaitForEvent(t->Started);
    HideVisuals();
    // Read again because the transition may have been destroyed during the first wait.
    if ((t = transition.Get()) != nullptr) {
        co_await WaitForEvent(t->Finished);
    }
}

Routine Tutorial_NavigationArrow::ExecuteStep()
{
    CloseUpTransition* t = transition.Get();
    if (t == nullptr) {
        co_return;
    }
    // Going back is open only for this step: OnSequenceStart blocked it, and it is blocked again
    // below once the player has returned. Without a transition the step leaves before this line,
    // so the block stays.
    BackNavigation::BlockForTutorial = false;
    co_await WaitForEvent(t->Started);
    HideVisuals();
    if ((t = transition.Get()) != nullptr) {
        co_await WaitForEvent(t->Finished);
    }
    BackNavigation::BlockForTutorial = true;
}

// --- The rotatable control -----------------------------------------------------------------

Routine Tutorial_UseInteractiveElement::ExecuteStep()
{
    // Reset first so that the step can run more than once. The step needs two events in order: a
    // ring changes its area, then a snap animation finishes.
    wasAnyRingMoved = false;
    canContinue = false;
    for (const auto& arrow : arrowVFX) {
        if (TutorialArrowVFX* a = arrow.Get()) {
            a->PlayVFX();
        }
    }
    for (const auto& ringRef : rings) {
        if (Rotatable* ring = ringRef.Get()) {
            // Each subscription is stored with a weak reference to its ring, so that cleaning up
            // can skip rings already gone.
            areaSubscriptions.emplace_back(ring, ring->AreaChanged.Add([this](int) { OnAreaChanged(); }));
            snapSubscriptions.emplace_back(ring, ring->SnapAnimationFinished.Add([this] { OnSnapFinished(); }));
        }
    }
    co_await Until([this] { return canContinue; });
    EndStep();
}

void Tutorial_UseInteractiveElement::OnAreaChanged()
{
    // The first change on any ring is enough. Its area handlers are removed, while the snap
    // handlers stay because they complete the step.
    if (wasAnyRingMoved) {
        return;
    }
    for (const auto& arrow : arrowVFX) {
        if (TutorialArrowVFX* a = arrow.Get()) {
            a->DissolveVFX();
        }
    }
    UnsubscribeAreas();
    wasAnyRingMoved = true;
    HideVisuals();
}

void Tutorial_UseInteractiveElement::OnSnapFinished()
{
    // A ring that snaps back without having changed its area does not count.
    if (wasAnyRingMoved) {
        canContinue = true;
    }
}

void Tutorial_UseInteractiveElement::UnsubscribeAreas()
{
    for (auto& [ring, subscription] : areaSubscriptions) {
        if (Rotatable* r = ring.Get()) {
            r->AreaChanged.Remove(subscription);
        }
    }
    areaSubscriptions.clear();
}

void Tutorial_UseInteractiveElement::EndStep()
{
    // Also called when the step ends by itself; a second call finds both lists empty and does
    // nothing.
    UnsubscribeAreas();
    for (auto& [ring, subscription] : snapSubscriptions) {
        if (Rotatable* r = ring.Get()) {
            r->SnapAnimationFinished.Remove(subscription);
        }
    }
    snapSubscriptions.clear();
}

// --- Menu bar and hints --------------------------------------------------------------------

Routine Tutorial_OpenMenuBar::ExecuteStep()
{
    UI::MainUI::EnableMenuBar();
    auto* bar = FindPanel<UI::MenuBarPanel>(MenuBarID);
    if (bar == nullptr) {
        co_return;
    }
    // Lifts the block that Tutorial_CloseInventory left, without which the wait below could not
    // end.
    bar->BlockDuringTutorial = false;
    {
        UI::WaitForPanelOpenStarted opening(*bar);
        co_await opening;
    }
    // The bar is looked up again after the wait, as it may have gone meanwhile. The open button
    // stays disabled through the hint steps until Tutorial_USP or a skip enables it.
    if ((bar = FindPanel<UI::MenuBarPanel>(MenuBarID)) != nullptr) {
        SetOpenButtonInteractable(*bar, false);
        bar->ShowHintTutorial();
    }
    HideVisuals();
}

void Tutorial_OpenMenuBar::OnSequenceSkip()
{
    if (auto* bar = FindPanel<UI::MenuBarPanel>(MenuBarID)) {
        bar->ResetHintTutorial();
        SetOpenButtonInteractable(*bar, true);
    }
}

Routine Tutorial_OpenHintPanel::ExecuteStep()
{
    Panel* menu = FindPanel(UI::HintMenu::PanelID);
    // A menu that is already open would not announce its opening again, so the wait is left out.
    if (menu != nullptr && !menu->IsOpen()) {
        UI::WaitForPanelOpenStarted opening(*menu);
        co_await opening;
    }
    HideVisuals();
}

Routine Tutorial_UseHint::ExecuteStep()
{
    // Removing the old subscription first keeps a repeated run from being notified twice. The
    // event is static and outlives the step, so EndStep must remove the handler as well.
    UI::HintMenu::HintUsed.Remove(hintUsed);
    hintUsed = UI::HintMenu::HintUsed.Add([this](int count) { OnHintUsed(count); });
    hintMenu = FindPanel(UI::HintMenu::PanelID);
    if (Panel* menu = hintMenu.Get()) {
        closeStarted = menu->CloseTransitionStarted.Add([this](Panel&, bool) { OnMenuCloseStarted(); });
    }
    Ref<Panel> menuRef = hintMenu;
    // Waits for the menu to be fully closed, whether or not a hint was used. A missing menu, or
    // one that is already closed, ends the step at once.
    co_await Until([menuRef] {
        const Panel* menu = menuRef.Get();
        return menu == nullptr || (!menu->IsOpen() && !menu->Transitioning());
    });
    HideVisuals();
    EndStep();
}

void Tutorial_UseHint::OnHintUsed(int usedCount)
{
    (void)usedCount;
    // Only the first hint counts: the handler removes itself, then the effect that points at
    // closing the menu is played.
    UI::HintMenu::HintUsed.Remove(hintUsed);
    hintUsed = {};
    HideVisuals();
    closeEffect = AttentionEffectUI::FindInstance(hintMenuCloseAttentionEffect);
    if (AttentionEffectUI* effect = closeEffect.Get()) {
        effect->Play();
    } else {
        Engine::Log::Error("Failed to play AttentionEffectUI: " + hintMenuCloseAttentionEffect);
    }
}

void Tutorial_UseHint::OnMenuCloseStarted()
{
    // Runs both when the menu starts to close and from EndStep, so the menu, the subscription and
    // the effect may each be gone already. Clearing them makes a second call harmless.
    if (Panel* menu = hintMenu.Get()) {
        menu->CloseTransitionStarted.Remove(closeStarted);
    }
    closeStarted = {};
    if (AttentionEffectUI* effect = closeEffect.Get()) {
        effect->Stop();
    }
    closeEffect = {};
}

void Tutorial_UseHint::EndStep()
{
    UI::HintMenu::HintUsed.Remove(hintUsed);
    hintUsed = {};
    OnMenuCloseStarted();
}

Routine Tutorial_USP::ExecuteStep()
{
    {
        UI::WaitForMouseClick click;
        co_await click;
    }
    // After the click the menu bar returns to normal: the hint display is reset and the open
    // button, disabled by Tutorial_OpenMenuBar, works again.
    if (auto* bar = FindPanel<UI::MenuBarPanel>(MenuBarID)) {
        bar->ResetHintTutorial();
        SetOpenButtonInteractable(*bar, true);
    }
    HideVisuals();
    // The referenced effects are saved as well as played, while those named by id are only asked
    // to play.
    for (const auto& entry : additionalEffects) {
        if (AttentionEffectSaveState* effect = entry.Get()) {
            effect->PlayAndSave();
        }
    }
    for (const std::string& id : additionalEffectIDs) {
        AttentionEffectUI::PlayByID(id);
    }
}

} // namespace Trovask::Vorn::Tutorials
