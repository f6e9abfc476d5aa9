// Tabs, the image variants and their helpers, the orientation input and the sensor lights.
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/ui/AccelerometerInput.h"
#include "game/ui/SimpleImage.h"
#include "game/ui/TabGroup.h"
#include "tests/game/ui/UiGameFixture.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using namespace Trovask::Vorn::UI;

namespace {

// Fixture whose two lists run in parallel: entry i of tabs and of pageObjects belong to the same
// tab, in creation order. The image, helper and sensor tests use only the inherited helpers.
class TabsAndImagesTest : public Trovask::Vorn::Testing::GameUiTest {
protected:
    // A group with three pages and three buttons below it (created after the group, as in content).
    TabGroup& MakeTabs(int selectedIndex)
    {
        SceneObject& root = Create("Tabs");
        // The tree stays inactive while the group and its buttons are wired, so their references
        // and the selected index are already set when line-up ends with SetActive(true).
        root.SetActive(false);
        SceneObject& pages = Create("Pages", &root);
        auto& group = root.AddComponent<TabGroup>();
        group.tabPagesParent = &pages;
        group.selectedTabIndex = selectedIndex;
        for (int i = 0; i < 3; ++i) {
            SceneObject& page = Create("Page" + std::to_string(i), &pages);
            SceneObject& o = Create("Tab" + std::to_string(i), &root);
            auto& button = o.AddComponent<TabButton>();
            button.group = &group;
            button.background = &o.AddComponent<Image>();
            button.label = &Create("Label", &o).AddComponent<Text>();
            button.tabPage = &page;
            tabs.push_back(&button);
            pageObjects.push_back(&page);
        }
        root.SetActive(true);
        return group;
    }

    // Selected: white background, black label, its page shown; the others the reverse.
    void ExpectSelected(int selected)
    {
        // Every tab is checked, not just the selected one, so a second tab left highlighted or a
        // second page left open fails too. An index outside 0 to 2 would expect all three to be
        // unselected.
        for (int i = 0; i < 3; ++i) {
            const bool on = i == selected;
            SCOPED_TRACE("tab " + std::to_string(i));
            EXPECT_EQ(tabs[i]->background->color, on ? Color::White() : Color::Black());
            EXPECT_EQ(tabs[i]->label->color, on ? Color::Black() : Color::White());
            EXPECT_EQ(pageObjects[i]->ActiveSelf(), on);
        }
    }

    // Filled by MakeTabs, which appends and does not clear. The pointers do not own their objects,
    // so an entry must not be used once its object is destroyed.
    std::vector<TabButton*> tabs;
    std::vector<SceneObject*> pageObjects;
};

TEST_F(TabsAndImagesTest, TheGroupSelectsItsIndexAndAClickMovesTheSelection)
{
    const struct {
        int authoredIndex;
        int initiallySelected;
        std::vector<int> clicks;
        // An authored index of -3 ends up selecting tab 0. In the last case the clicks 2, 1, 1
        // include one on the tab already selected, which must stay selected rather than toggle
        // off.
        int finallySelected;
    } cases[] = {{1, 1, {}, 1}, {-3, 0, {2}, 2}, {0, 0, {2, 1, 1}, 1}};
    for (const auto& c : cases) {
        Fresh();
        // Without clearing, indexes 0 to 2 would still name the tabs of the previous case, since
        // MakeTabs appends the new ones behind them.
        tabs.clear();
        pageObjects.clear();
        TabGroup& group = MakeTabs(c.authoredIndex);
        Step();
        EXPECT_EQ(group.tabButtons.size(), 3u);
        // An assertion rather than an expectation: if the start selection is wrong, the clicks
        // that follow would prove nothing.
        ASSERT_EQ(group.SelectedTab(), tabs[static_cast<size_t>(c.initiallySelected)]);
        ExpectSelected(c.initiallySelected);
        PointerEventData data;
        for (int click : c.clicks) {
            tabs[static_cast<size_t>(click)]->OnPointerClick(data);
        }
        EXPECT_EQ(group.SelectedTab(), tabs[static_cast<size_t>(c.finallySelected)]);
        ExpectSelected(c.finallySelected);
    }
}

TEST_F(TabsAndImagesTest, ADestroyedTabLeavesItsGroup)
{
    TabGroup& group = MakeTabs(2);
    Step();
    World::Get().Destroy(tabs[2]->Object());
    Step();
    EXPECT_EQ(group.tabButtons.size(), 2u);
    // The destroyed tab was the selected one, and no neighbour takes its place: the selection
    // becomes null. From here on only the group is read, as tabs[2] still holds the old pointer.
    EXPECT_EQ(group.SelectedTab(), nullptr);
}

TEST_F(TabsAndImagesTest, TheSimpleImageQuadCarriesTheSpriteUvsFlippedAsAsked)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect(canvas.Object(), "Image", Rect(0, 0, 40, 20));
    auto& image = rect.Object().AddComponent<SimpleImage>();
    image.color = Color::Red();
    auto sprite = std::make_shared<Sprite>();
    sprite->outerUv = {0.1f, 0.2f, 0.3f, 0.4f};
    const struct {
        bool withSprite;
        bool flipX;
        bool flipY;
        // x and y belong to the minimum corner, z and w to the maximum one. Flipping X swaps x
        // with z (0.1 and 0.3), flipping Y swaps y with w (0.2 and 0.4). Without a sprite all four
        // are zero, whatever the flips say.
        Vector4 uv; // as found at (xMin, yMin) .. (xMax, yMax)
    } cases[] = {{true, false, false, {0.1f, 0.2f, 0.3f, 0.4f}},
                 {true, true, false, {0.3f, 0.2f, 0.1f, 0.4f}},
                 {true, true, true, {0.3f, 0.4f, 0.1f, 0.2f}},
                 {false, true, true, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        image.SetSprite(c.withSprite ? sprite : nullptr);
        image.SetFlipX(c.flipX);
        image.SetFlipY(c.flipY);
        const UiMesh& mesh = image.Mesh();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Two triangles that share the diagonal from vertex 0 to vertex 2.
        EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
        // MakeRect puts the pivot at the lower-left corner.
        const Vector2 corners[4] = {{0, 0}, {0, 20}, {40, 20}, {40, 0}};
        // Same corner order as above: lower left, upper left, upper right, lower right. With only
        // X flipped, the lower left corner gets (0.3, 0.2) and the upper right one (0.1, 0.4).
        const Vector2 uvs[4] = {{c.uv.x, c.uv.y}, {c.uv.x, c.uv.w}, {c.uv.z, c.uv.w}, {c.uv.z, c.uv.y}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(mesh.vertices[i].position, corners[i]) << i;
            EXPECT_EQ(mesh.vertices[i].uv, uvs[i]) << i;
            EXPECT_EQ(mesh.vertices[i].color, Color::Red());
        }
    }
    // The last case of the loop removed the sprite, so the image falls back to the shared white
    // texture.
    EXPECT_EQ(image.MainTexture(), SimpleImage::WhiteTexture());

    // Setting a flip to the value it has does not rebuild.
    const int rebuilds = image.RebuildCount();
    image.SetFlipX(image.FlipX());
    image.Mesh();
    EXPECT_EQ(image.RebuildCount(), rebuilds);
    image.SetFlipX(!image.FlipX());
    image.Mesh();
    EXPECT_EQ(image.RebuildCount(), rebuilds + 1);

    // Native size: the sprite's pixels over its pixels per unit relative to the canvas's 100.
    sprite->pixelSize = {64, 32};
    sprite->pixelsPerUnit = 200;
    // The loop left the image without a sprite, so it is given back before the size is asked for.
    // 64 pixels / 200 * 100 gives a width of 32, and 32 pixels give a height of 16.
    image.SetSprite(sprite);
    // Moves the minimum anchor away from the maximum one. SetNativeSize must bring anchorMax onto
    // anchorMin, because with anchors apart sizeDelta would be added to the stretched span instead
    // of being the size itself.
    rect.anchorMin = {0.2f, 0.3f};
    image.SetNativeSize();
    EXPECT_EQ(rect.anchorMax, Vector2(0.2f, 0.3f));
    EXPECT_EQ(rect.sizeDelta, Vector2(32, 16));

    auto& editorOnly = MakeRect(canvas.Object(), "EditorOnly", Rect(0, 0, 10, 10)).Object().AddComponent<EditorOnlyImage>();
    editorOnly.spriteReference = "Editor_Icon";
    editorOnly.flipX = true;
    UiMesh editorMesh;
    // Neither the sprite reference nor the flip may reach the editor mesh: its vertices keep zero
    // UVs.
    editorOnly.PopulateEditorMesh(editorMesh);
    for (const UiVertex& v : editorMesh.vertices) {
        EXPECT_EQ(v.uv, Vector2(0, 0));
    }
}

TEST_F(TabsAndImagesTest, HelpersApplyWhatTheyConnect)
{
    // Sorting order relative to a reference renderer.
    SceneObject& reference = Create("Reference");
    reference.AddComponent<SpriteRenderer>().sortingOrder = 7;
    SceneObject& follower = Create("Follower");
    auto& own = follower.AddComponent<SpriteRenderer>();
    // Inactive while the connector is added, so that its reference is set before activation.
    follower.SetActive(false);
    auto& connector = follower.AddComponent<SortingOrderConnector>();
    connector.ReferenceRenderer = reference.GetComponent<Renderer>();
    follower.SetActive(true);
    // The reference's 7 plus 5. No frame is stepped in between, so the order must be applied by
    // the activation itself.
    EXPECT_EQ(own.sortingOrder, 12);

    // The image's sprite follows the toggle while the swap is enabled.
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas.Object(), "Check", Rect(0, 0, 10, 10));
    image.sprite = "Authored";
    auto& toggle = image.Object().AddComponent<Toggle>();
    ToggleImageSwap* swapping = nullptr;
    Authored("Swap", [&](SceneObject& o) {
        swapping = &o.AddComponent<ToggleImageSwap>();
        swapping->toggle = &toggle;
        swapping->image = &image;
        swapping->onSprite = "On";
        swapping->offSprite = "Off";
    });
    ToggleImageSwap& swap = *swapping;
    Step();
    // Starting up leaves the authored sprite alone, although the toggle is off and an off sprite
    // is set. Only a change of the toggle swaps it.
    EXPECT_EQ(image.sprite, "Authored");
    toggle.SetIsOn(true);
    EXPECT_EQ(image.sprite, "On");
    toggle.SetIsOn(false);
    EXPECT_EQ(image.sprite, "Off");
    swap.SetEnabled(false);
    toggle.SetIsOn(true);
    // The toggle is now on, but the disabled swap no longer reacts and the image keeps the sprite
    // of the last change it followed.
    EXPECT_EQ(image.sprite, "Off");

    // The raycast mask's threshold is set when it starts and goes with it.
    auto& mask = image.Object().AddComponent<ImageRaycastMask>();
    mask.alphaHitTestMinimumThreshold = 0.3f;
    // Adding the component and setting its field is not enough: the image still reports 0 until a
    // frame has run. Removal is likewise checked after a frame.
    EXPECT_FLOAT_EQ(ImageRaycastMask::MinimumAlpha(image), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(ImageRaycastMask::MinimumAlpha(image), 0.3f);
    World::Get().Destroy(mask);
    Step();
    EXPECT_FLOAT_EQ(ImageRaycastMask::MinimumAlpha(image), 0.0f);
}

TEST_F(TabsAndImagesTest, TheOrientationIsReadFromRoundedGravity)
{
    // Each component is rounded, and only a single remaining X or Y axis gives an orientation.
    // (-0.8, 0.3, 0) becomes (-1, 0, 0), while (0.1, -0.9, -0.7) becomes (0, -1, -1) and (0.7,
    // -0.7, 0) becomes (1, -1, 0), which are both undefined.
    const struct {
        Vector3 acceleration;
        AccelerometerOrientation orientation;
    } cases[] = {
        {{0, -1, 0}, AccelerometerOrientation::Landscape},
        {{0.1f, 0.9f, 0.2f}, AccelerometerOrientation::LandscapeUpsideDown},
        {{1, 0, 0}, AccelerometerOrientation::Portrait},
        {{-0.8f, 0.3f, 0}, AccelerometerOrientation::PortraitUpsideDown},
        {{0, 0, 1}, AccelerometerOrientation::Undefined},       // flat on its back
        {{0.1f, -0.9f, -0.7f}, AccelerometerOrientation::Undefined}, // tilted towards flat
        {{0.7f, -0.7f, 0}, AccelerometerOrientation::Undefined},  // corner down
        {{0, 0, 0}, AccelerometerOrientation::Undefined},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AccelerometerInput::Classify(c.acceleration), c.orientation)
            << c.acceleration.x << "," << c.acceleration.y << "," << c.acceleration.z;
    }
}

TEST_F(TabsAndImagesTest, OnlyANewDefinedOrientationIsAnnounced)
{
    auto& accelerometer = Create("Accelerometer").AddComponent<AccelerometerInput>();
    std::vector<AccelerometerOrientation> heard;
    accelerometer.OrientationChanged().Add([&](AccelerometerOrientation o) { heard.push_back(o); });
    // Without an accelerometer nothing is read.
    InputFeed::SetAccelerometerAvailable(false);
    Step();
    EXPECT_TRUE(heard.empty());
    // One frame per reading, so that each is seen on its own. The second (1, 0, 0) comes after
    // lying flat and is not announced again, because the undefined reading did not replace
    // Portrait as the last orientation. That leaves two announcements out of five readings.
    const Vector3 readings[] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    for (const Vector3& reading : readings) {
        // Feeding a reading is enough to have it read, although availability was switched off
        // above and is not switched back on here.
        InputFeed::Accelerometer(reading);
        Step();
    }
    // Landscape was already the last one; lying flat changes nothing.
    EXPECT_EQ(heard, (std::vector<AccelerometerOrientation>{AccelerometerOrientation::Portrait,
                                                             AccelerometerOrientation::LandscapeUpsideDown}));
    EXPECT_EQ(accelerometer.Orientation(), AccelerometerOrientation::LandscapeUpsideDown);
}

TEST_F(TabsAndImagesTest, SensorLightsShowWhatTheDeviceOffers)
{
    SceneObject& panel = Create("Lights");
    Image& accelerometerLight = Create("A", &panel).AddComponent<Image>();
    Image& gyroLight = Create("G", &panel).AddComponent<Image>();
    // The displays sit on objects of their own and reach their lights only through the image
    // reference.
    Create("A", &panel).AddComponent<AccelerometerSupportedDisplay>().image = &accelerometerLight;
    Create("G", &panel).AddComponent<GyroscopeSupportedDisplay>().image = &gyroLight;
    InputFeed::SetAccelerometerAvailable(true);
    InputFeed::SetGyroAvailable(false);
    Step();
    EXPECT_EQ(accelerometerLight.color, Color::Green());
    EXPECT_EQ(gyroLight.color, Color::Red());
    InputFeed::SetAccelerometerAvailable(false);
    // The light turns red one frame after the sensor goes away, so a display has to keep checking
    // and not just look once when it starts.
    Step();
    EXPECT_EQ(accelerometerLight.color, Color::Red());
}

} // namespace
