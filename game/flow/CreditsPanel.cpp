/*
 * Builds the credits list from department data and rolls it. Asset loads start when the panel is
 * created, but are waited for only when the list is built. An opening discards the previous
 * copies, copies the department template once per loaded department, lets each DepartmentDisplay
 * copy its name template per contributor, adds the closing block and then restarts the scroller.
 * The department template and all copies share one parent, so clearing and building both work on
 * that parent's children.
 */
#include "game/flow/CreditsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/data/DataJson.h"
#include "engine/log/Log.h"
#include "game/loading/LoadRequest.h"
#include "game/ui/PanelFields.h"
#include "game/core/ObjectCopy.h"
#include "game/loading/SceneLoader.h"
#include "game/localization/Localization.h"

#include <algorithm>

namespace Trovask::Vorn {

using namespace Engine;
using MirelLocalization::Localization;

static bool Read(DataValue v, Contributor& out, FieldContext& c)
{
    // Starting from defaults keeps values already in out from showing through where the data
    // leaves a field unset.
    out = Contributor{};
    return ReadNestedRecord(v, out, c);
}

static void Write(DataOut o, const Contributor& value) { WriteNestedRecord(o, value); }

namespace {

// Takes an object out of the list at once (layout and drawing skip it) and destroys it at the
// end of the frame.
void Discard(SceneObject& object)
{
    object.SetActive(false);
    object.Destroy();
}

} // namespace

// --- One department -------------------------------------------------------------------------------

void DepartmentDisplay::Clear()
{
    UI::Panel::SetImage(iconDisplay.Get(), {});
    UI::Panel::SetText(departmentNameLabel.Get(), {});
    // The template sits beside its copies, so it is hidden here; otherwise its own text would
    // stand in the list as an extra name.
    if (Text* entry = contributorNameTemplate.Get()) {
        entry->Object().SetActive(false);
    }
    for (const Ref<Text>& entry : entries) {
        if (Text* text = entry.Get()) {
            Discard(text->Object());
        }
    }
    entries.clear();
}

// Can be called again on the same display: the earlier names go first, through Clear. Without a
// name template the icon and department name are still shown.
void DepartmentDisplay::Display(const Department& department)
{
    Clear();
    UI::Panel::SetImage(iconDisplay.Get(), department.Icon);
    UI::Panel::SetText(departmentNameLabel.Get(), Localization::GetString(department.DepartmentNameKey));
    Text* entryTemplate = contributorNameTemplate.Get();
    if (entryTemplate == nullptr) {
        return;
    }
    const SceneObject& source = entryTemplate->Object();
    for (const Contributor& contributor : department.Contributors2) {
        // entries.size() is read before this entry is added, so a template called Name gives
        // Name_0, then Name_1. Clear emptied the list, so the count restarts with each call.
        SceneObject& copy = CopyObject(source, source.Parent(), source.Name() + "_" + std::to_string(entries.size()));
        copy.SetActive(true);
        Text* text = copy.GetComponent<Text>();
        UI::Panel::SetText(text, contributor.IsLocalized ? Localization::GetString(contributor.Name) : contributor.Name);
        entries.emplace_back(text);
    }
}

// --- The panel ------------------------------------------------------------------------------------

void CreditsPanel::OnCreated()
{
    // One handle per key in the authored order, which LoadedDepartments keeps for the display.
    for (const AssetKey& key : departments) {
        handles.push_back(Assets::LoadAsync<Department>(key));
    }
    if (UI::AutoScroller* scroller = autoScroller.Get()) {
        endReached = scroller->ScrollEndReached.Add([this] { ReturnToMainMenu(); });
    }
    Panel::OnCreated();
}

void CreditsPanel::OnDestroyed()
{
    if (UI::AutoScroller* scroller = autoScroller.Get()) {
        scroller->ScrollEndReached.Remove(endReached);
    }
    for (auto& handle : handles) {
        handle.Release();
    }
    handles.clear();
    Panel::OnDestroyed();
}

void CreditsPanel::Open(bool playAnimation)
{
    // An animated request on an open panel is ignored, so the roll is not interrupted; Open(false)
    // on an open panel passes and rebuilds the list from the top.
    if (!Object().ActiveInHierarchy() || (playAnimation && IsOpen())) {
        return;
    }
    Panel::Open(playAnimation);
    ClearDisplay();
    BuildDisplay();
    if (UI::AutoScroller* scroller = autoScroller.Get()) {
        // ResetScroll also stops the scroller, so StartScroll has to come after it.
        scroller->ResetScroll();
        scroller->StartScroll();
    }
}

void CreditsPanel::Close(bool playAnimation)
{
    Panel::Close(playAnimation);
    if (UI::AutoScroller* scroller = autoScroller.Get()) {
        scroller->StopScroll();
    }
}

void CreditsPanel::ReturnToMainMenu()
{
    if (UI::AutoScroller* scroller = autoScroller.Get()) {
        scroller->StopScroll();
    }
    SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>(MainMenuScene));
}

void CreditsPanel::ClearDisplay()
{
    made.clear();
    DepartmentDisplay* displayTemplate = departmentDisplayTemplate.Get();
    if (displayTemplate == nullptr) {
        return;
    }
    SceneObject& templateObject = displayTemplate->Object();
    templateObject.SetActive(false);
    SceneObject* parent = templateObject.Parent();
    if (parent == nullptr) {
        return;
    }
    const SceneObject* closing = closingDisplayTemplate.Get();
    // Every sibling except the two templates goes, not just the objects in made, so nothing else
    // placed under this parent survives an opening. They are gathered first so that the child list
    // is not walked while its objects are being switched off and destroyed.
    std::vector<SceneObject*> others;
    for (const auto& child : parent->Children()) {
        if (child.get() != &templateObject && child.get() != closing && !child->IsDestroying()) {
            others.push_back(child.get());
        }
    }
    for (SceneObject* other : others) {
        Discard(*other);
    }
}

// Blocks until each load has finished. A department that fails is logged and left out while the
// others keep their order; departmentData, when filled, replaces the assets entirely.
std::vector<Department> CreditsPanel::LoadedDepartments()
{
    if (!departmentData.empty()) {
        return departmentData;
    }
    std::vector<Department> loaded;
    for (size_t i = 0; i < handles.size(); ++i) {
        const Department* department = handles[i].WaitForCompletion() ? handles[i].Result() : nullptr;
        if (department == nullptr) {
            Log::Error("[Credits] Department '" + handles[i].Key() + "' did not load: " + handles[i].Error());
            continue;
        }
        loaded.push_back(*department);
    }
    return loaded;
}

void CreditsPanel::BuildDisplay()
{
    DepartmentDisplay* displayTemplate = departmentDisplayTemplate.Get();
    SceneObject* parent = displayTemplate != nullptr ? displayTemplate->Object().Parent() : nullptr;
    if (parent == nullptr) {
        Log::Error("[Credits] The department template is missing or has no list to sit in.");
        return;
    }
    const SceneObject& source = displayTemplate->Object();
    const std::vector<Department> list = LoadedDepartments();
    for (size_t i = 0; i < list.size(); ++i) {
        // The number counts loaded departments, not keys: if the second of three fails, the copies
        // are Department_0 and Department_1.
        SceneObject& copy = CopyObject(source, parent, "Department_" + std::to_string(i));
        copy.SetActive(true);
        if (auto* display = copy.GetComponent<DepartmentDisplay>()) {
            display->Display(list[i]);
        }
        made.emplace_back(&copy);
    }
    // Made last so that it follows the departments. It goes into made too, where Displays passes
    // over objects without a DepartmentDisplay.
    if (const SceneObject* closing = closingDisplayTemplate.Get()) {
        SceneObject& copy = CopyObject(*closing, parent, "Closing");
        copy.SetActive(true);
        made.emplace_back(&copy);
    }
}

std::vector<DepartmentDisplay*> CreditsPanel::Displays() const
{
    std::vector<DepartmentDisplay*> displays;
    for (const Ref<SceneObject>& object : made) {
        if (SceneObject* o = object.Get(); o != nullptr && !o->IsDestroying()) {
            if (auto* display = o->GetComponent<DepartmentDisplay>()) {
                displays.push_back(display);
            }
        }
    }
    return displays;
}

// --- Registration ---------------------------------------------------------------------------------

void RegisterCreditsTypes()
{
    // The quoted names are the keys under which authored data gives these values, so renaming one
    // separates it from existing content.
    DescribeNestedRecord<Contributor>("Contributor")
        .Field("Name", &Contributor::Name)
        .Field("IsLocalized", &Contributor::IsLocalized);
    TypeRegistry::RegisterAsset<Department>("Trovask.Vorn.Department")
        .Field("Icon", &Department::Icon)
        .Field("DepartmentNameKey", &Department::DepartmentNameKey)
        .Field("Contributors2", &Department::Contributors2);
    TypeRegistry::RegisterComponent<DepartmentDisplay>("Trovask.Vorn.DepartmentDisplay")
        .Field("iconDisplay", &DepartmentDisplay::iconDisplay)
        .Field("departmentNameLabel", &DepartmentDisplay::departmentNameLabel)
        .Field("contributorNameTemplate", &DepartmentDisplay::contributorNameTemplate);
    PanelFields(TypeRegistry::RegisterComponent<CreditsPanel>("Trovask.Vorn.CreditsPanel"))
        .Field("autoScroller", &CreditsPanel::autoScroller)
        .Field("closingDisplayTemplate", &CreditsPanel::closingDisplayTemplate)
        .Field("departmentDisplayTemplate", &CreditsPanel::departmentDisplayTemplate)
        .Field("departments", &CreditsPanel::departments);
}

} // namespace Trovask::Vorn
