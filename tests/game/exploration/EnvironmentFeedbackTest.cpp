/*
 * Drives a trigger from a click or a call to the moment its text is announced, frame by frame, and
 * checks what stops it on the way. The fixture listens to the static trigger event and collects
 * the announced keys, so a test can compare that list, the pending timer and the log after a
 * counted number of frames. Triggers and panels are built inactive, filled in and then activated,
 * and a Step lets them start before they are used. The last test puts a panel on the receiving end
 * and checks what it displays.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "game/exploration/EnvironmentFeedbackPanel.h"
#include "game/exploration/EnvironmentFeedbackTrigger.h"
#include "game/localization/Localization.h"
#include "tests/game/exploration/RoomFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {
namespace {

// Log lines are matched by their text, which contains the object name "Vase" given in MakeTrigger;
// the two have to change together.
constexpr const char* Requested = "[EnvironmentFeedback] Trigger 'Vase' requested.";
constexpr const char* Cancelled = "[EnvironmentFeedback] Trigger 'Vase' cancelled.";

// Asks its trigger for the text from inside a frame, as a pointer click does.
struct FrameRequester : Engine::Component {
    EnvironmentFeedbackTrigger* trigger = nullptr;
    void Update() override
    {
        if (trigger != nullptr) {
            trigger->Execute();
            // Cleared after one request; otherwise the next frame would ask again and the test
            // could not tell which request led to the text.
            trigger = nullptr;
        }
    }
};

class EnvironmentFeedbackTest : public RoomTest {
protected:
    EnvironmentFeedbackTest()
    {
        // The event is static and outlives the fixture, while the handler captures this. The
        // destructor therefore has to remove the subscription, or the next trigger would call into
        // a destroyed test.
        subscription = FeedbackTrigger::Triggered.Add([this](FeedbackTrigger& t) { shown.push_back(t.LocalizationKey()); });
    }
    ~EnvironmentFeedbackTest() override { FeedbackTrigger::Triggered.Remove(subscription); }

    // A trigger in a room scene; it starts in the next frame.
    EnvironmentFeedbackTrigger& MakeTrigger(float delay, const std::string& sceneName = "Room_Hall")
    {
        // Tests make several triggers under the same scene name, so an existing scene is reused
        // and a new one is made only for the first.
        Engine::Scene* scene = Engine::World::Get().FindScene(sceneName);
        if (scene == nullptr) {
            scene = &Engine::World::Get().CreateScene(sceneName);
        }
        Engine::SceneObject& o = scene->CreateObject("Vase");
        // The object stays inactive until the key and the delay are set, so the component comes to
        // life with its final values.
        o.SetActive(false);
        EnvironmentFeedbackTrigger& trigger = o.AddComponent<EnvironmentFeedbackTrigger>();
        trigger.localizationKey = "Feedback_Vase";
        trigger.delay = delay;
        o.SetActive(true);
        return trigger;
    }

    UI::Panel& MakeInventory()
    {
        Engine::SceneObject& o = CreateObject("Inventory");
        o.SetActive(false);
        o.AddComponent<Engine::RectTransform>();
        o.AddComponent<Engine::Canvas>();
        UI::Panel& panel = o.AddComponent<UI::Panel>();
        // This identifier is what marks the panel as the inventory for the trigger.
        panel.identifier = EnvironmentFeedbackTrigger::InventoryPanelID;
        o.SetActive(true);
        return panel;
    }

    bool Logged(const char* line) const { return log.Contains(Engine::LogLevel::Information, line); }

    std::vector<std::string> shown;
    Engine::Subscription subscription{};
};

TEST_F(EnvironmentFeedbackTest, TheTextShowsOnceTheDelayHasPassed)
{
    struct Case {
        const char* name;
        float delay;
        int framesBefore;
    };
    // Frames are 1/64 s: 0.5 s is 32 frames; a negative delay counts as 0 (the next frame).
    const Case cases[] = {{"zero", 0.0f, 0}, {"half a second", 0.5f, 31}, {"negative", -2.0f, 0}};
    for (const Case& c : cases) {
        // The cases share one fixture, so keys announced by the previous case are dropped first.
        shown.clear();
        EnvironmentFeedbackTrigger& trigger = MakeTrigger(c.delay);
        Step();
        EXPECT_GE(trigger.Delay(), 0.0f) << c.name;
        Engine::PointerEventData click;
        trigger.OnPointerClick(click);
        EXPECT_TRUE(Logged(Requested)) << c.name;
        EXPECT_TRUE(shown.empty()) << c.name << ": not within the request";
        // For 0.5 s, 31 frames make 0.484 s and nothing may show yet; the single Step below
        // reaches 32 frames, exactly 0.5 s. With 0 frames the text is due in that single Step.
        Step(c.framesBefore);
        EXPECT_TRUE(shown.empty()) << c.name;
        Step();
        EXPECT_EQ(shown, std::vector<std::string>{"Feedback_Vase"}) << c.name;
        EXPECT_FALSE(trigger.Timer().has_value()) << c.name;
        // 40 frames are more than the longest delay of 32, so a timer that started over would add
        // a second entry.
        Step(40);
        EXPECT_EQ(shown.size(), 1u) << c.name << ": fires once";
        trigger.Object().Destroy();
        Step();
    }
}

TEST_F(EnvironmentFeedbackTest, ARequestDuringAFrameShowsInTheNextFrame)
{
    // Updated before the trigger, so the trigger's update runs after the request in that frame.
    FrameRequester& requester = CreateObject("Requester").AddComponent<FrameRequester>();
    EnvironmentFeedbackTrigger& trigger = MakeTrigger(0.0f);
    Step();
    requester.trigger = &trigger;
    Step();
    // The delay is zero, yet the timer is still pending: the trigger's own update later in the
    // same frame must not count that frame.
    EXPECT_TRUE(trigger.Timer().has_value());
    EXPECT_TRUE(shown.empty());
    Step();
    EXPECT_EQ(shown, std::vector<std::string>{"Feedback_Vase"});
}

TEST_F(EnvironmentFeedbackTest, ClicksAndRequestsAreIgnoredWhereTheyAreNotAllowed)
{
    EnvironmentFeedbackTrigger& trigger = MakeTrigger(0.0f);
    Step();
    trigger.allowPointerClickInput = false;
    Engine::PointerEventData click;
    trigger.OnPointerClick(click);
    EXPECT_FALSE(trigger.Timer().has_value());
    // Code may still ask for the text.
    trigger.Execute();
    EXPECT_TRUE(trigger.Timer().has_value());
    Step();
    EXPECT_EQ(shown.size(), 1u);

    // A disabled trigger ignores even a direct request. No timer starts, and since nothing was
    // pending there is no cancel line either.
    trigger.SetEnabled(false);
    trigger.Execute();
    EXPECT_FALSE(trigger.Timer().has_value());
    EXPECT_FALSE(Logged(Cancelled));
}

TEST_F(EnvironmentFeedbackTest, AnOpenInventoryCancelsUnlessAllowed)
{
    struct Case {
        const char* name;
        bool allowInInventory;
        bool inventoryOpen;
        bool fires;
    };
    const Case cases[] = {
        {"closed", false, false, true}, {"open", false, true, false}, {"open but allowed", true, true, true}};
    for (const Case& c : cases) {
        shown.clear();
        // The log is cleared as well, because the cancel line of the "open" case would otherwise
        // fail the "open but allowed" case after it.
        log.Clear();
        UI::Panel& inventory = MakeInventory();
        EnvironmentFeedbackTrigger& trigger = MakeTrigger(0.25f);
        trigger.allowInInventory = c.allowInInventory;
        Step();
        trigger.Execute();
        // The delay of 0.25 s is 16 frames. The inventory opens after 4 of them, in the middle of
        // the wait, and the 20 frames that follow carry the total to 24, past the due time.
        Step(4);
        if (c.inventoryOpen) {
            inventory.Open(false);
        }
        Step(20);
        EXPECT_EQ(shown.size(), c.fires ? 1u : 0u) << c.name;
        EXPECT_EQ(Logged(Cancelled), !c.fires) << c.name;
        trigger.Object().Destroy();
        // The inventory goes too, so one left open cannot cancel the trigger of the next case.
        inventory.Object().Destroy();
        Step();
    }
}

TEST_F(EnvironmentFeedbackTest, ACloseUpSwitchCancelsAndHidingClearsQuietly)
{
    UseSaveFile();
    BuildRoom();
    EnvironmentFeedbackTrigger& trigger = MakeTrigger(0.25f);
    Step();
    trigger.Execute();
    transition->Forward(desk);
    // Checked without a frame in between: starting the switch cancels the request itself, not a
    // later update.
    EXPECT_FALSE(trigger.Timer().has_value());
    EXPECT_TRUE(Logged(Cancelled));
    FinishTransition();

    log.Clear();
    trigger.Execute();
    // Hiding the object with a request pending drops the timer without a cancel line. Showing it
    // again must not resume the wait, and 40 frames would be long enough for a surviving 16-frame
    // timer to fire.
    trigger.Object().SetActive(false);
    trigger.Object().SetActive(true);
    Step(40);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Logged(Cancelled));
    // Nothing pending: a switch logs nothing.
    transition->Backward(room);
    FinishTransition();
    EXPECT_FALSE(Logged(Cancelled));
}

TEST_F(EnvironmentFeedbackTest, ATriggerInARoomGetsAnInvisibleRoomRenderer)
{
    // The three triggers differ in one point each: one in a room without a renderer, one in a
    // scene that is not a room, and one in a room with a renderer of its own.
    EnvironmentFeedbackTrigger& inRoom = MakeTrigger(0.0f);
    EnvironmentFeedbackTrigger& elsewhere = MakeTrigger(0.0f, "MainMenu");
    EnvironmentFeedbackTrigger& drawn = MakeTrigger(0.0f);
    // Added before the first Step, because the trigger looks for a renderer when it starts.
    auto& own = drawn.Object().AddComponent<Engine::MeshRenderer>();
    own.sortingOrder = 7;
    Step();

    const auto* added = inRoom.Object().GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->sortingOrder, EnvironmentFeedbackTrigger::RoomSortingOrder);
    EXPECT_EQ(added->color.a, 0.0f);
    EXPECT_EQ(elsewhere.Object().GetComponent<Engine::Renderer>(), nullptr);
    std::vector<Engine::Renderer*> renderers;
    drawn.Object().GetComponents(renderers);
    // Exactly one means the mesh renderer was kept and no invisible sprite was put beside it.
    EXPECT_EQ(renderers.size(), 1u);
}

TEST_F(EnvironmentFeedbackTest, ThePanelShowsTheNewestTextAndClosesOnATap)
{
    Engine::SceneObject& o = CreateObject("Feedback");
    o.SetActive(false);
    o.AddComponent<Engine::RectTransform>();
    o.AddComponent<Engine::Canvas>();
    Engine::Text& text = CreateObject("Text", &o).AddComponent<Engine::Text>();
    auto& panel = o.AddComponent<UI::EnvironmentFeedbackPanel>();
    panel.identifier = "EnvironmentFeedbackPanel";
    panel.text = &text;
    o.SetActive(true);
    Step();
    EXPECT_FALSE(panel.IsOpen());

    EnvironmentFeedbackTrigger& trigger = MakeTrigger(0.0f);
    Step();
    // InvokeTrigger announces the text directly, without the timer, so the panel is already open
    // on the next line with no frame run.
    trigger.InvokeTrigger();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.ViewModel(), "Feedback_Vase");
    EXPECT_EQ(text.text, MirelLocalization::Localization::GetString("Feedback_Vase"));

    int closes = 0;
    // An instant close adds 1 and an animated one adds 100, so one number tells both kind and
    // count. Replacing the text gives 1, the tap makes it 101, and the second tap on the closed
    // panel must leave it there.
    panel.CloseTransitionStarted.Add([&closes](UI::Panel&, bool animated) { closes += animated ? 100 : 1; });
    trigger.localizationKey = "Feedback_Clock";
    trigger.InvokeTrigger();
    EXPECT_EQ(closes, 1) << "the shown text goes at once";
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.ViewModel(), "Feedback_Clock");

    Engine::PointerEventData tap;
    panel.OnPointerClick(tap);
    // One second of frames lets the closing animation run out; only then does the panel count as
    // closed.
    Step(64);
    EXPECT_FALSE(panel.IsOpen());
    panel.OnPointerClick(tap);
    EXPECT_EQ(closes, 101);
}

} // namespace
} // namespace Trovask::Vorn::Testing
