/*
 * Keeps a set of ticked property keys in the save file's form record and settles when that set is
 * the right one. A checkbox writes its key through the VaseProperty functions; the form is not
 * told, but compares the record with targetProperties in Update and solves itself on a match. The
 * record is the only state that form, checkboxes and VaseDisplay share, so none of them refers to
 * another. ItemTakenSwitch stands apart: it asks the save file about one item and switches two
 * lists of objects.
 */
#include "game/devices/VaseForm.h"

#include "engine/log/Log.h"
#include "game/items/ItemCollector.h"
#include "game/puzzles/PuzzleSolvedSound.h"

#include <algorithm>

namespace Trovask::Vorn {

// --- Properties --------------------------------------------------------------------------------

VaseFormSaveData* VaseProperty::Record()
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    // The raw pointer is borrowed from the save file's own record. Callers fetch it again for each
    // use and do not store it, so a change of save file cannot leave them with an old one.
    return save != nullptr ? save->GetInteractionElementSaveData<VaseFormSaveData>().get() : nullptr;
}

bool VaseProperty::IsActivated(std::string_view saveKey)
{
    const VaseFormSaveData* record = Record();
    return record != nullptr && record->IsChecked(saveKey);
}

void VaseProperty::SavePropertyState(std::string_view saveKey, bool checked)
{
    if (VaseFormSaveData* record = Record()) {
        record->SetChecked(saveKey, checked);
    }
}

bool VaseProperty::IsVaseFormSolved()
{
    const VaseFormSaveData* record = Record();
    return record != nullptr && record->Solved();
}

bool VaseProperty::IsSolution(const std::vector<std::string>& checked, const std::vector<std::string>& targets)
{
    // Without the empty test an untouched form would match an empty list at once. Equal sizes then
    // rule out extra ticks: for targets {A, B}, ticks {A, B, C} fail on 3 against 2, while {A, C}
    // pass here and fail below because B is missing. The targets must not repeat a key, as {A, A}
    // would also accept {A, B}.
    if (targets.empty() || checked.size() != targets.size()) {
        return false;
    }
    return std::all_of(targets.begin(), targets.end(), [&checked](const std::string& target) {
        return std::find(checked.begin(), checked.end(), target) != checked.end();
    });
}

// --- The form ----------------------------------------------------------------------------------

void VaseFormInteractionElement::OnCreated() { stampSound.Load(stampSoundKey); }

void VaseFormInteractionElement::OnDestroyed() { stampSound.Release(); }

void VaseFormInteractionElement::OnEnabled()
{
    if (!HasSaveData()) {
        Engine::Log::Warning(LogPrefix() + "No save file; the form keeps no ticks.");
        ShowStamp(false);
        return;
    }
    ShowStamp(SaveData().Solved());
}

void VaseFormInteractionElement::Update()
{
    // Once the record is solved the comparison stops, so the stamp and its sound are not set off
    // again on later frames.
    if (!HasSaveData() || SaveData().Solved()) {
        return;
    }
    if (targetProperties.empty()) {
        // Update runs every frame, so the flag limits this warning to one per form object.
        if (!warnedEmptyTargets) {
            warnedEmptyTargets = true;
            Engine::Log::Warning(LogPrefix() + "No target properties; the form can never be released.");
        }
        return;
    }
    if (VaseProperty::IsSolution(SaveData().CheckedProperties, targetProperties)) {
        Solve();
    }
}

void VaseFormInteractionElement::Solve()
{
    // The qualified name reaches the base version; a plain Solve() here would call this override
    // again without end.
    SaveableInteractionElement<VaseFormSaveData>::Solve();
    ShowStamp(true);
    stampSound.Play(&Object());
    PuzzleSolvedSound::TriggerQueuedSoundInstant();
}

void VaseFormInteractionElement::ShowStamp(bool shown)
{
    if (Engine::SceneObject* object = stamp.Get()) {
        object->SetActive(shown);
    }
}

// --- Checkboxes --------------------------------------------------------------------------------

void VaseFormCheckbox::OnCreated()
{
    checkSound.Load(checkSoundKey);
    uncheckSound.Load(uncheckSoundKey);
}

void VaseFormCheckbox::OnDestroyed()
{
    checkSound.Release();
    uncheckSound.Release();
}

void VaseFormCheckbox::OnEnabled()
{
    // The record holds the truth and state is only a copy, refreshed here whenever the box becomes
    // active.
    state = VaseProperty::IsActivated(displayedProperty);
    ShowState();
}

void VaseFormCheckbox::OnPointerClick(Engine::PointerEventData&) { Toggle(); }

void VaseFormCheckbox::Toggle()
{
    // Without a save file there is nowhere to keep the tick, and a released form is frozen.
    if (VaseProperty::Record() == nullptr || VaseProperty::IsVaseFormSolved()) {
        return;
    }
    // Flips first, so the visuals, the choice of sound and the saved value below all use the new
    // state: ticking plays checkSound and saves true.
    state = !state;
    ShowState();
    (state ? checkSound : uncheckSound).Play(&Object());
    VaseProperty::SavePropertyState(displayedProperty, state);
}

void VaseFormCheckbox::ShowState()
{
    if (Engine::SceneObject* tick = checkmarkVisuals.Get()) {
        tick->SetActive(state);
    }
}

// --- Display and the stand ---------------------------------------------------------------------

void VaseDisplay::OnEnabled()
{
    if (Engine::SceneObject* object = visuals.Get()) {
        object->SetActive(VaseProperty::IsVaseFormSolved());
    }
}

bool ItemTakenSwitch::Taken() const
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    // An empty itemID, like an absent save file, counts as not taken.
    return save != nullptr && !itemID.empty() && save->IsActiveOrArchivedItem(itemID);
}

void ItemTakenSwitch::OnCreated()
{
    // The callback captures this, so OnDestroyed has to remove it. An inactive switch can ignore
    // the event because OnEnabled refreshes it when it becomes active.
    collected = ItemCollector::ItemCollected.Add([this](const std::string& id) {
        if (id == itemID && Object().ActiveInHierarchy()) {
            Refresh();
        }
    });
}

void ItemTakenSwitch::OnDestroyed() { ItemCollector::ItemCollected.Remove(collected); }

void ItemTakenSwitch::Refresh()
{
    const bool taken = Taken();
    for (const Engine::Ref<Engine::SceneObject>& ref : shownWhenTaken) {
        if (Engine::SceneObject* object = ref.Get()) {
            object->SetActive(taken);
        }
    }
    // Runs second, so an object placed in both lists ends up hidden once the item is taken.
    for (const Engine::Ref<Engine::SceneObject>& ref : hiddenWhenTaken) {
        if (Engine::SceneObject* object = ref.Get()) {
            object->SetActive(!taken);
        }
    }
}

} // namespace Trovask::Vorn
