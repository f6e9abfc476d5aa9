// The in-game interface as authored in content/scenes/UI.json, played by touch in the placeholder
// room Room_Test through the real catalogue: an item from the room to the popup, the bag and the
// workbench (a tool stays off it); the hint menu through the menu bar; the attention glows; a
// remark; and the phone sizes of every control.
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/GameTypes.h"
#include "game/core/ComfortSettings.h"
#include "game/exploration/AttentionEffect.h"
#include "game/exploration/BoxVolume.h"
#include "game/exploration/EnvironmentFeedbackPanel.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/items/DraggableItemSlot.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ItemPopup.h"
#include "game/items/ItemRotation.h"
#include "game/items/Workbench.h"
#include "game/localization/Localization.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/HintMenu.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/ui/Panel.h"
#include "tests/support/TestInput.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::MirelLocalization::Localization;

namespace {

class InterfaceContentTest : public Testing::TestWorld {
protected:
    InterfaceContentTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Device::SetSystemLanguage("en");
        Trovask::Engine::Testing::UseRepositoryContentWithTestRoom();
    }
    ~InterfaceContentTest() override
    {
        Log::SetFilter(LogLevel::Information);
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }

    static bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }

    // Boot, the menu, then Room_Test with a profile past the main tutorial (carrying the given
    // items), revealed.
    void EnterTestRoom(const std::vector<std::string>& carried = {})
    {
        // The scene being present is not enough: the loader must be idle too, or the room request
        // below would meet a load still running. The 2000 bounds the wait, so a stuck load fails
        // instead of hanging.
        SceneLoading::LoadSceneAsync("Boot");
        ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); }, 2000));
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        save->SetMainTutorialCompleted(true);
        for (const std::string& id : carried) {
            save->ActiveItems().AddItem(id);
        }
        // Made current after the boot has finished and before the room is requested, so that the
        // room and its interface start from this profile and its carried items.
        SaveFile::SetCurrent(save);
        ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
        ASSERT_TRUE(StepUntil([] { return Loaded("Room_Test") && !SceneLoader::IsLoading(); }, 2000));
        StepSeconds(1.0);
        // The interface is a scene of its own beside the room, so paths under "MainUI" are looked
        // up here and not in Room_Test.
        ui = World::Get().FindScene("UI");
        ASSERT_NE(ui, nullptr);
    }

    // Finds an interface object by its path from the scene's root. It returns a reference, so a
    // fatal gtest assertion, which needs a void function, cannot be used; a missing path is
    // reported and then ends the test by the exception.
    SceneObject& UiObject(const std::string& path) const
    {
        SceneObject* found = ui->Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (found == nullptr) {
            throw std::runtime_error("no " + path + " in UI");
        }
        return *found;
    }
    // The centre of the control's world rectangle serves directly as a touch point. It is read at
    // the time of the call, so a control that moves has to be asked for again.
    Vector2 CentreOf(const std::string& path) const
    {
        return UiObject(path).GetComponent<RectTransform>()->WorldRect().Center();
    }
    // Where a finger touches a room object: its position as the room camera sees it.
    static SceneObject& RoomCamera() { return *World::Get().FindScene("Room_Test")->Find("Main Camera"); }
    // Projects through whichever camera is the main one, so call it while the room's camera is on,
    // not while the workbench has switched it off. The path must exist; it is not checked.
    static Vector2 RoomPoint(const char* path)
    {
        const SceneObject* object = World::Get().FindScene("Room_Test")->Find(path);
        return ToVector2(Camera::Main()->WorldToScreenPoint(object->GetTransform().Position()));
    }
    // Looks a panel up by its identifier. The pointer starts as null, so a lookup that sets
    // nothing gives null. The plain Panel default is enough where a test only asks whether it is
    // open.
    template <typename T = UI::Panel>
    static T* PanelOf(const char* id)
    {
        T* panel = nullptr;
        UI::Panel::TryGet(id, panel);
        return panel;
    }
    // Taps, then lets simulated time pass so that panels and fades have settled before the next
    // check. The default is one second.
    void Tap(Vector2 point, double settle = 1.0)
    {
        input.Tap(point);
        StepSeconds(settle);
    }

    // Whether a graphic of "UI" is drawn now: active, enabled, every canvas above it on, and not
    // faded out by its groups.
    static bool Drawn(const Graphic& graphic)
    {
        if (!graphic.IsActiveAndEnabled() || graphic.color.a * CanvasGroup::EffectiveAlpha(graphic.Object()) < 0.05f) {
            return false;
        }
        for (const SceneObject* o = &graphic.Object(); o != nullptr; o = o->Parent()) {
            if (const auto* canvas = o->GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled()) {
                return false;
            }
        }
        return true;
    }
    // Every pair of drawn texts and pictures (images showing a sprite) whose rects overlap, as
    // "a / b" lines; the one drawn first does not count when an opaque image drawn between the two
    // covers it. Graphics are drawn in hierarchy order.
    std::vector<std::string> OverlappingTexts() const
    {
        std::vector<Graphic*> all;
        ui->FindComponents(all, false);
        std::vector<size_t> shown;
        for (size_t i = 0; i < all.size(); ++i) {
            const auto* text = dynamic_cast<const Text*>(all[i]);
            const auto* image = dynamic_cast<const Image*>(all[i]);
            if (Drawn(*all[i]) && ((text != nullptr && !text->text.empty()) || (image != nullptr && !image->sprite.empty()))) {
                shown.push_back(i);
            }
        }
        auto rectOf = [&](size_t i) { return all[i]->Object().GetComponent<RectTransform>()->WorldRect(); };
        auto coveredBetween = [&](size_t low, size_t high) {
            const Rect r = rectOf(low);
            for (size_t i = low + 1; i < high; ++i) {
                const auto* image = dynamic_cast<const Image*>(all[i]);
                const Rect c = rectOf(i);
                if (image != nullptr && Drawn(*image) && image->color.a * CanvasGroup::EffectiveAlpha(image->Object()) >= 0.9f &&
                    c.XMin() <= r.XMin() && c.YMin() <= r.YMin() && c.XMax() >= r.XMax() && c.YMax() >= r.YMax()) {
                    return true;
                }
            }
            return false;
        };
        std::vector<std::string> overlaps;
        for (size_t a = 0; a < shown.size(); ++a) {
            for (size_t b = a + 1; b < shown.size(); ++b) {
                if (rectOf(shown[a]).Overlaps(rectOf(shown[b])) && !coveredBetween(shown[a], shown[b])) {
                    overlaps.push_back(all[shown[a]]->Object().Path() + " / " + all[shown[b]]->Object().Path());
                }
            }
        }
        return overlaps;
    }

    // Bound to the fixture, since a tap, hold or drag lasts over several steps of its world.
    Testing::TestInput input{*this};
    std::shared_ptr<SaveFile> save;
    // Null until EnterTestRoom has reached its end.
    Scene* ui = nullptr;
};

// Both prefixes end in a slash, so a child's name is appended directly. They are plain character
// pointers: wrap one in std::string before joining it to a literal.
constexpr const char* PanelSafe = "MainUI/InventoryPanel/SafeArea/";
constexpr const char* Cards = "MainUI/HintMenu/SafeArea/Cards/";

TEST_F(InterfaceContentTest, ACollectedItemGoesThroughThePopupIntoTheBagAndTurnsOnTheWorkbench)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());

    Tap(RoomPoint("Room/Room_Test/Item_TestBox"));
    auto* popup = PanelOf<UI::ItemPopup>("ItemPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->titleText->text, "Test crate");
    // The item's icon stands beside its name and description, not over them.
    EXPECT_TRUE(popup->iconImage->Enabled());
    EXPECT_EQ(popup->iconImage->sprite, "Icon_TestBox");
    EXPECT_EQ(OverlappingTexts(), std::vector<std::string>{});
    EXPECT_FALSE(World::Get().FindScene("Room_Test")->Find("Room/Room_Test/Item_TestBox")->ActiveSelf());
    EXPECT_FALSE(save->ActiveItems().Contains("Item_TestBox"));

    // A tap beside the window closes the popup and puts the item into the bag's list.
    Tap({120, 600});
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_TRUE(save->ActiveItems().Contains("Item_TestBox"));
    const std::string firstSlot = std::string(PanelSafe) + "ItemList/Viewport/Content/Slot0";
    const auto* slot = UiObject(firstSlot).GetComponent<DraggableItemSlot>();
    ASSERT_NE(slot->UIData(), nullptr);
    EXPECT_EQ(slot->UIData()->ItemID(), "Item_TestBox");
    // The new item: the bag's badge shows until the inventory opens, the slot's rim until the item is selected.
    const auto* badge = UiObject("MainUI/Inventory/Bag/NewBadge").GetComponent<Image>();
    const auto* rim = UiObject(firstSlot + "/Highlight").GetComponent<Image>();
    EXPECT_TRUE(badge->Enabled());
    EXPECT_TRUE(rim->Enabled());
    // As at the main tutorial's end: the bag glows, also after a restart, until the inventory opens.
    ASSERT_TRUE(AttentionEffectUI::PlayByID("InventoryButton"));
    StepSeconds(0.5);
    const auto* bagGlow = UiObject("MainUI/Inventory/Bag/Glow").GetComponent<Image>();
    EXPECT_NEAR(bagGlow->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(save->ContainsSaveKey("AttentionEffect_InventoryButton"));

    Tap(CentreOf("MainUI/Inventory/Bag"));
    auto* inventory = PanelOf("InventoryPanel");
    ASSERT_TRUE(inventory->IsOpen());
    EXPECT_FALSE(badge->Enabled());
    EXPECT_FALSE(save->ContainsSaveKey("AttentionEffect_InventoryButton"));
    EXPECT_NEAR(bagGlow->color.a, 0.0f, 1e-3f);
    EXPECT_TRUE(rim->Enabled());
    Tap(CentreOf(firstSlot + "/Icon"));
    EXPECT_FALSE(rim->Enabled());
    Workbench* bench = Workbench::Instance();
    ASSERT_NE(bench, nullptr);
    SceneObject* model = bench->CurrentItemModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->OwnerScene().Name(), "UI");
    EXPECT_TRUE(model->ActiveInHierarchy());
    const auto* itemCamera = model->GetComponentInChildren<Camera>();
    ASSERT_NE(itemCamera, nullptr);
    // The item's camera sees the item layer only, stands in front of the model and looks at it.
    EXPECT_EQ(itemCamera->cullingMask, 1 << 8);
    const Vector3 toModel = model->GetTransform().Position() - itemCamera->Object().GetTransform().Position();
    EXPECT_GT(Dot(toModel.Normalized(), itemCamera->Object().GetTransform().Forward()), 0.99f);
    // Fitted with the workbench's padding, the model's box clears the side columns and the title.
    StepSeconds(0.5);
    const auto* box = model->GetComponent<BoxVolume>();
    ASSERT_NE(box, nullptr);
    const float units = UiObject("MainUI").GetComponent<Canvas>()->ScaleFactor();
    for (const Vector3 corner : {box->Min(), box->Max()}) {
        const Vector3 onScreen = itemCamera->WorldToScreenPoint(corner);
        EXPECT_GE(onScreen.x, 200 * units - 1);
        EXPECT_LE(onScreen.x, 1280 - 200 * units + 1);
        EXPECT_LE(onScreen.y, 720 - 150 * units + 1);
    }
    // The room's camera (not the loading scene's, the main one when "UI" was made) is off under the model.
    EXPECT_FALSE(RoomCamera().ActiveSelf());
    EXPECT_EQ(bench->SwitchedOffCamera(), RoomCamera().GetComponent<Camera>());
    // Behind the model the item camera sees the workbench's backdrop, which the room camera leaves out.
    const auto* backdrop = ui->Find("WorkbenchBackdrop")->GetComponent<SpriteRenderer>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->Enabled());
    EXPECT_NE(itemCamera->cullingMask & (1 << backdrop->layer), 0);
    EXPECT_EQ(RoomCamera().GetComponent<Camera>()->cullingMask & (1 << backdrop->layer), 0);
    EXPECT_GT(Dot(backdrop->Object().GetTransform().Position() - model->GetTransform().Position(),
                  itemCamera->Object().GetTransform().Forward()), 1.0f);
    const auto* title = UiObject("MainUI/InventoryPanel/Workbench/SafeArea/TitlePanel/Title").GetComponent<Text>();
    EXPECT_EQ(title->text, "Test crate");

    // One finger across the workbench turns the model; the same drag on the list does not.
    const auto* rotation = model->GetComponent<ItemRotation>();
    ASSERT_NE(rotation, nullptr);
    const float before = rotation->Motion().targetEulerAngles.y;
    input.Drag({640, 360}, {840, 360}, 10);
    EXPECT_LT(Math::DeltaAngle(before, rotation->Motion().targetEulerAngles.y), -15.0f);
    StepSeconds(3.0);
    const Vector3 resting = rotation->Motion().targetEulerAngles;
    auto turnedSince = [rotation](Vector3 from) {
        const Vector3 now = rotation->Motion().targetEulerAngles;
        return std::fabs(Math::DeltaAngle(from.x, now.x)) + std::fabs(Math::DeltaAngle(from.y, now.y));
    };
    StepSeconds(0.5);
    ASSERT_LT(turnedSince(resting), 0.5f) << "still coasting";
    const Vector2 list = CentreOf(std::string(PanelSafe) + "ItemList");
    input.Drag(list, list + Vector2(-40, 160), 10);
    StepSeconds(0.5);
    EXPECT_LT(turnedSince(resting), 0.5f);

    Tap(CentreOf(std::string(PanelSafe) + "CloseArrow"));
    EXPECT_FALSE(inventory->IsOpen());
    EXPECT_FALSE(model->ActiveInHierarchy());
    EXPECT_FALSE(backdrop->Enabled());
    EXPECT_TRUE(RoomCamera().ActiveSelf());
    EXPECT_EQ(Camera::Main(), RoomCamera().GetComponent<Camera>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// Goes from the menu bar to the cards, spends one hint by holding, then checks the star rating and
// the text of each hint template. The rating check relies on the one check-in hint spent before
// it.
TEST_F(InterfaceContentTest, TheMenuBarsHintButtonOpensTheCardsOfTheCurrentPuzzleAndHoldingTakesAHint)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    ASSERT_TRUE(AttentionEffectUI::PlayByID("MenuBarButton"));
    StepSeconds(0.5);
    EXPECT_TRUE(save->ContainsSaveKey("AttentionEffect_MenuBarButton"));

    Tap(CentreOf("MainUI/MenuBar/OpenButton"));
    // Opening the bar ends its glow for good: the saved key goes along with the visible glow.
    EXPECT_FALSE(save->ContainsSaveKey("AttentionEffect_MenuBarButton"));
    EXPECT_NEAR(UiObject("MainUI/MenuBar/OpenButton/Glow").GetComponent<Image>()->color.a, 0.0f, 1e-3f);
    const std::string hintButton = "MainUI/MenuBar/Buttons/HintButton";
    Tap(CentreOf(hintButton));
    auto* menu = PanelOf<UI::HintMenu>("HintMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsOpen());
    // The bar closes itself when the hint menu opens, so the two are not open together.
    EXPECT_FALSE(PanelOf("MenuBar")->IsOpen());
    // The click itself hands the menu the current puzzle's hints.
    ASSERT_NE(menu->CurrentCollection(), nullptr);
    EXPECT_EQ(menu->CurrentCollection()->PuzzleID(), "Puzzle_CheckIn");
    // Hints are taken in order: with none used, only the first can be taken and the later two stay
    // locked.
    const UI::HintState expected[] = {UI::HintState::Usable, UI::HintState::Locked, UI::HintState::Locked};
    for (int i = 0; i < 3; ++i) {
        // Controllers count from 0, cards and templates from 1, hence the i + 1: controller 0
        // belongs to Card1 and HintContent_CheckIn_1.
        const std::string card = std::string(Cards) + "Card" + std::to_string(i + 1);
        EXPECT_EQ(menu->Controller(i)->State(), expected[i]) << card;
        EXPECT_EQ(UiObject(card).GetComponent<UI::HintDisplay>()->ContentTemplate.value,
                  "HintContent_CheckIn_" + std::to_string(i + 1));
    }

    // Held until its bar is full, the first card is taken and opens.
    input.Hold(CentreOf(std::string(Cards) + "Card1"), 2.3);
    StepSeconds(1.5);
    EXPECT_EQ(save->UsedHintCount("Puzzle_CheckIn"), 1);
    EXPECT_TRUE(UiObject(std::string(Cards) + "Card1").GetComponent<UI::HintDisplay>()->IsOpen());

    // The rating data: the check-in's first hint is forgiven; three more hints cost two stars.
    auto* manager = World::Get().FindComponent<PuzzleManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CalculateRating(*save).StarCount, 9);
    // Set directly in the profile instead of holding three more cards. The rating is worked out
    // from the profile passed in, so the next call sees it.
    save->SetUsedHintCount("Puzzle_Strongbox", 3);
    EXPECT_EQ(manager->CalculateRating(*save).StarCount, 7);

    // Every hint template shows its own text, in the player's language.
    for (const char* puzzle : {"CheckIn", "Strongbox"}) {
        for (int i = 1; i <= 3; ++i) {
            const std::string key = std::string("Hint_") + puzzle + "_" + std::to_string(i);
            // Template and text key share their ending: "HintContent_Strongbox_2" shows the text
            // of "Hint_Strongbox_2". A new hint needs both.
            auto handle = Assets::LoadAsync<SceneTemplate>("HintContent_" + std::string(puzzle) + "_" + std::to_string(i));
            ASSERT_TRUE(handle.WaitForCompletion()) << key;
            // Placed inside a real card's viewport, so the text wakes up under the canvas as it
            // does in play.
            SceneObject* content = Assets::Instantiate(handle, *ui, &UiObject(std::string(Cards) + "Card3/Scroll/Viewport"));
            ASSERT_NE(content, nullptr) << key;
            const auto* label = content->GetComponent<Text>();
            ASSERT_NE(label, nullptr) << key;
            // Checked apart from the line below: if a lookup gave back the key itself, both sides
            // there would be equal and a missing text would pass.
            EXPECT_NE(label->text, key);
            EXPECT_EQ(label->text, Localization::GetString(key));
            // The instance goes before its handle, so the template stays loaded for as long as
            // something made from it exists.
            content->Destroy();
            handle.Release();
        }
    }
    // Pins the wording itself, since the loop above only compares the label with the same table.
    EXPECT_EQ(Localization::GetString("Hint_CheckIn_3"), "Count the holes in each group: 2, 4, 1, 3. Dial 2-4-1-3 from left to right.");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The lighter is in the profile from the start, so no popup is involved. Tools have slots of their
// own, apart from the item list.
TEST_F(InterfaceContentTest, ATappedToolStaysOffTheWorkbenchAndLeavesTheRoomCameraOn)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom({"Item_Lighter"}));
    Tap(CentreOf("MainUI/Inventory/Bag"));
    ASSERT_TRUE(PanelOf("InventoryPanel")->IsOpen());
    const std::string toolSlot = std::string(PanelSafe) + "ToolSlots/Slot0";
    const auto* slot = UiObject(toolSlot).GetComponent<ItemSlot>();
    ASSERT_NE(slot->UIData(), nullptr);
    ASSERT_EQ(slot->UIData()->ItemID(), "Item_Lighter");
    EXPECT_TRUE(UiObject(toolSlot + "/Highlight").GetComponent<Image>()->Enabled());

    Tap(CentreOf(toolSlot + "/Icon"));
    Workbench* bench = Workbench::Instance();
    ASSERT_NE(bench, nullptr);
    // The tap must leave no trace on the workbench: no item data, no model, no camera switched
    // off, and nothing stored in the profile as the active item.
    EXPECT_EQ(bench->ActiveItemData(), nullptr);
    EXPECT_EQ(bench->CurrentItemModel(), nullptr);
    EXPECT_TRUE(RoomCamera().ActiveSelf());
    EXPECT_NE(save->ActiveWorkbenchItem(), "Item_Lighter");
    // Seen now: its rim goes.
    EXPECT_FALSE(UiObject(toolSlot + "/Highlight").GetComponent<Image>()->Enabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The panel is closed on entering, so the remark can only come from the tap on the sign.
TEST_F(InterfaceContentTest, ATappedThingsRemarkShowsInTheFeedbackPanelAndATapClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    auto* feedback = PanelOf<UI::EnvironmentFeedbackPanel>("EnvironmentFeedback");
    ASSERT_NE(feedback, nullptr);
    EXPECT_FALSE(feedback->IsOpen());

    Tap(RoomPoint("Room/Room_Test/Sign"));
    ASSERT_TRUE(feedback->IsOpen());
    EXPECT_EQ(feedback->text->text, "Nothing to see here yet. The real rooms are upstairs.");

    // This tap lands on the window itself, unlike the item popup, which the test above closes from
    // beside its window.
    Tap(CentreOf("MainUI/EnvironmentFeedback/SafeArea/Window"));
    EXPECT_FALSE(feedback->IsOpen());
}

TEST_F(InterfaceContentTest, ARemarkStepsAsideForEveryPanelOpenedOverTheRoomAndComesBackAfter)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    auto* feedback = PanelOf<UI::EnvironmentFeedbackPanel>("EnvironmentFeedback");
    ASSERT_NE(feedback, nullptr);
    const std::string window = "MainUI/EnvironmentFeedback/SafeArea/Window";
    const auto* remark = UiObject(window + "/Text").GetComponent<Text>();
    auto shown = [&] { return Drawn(*remark); };

    Tap(RoomPoint("Room/Room_Test/Sign"));
    ASSERT_TRUE(feedback->IsOpen());
    ASSERT_TRUE(shown());

    // The item popup over the remark.
    Tap(RoomPoint("Room/Room_Test/Item_TestBox"));
    ASSERT_TRUE(PanelOf("ItemPopup")->IsOpen());
    EXPECT_FALSE(shown());
    EXPECT_EQ(OverlappingTexts(), std::vector<std::string>{});
    Tap({120, 600});
    ASSERT_FALSE(PanelOf("ItemPopup")->IsOpen());
    EXPECT_TRUE(feedback->IsOpen());
    EXPECT_TRUE(shown());

    // The workbench, its item's title at the top where the remark stands.
    Tap(CentreOf("MainUI/Inventory/Bag"));
    ASSERT_TRUE(PanelOf("InventoryPanel")->IsOpen());
    Tap(CentreOf(std::string(PanelSafe) + "ItemList/Viewport/Content/Slot0/Icon"));
    ASSERT_EQ(UiObject("MainUI/InventoryPanel/Workbench/SafeArea/TitlePanel/Title").GetComponent<Text>()->text, "Test crate");
    EXPECT_FALSE(shown());
    EXPECT_EQ(OverlappingTexts(), std::vector<std::string>{});
    // A tap where the remark was hidden reaches what lies under it, not the remark.
    Tap(CentreOf(window));
    EXPECT_TRUE(feedback->IsOpen());
    Tap(CentreOf(std::string(PanelSafe) + "CloseArrow"));
    ASSERT_FALSE(PanelOf("InventoryPanel")->IsOpen());
    EXPECT_TRUE(shown());

    // The menu bar and the hint menu with its title.
    Tap(CentreOf("MainUI/MenuBar/OpenButton"));
    ASSERT_TRUE(PanelOf("MenuBar")->IsOpen());
    EXPECT_FALSE(shown());
    Tap(CentreOf("MainUI/MenuBar/Buttons/HintButton"));
    ASSERT_TRUE(PanelOf("HintMenu")->IsOpen());
    EXPECT_FALSE(shown());
    EXPECT_EQ(OverlappingTexts(), std::vector<std::string>{});
    Tap(CentreOf("MainUI/HintMenu/SafeArea/CloseButton"));
    ASSERT_FALSE(PanelOf("HintMenu")->IsOpen());
    EXPECT_TRUE(shown());

    // Still the player's to close.
    Tap(CentreOf(window));
    EXPECT_FALSE(feedback->IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InterfaceContentTest, TheMenuButtonsArePicturesNamedAsTheyLook)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    // Folded, the bar shows its three bars; unfolded, its buttons in their place.
    EXPECT_TRUE(Drawn(*UiObject("MainUI/MenuBar/OpenButton/ThreeBars").GetComponent<Image>()));
    Tap(CentreOf("MainUI/MenuBar/OpenButton"));
    ASSERT_TRUE(PanelOf("MenuBar")->IsOpen());
    // The tutorial says "Tap the light bulb": the hint button shows one.
    const std::pair<std::string, std::string> pictures[] = {{"MainUI/MenuBar/OpenButton/ThreeBars", "UiIcon_ThreeBars"},
                                                            {"MainUI/MenuBar/Buttons/HintButton/LightBulb", "UiIcon_LightBulb"},
                                                            {"MainUI/MenuBar/Buttons/NotebookButton/Notebook", "UiIcon_Notebook"},
                                                            {"MainUI/MenuBar/Buttons/SettingsButton/Gear", "UiIcon_Gear"}};
    for (const auto& [path, sprite] : pictures) {
        const auto* picture = UiObject(path).GetComponent<Image>();
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_EQ(picture->sprite, sprite);
        EXPECT_TRUE(Drawn(*picture) || sprite == "UiIcon_ThreeBars") << path;
        EXPECT_TRUE(Assets::Contains(sprite)) << sprite;
        // No character stands in for it.
        EXPECT_EQ(UiObject(path).Parent()->GetComponentInChildren<Text>(true), nullptr) << path;
    }
    EXPECT_EQ(OverlappingTexts(), std::vector<std::string>{});
}

TEST_F(InterfaceContentTest, TheVolumeMovesBetweenItsThreeNamedStepsAndTheChosenOneIsWrittenAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    const std::string path = DataFolder() + "/0_volume.vorn";
    save->SetSavePath(path);
    auto stored = [&] {
        SaveFile onDisk;
        onDisk.SetSavePath(path);
        return onDisk.Load() ? onDisk.SoundVolume() : -1;
    };

    Tap(CentreOf("MainUI/MenuBar/OpenButton"));
    Tap(CentreOf("MainUI/MenuBar/Buttons/SettingsButton"));
    ASSERT_TRUE(PanelOf("Settings")->IsOpen());
    const std::string window = "MainUI/Settings/Window/Rows/List/";
    const auto* slider = UiObject(window + "VolumeSlider").GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    const Rect track = slider->Object().GetComponent<RectTransform>()->WorldRect();
    auto at = [&](float fraction) { return Vector2(track.XMin() + fraction * track.width, track.Center().y); };
    auto handleX = [&] { return CentreOf(window + "VolumeSlider/Handle").x; };
    // Each step is named under its place on the track; the chosen one stands out.
    const char* const names[] = {"p", "mf", "f"};
    std::vector<const Text*> labels;
    for (int step = 0; step < 3; ++step) {
        const auto* label = UiObject(window + "VolumeSteps/" + names[step]).GetComponent<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, names[step]);
        EXPECT_TRUE(Drawn(*label));
        EXPECT_NEAR(CentreOf(window + "VolumeSteps/" + names[step]).x, at(step / 2.0f).x, 1.0f) << names[step];
        labels.push_back(label);
    }
    auto chosen = [&] {
        std::string name;
        for (int step = 0; step < 3; ++step) {
            if (labels[step]->color.r > labels[(step + 1) % 3]->color.r && labels[step]->color.r > labels[(step + 2) % 3]->color.r) {
                name = names[step];
            }
        }
        return name;
    };
    ASSERT_EQ(slider->Value(), 2.0f);
    EXPECT_NEAR(handleX(), at(1.0f).x, 1.0f);
    EXPECT_EQ(chosen(), "f");

    // A drag from the handle towards the middle: held at 46 % the handle already sits on mf.
    Vector2 finger = at(1.0f);
    InputFeed::TouchDown(0, finger);
    Step();
    for (int frame = 0; frame < 10; ++frame) {
        finger.x -= 0.054f * track.width;
        InputFeed::TouchMove(0, finger);
        Step();
    }
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_NEAR(handleX(), at(0.5f).x, 1.0f);
    EXPECT_EQ(chosen(), "mf");
    InputFeed::TouchUp(0, finger);
    StepSeconds(0.5);
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(save->SoundVolume(), 1);
    EXPECT_EQ(stored(), 1);

    // A tap at 16 % chooses the quietest step, p, and shows it so.
    Tap(at(0.16f));
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_NEAR(handleX(), at(0.0f).x, 1.0f);
    EXPECT_EQ(chosen(), "p");
    EXPECT_EQ(stored(), 0);

    // Opened again, the settings show the stored step.
    Tap(CentreOf("MainUI/Settings/Window/CloseButton"));
    ASSERT_FALSE(PanelOf("Settings")->IsOpen());
    Tap(CentreOf("MainUI/MenuBar/OpenButton"));
    Tap(CentreOf("MainUI/MenuBar/Buttons/SettingsButton"));
    ASSERT_TRUE(PanelOf("Settings")->IsOpen());
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(chosen(), "p");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InterfaceContentTest, SentToTheBackgroundTheGameWritesThePlayersSaveFile)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    const std::string path = DataFolder() + "/0_paused.vorn";
    save->SetSavePath(path);
    save->SetSoundVolume(1);
    ASSERT_FALSE(std::filesystem::exists(path));
    Device::NotifyPause();
    SaveFile onDisk;
    onDisk.SetSavePath(path);
    ASSERT_TRUE(onDisk.Load());
    EXPECT_EQ(onDisk.SoundVolume(), 1);
}

// Measures controls in canvas units, where 48 dp are 96 units, then compares the corner controls
// with a safe area narrowed on both sides. No panel is opened here, so the rectangles of closed
// panels must be laid out as well.
TEST_F(InterfaceContentTest, EveryControlIsAtLeast48DpAndTheCornerControlsStayInsideTheSafeArea)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    // A landscape phone with a notch on each side.
    const Rect safe(88, 0, 1280 - 2 * 88, 720);
    InputFeed::SafeArea(safe);
    // The layout needs steps to take up the new safe area; measuring at once would read the old
    // rectangles.
    Step(2);
    const float scale = UiObject("MainUI").GetComponent<Canvas>()->ScaleFactor();
    ASSERT_GT(scale, 0.0f);
    // Divides pixels by the scale to get back to canvas units, so the limit holds at any
    // resolution. The fatal check only leaves this lambda: one control without a rectangle is
    // reported by its path and the others are still measured.
    auto checkSize = [scale](const Component& target, const RectTransform* rect) {
        ASSERT_NE(rect, nullptr) << target.Object().Path();
        const Vector2 size = rect->WorldRect().Size() / scale;
        EXPECT_GE(size.x, 96.0f) << target.Object().Path();
        EXPECT_GE(size.y, 96.0f) << target.Object().Path();
    };
    std::vector<Button*> buttons;
    ui->FindComponents(buttons, true);
    // Keeps an empty search from passing, since the loop would then check nothing.
    EXPECT_GE(buttons.size(), 10u);
    for (const Button* button : buttons) {
        checkSize(*button, button->Object().GetComponent<RectTransform>());
    }
    std::vector<Slider*> sliders;
    ui->FindComponents(sliders, true);
    for (const Slider* slider : sliders) {
        checkSize(*slider, slider->Object().GetComponent<RectTransform>());
    }
    std::vector<ItemSlot*> slots;
    ui->FindComponents(slots, true);
    // An exact count: adding or removing a slot in the authored scene means changing this number.
    EXPECT_EQ(slots.size(), 10u);
    for (const ItemSlot* slot : slots) {
        // A slot is measured by its image, not its own object. One without an image passes null
        // and so fails in checkSize.
        checkSize(*slot, slot->Image.Get() != nullptr ? slot->Image->Rect() : nullptr);
    }
    std::vector<UI::HintDisplay*> cards;
    ui->FindComponents(cards, true);
    EXPECT_EQ(cards.size(), 3u);
    for (const UI::HintDisplay* card : cards) {
        checkSize(*card, card->Object().GetComponent<RectTransform>());
    }

    const std::string corners[] = {"MainUI/Inventory/Bag",
                                   "MainUI/BackNavigation/BackButton",
                                   "MainUI/MenuBar/OpenButton",
                                   "MainUI/HintMenu/SafeArea/CloseButton",
                                   std::string(PanelSafe) + "CloseArrow",
                                   std::string(PanelSafe) + "FixedSlots",
                                   std::string(PanelSafe) + "ToolSlots",
                                   std::string(PanelSafe) + "ItemList",
                                   "MainUI/TutorialPanel/SafeArea/Anchors/Bottom"};
    for (const std::string& path : corners) {
        const Rect r = UiObject(path).GetComponent<RectTransform>()->WorldRect();
        // Touching the edge counts as inside. Each path is reported by itself, so one run names
        // all controls that stick out.
        EXPECT_TRUE(r.XMin() >= safe.XMin() && r.XMax() <= safe.XMax() && r.YMin() >= safe.YMin() && r.YMax() <= safe.YMax())
            << path;
    }
}

} // namespace

namespace {

TEST_F(InterfaceContentTest, BothHandsLayoutsKeepTheCornerControlsInsideTheSafeAreaAtPhoneSizes)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    struct Case {
        int width, height;
        Rect safe;
    };
    // A landscape phone with its notch on the left, the same phone upright, a tablet.
    const Case cases[] = {{844, 390, {47, 21, 844 - 47 - 47, 390 - 21}}, {390, 844, {0, 34, 390, 844 - 34 - 47}},
                          {1024, 768, {0, 0, 1024, 768}}};
    const std::string controls[] = {"MainUI/Inventory/Bag", "MainUI/BackNavigation/BackButton", "MainUI/MenuBar/OpenButton",
                                    "MainUI/MenuBar/Buttons", std::string(PanelSafe) + "CloseArrow",
                                    std::string(PanelSafe) + "FixedSlots", std::string(PanelSafe) + "ToolSlots",
                                    std::string(PanelSafe) + "ItemList"};
    for (const bool leftHanded : {false, true}) {
        ComfortSettings::Set(ComfortSetting::LeftHanded, leftHanded);
        for (const Case& c : cases) {
            InputFeed::ScreenSize(c.width, c.height);
            InputFeed::SafeArea(c.safe);
            Step(2);
            for (const std::string& path : controls) {
                // Upright, the two left columns and the list are wider together than the phone
                // (332 units): fitting the inventory to an upright screen is its own work.
                const bool upright = c.height > c.width;
                if (upright && (path.ends_with("FixedSlots") || path.ends_with("ToolSlots"))) {
                    continue;
                }
                const Rect r = UiObject(path).GetComponent<RectTransform>()->WorldRect();
                EXPECT_TRUE(r.XMin() >= c.safe.XMin() - 0.01f && r.XMax() <= c.safe.XMax() + 0.01f &&
                            r.YMin() >= c.safe.YMin() - 0.01f && r.YMax() <= c.safe.YMax() + 0.01f)
                    << path << " at " << c.width << "x" << c.height << (leftHanded ? " left-handed" : " right-handed");
            }
            // The bag and the back arrow trade sides, and so do the menu button and the room's far corner.
            const float bagX = CentreOf("MainUI/Inventory/Bag").x;
            const float backX = CentreOf("MainUI/BackNavigation/BackButton").x;
            const float menuX = CentreOf("MainUI/MenuBar/OpenButton").x;
            const float middle = c.safe.Center().x;
            EXPECT_EQ(bagX < middle, leftHanded) << c.width;
            EXPECT_EQ(backX > middle, leftHanded) << c.width;
            EXPECT_EQ(menuX < middle, leftHanded) << c.width;
        }
    }
}

TEST_F(InterfaceContentTest, TheSettingsRowsSwitchTheComfortSettingsByTouch)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    Tap(CentreOf("MainUI/MenuBar/OpenButton"));
    Tap(CentreOf("MainUI/MenuBar/Buttons/SettingsButton"));
    ASSERT_TRUE(PanelOf("Settings")->IsOpen());
    const std::string list = "MainUI/Settings/Window/Rows/List/";
    const Rect window = UiObject("MainUI/Settings/Window").GetComponent<RectTransform>()->WorldRect();
    EXPECT_GE(window.YMin(), 0.0f);
    EXPECT_LE(window.YMax(), 720.0f);
    // The left-handed row lies in view: a tap moves the bag to the left at once.
    ASSERT_TRUE(window.Contains(CentreOf(list + "LeftHanded")));
    Tap(CentreOf(list + "LeftHanded"));
    EXPECT_TRUE(ComfortSettings::LeftHanded());
    EXPECT_LT(CentreOf("MainUI/Inventory/Bag").x, 640.0f);
    EXPECT_TRUE(Drawn(*UiObject(list + "LeftHanded/Box/Check").GetComponent<Image>()));
    // Larger text: the settings' own title grows.
    const auto* title = UiObject("MainUI/Settings/Window/Title").GetComponent<Text>();
    const float before = title->fontSize;
    ComfortSettings::Set(ComfortSetting::LargeText, true);
    EXPECT_FLOAT_EQ(title->fontSize, before * 1.3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
