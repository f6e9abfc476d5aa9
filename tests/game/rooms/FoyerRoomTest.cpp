// The first room through the real catalogue: it loads cleanly, its tap targets are as large as a
// phone needs, the walkthrough of the check-in box plays (key, reception, box, 2-4-1-3, notebook,
// back), the bar door answers before the box is solved and opens after, and a new profile starts
// the main tutorial on the key.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextRenderer.h"
#include "game/GameTypes.h"
#include "game/devices/Rotatable.h"
#include "game/devices/locks/CheckInCombinationLock.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/EnvironmentFeedbackPanel.h"
#include "game/exploration/LockedDoor.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/core/SceneQuery.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ItemPopup.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/Workbench.h"
#include "game/persistence/SaveFile.h"
#include "game/tutorials/MainTutorial.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/Panel.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// The test screen is 1280 x 720 pixels; the rooms are laid out for 640 x 360 dp.
constexpr float PixelsPerDp = 2.0f;
// Scene path of the box. The rings hang under it as Ring1 to Ring4, beside the Closed and Open
// halves that the tests look up.
const char* const CheckInBox = "Foyer/CloseUp_CheckInBox/CheckInBox";

// Sets up a profile and the real content, then plays the foyer through screen input. EnterFoyer
// and Relaunch both end in LoadFoyer, which fills `room` and `transition`; the object, view and
// tap helpers depend on those two, so none of them may run before a load. The save file is shared
// with the game, which lets a test prepare records before entering and read them afterwards.
class FoyerRoomTest : public Testing::TestWorld {
protected:
    FoyerRoomTest()
    {
        RegisterGameTypes();
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        // Three steps up from tests/game/rooms reach the project root, and "content" is taken from
        // there. lexically_normal folds the ".." parts as text, without looking at the disk.
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_foyer.vorn");
    }
    // The content root belongs to Assets and not to the fixture, so the value set in the
    // constructor would otherwise still be in force for the next test.
    ~FoyerRoomTest() override { Assets::SetContentRoot(""); }

    // Loads the room (with "Loading" and "UI") for a profile that has seen the room's intro (and
    // the main tutorial unless told otherwise), and waits until it is revealed and still.
    void EnterFoyer(bool tutorialDone = true)
    {
        // The profile is completed before it becomes current and before the room loads, so the
        // room never starts on a half-prepared save.
        save->SetMainTutorialCompleted(tutorialDone);
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Foyer"));
        SaveFile::SetCurrent(save);
        LoadFoyer();
    }

    // Leaves the game without a further write and starts it again on the profile's file.
    void Relaunch()
    {
        // The old instance goes first, then a fresh SaveFile reads the same path. Only what the
        // game had already written to disk can come back, which is the point of the tests that
        // relaunch. References taken from the earlier save or scene must not be used after this.
        SaveFile::DestroyInstance();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_foyer.vorn");
        ASSERT_TRUE(save->Load());
        SaveFile::SetCurrent(save);
        LoadFoyer();
    }

    // A failed ASSERT here returns from this helper only, not from the test that called it. `room`
    // and `transition` are looked up anew on every load because a reload replaces the scene they
    // point into.
    void LoadFoyer()
    {
        ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Foyer")));
        // The scene can be present while the loader is still busy, so both conditions are needed.
        // The wait gives up after 3000 steps instead of hanging.
        ASSERT_TRUE(StepUntil([] { return World::Get().FindScene("Room_Foyer") != nullptr && !SceneLoader::IsLoading(); },
                              3000));
        // Gives the reveal time to finish, so that the first tap of a test meets a room at rest.
        StepSeconds(1.5);
        room = World::Get().FindScene("Room_Foyer");
        ASSERT_NE(room, nullptr);
        transition = room->Find("Foyer")->GetComponent<CloseUpTransition>();
        ASSERT_NE(transition, nullptr);
    }

    // Finds hidden objects too, which the tests use to check that something is inactive. A wrong
    // path throws with the path in the message, since a reference cannot report a missing object.
    SceneObject& Object(const std::string& path) const
    {
        SceneObject* found = room->Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }

    // Where a collider's centre appears on the screen.
    static Vector2 ScreenOf(const SceneObject& object)
    {
        // An object without a box collider is aimed at by its own position; this lets the tests
        // tap a thing as it is drawn even when the collider that answers sits elsewhere.
        Vector3 world = object.GetTransform().Position();
        if (const auto* collider = object.GetComponent<BoxCollider2D>()) {
            world += Vector3(collider->offset.x, collider->offset.y, 0);
        }
        const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // A collider's size on the screen, in dp.
    static Vector2 SizeInDp(const BoxCollider2D& collider)
    {
        // Projects two opposite corners of the box and divides the pixel difference by
        // PixelsPerDp: corners 128 pixels apart give 64 dp. The scale is taken as an absolute
        // value so that a mirrored object still has a positive size.
        const Transform& t = collider.Object().GetTransform();
        const Vector3 scale = t.LossyScale();
        const Vector3 centre = t.Position() + Vector3(collider.offset.x, collider.offset.y, 0);
        const Vector3 half(collider.size.x * std::fabs(scale.x) / 2, collider.size.y * std::fabs(scale.y) / 2, 0);
        const Vector3 low = Camera::Main()->WorldToScreenPoint(centre - half);
        const Vector3 high = Camera::Main()->WorldToScreenPoint(centre + half);
        return {(high.x - low.x) / PixelsPerDp, (high.y - low.y) / PixelsPerDp};
    }

    // The tap goes to a point on the screen, not to the object itself, so anything lying over that
    // point can take it instead.
    void Tap(const std::string& path) { input.Tap(ScreenOf(Object(path))); }

    // Gives an empty string when the transition has no current view, so comparisons fail plainly
    // instead of reading through null.
    std::string ShownView() const
    {
        const SceneObject* view = transition->CurrentSource();
        return view != nullptr ? view->Name() : std::string();
    }
    // The name alone is not enough, because the view may already be current while the switch is
    // still moving. A timeout is returned as false, so callers wrap this in ASSERT or EXPECT.
    bool ShowsView(const std::string& name)
    {
        return StepUntil([&] { return ShownView() == name && !transition->TransitionInProgress(); }, 300);
    }

    // Taps an item and lets the popup (when the interface has one) take it into the bag.
    void Collect(const std::string& path, const std::string& itemID)
    {
        // The wait below has a side effect: on each poll it closes the popup if that is open and
        // no longer moving, and it ends only when the save lists the item as active. With no popup
        // in the interface, TryGet fails and only the save is polled.
        Tap(path);
        const bool held = StepUntil(
            [&] {
                UI::Panel* popup = nullptr;
                if (UI::Panel::TryGet("ItemPopup", popup) && popup->IsOpen() && !popup->Transitioning()) {
                    popup->Close();
                }
                return save->IsActiveItem(itemID);
            },
            600);
        EXPECT_TRUE(held) << itemID;
        // Lets the closing popup leave the screen, so that it does not catch the next tap.
        StepSeconds(0.6);
    }

    // The digit on the drum under the reading mark: the one facing out of the box's front.
    static int FacingDigit(const SceneObject& ring)
    {
        // The faces point against Forward, for the box as for the digits, so both directions are
        // negated before they are compared. The dot product is 1 for a digit looking straight out
        // and falls as it turns away.
        const Vector3 front = ring.Parent()->GetTransform().Forward() * -1.0f;
        int best = -1;
        // Lower than any dot product of two unit vectors, whose minimum is -1, so the first digit
        // is always accepted. On a tie the lower digit stays.
        float bestDot = -2;
        for (int d = 0; d < 10; ++d) {
            const SceneObject* digit = ring.FindChild("Drum")->FindChild("Digit" + std::to_string(d));
            const float dot = Vector3::Dot(digit->GetTransform().Forward() * -1.0f, front);
            if (dot > bestDot) {
                bestDot = dot;
                best = d;
            }
        }
        return best;
    }

    // Drags the ring upwards (each drag from its middle) until the reading mark shows `digit`,
    // checking every frame that the drum shows what the lock reads.
    void Dial(int ringIndex, int digit)
    {
        // Indices count from 0 and object names from 1: index 0 is Ring1.
        SceneObject& ring = Object(std::string(CheckInBox) + "/Ring" + std::to_string(ringIndex + 1));
        auto* reading = ring.GetComponent<Rotatable1DRing>();
        ASSERT_NE(reading, nullptr);
        // Bounded at eight drags of at most 60 frames, so a stuck ring ends in the checks below
        // and not in an endless loop. If the ring already shows the digit, no drag is made.
        for (int drag = 0; drag < 8 && reading->GetNearestAreaIndex() != digit; ++drag) {
            Vector2 finger = ScreenOf(ring);
            InputFeed::TouchDown(0, finger);
            Step();
            for (int frame = 0; frame < 60 && reading->GetNearestAreaIndex() != digit; ++frame) {
                // Six pixels a frame make at most 360 in one drag, half the height of the 720
                // pixel screen, which is why a far digit may need several drags.
                finger.y += 6;
                InputFeed::TouchMove(0, finger);
                Step();
                // Compared on every frame and not only at the end, because drum and lock could
                // disagree halfway through a turn and still meet at rest.
                ASSERT_EQ(FacingDigit(ring), reading->GetNearestAreaIndex()) << "ring " << ringIndex + 1;
            }
            InputFeed::TouchUp(0, finger);
            Step();
            // The released ring gets time to settle; the digit is checked after that, since
            // settling could still move it.
            StepSeconds(0.4);
        }
        EXPECT_EQ(reading->GetNearestAreaIndex(), digit) << "ring " << ringIndex + 1;
        EXPECT_EQ(FacingDigit(ring), digit) << "ring " << ringIndex + 1;
    }

    // Works before the room is loaded as well, which is how a test plants a lock state for the
    // room to restore. Fetch it anew after Relaunch, because the save behind it is replaced there.
    CheckInCombinationLockSaveData& LockRecord() { return *save->GetInteractionElementSaveData<CheckInCombinationLockSaveData>(); }

    std::shared_ptr<SaveFile> save;
    // Non-owning pointers into the loaded scene, null until LoadFoyer has run.
    Scene* room = nullptr;
    CloseUpTransition* transition = nullptr;
    // Built on the fixture itself, so that the gestures advance the same test world that Step
    // does.
    Testing::TestInput input{*this};
};

TEST_F(FoyerRoomTest, LoadsCleanlyIntoTheRoomViewWithPhoneSizedTapTargets)
{
    EnterFoyer();
    // Errors and exceptions are logged at separate levels, so a clean load needs both counts at
    // zero.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(ShownView(), "Room_Foyer");
    for (const char* closeUp : {"CloseUp_Reception", "CloseUp_CheckInBox", "CloseUp_KeyBoard", "CloseUp_LiftGate"}) {
        EXPECT_FALSE(Object(std::string("Foyer/") + closeUp).ActiveSelf()) << closeUp;
    }

    // Smallest allowed width and height in dp for targets that have a size of their own beyond the
    // general 48 dp rule.
    struct Target {
        const char* path;
        float width;
        float height;
    };
    const Target targets[] = {
        {"Foyer/Room_Foyer/Item_CheckInKey", 72, 72},
        {"Foyer/Room_Foyer/Desk", 200, 110},
        {"Foyer/Room_Foyer/BarDoor/Closed", 120, 200},
        {"Foyer/Room_Foyer/BarDoor/Open", 120, 200},
        {"Foyer/Room_Foyer/LiftGate", 110, 200},
        {"Foyer/Room_Foyer/StreetDoor", 64, 64},
        {"Foyer/CloseUp_Reception/Box", 160, 110},
        {"Foyer/CloseUp_Reception/KeyBoard", 150, 120},
        {"Foyer/CloseUp_Reception/Bell", 64, 64},
        {"Foyer/CloseUp_CheckInBox/CheckInBox/Ring1", 64, 140},
        {"Foyer/CloseUp_CheckInBox/CheckInBox/Ring4", 64, 140},
        {"Foyer/CloseUp_CheckInBox/CheckInBox/Open/Item_Notebook_01", 96, 72},
        {"Foyer/CloseUp_LiftGate/Gate", 64, 64},
    };
    for (const Target& target : targets) {
        const Vector2 size = SizeInDp(*Object(target.path).GetComponent<BoxCollider2D>());
        // Half a dp of tolerance for rounding: a ring asked to be 64 wide passes from 63.5.
        EXPECT_GE(size.x, target.width - 0.5f) << target.path;
        EXPECT_GE(size.y, target.height - 0.5f) << target.path;
    }
    // Every other tap target is at least 48 dp on its shorter side.
    for (BoxCollider2D* collider : SceneQuery::FindAll<BoxCollider2D>(room)) {
        const Vector2 size = SizeInDp(*collider);
        EXPECT_GE(std::fmin(size.x, size.y), 47.5f) << collider->Object().Path();
    }
    // Neighbouring rings leave at least 12 dp between them.
    for (int i = 1; i < 4; ++i) {
        const auto& left = Object(std::string(CheckInBox) + "/Ring" + std::to_string(i));
        const auto& right = Object(std::string(CheckInBox) + "/Ring" + std::to_string(i + 1));
        // Distance between the centres minus half of each width. Centres 160 pixels apart are 80
        // dp, and two rings 64 dp wide leave 80 - (64 + 64) / 2 = 16 dp, which passes.
        const float gap = (ScreenOf(right).x - ScreenOf(left).x) / PixelsPerDp -
                          (SizeInDp(*left.GetComponent<BoxCollider2D>()).x + SizeInDp(*right.GetComponent<BoxCollider2D>()).x) / 2;
        EXPECT_GE(gap, 12.0f) << "rings " << i << " and " << i + 1;
    }
}

TEST_F(FoyerRoomTest, TheKeyTheReceptionAndTheBoxLeadToTheNotebookAndTheArrowLeadsBack)
{
    EnterFoyer();
    Collect("Foyer/Room_Foyer/Item_CheckInKey", "Item_CheckInKey");
    // Once collected, the key must be gone from the mat, not merely listed in the bag.
    EXPECT_FALSE(Object("Foyer/Room_Foyer/Item_CheckInKey").ActiveSelf());

    Tap("Foyer/Room_Foyer/Desk");
    ASSERT_TRUE(ShowsView("CloseUp_Reception"));
    // The save follows the shown view; this record is what brings a returning player back to the
    // same close-up.
    EXPECT_EQ(save->CurrentCloseUp(), "CloseUp_Reception");
    EXPECT_TRUE(Object("Foyer/CloseUp_Reception/Box/Visuals/Closed").ActiveInHierarchy());
    EXPECT_FALSE(Object("Foyer/CloseUp_Reception/Box/Visuals/Open").ActiveSelf());
    Tap("Foyer/CloseUp_Reception/Box");
    ASSERT_TRUE(ShowsView("CloseUp_CheckInBox"));

    // The notebook waits inside the shut box.
    SceneObject& notebook = Object(std::string(CheckInBox) + "/Open/Item_Notebook_01");
    // ActiveInHierarchy is asked here because the notebook is hidden through its parent: the Open
    // half of the box is what gets switched.
    EXPECT_FALSE(notebook.ActiveInHierarchy());
    const int code[] = {2, 4, 1, 3};
    for (int i = 0; i < 4; ++i) {
        Dial(i, code[i]);
    }
    // The record holds symbol values, not digits, so each expected entry is cast from the enum
    // instead of being written as 2, 4, 1, 3.
    const std::vector<int> dialled = LockRecord().CurrentSymbols;
    EXPECT_EQ(dialled, (std::vector<int>{static_cast<int>(CheckInCombinationLockSymbol::Two),
                                         static_cast<int>(CheckInCombinationLockSymbol::Four),
                                         static_cast<int>(CheckInCombinationLockSymbol::One),
                                         static_cast<int>(CheckInCombinationLockSymbol::Three)}));
    // The right digits alone do not solve the lock at once: it is still unsolved after the last
    // ring has settled, and solved only after the further 1.1 seconds. A player passing through
    // the code while turning therefore does not open the box.
    EXPECT_FALSE(LockRecord().Solved());
    StepSeconds(1.1);
    EXPECT_TRUE(LockRecord().Solved());
    ASSERT_TRUE(StepUntil([&] { return notebook.ActiveInHierarchy(); }, 200));
    EXPECT_FALSE(Object(std::string(CheckInBox) + "/Closed").ActiveSelf());
    StepSeconds(1.0);

    Collect(std::string(CheckInBox) + "/Open/Item_Notebook_01", "Item_Notebook_01");

    BackNavigation::RaiseBackArrowClicked();
    ASSERT_TRUE(ShowsView("CloseUp_Reception"));
    // The reception remembers: the box on the desk stands open.
    EXPECT_TRUE(Object("Foyer/CloseUp_Reception/Box/Visuals/Open").ActiveInHierarchy());
    EXPECT_FALSE(Object("Foyer/CloseUp_Reception/Box/Visuals/Closed").ActiveSelf());
    BackNavigation::RaiseBackArrowClicked();
    ASSERT_TRUE(ShowsView("Room_Foyer"));
    // The room view is recorded as no close-up at all, not under its own name.
    EXPECT_EQ(save->CurrentCloseUp(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FoyerRoomTest, EveryPropAPlayerTriesAnswersATapOnIt)
{
    EnterFoyer();
    std::vector<std::string> remarks;
    // Collects each answer raised by a tap. The handler refers to the local list, so it has to be
    // removed before the list goes away.
    auto remark = FeedbackTrigger::Triggered.Add([&](FeedbackTrigger& t) { remarks.push_back(t.LocalizationKey()); });
    // A finger on the middle of each thing as it is drawn, in the view that shows it.
    struct Prop {
        const char* view;
        const char* drawn;
        const char* answer;
    };
    // The path of a prop is "Foyer/", its view and its drawn part joined. Rows of one view stand
    // together, so the loop switches views only when the next row needs another one.
    const Prop props[] = {
        {"Room_Foyer", "Clock", "Feedback_Foyer_Clock"},
        {"Room_Foyer", "HotelSign", "Feedback_Foyer_Sign"},
        {"Room_Foyer", "WindowL", "Feedback_Foyer_Window"},
        {"Room_Foyer", "WindowR", "Feedback_Foyer_Window"},
        {"Room_Foyer", "SconceL/Globe", "Feedback_Foyer_Sconce"},
        {"Room_Foyer", "SconceR/Globe", "Feedback_Foyer_Sconce"},
        {"Room_Foyer", "DustSheetChair/Seat", "Feedback_Foyer_Armchair"},
        {"Room_Foyer", "DeadPalm/Stem", "Feedback_Foyer_Palm"},
        {"CloseUp_Reception", "Register", "Feedback_Foyer_Register"},
        {"CloseUp_Reception", "Lamp/Shade", "Feedback_Foyer_Lamp"},
        {"CloseUp_Reception", "BellCard", "Feedback_Foyer_BellCard"},
        {"CloseUp_KeyBoard", "Board/Hook05", "Feedback_Foyer_Keys"},
        {"CloseUp_LiftGate", "Gate/Visuals/Dial", "Feedback_Foyer_LiftDial"},
    };
    for (const Prop& prop : props) {
        if (ShownView() != prop.view) {
            // Goes to the view directly instead of tapping the way there, so a prop's result does
            // not depend on the paths between views.
            transition->Forward(&Object(std::string("Foyer/") + prop.view));
            ASSERT_TRUE(ShowsView(prop.view));
            StepSeconds(0.3);
        }
        // The last remark covers the top of the screen: the player taps it away first.
        UI::EnvironmentFeedbackPanel* shown = nullptr;
        if (UI::Panel::TryGet("EnvironmentFeedback", shown) && shown->IsOpen()) {
            // Interface rectangles are already in screen pixels, so the centre of the text can be
            // tapped without a camera.
            input.Tap(shown->text->Object().GetComponent<RectTransform>()->WorldRect().Center());
            StepSeconds(0.5);
            ASSERT_FALSE(shown->IsOpen());
        }
        // Cleared after the old remark is dismissed and just before the tap, so that the list
        // holds only what this tap raised.
        remarks.clear();
        Tap(std::string("Foyer/") + prop.view + "/" + prop.drawn);
        // The remark fades in (taps wait for panels to finish moving) before the next try.
        StepSeconds(0.5);
        // Comparing the whole list catches a silent prop, a wrong answer and a tap answered twice.
        // The view check after it catches a tap that also led somewhere else.
        EXPECT_EQ(remarks, std::vector<std::string>{prop.answer}) << prop.drawn;
        EXPECT_EQ(ShownView(), prop.view) << prop.drawn;
    }
    FeedbackTrigger::Triggered.Remove(remark);

    // The key board behind the desk takes the player to the reception, where it hangs in reach;
    // the bell, the box and the board there keep their own taps beside the new answers.
    transition->Forward(&Object("Foyer/Room_Foyer"));
    ASSERT_TRUE(ShowsView("Room_Foyer"));
    Tap("Foyer/Room_Foyer/KeyBoard");
    ASSERT_TRUE(ShowsView("CloseUp_Reception"));
    StepSeconds(0.3);
    Tap("Foyer/CloseUp_Reception/Box");
    EXPECT_TRUE(ShowsView("CloseUp_CheckInBox"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FoyerRoomTest, TheKeyBoardHasAsManyHooksAndKeysAtTheReceptionAsInItsCloseUp)
{
    EnterFoyer();
    const auto count = [](const SceneObject& parent, const std::string& prefix) {
        int n = 0;
        for (const auto& child : parent.Children()) {
            // rfind with position 0 can match only at the start, which makes it a prefix test:
            // "Hook05" counts for "Hook", while a name holding "Hook" further in does not.
            n += child->Name().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    };
    const SceneObject& small = Object("Foyer/CloseUp_Reception/KeyBoard/Visuals");
    const SceneObject& large = Object("Foyer/CloseUp_KeyBoard/Board");
    int keys = 0;
    // The two boards are built differently: on the close-up a key is a "Tag" child of its hook, at
    // the reception it is an object of its own beside the hooks. Hence the separate count here.
    for (const auto& hook : large.Children()) {
        keys += hook->FindChild("Tag") != nullptr ? 1 : 0;
    }
    EXPECT_EQ(count(small, "Hook_"), count(large, "Hook"));
    EXPECT_EQ(count(small, "Tag_"), keys);
    // Pins the number itself; without it two boards with no hooks at all would count as equal.
    EXPECT_EQ(count(large, "Hook"), 12);
}

TEST_F(FoyerRoomTest, AProfileComingBackFindsTheDigitsItLeftOnTheDrums)
{
    // The lock record and the close-up are planted before EnterFoyer, so the room finds them while
    // loading, as it would for a returning player.
    LockRecord().CurrentSymbols = {static_cast<int>(CheckInCombinationLockSymbol::Seven),
                                   static_cast<int>(CheckInCombinationLockSymbol::Zero),
                                   static_cast<int>(CheckInCombinationLockSymbol::Nine),
                                   static_cast<int>(CheckInCombinationLockSymbol::Four)};
    save->SetCurrentCloseUp("CloseUp_CheckInBox");
    EnterFoyer();
    EXPECT_EQ(ShownView(), "CloseUp_CheckInBox");
    const int shown[] = {7, 0, 9, 4};
    for (int i = 0; i < 4; ++i) {
        const SceneObject& ring = Object(std::string(CheckInBox) + "/Ring" + std::to_string(i + 1));
        EXPECT_EQ(ring.GetComponent<Rotatable1DRing>()->GetNearestAreaIndex(), shown[i]) << "ring " << i + 1;
        EXPECT_EQ(FacingDigit(ring), shown[i]) << "ring " << i + 1;
    }
    // Turning on from a restored digit keeps drum and lock together.
    Dial(0, 9);
}

TEST_F(FoyerRoomTest, TheBarDoorAnswersUntilTheBoxIsSolvedAndThenOpensIntoTheBar)
{
    EnterFoyer();
    std::vector<std::string> remarks;
    auto remark = FeedbackTrigger::Triggered.Add([&](FeedbackTrigger& t) { remarks.push_back(t.LocalizationKey()); });
    std::string requested;
    auto change = SceneLoader::FromToTransitionStarted.Add([&](const std::string&, const std::string& to) { requested = to; });

    Tap("Foyer/Room_Foyer/BarDoor/Closed");
    StepSeconds(1.5);
    // Exactly one remark, and no change of room requested: the shut door only answers.
    EXPECT_EQ(remarks, std::vector<std::string>{"Feedback_Foyer_BarLocked"});
    EXPECT_EQ(requested, "");

    // Solved while the room view is shown: the door behind the card takes over.
    LockRecord().SetSolved(true);
    // The record is marked solved directly, without dialling, and the doors change places some
    // frames later, hence the wait.
    ASSERT_TRUE(StepUntil([&] { return Object("Foyer/Room_Foyer/BarDoor/Open").ActiveSelf(); }, 120));
    EXPECT_FALSE(Object("Foyer/Room_Foyer/BarDoor/Closed").ActiveSelf());
    // Solving the box swaps the door objects but does not unlock the door. The lock record changes
    // with the first tap on the open door, and the change of room follows after the unlocking has
    // played.
    EXPECT_TRUE(save->IsDoorLocked("Door_FoyerBar"));
    Tap("Foyer/Room_Foyer/BarDoor/Open");
    EXPECT_FALSE(save->IsDoorLocked("Door_FoyerBar"));
    EXPECT_TRUE(Object("Foyer/Room_Foyer/BarDoor/Open").GetComponent<LockedDoor>()->IsUnlocking());
    ASSERT_TRUE(StepUntil([&] { return !requested.empty(); }, 200));
    EXPECT_EQ(requested, "Room_Bar");
    // Still the one remark from the shut door, so the opening door did not answer with another.
    EXPECT_EQ(remarks.size(), 1u);
    FeedbackTrigger::Triggered.Remove(remark);
    SceneLoader::FromToTransitionStarted.Remove(change);
}

TEST_F(FoyerRoomTest, TheItemPopupOffersLookCloserOnlyWhenTheButtonWorks)
{
    // The tutorial's first item: the popup has no shortcut, so it shows no button for one.
    EnterFoyer(false);
    // Gives the tutorial time to reach its first step before the key is tapped.
    StepSeconds(2.0);
    // Tap and not Collect, because Collect would close the popup this test has to look at.
    Tap("Foyer/Room_Foyer/Item_CheckInKey");
    UI::ItemPopup* popup = nullptr;
    ASSERT_TRUE(StepUntil([&] { return UI::Panel::TryGet("ItemPopup", popup) && popup->IsOpen() && !popup->Transitioning(); },
                          300));
    // The flag and the button are checked together: a visible button without a working shortcut is
    // the case this test guards against.
    EXPECT_FALSE(popup->AllowItemShortcut);
    EXPECT_FALSE(popup->button->Object().ActiveInHierarchy());
}

TEST_F(FoyerRoomTest, AfterTheTutorialTheItemPopupsLookCloserOpensTheInventoryWithTheItem)
{
    EnterFoyer();
    Tap("Foyer/Room_Foyer/Item_CheckInKey");
    UI::ItemPopup* popup = nullptr;
    ASSERT_TRUE(StepUntil([&] { return UI::Panel::TryGet("ItemPopup", popup) && popup->IsOpen() && !popup->Transitioning(); },
                          300));
    ASSERT_TRUE(popup->button->Object().ActiveInHierarchy());
    // The button is pressed while the popup is still open, so the popup itself must hand over to
    // the inventory.
    input.Tap(popup->button->Object().GetComponent<RectTransform>()->WorldRect().Center());
    Step(2);
    UI::Panel* inventory = nullptr;
    ASSERT_TRUE(UI::Panel::TryGet("InventoryPanel", inventory));
    EXPECT_TRUE(inventory->IsOpen());
    // The key reaches the bag on this path too, although the popup was never closed in the
    // ordinary way.
    EXPECT_TRUE(save->IsActiveItem("Item_CheckInKey"));
}

TEST_F(FoyerRoomTest, SpreadingTwoFingersOverTheKeyComesToRestAtTheZoomLimitAndStaysThere)
{
    EnterFoyer();
    Collect("Foyer/Room_Foyer/Item_CheckInKey", "Item_CheckInKey");
    Scene* ui = World::Get().FindScene("UI");
    ASSERT_NE(ui, nullptr);
    // Presses the middle of an interface object and waits for the panels to finish moving, since
    // they do not take taps while they move.
    const auto tapInterface = [&](SceneObject& object) {
        input.Tap(object.GetComponent<RectTransform>()->WorldRect().Center());
        StepSeconds(0.8);
    };
    tapInterface(*ui->Find("MainUI/Inventory/Bag"));
    std::vector<ItemSlot*> slots;
    ui->FindComponents(slots, false);
    ItemSlot* keySlot = nullptr;
    for (ItemSlot* slot : slots) {
        // Slots without data are skipped by the null check before the item ID is read. If several
        // slots showed the key, the last one would be kept.
        keySlot = slot->UIData() != nullptr && slot->UIData()->ItemID() == "Item_CheckInKey" ? slot : keySlot;
    }
    ASSERT_NE(keySlot, nullptr);
    tapInterface(keySlot->Object());
    ASSERT_NE(Workbench::Instance(), nullptr);
    SceneObject* model = Workbench::Instance()->CurrentItemModel();
    ASSERT_NE(model, nullptr);
    // Only the start of the name is compared, so a suffix on the created model does no harm.
    ASSERT_EQ(model->Name().rfind("Model_CheckInKey", 0), 0u) << model->Name();
    auto* zoom = model->GetComponentInChildren<PinchZoom>(true);
    auto* cone = model->GetComponentInChildren<ConeVolume>(true);
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(cone, nullptr);
    // Depth is a fraction of the way into the cone: about 0 at rest and 1 at the zoom limit.
    const auto depth = [&] { return cone->NormalizedDistance(zoom->Object().GetTransform().Position()); };
    const auto inside = [&] { return cone->Shape().ContainsSlice(zoom->Object().GetTransform().Position()); };
    const float rest = depth();
    EXPECT_NEAR(rest, 0.0f, 1e-3f);

    // Three wide spreads, each far more than the zoom has room for, with the fingers lifted in
    // between: the camera goes only forwards, never past the limit, and slows as it nears it.
    const Vector3 onScreen = zoom->cam->WorldToScreenPoint(model->GetTransform().Position());
    const Vector2 centre(onScreen.x, onScreen.y);
    float last = rest;
    // Negative means that no movement has been seen yet; the first real step replaces it once and
    // it then stays fixed.
    float firstStep = -1;
    float lastStep = -1;
    for (int gesture = 0; gesture < 3; ++gesture) {
        float spread = 60;
        InputFeed::TouchDown(0, centre - Vector2(spread / 2, 0));
        InputFeed::TouchDown(1, centre + Vector2(spread / 2, 0));
        Step();
        for (int frame = 0; frame < 40; ++frame) {
            // The fingers start 60 pixels apart and end 60 + 40 * 14 = 620 apart, each moving 7
            // pixels a frame away from the centre.
            spread += 14;
            InputFeed::TouchMove(0, centre - Vector2(spread / 2, 0));
            InputFeed::TouchMove(1, centre + Vector2(spread / 2, 0));
            Step();
            const float now = depth();
            // The small tolerance allows for float noise only; a camera that drifted backwards
            // during a spread would fail here.
            ASSERT_GE(now, last - 1e-4f) << "gesture " << gesture << " frame " << frame;
            ASSERT_LE(cone->Shape().NormalizedDistance(zoom->Object().GetTransform().Position()), 1.0f);
            // A second limit beside the depth: the camera must not pass the point of the cone that
            // lies at the item, or it would end up in or behind the model.
            ASSERT_LE(zoom->Object().GetTransform().Position().z, cone->pointAtItem().z + 1e-4f);
            ASSERT_TRUE(inside()) << "gesture " << gesture << " frame " << frame;
            // Frames in which the camera rests at the limit are left out. Counted, they would make
            // the last step zero, and the easing check at the end would pass even for an abrupt
            // stop.
            if (now - last > 1e-5f) {
                firstStep = firstStep < 0 ? now - last : firstStep;
                lastStep = now - last;
            }
            last = now;
        }
        InputFeed::TouchUp(0, centre - Vector2(spread / 2, 0));
        InputFeed::TouchUp(1, centre + Vector2(spread / 2, 0));
        Step();
        // Lifting the fingers must not throw the camera back or push it past the limit.
        EXPECT_GE(depth(), last - 1e-4f);
        EXPECT_LE(depth(), 1.0f);
        last = depth();
        // Lifted, the camera stays where the fingers left it.
        StepSeconds(1.0);
        EXPECT_NEAR(depth(), last, 1e-4f) << "after gesture " << gesture;
    }
    EXPECT_GT(last, 0.97f);
    // If the first step were 0.04, the last one would have to be under 0.01. An even pace that
    // simply stops at the limit fails.
    EXPECT_LT(lastStep, firstStep / 4) << "the zoom eases onto its limit";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FoyerRoomTest, ANewProfileStartsTheMainTutorialWaitingForTheKey)
{
    EnterFoyer(false);
    auto* sequence = Object("MainTutorial").GetComponent<Tutorials::MainTutorialSequence>();
    ASSERT_NE(sequence, nullptr);
    StepSeconds(2.0);
    ASSERT_TRUE(sequence->IsPlaying());
    ASSERT_NE(sequence->Current(), nullptr);
    EXPECT_EQ(sequence->Current()->Object().Name(), "CollectItem");
    // Only the key can be tapped: the reception stays shut.
    EXPECT_TRUE(Object("Foyer/Room_Foyer/Item_CheckInKey").GetComponent<BoxCollider2D>()->Enabled());
    // The tutorial keeps the other targets shut by disabling their colliders, and the tap that
    // follows shows that this really stops the player.
    EXPECT_FALSE(Object("Foyer/Room_Foyer/Desk").GetComponent<BoxCollider2D>()->Enabled());
    Tap("Foyer/Room_Foyer/Desk");
    StepSeconds(1.0);
    EXPECT_EQ(ShownView(), "Room_Foyer");
    EXPECT_EQ(sequence->Current()->Object().Name(), "CollectItem");

    Collect("Foyer/Room_Foyer/Item_CheckInKey", "Item_CheckInKey");
    // The null test comes first because the sequence may have no current step between two steps;
    // the assertion after the wait rules out that it ended there.
    ASSERT_TRUE(StepUntil([&] { return sequence->Current() == nullptr || sequence->Current()->Object().Name() != "CollectItem"; },
                          300));
    ASSERT_NE(sequence->Current(), nullptr);
    EXPECT_EQ(sequence->Current()->Object().Name(), "OpenInventory");
}

TEST_F(FoyerRoomTest, APlayerWhoLeavesMidTutorialComesBackToWhatTheyDidAndTheTutorialPicksUpThere)
{
    EnterFoyer(false);
    // Looked up on each call instead of being kept, because Relaunch loads a new scene and a
    // stored pointer would refer to the old one.
    auto sequence = [&] { return Object("MainTutorial").GetComponent<Tutorials::MainTutorialSequence>(); };
    // The step is current and has shown its text, so what it asks for can be done.
    const auto at = [&](const char* step) {
        // Waits for the named step and reports whether it came. The extra 1.2 seconds pass in
        // either case, so that the step's text is up before the test acts on it.
        const bool reached = StepUntil(
            [&] { return sequence()->Current() != nullptr && sequence()->Current()->Object().Name() == step; }, 600);
        StepSeconds(1.2);
        return reached;
    };
    Scene* ui = World::Get().FindScene("UI");
    const auto tapInterface = [&](const char* path) {
        // The interface scene is searched on each call for the same reason, since this lambda is
        // used on both sides of a relaunch. A failed ASSERT leaves only the lambda.
        SceneObject* object = World::Get().FindScene("UI")->Find(path);
        ASSERT_NE(object, nullptr) << path;
        input.Tap(object->GetComponent<RectTransform>()->WorldRect().Center());
        StepSeconds(0.8);
    };
    const auto tapKeySlot = [&] {
        std::vector<ItemSlot*> slots;
        World::Get().FindScene("UI")->FindComponents(slots, false);
        for (ItemSlot* slot : slots) {
            if (slot->UIData() != nullptr && slot->UIData()->ItemID() == "Item_CheckInKey") {
                input.Tap(slot->Object().GetComponent<RectTransform>()->WorldRect().Center());
                StepSeconds(0.8);
                return;
            }
        }
        // Reached only when no slot matched, because the loop returns after its tap.
        ADD_FAILURE() << "no slot shows the key";
    };
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(at("CollectItem"));
    Collect("Foyer/Room_Foyer/Item_CheckInKey", "Item_CheckInKey");
    ASSERT_TRUE(at("OpenInventory"));
    tapInterface("MainUI/Inventory/Bag");
    ASSERT_TRUE(at("SelectItem"));
    tapKeySlot();
    ASSERT_TRUE(at("RotateItem"));
    // What the step says stands clear of the key it asks to turn: above the area the workbench
    // fits the model into.
    {
        std::vector<CameraItemFitter*> fitters;
        World::Get().FindComponents(fitters);
        const CameraItemFitter* fitter = nullptr;
        for (const CameraItemFitter* f : fitters) {
            // There may be several fitters in the world; the one that is active in the scene
            // belongs to the open workbench.
            fitter = f->Object().ActiveInHierarchy() ? f : fitter;
        }
        ASSERT_NE(fitter, nullptr);
        const Rect free = fitter->FreeArea();
        const Rect panel = ui->Find("MainUI/TutorialPanel")->GetComponent<UI::TutorialPanel>()->panelTransform->WorldRect();
        // Screen y grows upwards, so the panel stands clear when its lower edge is at or above the
        // upper edge of the free area, with one pixel allowed for rounding.
        EXPECT_GE(panel.YMin(), free.YMax() - 1.0f) << "the tutorial's text reaches " << free.YMax() - panel.YMin()
                                                    << " px into the workbench's model area";
    }

    // Gone with the key on the workbench: back in the hall, the key is in the bag, not on the mat,
    // and the tutorial asks for the bag again.
    Relaunch();
    // The item outlives the relaunch while the tutorial stays unfinished. It resumes at opening
    // the bag and not at turning the key, because the workbench is no longer open.
    EXPECT_TRUE(save->IsActiveItem("Item_CheckInKey"));
    EXPECT_FALSE(save->MainTutorialCompleted());
    EXPECT_FALSE(Object("Foyer/Room_Foyer/Item_CheckInKey").ActiveSelf());
    ASSERT_TRUE(at("OpenInventory"));
    tapInterface("MainUI/Inventory/Bag");
    ASSERT_TRUE(at("SelectItem"));
    tapKeySlot();
    ASSERT_TRUE(at("RotateItem"));
    const Vector2 middle(640, 380);
    // How much turning the step wants is left to the tutorial: the drag is repeated until the step
    // changes, at most eight times. The check after the loop reports a step that never ended.
    for (int i = 0; i < 8 && sequence()->Current()->Object().Name() == "RotateItem"; ++i) {
        input.Drag(middle - Vector2(200, 0), middle + Vector2(200, 0), 12);
        StepSeconds(0.5);
    }
    ASSERT_TRUE(at("ZoomItem"));
    for (int i = 0; i < 8 && sequence()->Current()->Object().Name() == "ZoomItem"; ++i) {
        // Opens the fingers from 80 to 500 pixels apart around the middle, repeated in the same
        // way until the step is done.
        input.Pinch(middle, 80, 500, 20);
        StepSeconds(0.3);
    }
    ASSERT_TRUE(at("CloseInventory"));
    tapInterface("MainUI/InventoryPanel/SafeArea/CloseArrow");
    ASSERT_TRUE(at("CloseUpReception"));
    Tap("Foyer/Room_Foyer/Desk");
    ASSERT_TRUE(ShowsView("CloseUp_Reception"));
    ASSERT_TRUE(at("CloseUpCheckInBox"));

    // Gone at the reception: it comes back there, with only the box to tap.
    Relaunch();
    // The reception comes back from the close-up recorded in the save, without the player walking
    // there again.
    EXPECT_EQ(ShownView(), "CloseUp_Reception");
    ASSERT_TRUE(at("CloseUpCheckInBox")) << (sequence()->Current() ? sequence()->Current()->Object().Name() : "none");
    EXPECT_TRUE(Object("Foyer/CloseUp_Reception/Box").GetComponent<BoxCollider2D>()->Enabled());
    // After the relaunch the tutorial has to shut the other targets again, not just show the right
    // step.
    EXPECT_FALSE(Object("Foyer/CloseUp_Reception/Bell").GetComponent<BoxCollider2D>()->Enabled());
    Tap("Foyer/CloseUp_Reception/Box");
    ASSERT_TRUE(ShowsView("CloseUp_CheckInBox"));
    ASSERT_TRUE(at("UseRings"));
    // The recorded progress goes once the tutorial is done.
    sequence()->SkipTutorials();
    EXPECT_TRUE(save->MainTutorialCompleted());
    // Finishing removes the progress keys that the relaunches above relied on, leaving only the
    // completed flag in the save.
    EXPECT_FALSE(save->ContainsSaveKey("MainTutorial/Reached/CloseUpCheckInBox"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
