// The bar as authored: loaded through the real catalogue and the scene loader, then played with
// taps and drags on the screen positions of its objects, as a player would.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "engine/ui/Canvas.h"
#include "game/devices/locks/OutlawsCombinationLock.h"
#include "game/puzzles/HintMenu.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/EnvironmentFeedbackPanel.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/Panel.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

using Symbol = OutlawsCombinationLockSymbol;

class BarRoomTest : public Testing::TestWorld {
protected:
    BarRoomTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
        // A player who has finished the foyer: tutorial done, the check-in box open.
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_secret.vorn");
        save->SetMainTutorialCompleted(true);
        save->ReportPuzzleSolved("Puzzle_CheckIn");
        save->SetCurrentPuzzle("Puzzle_Strongbox");
        SaveFile::SetCurrent(save);
    }
    ~BarRoomTest() override
    {
        Log::SetFilter(LogLevel::Information);
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }

    // The room's intro text, once per profile, covers the top of the screen until tapped away.
    void SkipIntro()
    {
        save->OneTimeAction("RoomIntro_Bar", [] {});
    }
    // True once the loader has shown the bar (with "UI") and the camera has glided in.
    bool EnterBar()
    {
        if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Bar")) ||
            !StepUntil([] { return World::Get().FindScene("Room_Bar") != nullptr && !SceneLoader::IsLoading(); },
                       2000)) {
            return false;
        }
        bar = World::Get().FindScene("Room_Bar");
        SceneObject* systems = bar->Find("RoomSystems");
        transition = systems != nullptr ? systems->GetComponent<CloseUpTransition>() : nullptr;
        StepSeconds(1.2);
        return transition != nullptr;
    }

    SceneObject& Get(const std::string& path)
    {
        SceneObject* object = bar->Find("Bar/" + path);
        if (object == nullptr) {
            throw std::runtime_error("no object Bar/" + path);
        }
        return *object;
    }
    static Vector2 ScreenOf(Vector3 world)
    {
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Where a finger lands on an object: the centre of its collider.
    static Vector2 ScreenOf(const SceneObject& object)
    {
        Vector3 centre = object.GetTransform().Position();
        if (const auto* collider = object.GetComponent<Collider2D>()) {
            centre += ToVector3(collider->offset);
        }
        return ScreenOf(centre);
    }
    std::string FirstError() const
    {
        for (const LogEntry& entry : log.Entries()) {
            if (entry.level == LogLevel::Error) {
                return entry.message;
            }
        }
        return {};
    }
    std::string ShownView() const
    {
        SceneObject* view = transition->CurrentSource();
        return view != nullptr ? view->Name() : std::string();
    }
    void FinishSwitch()
    {
        StepUntil([this] { return !transition->TransitionInProgress(); }, 200);
        Step(2);
    }
    void TapOn(const std::string& path)
    {
        input.Tap(ScreenOf(Get(path)));
        Step();
    }
    void Back()
    {
        for (BackNavigationTriggerBase* trigger : BackNavigationTriggerBase::ActiveTriggers()) {
            trigger->OnBackArrowClicked();
        }
        FinishSwitch();
    }
    // Taps an item and closes the popup that shows it (when the interface has one).
    void Collect(const std::string& path)
    {
        TapOn(path);
        StepSeconds(0.5);
        UI::Panel* popup = nullptr;
        if (UI::Panel::TryGet("ItemPopup", popup) && popup->IsOpen()) {
            popup->CloseInstant();
        }
        StepSeconds(0.7);
    }

    // The camera looks straight along z; a ring reads the finger one unit in front of its axis.
    static float MeasuringPlaneZ(Vector3 axis) { return axis.z - 1.0f; }

    // Turns a ring by vertical drags across its axis until it reads `symbol` (at most 12 drags),
    // each turning the drum by twice `halfTurnDegrees`.
    void DialRing(OutlawsCombinationLock::Ring& ring, Symbol symbol, float halfTurnDegrees)
    {
        Rotatable1DRing& control = *ring.rotatable.Get();
        const Vector3 axis = ring.Object().GetTransform().Position();
        // The ring measures the finger on the plane facing the camera one unit in front of it.
        const float planeZ = MeasuringPlaneZ(axis);
        const float dy = (axis.z - planeZ) * std::tan(halfTurnDegrees * 3.14159265f / 180.0f);
        const Vector2 from = ScreenOf(Vector3(axis.x, axis.y - dy, planeZ));
        const Vector2 to = ScreenOf(Vector3(axis.x, axis.y + dy, planeZ));
        for (int i = 0; i < 12 && ring.symbols[static_cast<size_t>(control.GetNearestAreaIndex())] != symbol; ++i) {
            input.Drag(from, to, 8);
            StepSeconds(0.4);
        }
    }

    // The drum face nearest the camera: the one the player reads.
    static int FrontFace(const SceneObject& ring)
    {
        int front = -1;
        float nearest = 0;
        for (int k = 0;; ++k) {
            const SceneObject* face = ring.FindChild("Face" + std::to_string(k));
            if (face == nullptr) {
                return front;
            }
            const float z = face->FindChild("Slat")->GetTransform().Position().z;
            if (front < 0 || z < nearest) {
                front = k;
                nearest = z;
            }
        }
    }

    // Taps a control of the interface ("UI" scene) at the centre of its rectangle.
    void TapInterface(const std::string& path)
    {
        SceneObject* object = World::Get().FindScene("UI")->Find(path);
        ASSERT_NE(object, nullptr) << path;
        input.Tap(object->GetComponent<RectTransform>()->WorldRect().Center());
        Step();
    }

    std::shared_ptr<SaveFile> save;
    Testing::TestInput input{*this};
    Scene* bar = nullptr;
    CloseUpTransition* transition = nullptr;
};

TEST_F(BarRoomTest, TheRoomLoadsThroughTheCatalogueAndItsTriggersOpenTheirCloseUps)
{
    std::vector<std::string> texts;
    auto feedback = FeedbackTrigger::Triggered.Add([&texts](FeedbackTrigger& t) { texts.push_back(t.LocalizationKey()); });
    ASSERT_TRUE(EnterBar());
    EXPECT_EQ(texts, std::vector<std::string>{"RoomIntro_Bar"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << FirstError();
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(ShownView(), "Room_Bar");

    // Each visit taps a trigger in the view shown and lands in the next view; the back arrow
    // returns to where the close-up was opened from.
    struct Visit {
        const char* trigger;
        const char* opens;
        const char* backTo;
    };
    const Visit visits[] = {
        {"Room_Bar/Trigger_Poster", "CloseUp_Poster", "Room_Bar"},
        {"Room_Bar/Trigger_Fireplace", "CloseUp_Fireplace", "Room_Bar"},
        {"Room_Bar/Trigger_Shelf", "CloseUp_Shelf", "Room_Bar"},
        {"Room_Bar/Trigger_Strongbox", "CloseUp_Strongbox", "Room_Bar"},
        {"Room_Bar/Trigger_Counter", "CloseUp_Counter", ""},
        {"CloseUp_Counter/Trigger_IceChest", "CloseUp_IceChest", "CloseUp_Counter"},
    };
    for (const Visit& visit : visits) {
        TapOn(visit.trigger);
        FinishSwitch();
        EXPECT_EQ(ShownView(), visit.opens) << visit.trigger;
        EXPECT_EQ(save->CurrentCloseUp(), visit.opens);
        if (*visit.backTo != '\0') {
            Back();
            EXPECT_EQ(ShownView(), visit.backTo) << "back from " << visit.opens;
        }
    }
    Back();
    EXPECT_EQ(ShownView(), "Room_Bar");
    EXPECT_EQ(save->CurrentCloseUp(), "");

    // The piano answers with its remark.
    TapOn("Room_Bar/Trigger_Piano");
    Step(2);
    EXPECT_EQ(texts.back(), "Feedback_Bar_Piano");
    FeedbackTrigger::Triggered.Remove(feedback);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BarRoomTest, EveryPropAPlayerTriesAnswersATapOnIt)
{
    SkipIntro();
    ASSERT_TRUE(EnterBar());
    std::vector<std::string> texts;
    auto feedback = FeedbackTrigger::Triggered.Add([&texts](FeedbackTrigger& t) { texts.push_back(t.LocalizationKey()); });
    // A finger on each thing as it is drawn, in the view that shows it.
    struct Prop {
        const char* view;
        const char* drawn;
        const char* answer;
    };
    const Prop props[] = {
        {"Room_Bar", "LampLeft", "Feedback_Bar_Lamp"},
        {"Room_Bar", "LampRight", "Feedback_Bar_Lamp"},
        {"Room_Bar", "BackBar", "Feedback_Bar_BackBar"},
        {"CloseUp_Counter", "Counter/Glass1", "Feedback_Bar_Glasses"},
        {"CloseUp_Counter", "BackBar/Mirror", "Feedback_Bar_BackBar"},
        {"CloseUp_IceChest", "Bucket", "Feedback_Bar_Bucket"},
        {"CloseUp_Fireplace", "Ash0", "Feedback_Bar_Ashes"},
        {"CloseUp_Shelf", "RecordStack/Sleeve1", "Feedback_Bar_Records"},
    };
    for (const Prop& prop : props) {
        if (ShownView() != prop.view) {
            transition->Forward(&Get(prop.view));
            FinishSwitch();
            ASSERT_EQ(ShownView(), prop.view);
            StepSeconds(0.3);
        }
        // The last remark covers the top of the screen: the player taps it away first.
        UI::EnvironmentFeedbackPanel* shown = nullptr;
        if (UI::Panel::TryGet("EnvironmentFeedback", shown) && shown->IsOpen()) {
            input.Tap(shown->text->Object().GetComponent<RectTransform>()->WorldRect().Center());
            StepSeconds(0.5);
            ASSERT_FALSE(shown->IsOpen());
        }
        texts.clear();
        TapOn(std::string(prop.view) + "/" + prop.drawn);
        // The remark fades in (taps wait for panels to finish moving) before the next try.
        StepSeconds(0.5);
        EXPECT_EQ(texts, std::vector<std::string>{prop.answer}) << prop.drawn;
        EXPECT_EQ(ShownView(), prop.view) << prop.drawn;
    }
    FeedbackTrigger::Triggered.Remove(feedback);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << FirstError();
}

TEST_F(BarRoomTest, TheCornerAndTheIceCubeAreCollectedFromTheirCloseUps)
{
    SkipIntro();
    ASSERT_TRUE(EnterBar());
    TapOn("Room_Bar/Trigger_Fireplace");
    FinishSwitch();
    Collect("CloseUp_Fireplace/Item_PosterCorner");
    EXPECT_TRUE(save->IsActiveItem("Item_PosterCorner"));
    EXPECT_FALSE(Get("CloseUp_Fireplace/Item_PosterCorner").ActiveSelf());
    Back();

    TapOn("Room_Bar/Trigger_Counter");
    FinishSwitch();
    TapOn("CloseUp_Counter/Trigger_IceChest");
    FinishSwitch();
    Collect("CloseUp_IceChest/Item_IceCube");
    EXPECT_TRUE(save->IsActiveItem("Item_IceCube"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BarRoomTest, DraggingTheRingsToAliveThreeSevenFiveOpensTheStrongbox)
{
    save->ActiveItems().AddItem("Item_PosterCorner");
    SkipIntro();
    ASSERT_TRUE(EnterBar());
    TapOn("Room_Bar/Trigger_Strongbox");
    FinishSwitch();
    auto* lock = Get("CloseUp_Strongbox/Strongbox").GetComponent<OutlawsCombinationLock>();
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->rings.size(), 4u);
    // A fresh box shows DeadOrAlive and zeros; the items wait under the shut lid.
    EXPECT_EQ(lock->Record().CurrentSymbols, (std::vector<int>{3, 4, 4, 4}));
    EXPECT_FALSE(Get("CloseUp_Strongbox/Strongbox/Open").ActiveSelf());

    // Word areas are 120 degrees, digit areas 36: each drag turns a little more than one area.
    const Symbol code[] = {Symbol::Alive, Symbol::Three, Symbol::Seven, Symbol::Five};
    for (size_t i = 0; i < 4; ++i) {
        OutlawsCombinationLock::Ring& ring = *lock->rings[i].Get();
        DialRing(ring, code[i], i == 0 ? 36.0f : 24.0f);
        // The drum turned with the ring: the face in front shows what the lock reads.
        EXPECT_EQ(FrontFace(ring.Object()), ring.rotatable->GetNearestAreaIndex()) << ring.Object().Name();
    }
    EXPECT_EQ(lock->Record().CurrentSymbols, (std::vector<int>{2, 7, 11, 9}));
    StepSeconds(1.2);
    EXPECT_TRUE(lock->Record().Solved());
    // The puzzle of the interface hears of it and takes the corner the player read the code from.
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Strongbox"));
    EXPECT_TRUE(save->IsArchivedItem("Item_PosterCorner"));
    // The lid opens behind the black fade.
    StepSeconds(1.5);
    EXPECT_TRUE(Get("CloseUp_Strongbox/Strongbox/Open").ActiveInHierarchy());
    EXPECT_FALSE(Get("CloseUp_Strongbox/Strongbox/Closed").ActiveSelf());

    Collect("CloseUp_Strongbox/Strongbox/Open/Item_Lighter");
    Collect("CloseUp_Strongbox/Strongbox/Open/Item_ElevatorButton_1");
    EXPECT_TRUE(save->IsActiveItem("Item_Lighter"));
    EXPECT_TRUE(save->IsActiveItem("Item_ElevatorButton_1"));
    // Back in the room the strongbox across the bar stands open too.
    EXPECT_FALSE(Get("Room_Bar/Strongbox/Look/Open").ActiveInHierarchy());
    Back();
    EXPECT_EQ(ShownView(), "Room_Bar");
    EXPECT_TRUE(Get("Room_Bar/Strongbox/Look/Open").ActiveInHierarchy());
    EXPECT_FALSE(Get("Room_Bar/Strongbox/Look/Closed").ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BarRoomTest, EveryRingStepsOneSymbolPerDragOfTheSameLengthWhereverItSits)
{
    SkipIntro();
    ASSERT_TRUE(EnterBar());
    TapOn("Room_Bar/Trigger_Strongbox");
    FinishSwitch();
    auto* lock = Get("CloseUp_Strongbox/Strongbox").GetComponent<OutlawsCombinationLock>();
    ASSERT_NE(lock, nullptr);
    // One drag length for every ring, from its middle upwards: on the middle digit ring it turns
    // the drum by 40 degrees, a little more than one 36-degree area.
    const Vector3 middle = lock->rings[2]->Object().GetTransform().Position();
    const float lift = std::tan(40.0f * 3.14159265f / 180.0f);
    const float length = ScreenOf(Vector3(middle.x, middle.y + lift, MeasuringPlaneZ(middle))).y -
                         ScreenOf(Vector3(middle.x, middle.y, MeasuringPlaneZ(middle))).y;
    for (size_t i = 1; i < 4; ++i) {
        Rotatable1DRing& control = *lock->rings[i]->rotatable.Get();
        const Vector2 from = ScreenOf(lock->rings[i]->Object());
        std::vector<int> steps;
        for (int drag = 0; drag < 3; ++drag) {
            const int before = control.GetNearestAreaIndex();
            input.Drag(from, {from.x, from.y + length}, 8);
            StepSeconds(0.4);
            // The areas count down as the drum's front turns up with the finger.
            steps.push_back((before - control.GetNearestAreaIndex() + 10) % 10);
        }
        EXPECT_EQ(steps, (std::vector<int>{1, 1, 1})) << lock->rings[i]->Object().Name();
    }
}

TEST_F(BarRoomTest, OnceTheStrongboxIsEmptiedTheHintsTurnToTheLift)
{
    save->ReportPuzzleSolved("Puzzle_Strongbox");
    save->GetInteractionElementSaveData<OutlawsCombinationLockSaveData>()->SetSolved(true);
    SkipIntro();
    std::vector<std::string> texts;
    auto feedback = FeedbackTrigger::Triggered.Add([&texts](FeedbackTrigger& t) { texts.push_back(t.LocalizationKey()); });
    ASSERT_TRUE(EnterBar());
    TapOn("Room_Bar/Trigger_Strongbox");
    FinishSwitch();
    Collect("CloseUp_Strongbox/Strongbox/Open/Item_Lighter");
    Collect("CloseUp_Strongbox/Strongbox/Open/Item_ElevatorButton_1");
    Step(2);
    // The hotel goes on: the room says nothing and the next puzzle is the lift's.
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(save->CurrentPuzzle(), "Puzzle_LiftUp");
    FeedbackTrigger::Triggered.Remove(feedback);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << FirstError();
}

TEST_F(BarRoomTest, TheShelfShowsTheRecordsAsTheGramophoneOf1921LeftThem)
{
    // In 1921 Dusk and Midnight were stacked, Midnight on top; Dawn stayed on the table.
    save->GetInteractionElementSaveData<GramophoneSaveData>()->RecordsOnGramophone = {0, 1};
    ASSERT_TRUE(EnterBar());
    TapOn("Room_Bar/Trigger_Shelf");
    FinishSwitch();
    ASSERT_EQ(ShownView(), "CloseUp_Shelf");
    const std::string stack = "CloseUp_Shelf/RecordStack/";
    const std::pair<const char*, bool> shown[] = {{"Sleeve0", false}, {"Sleeve1", false}, {"Sleeve2", true},
                                                  {"Stacked_Dusk", false}, {"Stacked_Midnight", true}, {"Stacked_Dawn", false}};
    for (const auto& [name, active] : shown) {
        EXPECT_EQ(Get(stack + name).ActiveSelf(), active) << name;
    }
}

TEST_F(BarRoomTest, TheDoorAsksTheLoaderForTheFoyer)
{
    SkipIntro();
    ASSERT_TRUE(EnterBar());
    std::string requested;
    auto started = SceneLoader::FromToTransitionStarted.Add(
        [&requested](const std::string&, const std::string& to) { requested = to; });
    input.Tap(ScreenOf(Get("Room_Bar/Trigger_Door")));
    Step();
    SceneLoader::FromToTransitionStarted.Remove(started);
    EXPECT_EQ(requested, "Room_Foyer");
    ASSERT_NE(SceneLoader::QueuedLoadRequest(), nullptr);
    EXPECT_TRUE(SceneLoader::QueuedLoadRequest()->IsRoom());
}

} // namespace
