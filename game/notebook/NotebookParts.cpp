/*
 * Connects the notebook to touch input, the save file, page painting and item collecting. Swipes
 * and the page restore both drive the notebook through NextPage and PreviousPage; the change comes
 * back through PageChanged, where one listener writes the page to the save file and another
 * switches the paintable faces. Both listeners capture their component and are therefore removed
 * when it is destroyed. Collecting runs apart from this, on item ids in the save file.
 */
#include "game/notebook/NotebookParts.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeProperties.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/paint/Paintable.h"
#include "game/items/ReadMode.h"
#include "game/notebook/Decals.h"
#include "game/notebook/MarkerToolItem.h"
#include "game/persistence/SaveFile.h"
#include "game/tools/ToolBehaviour.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

// --- swipe -----------------------------------------------------------------------------------------

void PageSwipe::OnCreated()
{
    // A notebook set beforehand wins; otherwise it is sought among the parents. Read mode may sit
    // elsewhere in the item, so its search starts from the topmost object.
    if (notebook.Get() == nullptr) {
        notebook = Engine::Ref<Notebook>(Object().GetComponentInParent<Notebook>());
    }
    Engine::SceneObject* root = &Object();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    readMode = Engine::Ref<ReadModeZoom>(root->GetComponentInChildren<ReadModeZoom>(true));
}

void PageSwipe::Begin(int pointerID, Engine::Vector2 pressPosition)
{
    pointer = pointerID;
    press = pressPosition;
    valid = true;
}

bool PageSwipe::Drag(int pointerID, Engine::Vector2 position, int touchCount, bool readModeActive)
{
    // Leaving here does not spoil the gesture: once the tool is put away, a later move of the same
    // touch is still measured from its first press.
    if (!readModeActive || ToolBehaviour::AnyToolActive()) {
        return false;
    }
    // A spoiled gesture stays so until the next Begin, even if the second finger lifts again.
    if (touchCount > 1 || pointerID != pointer) {
        valid = false;
    }
    const Engine::Vector2 travel = position - press;
    if (!valid || travel.Length() <= swipeThreshold) {
        return false;
    }
    // Spent before the direction is judged, so a drag that crosses the threshold vertically cannot
    // turn a page by veering sideways later. With the threshold at 60, a travel of (-70, 20) is
    // about 73 long and mostly horizontal, so it asks for the next page.
    valid = false;
    const Engine::Vector2 direction = travel.Normalized();
    Notebook* book = notebook.Get();
    if (book == nullptr || std::fabs(direction.x) <= std::fabs(direction.y)) {
        return false;
    }
    Engine::Log::Info("Page flip caused by swipe.");
    if (direction.x < 0) {
        book->NextPage();
    } else {
        book->PreviousPage();
    }
    return true;
}

void PageSwipe::Update()
{
    const int count = Engine::Input::TouchCount();
    if (count == 0) {
        return;
    }
    const ReadModeZoom* zoom = readMode.Get();
    const bool reading = zoom != nullptr && zoom->InReadMode;
    for (int i = 0; i < count; ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        // Only a finger landing alone starts a gesture. Its end needs no handling, since Begin
        // overwrites the whole gesture state.
        if (touch.phase == Engine::TouchPhase::Began && count == 1) {
            Begin(touch.fingerId, touch.position);
        } else if (touch.phase == Engine::TouchPhase::Moved) {
            Drag(touch.fingerId, touch.position, count, reading);
        }
    }
}

// --- saved page ------------------------------------------------------------------------------------

std::string NotebookSaveStateHandler::NotebookID() const
{
    Engine::SceneObject* root = &Object();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    // The item id on the topmost object comes first; the object's name serves only when there is
    // no setup or its id is empty. In that fallback, renaming the object makes it count as a
    // different notebook, which starts at its default page.
    if (const auto* setup = root->GetComponent<ItemSetup>(); setup != nullptr && !setup->ItemID.empty()) {
        return setup->ItemID;
    }
    return Object().Name();
}

void NotebookSaveStateHandler::OnEnabled()
{
    if (notebook.Get() == nullptr) {
        notebook = Engine::Ref<Notebook>(Object().GetComponentInChildren<Notebook>(true));
    }
    // Each enabling runs the restore anew in the next Update, against the save file as it is then.
    begun = false;
}

void NotebookSaveStateHandler::Update()
{
    Notebook* book = notebook.Get();
    const auto& save = SaveFile::Current();
    // Until both exist, begun stays false and the restore is tried again next frame.
    if (book == nullptr || save == nullptr) {
        return;
    }
    if (!begun) {
        begun = true;
        // Later enablings keep the first subscription; a second one would write each page change
        // twice.
        if (!subscription) {
            subscription = book->PageChanged.Add([this](const PageChangedArgs& args) { OnPageChanged(args); });
        }
        const std::string id = NotebookID();
        // The saved page number belongs to the last active notebook only, so id and page are
        // replaced together.
        if (save->LastActiveNotebookInstance() != id) {
            save->SetLastActiveNotebookInstance(id);
            save->SetCurrentNotebookPage(defaultPageStartIndex);
        }
        const int target = std::clamp(save->CurrentNotebookPage(), 0, book->TurnablePageCount());
        save->SetCurrentNotebookPage(target);
        // From page 0 to a saved page 3 this gives 3 turns, the first in this same frame. Each
        // turn raises PageChanged, so the saved page reads 3, then 1, 2 and 3 again as the pages
        // go by.
        pagesToTurn = target - book->CurrentPageIndex();
        waiting = 0;
    }
    if (waiting > 0) {
        waiting -= Engine::Time::DeltaTime();
        return;
    }
    if (pagesToTurn != 0) {
        if (pagesToTurn < 0) {
            book->PreviousPage();
            ++pagesToTurn;
        } else {
            book->NextPage();
            --pagesToTurn;
        }
        // Also set after the last turn, so Restoring stays true until that delay has run out.
        waiting = pageTurnDelay;
    }
}

void NotebookSaveStateHandler::OnPageChanged(const PageChangedArgs& args)
{
    if (const auto& save = SaveFile::Current()) {
        save->SetCurrentNotebookPage(args.NewPageIndex);
    }
}

void NotebookSaveStateHandler::OnDestroyed()
{
    // The listener holds a raw pointer to this component and must go first; if the notebook is
    // already gone, there is nothing to remove it from.
    if (Notebook* book = notebook.Get(); book != nullptr && subscription) {
        book->PageChanged.Remove(subscription);
    }
    subscription = {};
}

// --- paintable pages -------------------------------------------------------------------------------

void NotebookMarkerToolOptimizer::Start()
{
    if (notebook.Get() == nullptr) {
        notebook = Engine::Ref<Notebook>(Object().GetComponentInChildren<Notebook>(true));
    }
    Notebook* book = notebook.Get();
    if (book == nullptr) {
        return;
    }
    for (int i = 0; i < book->PageCount(); ++i) {
        // Pages without a paintable get no entry. The keys are page indices as of Start, so pages
        // collected anew later are not picked up.
        if (auto* paintable = book->GetPage(i)->Object().GetComponentInChildren<Engine::Paintable>(true)) {
            paintableCache[i] = Engine::Ref<Engine::Paintable>(paintable);
        }
    }
    subscription = book->PageChanged.Add([this](const PageChangedArgs& args) { Apply(args.NewPageIndex); });
    // PageChanged reports only later turns, so the present page is applied by hand.
    Apply(book->CurrentPageIndex());
}

void NotebookMarkerToolOptimizer::Apply(int p)
{
    Notebook* book = notebook.Get();
    if (book == nullptr) {
        return;
    }
    const int n = book->PageCount();
    for (auto& [j, ref] : paintableCache) {
        if (Engine::Paintable* paintable = ref.Get()) {
            // With 6 pages, 4 of them turnable: p = 0 enables pages 0 and 5, p = 2 enables 2 and
            // 1, p = 4 enables 4, 3 and 5. When p equals the page count, no index matches it and
            // only the last page stays enabled.
            const bool visible = j == p || j == (p == 0 ? n - 1 : p - 1) || (j == n - 1 && p == book->TurnablePageCount());
            paintable->SetEnabled(visible);
        }
    }
}

void NotebookMarkerToolOptimizer::OnDestroyed()
{
    if (Notebook* book = notebook.Get(); book != nullptr && subscription) {
        book->PageChanged.Remove(subscription);
    }
}

// --- collecting --------------------------------------------------------------------------------------

NotebookCollectBehaviour::NotebookCollectBehaviour()
{
    // The list is read once, here: an id added to notebookIDs later would be collected as a
    // notebook without being registered for the shared drawing.
    for (const std::string& id : notebookIDs) {
        MarkerToolItem::RegisterSaveID(id, NotebookSaveID);
    }
}

bool NotebookCollectBehaviour::TryAddItem(const std::string& itemID)
{
    if (std::find(notebookIDs.begin(), notebookIDs.end(), itemID) == notebookIDs.end()) {
        return false;
    }
    const auto& save = SaveFile::Current();
    // Archived items count too, so a notebook that has been replaced cannot be collected a second
    // time.
    if (save == nullptr || save->IsActiveOrArchivedItem(itemID)) {
        return false;
    }
    std::vector<std::string> older;
    // Older means held before, whatever the number: collecting Item_Notebook_02 while
    // Item_Notebook_03 is active archives the latter.
    for (const std::string& id : notebookIDs) {
        if (id != itemID && save->IsActiveItem(id)) {
            older.push_back(id);
        }
    }
    if (!older.empty()) {
        save->ArchiveItems(older);
    }
    save->ActiveItems().AddItem(itemID);
    return true;
}

void RegisterNotebookTypes()
{
    // Creating the behaviour runs its constructor, so the shared drawing is registered at this
    // call, before any notebook is collected through it.
    ItemCollector::SetNotebookBehaviour(std::make_shared<NotebookCollectBehaviour>());
    using Engine::TypeRegistry;
    // Type and field names are plain strings, so renaming a class or member in the code does not
    // change them.
    TypeRegistry::RegisterComponent<Page>("Trovask.Vorn.Page")
        .Field("animatePageRotation", &Page::animatePageRotation)
        .Field("useMovementDelayForward", &Page::useMovementDelayForward)
        .Field("useMovementDelayBackward", &Page::useMovementDelayBackward)
        .Field("thickness", &Page::thickness);
    TypeRegistry::RegisterComponent<Notebook>("Trovask.Vorn.Notebook")
        .Field("turnablePageCount", &Notebook::turnablePageCount)
        .Field("ringRadius", &Notebook::ringRadius)
        .Field("pageTurnSpeed", &Notebook::pageTurnSpeed)
        .Field("pageMoveDelay", &Notebook::pageMoveDelay);
    TypeRegistry::RegisterComponent<PageSwipe>("Trovask.Vorn.PageSwipe")
        .Field("swipeThreshold", &PageSwipe::swipeThreshold)
        .Field("notebook", &PageSwipe::notebook);
    TypeRegistry::RegisterComponent<NotebookSaveStateHandler>("Trovask.Vorn.NotebookSaveStateHandler")
        .Field("defaultPageStartIndex", &NotebookSaveStateHandler::defaultPageStartIndex)
        .Field("pageTurnDelay", &NotebookSaveStateHandler::pageTurnDelay)
        .Field("notebook", &NotebookSaveStateHandler::notebook);
    TypeRegistry::RegisterComponent<NotebookMarkerToolOptimizer>("Trovask.Vorn.NotebookMarkerToolOptimizer")
        .Field("notebook", &NotebookMarkerToolOptimizer::notebook);
    TypeRegistry::RegisterComponent<MarkerToolItem>("Trovask.Vorn.MarkerToolItem")
        .Field("useOverrideSaveID", &MarkerToolItem::useOverrideSaveID)
        .Field("overrideSaveID", &MarkerToolItem::overrideSaveID);
    TypeRegistry::RegisterComponent<MarkerToolSaveFileOptimizer>("Trovask.Vorn.MarkerToolSaveFileOptimizer");
    RegisterDecalTypes();
}

} // namespace Trovask::Vorn
