/*
 * Drives a slider, a scroll view, a toggle group and a button through simulated pointer input and
 * checks the values, anchors, positions and tints that result. The tests build their widgets on a
 * canvas from the fixture, most of them feed taps, drags or raw InputFeed events, and then they
 * read the widgets back. Raw events take effect only once Step has run a frame, so a Step stands
 * between such events and the checks that depend on them. Callbacks append to local lists or a
 * counter, which shows both how often a widget reported and in what order.
 */
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

using Testing::UiTest;

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, SliderFollowsPressAndDrag)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& area = MakeRect(canvas.Object(), "Slider", {100, 100, 200, 20});
    area.Object().AddComponent<Image>();
    Slider& slider = area.Object().AddComponent<Slider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    RectTransform& fill = MakeRect(area.Object(), "Fill", {});
    // The slider shows its value by moving the fill's anchors, so the fill needs no size of its
    // own: a value of 3 out of 10 puts the right anchor at 0.3.
    slider.fillRect = fill;
    std::vector<float> heard;
    slider.onValueChanged.Add([&](float v) { heard.push_back(v); });

    input.Tap({163, 110}); // 31.5 % along: rounds to 3
    EXPECT_EQ(slider.Value(), 3);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.3f);
    // The slider drags from the first movement (no threshold), clamps at its end and leaves
    // the value where the pointer left it.
    input.Drag({120, 110}, {500, 110}, 4);
    EXPECT_EQ(slider.Value(), 10);
    // The press at 120 gives 20/200 of 10, so 1. The four moves are 95 apart: 215 gives 5.75,
    // rounded to 6, and 310, 405 and 500 all clamp to 10. Only a changed value is reported, so 10
    // appears once.
    EXPECT_EQ(heard, (std::vector<float>{3, 1, 6, 10}));

    slider.direction = SliderDirection::RightToLeft;
    // A quarter from the left is three quarters from the right, so 7.5 rounds to 8. The fill now
    // grows from the right edge, which moves its left anchor to 1 - 0.8 = 0.2.
    input.Tap({150, 110});
    EXPECT_EQ(slider.Value(), 8);
    EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.2f);
    // The silent setter still clamps to the slider's range, turning -5 into 0, but adds nothing to
    // the five reports 3, 1, 6, 10 and 8.
    slider.SetValueWithoutNotify(-5);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(heard.size(), 5u);
}

class ScrollRectTest : public UiTest {
protected:
    // Builds a 200 by 200 view over content three times as tall, which leaves 400 units of
    // vertical travel. The position checks below are worked out from these sizes.
    void SetUp() override
    {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& view = MakeRect(canvas.Object(), "View", {100, 100, 200, 200});
        view.Object().AddComponent<Image>();
        view.Object().AddComponent<RectMask2D>();
        scroll = &view.Object().AddComponent<ScrollRect>();
        content = &MakeRect(view.Object(), "Content", {});
        // Full width, 600 tall, hanging from the view's top edge.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 600};
        scroll->content = *content;
        scroll->horizontal = false;
        // Without inertia the content stays where a drag leaves it, so its position can be checked
        // exactly afterwards.
        scroll->inertia = false;
        button = &MakeImage(content->Object(), "Button", {0, 500, 200, 100}).Object().AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, NormalisedPositionMapsContentToView)
{
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1); // showing the top
    scroll->SetNormalizedPosition({0, 0});
    // Position 0 shows the bottom: the content has risen by its full travel of 600 - 200 = 400 and
    // its lower edge meets the view's at y 100. Position 0.25 then leaves (1 - 0.25) * 400 = 300.
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
    EXPECT_NEAR(content->WorldRect().YMin(), 100, 1e-3f);
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
    EXPECT_EQ(content->anchoredPosition.x, 0); // horizontal is off
}

TEST_F(ScrollRectTest, DragScrollsWithoutClickingSpringsBackAndTapClicks)
{
    std::vector<Vector2> reported;
    scroll->onValueChanged.Add([&](Vector2 v) { reported.push_back(v); });
    input.Drag({200, 150}, {200, 250}, 4); // starts on the button, moves the content up 100
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    // Moving 100 of the 400 units of travel lowers the position from 1 to 0.75, and the last
    // reported value has to agree with it.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-3f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.75f, 1e-3f);

    // Pulled down past the top, the content follows less than the finger and springs back.
    scroll->SetNormalizedPosition({0, 1});
    InputFeed::TouchDown(0, {200, 250});
    // Press and movement each get a frame of their own, so that the view sees the touch begin
    // before it sees it move.
    Step();
    InputFeed::TouchMove(0, {200, 150});
    Step();
    const float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);
    InputFeed::TouchUp(0, {200, 150});
    StepSeconds(1.0);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

    input.Tap({200, 250}); // the button now sits at the view's top
    // A count of exactly one also proves that the pull, which began on the button at the same
    // point, did not count as a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn)
{
    Canvas& canvas = MakeCanvas("Canvas");
    ToggleGroup& group = canvas.Object().AddComponent<ToggleGroup>();
    Toggle* toggles[3] = {};
    Image* marks[3] = {};
    for (int i = 0; i < 3; ++i) {
        Image& box = MakeImage(canvas.Object(), "T" + std::to_string(i), {100.0f * static_cast<float>(i), 0, 80, 80});
        toggles[i] = &box.Object().AddComponent<Toggle>();
        marks[i] = &MakeImage(box.Object(), "Mark", {0, 0, 80, 80});
        // The mark covers its box completely, so it is taken out of hit testing and the tap
        // reaches the box that carries the Toggle.
        marks[i]->raycastTarget = false;
        toggles[i]->graphic = *marks[i];
        // The states are set before the toggles join the group, so the group starts with exactly
        // one toggle on. The listeners are added later and hear nothing of this set-up.
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGroup(&group);
    }
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        toggles[i]->onValueChanged.Add([&, i](bool on) { heard.push_back(std::to_string(i) + (on ? "on" : "off")); });
    }

    input.Tap({140, 40});
    // x 140 lies in the second box, which spans 100 to 180. The toggle that gives way reports
    // before the one that takes over.
    EXPECT_EQ(heard, (std::vector<std::string>{"0off", "1on"}));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(marks[0]->Enabled());
    EXPECT_TRUE(marks[1]->Enabled());
    input.Tap({140, 40}); // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(heard.size(), 2u);

    group.allowSwitchOff = true;
    input.Tap({140, 40});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetsTest, ButtonTintsByState)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas.Object(), "Button", {0, 0, 100, 100});
    Button& button = image.Object().AddComponent<Button>();
    InputFeed::MouseMove({50, 50});
    Step();
    EXPECT_EQ(image.tint, button.colors.highlightedColor);
    InputFeed::MouseButton(0, true);
    Step();
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    InputFeed::MouseButton(0, false);
    // Release and departure are fed together, and two frames pass before the button must be back
    // at its normal tint.
    InputFeed::MouseMove({500, 500});
    Step(2);
    EXPECT_EQ(image.tint, button.colors.normalColor);
    button.interactable = false;
    Step();
    EXPECT_EQ(image.tint, button.colors.disabledColor);
}

} // namespace
} // namespace Trovask::Engine
