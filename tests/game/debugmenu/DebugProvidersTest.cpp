// The providers the menu shows besides its own cheats: the item collector's, the click areas and
// the rendering switches.
#include "engine/core/World.h"
#include "engine/loop/Loop.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/debugmenu/ClickAreaDebug.h"
#include "game/debug/DebugOption.h"
#include "game/debugmenu/PerformanceCheats.h"
#include "game/items/ItemCollector.h"
#include "game/items/ItemLoader.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using UI::BoolOption;
using UI::ButtonOption;
using UI::TextOption;

// Label and what the row shows: a button's name, a text, or "toggle".
std::vector<std::pair<std::string, std::string>> Rows(std::vector<std::shared_ptr<IDebugOption>> options)
{
    // Stable, so options with equal SortingOrder stay in the order the provider listed them and an
    // expected table pins down ties too.
    std::stable_sort(options.begin(), options.end(),
                     [](const auto& a, const auto& b) { return a->SortingOrder() < b->SortingOrder(); });
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& option : options) {
        std::string shown = "?";
        if (auto* button = dynamic_cast<ButtonOption*>(option.get())) {
            shown = button->ButtonName;
        } else if (auto* text = dynamic_cast<TextOption*>(option.get())) {
            shown = text->DefaultValue();
        } else if (dynamic_cast<BoolOption*>(option.get()) != nullptr) {
            shown = "toggle";
        }
        rows.emplace_back(option->PrefixLabel(), shown);
    }
    return rows;
}

// Returns the first option with this label, cast to T. Null means either no such label or an
// option of another kind. The shared pointer keeps the option alive after the temporary list from
// Options() is gone.
template <typename T>
std::shared_ptr<T> Find(const std::vector<std::shared_ptr<IDebugOption>>& options, const std::string& label)
{
    for (const auto& option : options) {
        if (option->PrefixLabel() == label) {
            return std::dynamic_pointer_cast<T>(option);
        }
    }
    return nullptr;
}

class DebugProvidersTest : public ItemFixture {
protected:
    SceneObject& Item(Engine::Scene& scene, const std::string& name, SceneObject* parent = nullptr)
    {
        SceneObject& item = scene.CreateObject(name, parent);
        item.SetTag(ItemExtensions::ItemTag);
        item.AddComponent<Engine::BoxCollider2D>();
        return item;
    }
};

// One collector serves all the cases, so Options() has to work from the catalogue as it stands at
// each call. The last case catalogues the lighter before the marker and still expects the marker
// first.
TEST_F(DebugProvidersTest, TheToolButtonsAreThoseTheCatalogueHolds)
{
    struct Case {
        const char* name;
        std::vector<std::string> catalogued;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    const std::vector<Case> cases = {
        {"neither tool", {}, {{"All Room Items", "Collect Room Items"}}},
        {"the lighter only", {"Item_Lighter"}, {{"Tool", "Item_Lighter"}, {"All Room Items", "Collect Room Items"}}},
        {"both, marker first",
         {"Item_Lighter", "Item_Marker"},
         {{"Tool", "Item_Marker"}, {"Tool", "Item_Lighter"}, {"All Room Items", "Collect Room Items"}}},
    };
    auto& collector = CreateObject("Collector").AddComponent<ItemCollector>();
    for (const Case& c : cases) {
        std::string entries = "[";
        for (const std::string& id : c.catalogued) {
            // The opening bracket alone has length 1, so the first entry gets no comma and later
            // ones do.
            entries += (entries.size() > 1 ? "," : "") + ItemEntry(id);
        }
        Catalog(entries + "]");
        const auto options = collector.Options();
        EXPECT_EQ(Rows(options), c.rows) << c.name;
        for (const auto& option : options) {
            auto* button = dynamic_cast<ButtonOption*>(option.get());
            ASSERT_NE(button, nullptr) << c.name;
            if (option->PrefixLabel() == "Tool") {
                EXPECT_EQ(button->Color, Engine::Color(0.5947f, 0.7415f, 0.9340f, 1.0f)) << c.name;
            }
        }
    }
}

// The button is fetched again for the second click and must still be offered, but with the lighter
// already saved it raises no second ItemCollected.
TEST_F(DebugProvidersTest, AToolButtonCollectsItsItemOnce)
{
    Catalog("[" + ItemEntry("Item_Lighter") + "]");
    std::vector<std::string> collected;
    // The handler writes to the local vector by reference while the event belongs to the class,
    // not to one collector. It is therefore removed at the end, before the vector goes out of
    // scope.
    auto subscription = ItemCollector::ItemCollected.Add([&collected](const std::string& id) { collected.push_back(id); });
    auto& collector = CreateObject("Collector").AddComponent<ItemCollector>();
    for (int click = 0; click < 2; ++click) {
        auto lighter = Find<ButtonOption>(collector.Options(), "Tool");
        ASSERT_NE(lighter, nullptr);
        lighter->Click();
    }
    EXPECT_TRUE(save->IsActiveOrArchivedItem("Item_Lighter"));
    EXPECT_EQ(collected, std::vector<std::string>{"Item_Lighter"});
    ItemCollector::ItemCollected.Remove(subscription);
}

// An item is collected when it is tagged, active along with its parents, lies in a room's scene
// and is not yet in the save. The objects left out each miss one of these.
TEST_F(DebugProvidersTest, CollectRoomItemsTakesTheActiveItemsOfTheLoadedRoomsOnly)
{
    Engine::Scene& room = Engine::World::Get().CreateScene("Room_Study");
    Item(room, "Item_Key");
    SceneObject& drawer = room.CreateObject("Drawer");
    Item(room, "Item_Coin", &drawer);                  // below an ordinary object
    Item(room, "Item_Hidden").SetActive(false);        // not lying in the room
    Item(room, "Item_Held");                           // the save holds it already
    save->ActiveItems().AddItem("Item_Held");
    room.CreateObject("Item_Untagged");                // named like one, but not an item
    SceneObject& closedBox = room.CreateObject("ClosedBox");
    Item(room, "Item_InClosedBox", &closedBox);
    // Only the box is switched off; the item inside is never deactivated itself. The test thus
    // tells an item's own flag from the state its parents give it.
    closedBox.SetActive(false);
    Item(Engine::World::Get().CreateScene("MainUI"), "Item_NotARoom");

    auto& collector = CreateObject("Collector").AddComponent<ItemCollector>();
    collector.collectAnimation.Reset();
    collector.canCollect = false; // a tapped item's popup on its way
    auto button = Find<ButtonOption>(collector.Options(), "All Room Items");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->CloseDebugMenuBeforeClickAction);
    button->Click();

    for (const char* id : {"Item_Key", "Item_Coin", "Item_Held"}) {
        EXPECT_TRUE(save->IsActiveOrArchivedItem(id)) << id;
    }
    for (const char* id : {"Item_Hidden", "Item_Untagged", "Item_InClosedBox", "Item_NotARoom"}) {
        EXPECT_FALSE(save->IsActiveOrArchivedItem(id)) << id;
    }
    EXPECT_FALSE(room.Find("Item_Key")->ActiveSelf());
    EXPECT_FALSE(collector.canCollect) << "the tapped item's popup still ends the wait";
    // Three ids are in the save by now, but the held one was there before the click, so the count
    // is 2: the key and the coin.
    EXPECT_TRUE(log.Contains("Collected 2 room items."));
}

TEST_F(DebugProvidersTest, ThePerformanceRowsAreTheRealSwitchesOrSayWhyNot)
{
    UI::PerformanceCheats cheats;
    using UI::PerformanceCheats;
    // The comparison is exact in label, text and order, so a row added to or moved in the provider
    // needs the same change here.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"PP Antialiasing Mode", PerformanceCheats::NoPostProcessing},
        {"PP Main Cam", PerformanceCheats::NoPostProcessing},
        {"Allow MSAA Main Cam", PerformanceCheats::NoMultisampling},
        {"Lights", "toggle"},
        {"Shadows", PerformanceCheats::NoShadows},
        {"MSAA Quality", PerformanceCheats::NoMultisampling},
        {"Static Batching", "toggle"},
    };
    EXPECT_EQ(Rows(cheats.Options()), expected);

    struct Switch {
        const char* label;
        bool (*read)();
    };
    for (const Switch& s : {Switch{"Lights", &Engine::RenderState::Lighting},
                            Switch{"Static Batching", &Engine::RenderState::StaticBatching}}) {
        EXPECT_TRUE(s.read()) << s.label << " is on as shipped";
        auto toggle = Find<BoolOption>(cheats.Options(), s.label);
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->Value()) << s.label;
        toggle->SetValue(false);
        EXPECT_FALSE(s.read()) << s.label;
        // Asks for a new set of options, so the value has to come from RenderState and not from
        // something the first toggle remembered.
        EXPECT_FALSE(Find<BoolOption>(cheats.Options(), s.label)->Value()) << s.label << ": a reopened menu shows it off";
        toggle->SetValue(true);
        EXPECT_TRUE(s.read()) << s.label;
    }
    Engine::RenderState::SetLighting(false);
    Engine::Loop::ResetEngine();
    EXPECT_TRUE(Engine::RenderState::Lighting()) << "a reset renders as shipped";
}

// Sets up two canvases in different units: the game's with a scale of 2 and the menu's overlay,
// whose scale is left alone. A rectangle copied between them without conversion would come out at
// half its size.
class ClickAreaTest : public DebugProvidersTest {
protected:
    ClickAreaTest()
    {
        SceneObject& overlay = menuScene.CreateObject("Overlay");
        overlay.AddComponent<Engine::RectTransform>();
        debug.overlay = &overlay.AddComponent<Engine::Canvas>();
    }

    // Anchors and pivot all sit at the lower left corner, so position is that corner's offset and
    // size the full extent: {10, 20} with {30, 40} covers 10 to 40 across and 20 to 60 up, in
    // canvas units.
    Engine::Image& Graphic(const std::string& name, Vector2 position, Vector2 size, float alpha, bool raycast = true)
    {
        SceneObject& object = CreateObject(name, &canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        auto& image = object.AddComponent<Engine::Image>();
        image.color.a = alpha;
        image.raycastTarget = raycast;
        return image;
    }

    // Must be declared before debug, whose initializer creates an object in this scene; members
    // are initialized in the order of declaration.
    Engine::Scene& menuScene = Engine::World::Get().CreateScene("DebugMenu");
    UI::ClickAreaDebug& debug = menuScene.CreateObject("ClickAreas").AddComponent<UI::ClickAreaDebug>();
    SceneObject& canvas = [this]() -> SceneObject& {
        SceneObject& object = CreateObject("GameCanvas");
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>().scaleFactor = 2.0f;
        return object;
    }();
};

// Of the four colliders two get an outline: the disabled one and the one in the menu's own scene
// are skipped. Of the four graphics two get a fill: one is visible and one takes no taps.
TEST_F(ClickAreaTest, OutlinesTheCollidersAndFillsTheInvisibleTapAreasWhileOn)
{
    SceneObject& box = CreateObject("Box");
    box.GetTransform().SetPosition({1, 2, 5});
    box.AddComponent<Engine::BoxCollider2D>().size = {2, 1};
    SceneObject& round = CreateObject("Round");
    round.AddComponent<Engine::CircleCollider2D>().radius = 0.5f;
    CreateObject("Off").AddComponent<Engine::BoxCollider2D>().SetEnabled(false);
    menuScene.CreateObject("MenuButton").AddComponent<Engine::BoxCollider2D>(); // the menu's own

    Graphic("Invisible", {10, 20}, {30, 40}, 0.0f);
    Graphic("Shown", {0, 0}, {10, 10}, 1.0f);
    Graphic("NoTaps", {0, 0}, {10, 10}, 0.0f, false);
    // The colour's alpha is 1 and the tint's is 0, so looking at the colour alone would miss this
    // graphic.
    Graphic("TintedAway", {0, 0}, {10, 10}, 1.0f).tint.a = 0.0f;

    auto toggle = Find<BoolOption>(debug.Options(), "Click Areas");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->Value());
    EXPECT_TRUE(debug.Outlines().empty());
    toggle->SetValue(true);

    ASSERT_EQ(debug.Outlines().size(), 2u);
    const Engine::LineRenderer& boxLine = *debug.Outlines()[0];
    ASSERT_EQ(boxLine.PositionCount(), 4u);
    EXPECT_TRUE(boxLine.loop);
    // Comparing extents keeps the test free of the order in which the corners are listed.
    float minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (const Engine::Vector3& point : boxLine.Positions()) {
        minX = std::min(minX, point.x), maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y), maxY = std::max(maxY, point.y);
        EXPECT_LT(point.z, 5.0f) << "in front of the collider";
    }
    // A size of 2 by 1 centred on (1, 2) gives x from 1 - 1 to 1 + 1 and y from 2 - 0.5 to 2 +
    // 0.5.
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, 2.0f);
    EXPECT_FLOAT_EQ(minY, 1.5f);
    EXPECT_FLOAT_EQ(maxY, 2.5f);
    EXPECT_GT(debug.Outlines()[1]->PositionCount(), 8u) << "a circle as a polygon";

    // The invisible image and the one whose tint hides it; in the overlay's units (its scale is 1).
    ASSERT_EQ(debug.Fills().size(), 2u);
    const Engine::RectTransform& fill = *debug.Fills()[0]->Rect();
    // Game canvas units times its scale of 2: (10, 20) becomes (20, 40) and 30 by 40 becomes 60 by
    // 80.
    EXPECT_EQ(fill.anchoredPosition, Vector2(20, 40));
    EXPECT_EQ(fill.sizeDelta, Vector2(60, 80));
    EXPECT_FALSE(debug.Fills()[0]->raycastTarget) << "the fills take no taps themselves";

    // Off: nothing of it stays.
    toggle->SetValue(false);
    EXPECT_TRUE(debug.Outlines().empty());
    EXPECT_TRUE(debug.Fills().empty());
    // Searches the world instead of asking debug, so a line left behind would show even with
    // Outlines() empty. No Step has run since the switch, so the removal has to take effect at
    // once.
    std::vector<Engine::LineRenderer*> lines;
    Engine::World::Get().FindComponents(lines);
    EXPECT_TRUE(lines.empty());
    std::vector<Engine::Image*> images;
    Engine::World::Get().FindComponents(images);
    EXPECT_EQ(images.size(), 4u) << "only the game's own images";
}

TEST_F(ClickAreaTest, FollowsTheScenesWhileOn)
{
    debug.SetShown(true);
    EXPECT_TRUE(debug.Outlines().empty());
    SceneObject& box = CreateObject("Box");
    box.AddComponent<Engine::BoxCollider2D>();
    Step();
    ASSERT_EQ(debug.Outlines().size(), 1u);
    box.GetTransform().SetPosition({3, 0, 0});
    Step();
    // Points 0 and 2 are opposite corners of the box, so their x values add up to twice the
    // centre, 2 * 3 = 6, whatever the size.
    EXPECT_FLOAT_EQ(debug.Outlines()[0]->Positions()[0].x + debug.Outlines()[0]->Positions()[2].x, 6.0f);
    box.SetActive(false);
    Step();
    EXPECT_TRUE(debug.Outlines().empty());
}

} // namespace
} // namespace Trovask::Vorn::Testing
