/*
 * Checks how a notebook lays out and turns its pages, remembers the open page and keeps the
 * drawings on it. MakeNotebook builds a small book, and the tests then move time on, either by
 * stepping one page by hand or by stepping the whole world. Page changes travel through the book's
 * PageChanged event, while saved pages, held items and drawings pass through the current SaveFile.
 * That file is shared static state, so a test that needs a fresh or reloaded one makes it current
 * before the components that read it are set up.
 */
#include "engine/paint/Brush.h"
#include "engine/paint/Paintable.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/items/ItemUIData.h"
#include "game/notebook/MarkerToolItem.h"
#include "game/notebook/Notebook.h"
#include "game/notebook/NotebookParts.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Trovask::Vorn {
namespace {

class NotebookTest : public Engine::Testing::TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
    }

    // A notebook of `pages` pages at their default positions, on an object named `name`.
    Notebook& MakeNotebook(int pages, int turnable, const std::string& name = "Item_Notebook_02")
    {
        // The item id is the root object's name, the book is its child, and each page has a child
        // surface that takes the paint. Save handlers and drawable items are added to the root,
        // not to the book.
        Engine::SceneObject& root = CreateObject(name);
        Engine::SceneObject& bookObject = CreateObject("Book", &root);
        std::vector<Engine::SceneObject*> pageObjects;
        for (int i = 0; i < pages; ++i) {
            Engine::SceneObject& page = CreateObject("Page" + std::to_string(i), &bookObject);
            page.AddComponent<Page>().animatePageRotation = true;
            Engine::SceneObject& surface = CreateObject("Surface", &page);
            surface.AddComponent<Engine::MeshRenderer>().mesh = Engine::Mesh::Quad();
            Engine::Paintable& paintable = surface.AddComponent<Engine::Paintable>();
            paintable.width = 16;
            paintable.height = 16;
            pageObjects.push_back(&page);
        }
        Notebook& book = bookObject.AddComponent<Notebook>();
        book.turnablePageCount = turnable;
        // Pages are collected after they have been created, and DefaultPosition is asked for after
        // that, since the layout depends on the pages the book knows.
        book.CollectPages();
        // Placed by hand so that every page starts at rest in its own slot and a turn begins from
        // a known point.
        for (int i = 0; i < pages; ++i) {
            pageObjects[static_cast<size_t>(i)]->GetTransform().localPosition = book.DefaultPosition(i);
        }
        return book;
    }

    std::shared_ptr<SaveFile> save;
};

// RingLayout takes the page thicknesses and a radius and returns one point per page on the circle.
// Height follows the middle of each page's thickness, counted from the top of the stack.
TEST(RingLayoutTest, StacksOnTheRightHalfAndSqueezesThickStacksToTheDiameter)
{
    const auto thin = RingLayout({0.01f, 0.01f}, 0.04f);
    // Total 0.02 of a 0.08 diameter: h = 0.25, c = 0.25 - 2 * y / 0.08.
    EXPECT_NEAR(thin[0].y, 0.04f * (0.25f - 2 * 0.005f / 0.08f), 1e-6f);
    // With the numbers put in, the two heights are 0.005 and -0.005: a thin stack sits centred on
    // the middle of the ring.
    EXPECT_NEAR(thin[1].y, 0.04f * (0.25f - 2 * 0.015f / 0.08f), 1e-6f);
    EXPECT_GT(thin[0].x, 0.0f);
    // The total of 0.16 is twice the 0.08 diameter, so each thickness counts half. The first
    // centre lies 0.0125 down, giving y = 0.0275, and the last 0.065 down, giving y = -0.025.
    const auto thick = RingLayout({0.05f, 0.05f, 0.06f}, 0.04f);
    // Squeezed evenly to exactly the diameter: centres at 1/6.., the stack spans y from +r to -r.
    const float top = 0.04f * (1.0f - 2 * (0.025f * 0.5f) / 0.08f);
    EXPECT_NEAR(thick[0].y, top, 1e-6f);
    EXPECT_NEAR(thick[2].y, 0.04f * (1.0f - 2 * (0.5f * (0.10f + 0.03f)) / 0.08f), 1e-6f);
    // Squeezing changes the heights, and x must follow so that each point still lies on the
    // circle.
    for (const auto& p : thick) {
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 0.04f * 0.04f, 1e-7f);
    }
}

TEST_F(NotebookTest, TurningTakesTheAngleOverTheSpeedPlusTheDelayAndEndsExactlyOnTheTargets)
{
    Notebook& book = MakeNotebook(4, 3);
    std::vector<PageChangedArgs> events;
    book.PageChanged.Add([&](const PageChangedArgs& a) { events.push_back(a); });
    Page& first = *book.GetPage(0);
    const Engine::Vector3 start = first.Object().GetTransform().localPosition;

    // The event is raised inside this call, before any page has moved, so listeners learn the new
    // index at the start of the turn.
    book.NextPage();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].OldPageIndex, 0);
    EXPECT_EQ(events[0].NewPageIndex, 1);
    const Engine::Vector3 target = book.DefaultPosition(3);  // page 0 goes to the back
    // The long way around: 360 minus the short arc between the two points.
    const float shortArc = std::acos(Engine::Vector3::Dot(start.Normalized(), target.Normalized())) * 180.0f / 3.14159265f;
    // Degrees over degrees per second give seconds, and the delay before the move is added on top.
    const float expected = (360.0f - shortArc) / book.pageTurnSpeed + book.pageMoveDelay;

    float elapsed = 0;
    // 1/64 is exact in binary, so adding it up over many frames brings no rounding error into the
    // measured time.
    const float dt = 1.0f / 64.0f;
    first.Step(dt);
    elapsed += dt;
    // Still in its delay: the page has not moved, though its bend has started.
    EXPECT_TRUE(Engine::ApproxEqual(first.Object().GetTransform().localPosition, start, 1e-6f));
    EXPECT_GT(first.SpineProgress(), 0.0f);
    // The 20-second cap turns a page that never finishes into a failed check instead of an endless
    // loop.
    while (first.HasRunningRequest() && elapsed < 20) {
        first.Step(dt);
        elapsed += dt;
    }
    // Time passes in whole frames, so the end may differ from the exact moment by up to one frame;
    // the extra hundredth covers rounding.
    EXPECT_NEAR(elapsed, expected, dt * 1.01f);
    // Compared without a tolerance: the last step must land on the target itself, because small
    // errors would otherwise add up over many turns.
    EXPECT_EQ(first.Object().GetTransform().localPosition, target);
    EXPECT_NEAR(first.Bend(), 1.0f, 1e-6f);
    EXPECT_NEAR(Engine::Quaternion::Angle(first.Object().GetTransform().localRotation, Engine::Quaternion::Identity()), 0,
                1e-3f);
    // Past the last turnable page, and below 0, nothing happens and no event is raised.
    book.SetCurrentPageIndex(3);
    book.NextPage();
    book.SetCurrentPageIndex(0);
    book.PreviousPage();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(NotebookTest, OpposedMovesCancelAndAZeroAngleMoveEndsWithoutMoving)
{
    Notebook& book = MakeNotebook(3, 2);
    book.NextPage();
    // No step runs between the two calls, so the second must cancel moves that are still waiting.
    // Queuing both would leave pages busy.
    book.PreviousPage();
    for (int i = 0; i < book.PageCount(); ++i) {
        EXPECT_TRUE(book.GetPage(i)->IsIdle()) << i;
    }
    // A move to where the page already is: no NaN, it ends after its delay, exactly there.
    Page& page = *book.GetPage(1);
    const Engine::Vector3 here = page.Object().GetTransform().localPosition;
    page.AnimatePage(here, +1, 80, 0.2f);
    // The 0.2-second delay takes 13 frames of 1/64 second, so 20 frames are enough for the move to
    // end.
    for (int i = 0; i < 20 && !page.IsIdle(); ++i) {
        page.Step(1.0f / 64.0f);
    }
    EXPECT_TRUE(page.IsIdle());
    EXPECT_EQ(page.Object().GetTransform().localPosition, here);
}

TEST_F(NotebookTest, TheSavedPageIsRestoredOnePageEveryDelayAndClamped)
{
    struct Case {
        const char* lastActive;
        int savedPage;
        int expectedPage;
    } cases[] = {
        {"Item_Notebook_02", 2, 2},   // same notebook: its saved page
        {"Item_Notebook_02", 99, 3},  // clamped to the turnable count
        {"Item_Notebook_02", -5, 0},
        {"Item_Notebook_01", 0, 2},   // another notebook was last: this one's start page
    };
    for (const Case& c : cases) {
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
        save->SetLastActiveNotebookInstance(c.lastActive);
        save->SetCurrentNotebookPage(c.savedPage);
        Notebook& book = MakeNotebook(4, 3);
        // The handler sits on the root, whose name is compared with the saved id to decide between
        // the saved page and the start page.
        auto& handler = book.Object().Parent()->AddComponent<NotebookSaveStateHandler>();
        handler.defaultPageStartIndex = 2;
        Step(1);
        // One page turned at once, the next after the delay.
        EXPECT_EQ(book.CurrentPageIndex(), std::min(1, c.expectedPage)) << c.savedPage;
        // A quarter of a second is still within the delay, so the book must not have turned
        // further. Rows that expect page 0 stay at 0 throughout.
        StepSeconds(0.25);
        EXPECT_EQ(book.CurrentPageIndex(), std::min(1, c.expectedPage)) << c.savedPage;
        StepSeconds(2.0);
        EXPECT_EQ(book.CurrentPageIndex(), c.expectedPage) << c.savedPage;
        EXPECT_EQ(save->CurrentNotebookPage(), c.expectedPage);
        EXPECT_EQ(save->LastActiveNotebookInstance(), "Item_Notebook_02");
        // Every change from now on is saved, once (the handler subscribed once).
        handler.SetEnabled(false);
        handler.SetEnabled(true);
        Step(2);
        // Starting from page 1 makes the next turn end on 2 in each row, whichever page was
        // restored.
        book.SetCurrentPageIndex(1);
        book.NextPage();
        EXPECT_EQ(save->CurrentNotebookPage(), 2);
    }
}

TEST_F(NotebookTest, CollectingANewerNotebookArchivesTheOlderOnesButNeverItself)
{
    struct Case {
        std::vector<std::string> held;
        std::string collected;
        bool taken;
        std::vector<std::string> active;
        std::vector<std::string> archived;
    } cases[] = {
        {{"Item_Notebook_01"}, "Item_Notebook_02", true, {"Item_Notebook_02"}, {"Item_Notebook_01"}},
        {{"Item_Notebook_01", "Item_Notebook_02"}, "Item_Notebook_03", true, {"Item_Notebook_03"},
         {"Item_Notebook_01", "Item_Notebook_02"}},
        {{}, "Item_Notebook_01", true, {"Item_Notebook_01"}, {}},
        {{"Item_Notebook_02"}, "Item_Notebook_02", false, {"Item_Notebook_02"}, {}},  // already held
        {{"Item_Notebook_01"}, "Item_CheckInKey", false, {"Item_Notebook_01"}, {}},   // not a notebook
    };
    // Both lists are compared in order, so archived notebooks must keep the order in which they
    // were held. A refused item returns false and leaves both lists as they were.
    for (const Case& c : cases) {
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
        for (const auto& id : c.held) {
            save->ActiveItems().AddItem(id);
        }
        NotebookCollectBehaviour behaviour;
        EXPECT_EQ(behaviour.TryAddItem(c.collected), c.taken) << c.collected;
        EXPECT_EQ(save->ActiveItems().Items(), c.active) << c.collected;
        EXPECT_EQ(save->ArchivedItems(), c.archived) << c.collected;
    }
}

TEST_F(NotebookTest, PruningKeepsSharedSpecialAndCounterpartDrawings)
{
    // The pair goes into a shared lookup. A drawing of one may be dropped once both are archived,
    // which is what the two ice cube rows check.
    ItemUIDataLookup::Shared().AddChangeableItem("Item_IceCube", "Item_IceNote");
    // Nothing is called on this object; it is made for what its constructor does, and the
    // "Notebook" rows rely on that.
    NotebookCollectBehaviour registersTheNotebooks;
    // Three arbitrary bytes are enough, since the test asks whether the drawing is still there and
    // does not decode it.
    const MarkerToolSaveState drawing{{MarkerToolTexture{{1, 2, 3}}}};
    struct Case {
        std::vector<std::string> archived;
        std::string saveID;
        bool kept;
    } cases[] = {
        {{"Item_Notebook_01"}, "Notebook", true},  // the newer notebooks still use it
        {{"Item_Notebook_01", "Item_Notebook_02", "Item_Notebook_03", "Item_Notebook_04"}, "Notebook", false},
        {{"Item_IceCube"}, "Item_IceCube", true},  // its counterpart is still in play
        {{"Item_IceCube", "Item_IceNote"}, "Item_IceCube", false},
        {{"Item_Telegram"}, "Item_Telegram", false},
        {{"Item_Unknown"}, "Item_Other", true},  // deleting under its own id touches nothing else
    };
    for (const Case& c : cases) {
        // A local file that is not made current: Prune works on the file it is given.
        SaveFile file;
        file.SetMarkerToolState(drawing, c.saveID);
        MarkerToolSaveFileOptimizer::Prune(file, c.archived);
        MarkerToolSaveState left;
        EXPECT_EQ(file.GetMarkerToolState(left, c.saveID), c.kept) << c.archived.front();
    }
}

TEST_F(NotebookTest, TheVisiblePagesAloneTakePaint)
{
    Notebook& book = MakeNotebook(5, 4);
    auto& optimizer = book.Object().AddComponent<NotebookMarkerToolOptimizer>();
    optimizer.notebook = Engine::Ref<Notebook>(&book);
    Step(1);
    auto enabled = [&] {
        std::vector<int> on;
        for (int i = 0; i < book.PageCount(); ++i) {
            if (book.GetPage(i)->Object().GetComponentInChildren<Engine::Paintable>(true)->Enabled()) {
                on.push_back(i);
            }
        }
        return on;
    };
    // The open page and the one before it take paint, and the count wraps: at page 0 of five that
    // is 0 and 4, at page 1 it is 1 and 0.
    EXPECT_EQ(enabled(), (std::vector<int>{0, 4}));
    book.NextPage();
    EXPECT_EQ(enabled(), (std::vector<int>{0, 1}));
    book.SetCurrentPageIndex(3);
    // The turn raises the event that a direct index change does not, so the optimizer catches up
    // here and lands on pages 4 and 3.
    book.NextPage();
    EXPECT_EQ(enabled(), (std::vector<int>{3, 4}));
}

TEST_F(NotebookTest, ADrawingComesBackFromTheSaveFileAndADamagedOneLeavesThePageAsItWas)
{
    Notebook& book = MakeNotebook(2, 1);
    Engine::SceneObject& root = *book.Object().Parent();
    auto& item = root.AddComponent<MarkerToolItem>();
    // Both notebooks store under the shared id "Notebook" instead of their own, which is how a
    // drawing made in one turns up in the other.
    item.useOverrideSaveID = true;
    item.overrideSaveID = "Notebook";
    item.Initialize("Item_Notebook_02");
    ASSERT_EQ(item.TargetTextures().size(), 2u);
    // Painting the second page alone also shows that pages are not mixed up: after loading, the
    // first must still be blank.
    Engine::PaintDab(item.TargetTextures()[1].Get()->Texture(), {8, 8}, Engine::Brush{});
    item.SaveData();

    std::vector<uint8_t> bytes;
    save->Serialize(bytes);
    auto loaded = std::make_shared<SaveFile>();
    loaded->SetSavePath(SaveFile::DisallowSavePath);
    loaded->Deserialize(bytes.data(), bytes.size());
    // Made current before the second item is initialized, because Initialize reads the drawing
    // from the current save.
    SaveFile::SetCurrent(loaded);

    Notebook& again = MakeNotebook(2, 1, "Item_Notebook_03");
    auto& restored = again.Object().Parent()->AddComponent<MarkerToolItem>();
    restored.useOverrideSaveID = true;
    restored.overrideSaveID = "Notebook";
    restored.Initialize("Item_Notebook_03");
    EXPECT_EQ(Engine::CountChannels(restored.TargetTextures()[0].Get()->Texture()).painted, 0u);
    EXPECT_EQ(Engine::CountChannels(restored.TargetTextures()[1].Get()->Texture()).red,
              Engine::CountChannels(item.TargetTextures()[1].Get()->Texture()).red);
    EXPECT_GT(Engine::CountChannels(restored.TargetTextures()[1].Get()->Texture()).red, 10u);

    // A damaged drawing: the page keeps what it shows.
    MarkerToolSaveState damaged;
    loaded->GetMarkerToolState(damaged, "Notebook");
    // Thirty bytes end inside the PNG's header chunk, so the picture cannot be decoded.
    damaged.MarkerToolTextures[1].PaintedTexture.resize(30);
    loaded->SetMarkerToolState(damaged, "Notebook");
    restored.LoadData();
    // The page already shows the dab, so this fails if loading clears the texture before it knows
    // that the picture can be read.
    EXPECT_GT(Engine::CountChannels(restored.TargetTextures()[1].Get()->Texture()).red, 10u);
}

TEST_F(NotebookTest, AnItemArchivedWhileItsModelIsShownStoresNoDrawingWhenPutAway)
{
    Notebook& book = MakeNotebook(2, 1, "Item_Notebook_01");
    auto& item = book.Object().Parent()->AddComponent<MarkerToolItem>();
    item.Initialize("Item_Notebook_01");
    save->ActiveItems().AddItem("Item_Notebook_01");
    save->ArchiveItems({"Item_Notebook_01"});
    // Deactivating the root is what stores a drawing. The item was archived just before, so
    // nothing may be written under its id.
    book.Object().Parent()->SetActive(false);
    MarkerToolSaveState state;
    EXPECT_FALSE(save->GetMarkerToolState(state, "Item_Notebook_01"));
    // Shown and put away while held, it stores one PNG per page.
    Notebook& held = MakeNotebook(2, 1, "Item_Notebook_02");
    auto& other = held.Object().Parent()->AddComponent<MarkerToolItem>();
    // This id was put in neither the active nor the archived items, yet its drawing is stored:
    // being archived is what stops the first one.
    other.Initialize("Item_Notebook_02");
    held.Object().Parent()->SetActive(false);
    ASSERT_TRUE(save->GetMarkerToolState(state, "Item_Notebook_02"));
    EXPECT_EQ(state.MarkerToolTextures.size(), 2u);
}

} // namespace
} // namespace Trovask::Vorn
