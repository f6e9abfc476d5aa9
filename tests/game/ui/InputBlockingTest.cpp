/*
 * Exercises the list of input blocks that PlayerInputController keeps for the whole game. A source
 * asks for a block with its own address and gives it back with the same address; input returns
 * when no request is left. That list is reached through static calls, but it takes requests only
 * while a controller exists, so most tests make one first. The later tests follow a block to its
 * effect on taps and receiver components, then check the per-frame mouse and touch queries of
 * InputHelper.
 */
#include "game/ui/InputHelper.h"
#include "game/ui/PlayerInputController.h"
#include "tests/game/ui/UiGameFixture.h"

#include <stdexcept>

namespace Trovask::Vorn {
namespace {

using namespace Engine;
using InputBlockingTest = Testing::GameUiTest;

// A source that is neither a Component nor a SceneObject, which shows that the address of an
// ordinary object is accepted too.
struct PlainSource {
    int value = 0;
};

TEST_F(InputBlockingTest, WithoutControllerNothingIsBlockedOrLogged)
{
    // Without a controller a request is turned down with false, and even a null source gets that
    // answer. Once a controller exists, null throws instead.
    Component& source = Create("Source").AddComponent<Component>();
    EXPECT_FALSE(PlayerInputController::RequestInputBlock(&source));
    EXPECT_FALSE(PlayerInputController::RequestInputBlock(nullptr));
    PlayerInputController::RevokeInputBlock(&source);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_TRUE(PlayerInputController::BlockingRequests().empty());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(InputBlockingTest, OverlappingBlocksReleaseOnlyWhenAllRevokedInAnyOrder)
{
    struct Case {
        bool firstRevokedFirst;
    };
    // Both revocation orders start from a fresh state, which is why the controller has to be made
    // again inside the loop.
    for (const Case c : {Case{true}, Case{false}}) {
        Fresh();
        MakeController();
        SceneObject& panel = Create("Panel");
        PlainSource closeUp;
        ASSERT_TRUE(PlayerInputController::RequestInputBlock(&panel));
        ASSERT_TRUE(PlayerInputController::RequestInputBlock(&closeUp));
        if (c.firstRevokedFirst) {
            PlayerInputController::RevokeInputBlock(&panel);
        } else {
            PlayerInputController::RevokeInputBlock(&closeUp);
        }
        // One of the two requests is still listed, whichever was revoked first, so input stays
        // off.
        EXPECT_FALSE(PlayerInputController::InputEnabled());
        // Both are revoked here although one is already gone. The repeated revoke does no harm,
        // and the other one empties the list.
        PlayerInputController::RevokeInputBlock(&panel);
        PlayerInputController::RevokeInputBlock(&closeUp);
        EXPECT_TRUE(PlayerInputController::InputEnabled());
    }
}

TEST_F(InputBlockingTest, DuplicateRequestWarnsAndOneRevokeReleases)
{
    MakeController();
    Component& panel = Create("Panel").AddComponent<Component>();
    EXPECT_TRUE(PlayerInputController::RequestInputBlock(&panel));
    // The duplicate is refused and not stacked: the list stays at one entry. A source therefore
    // needs one revoke, however often it asked.
    EXPECT_FALSE(PlayerInputController::RequestInputBlock(&panel));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate blocking request issues by: Panel"));
    EXPECT_EQ(PlayerInputController::BlockingRequests().size(), 1u);
    PlayerInputController::RevokeInputBlock(&panel);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
}

TEST_F(InputBlockingTest, AbsentSourceIsAnArgumentError)
{
    MakeController();
    // With a controller present a null source counts as a caller's mistake, both as a typed null
    // in a request and as a plain nullptr in a revoke.
    const Component* none = nullptr;
    EXPECT_THROW(PlayerInputController::RequestInputBlock(none), std::invalid_argument);
    EXPECT_THROW(PlayerInputController::RevokeInputBlock(nullptr), std::invalid_argument);
}

TEST_F(InputBlockingTest, DebugButtonsDropEveryBlockAndLaterRevokesAreSilent)
{
    PlayerInputController& controller = MakeController();
    PlainSource a, b, c;
    PlayerInputController::RequestInputBlock(&a);
    PlayerInputController::RequestInputBlock(&b);
    PlayerInputController::RequestInputBlock(&c);
    // Empties the list behind the backs of its sources. They will still revoke later, so a revoke
    // that finds no entry has to stay quiet.
    controller.EnableInput_Button();
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_TRUE(controller.IsInputSwitchedOn());
    PlayerInputController::RevokeInputBlock(&b);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
    // Switches input off without adding a request: the list is empty afterwards, so an empty list
    // alone does not prove that input is on.
    controller.DisableInput_Button();
    EXPECT_FALSE(controller.IsInputSwitchedOn());
    EXPECT_TRUE(PlayerInputController::BlockingRequests().empty());
}

TEST_F(InputBlockingTest, DestroyedSourceIsPurgedWithWarningAtNextChange)
{
    MakeController();
    SceneObject& doomed = Create("Doomed");
    PlainSource other;
    PlayerInputController::RequestInputBlock(&doomed.AddComponent<Component>());
    // The source dies without revoking. Its entry stays and keeps input blocked until the list is
    // next changed.
    World::Get().DestroyImmediate(doomed);
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    // This request triggers the purge, and the warning can still name the destroyed object.
    PlayerInputController::RequestInputBlock(&other);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PlayerInputController] Invalid blocking request detected: Doomed"));
    // Had the dead entry survived the purge, this revoke would leave input blocked for good.
    PlayerInputController::RevokeInputBlock(&other);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
}

TEST_F(InputBlockingTest, BlockSwallowsPointerEventsAndSwitchesReceivers)
{
    PlayerInputController& controller = MakeController();
    Canvas& canvas = MakeCanvas("Canvas");
    Button& button = MakeImage(canvas.Object(), "Button", {100, 100, 200, 100}).Object().AddComponent<Button>();
    Component& receiver = Create("Receiver").AddComponent<Component>();
    // The second entry is an empty reference, so switching the receivers has to cope with unset
    // slots in the list.
    controller.raycasters = {Ref<Component>(receiver), Ref<Component>()};
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    PlainSource source;

    PlayerInputController::RequestInputBlock(&source);
    EXPECT_FALSE(receiver.Enabled());
    // The point lies inside the button, which spans x 100 to 300 and y 100 to 200. The same tap
    // counts once the block is gone, so the block alone swallowed it.
    input.Tap({150, 150});
    EXPECT_EQ(clicks, 0);

    PlayerInputController::RevokeInputBlock(&source);
    EXPECT_TRUE(receiver.Enabled());
    input.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputBlockingTest, MouseHoldStartsAfterThePressFrameAndLiftedTouchesAreGone)
{
    InputFeed::MouseMove({10, 10});
    InputFeed::MouseButton(0, true);
    // Down and hold exclude each other in the press frame; holding is reported from the following
    // frame on.
    Step();
    EXPECT_TRUE(InputHelper::IsMouseDown());
    EXPECT_FALSE(InputHelper::IsMouseHold());
    Step();
    EXPECT_TRUE(InputHelper::IsMouseHold());
    InputFeed::MouseButton(0, false);
    Step();
    EXPECT_TRUE(InputHelper::IsMouseUp());

    InputFeed::TouchDown(3, {5, 5});
    Step();
    Touch touch;
    EXPECT_TRUE(InputHelper::GetTouch(3, touch));
    InputFeed::TouchUp(3, {5, 5});
    Step(2);
    // A failed lookup also resets the output: the finger id goes back from 3 to 0 and the position
    // to zero, so the caller keeps no stale touch.
    EXPECT_FALSE(InputHelper::GetTouch(3, touch));
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.position, Vector2::Zero());
}

} // namespace
} // namespace Trovask::Vorn
