/*
 * Tests how a ring and a dial turn a pointer drag into a chosen area: the control follows the
 * finger, confirms an area on release and then snaps onto it. BuildRing writes a ring's signals
 * into one list of strings, so the tests can check what was reported and in what order. Direct
 * setters are checked right after the call, while a snap needs a run of steps before its end can
 * be seen.
 */
#include "engine/physics2d/Physics2D.h"
#include "game/devices/Rotatable.h"
#include "tests/game/devices/DeviceWorld.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

class RotatableTest : public DeviceWorld {
protected:
    // A 1-D ring at the origin under a pointer handler, with a collider the pointer can hit and
    // its symbol strip on a sprite.
    Rotatable1DRing& BuildRing(int areaCount = 10)
    {
        // The pointer handler sits on the parent and the collider on the ring's own object; the
        // lost pointer test relies on this when it reaches the handler through Parent().
        SceneObject& root = CreateObject("Lock");
        root.AddComponent<PointerInputHandler>();
        SceneObject& object = CreateObject("Ring", &root);
        object.AddComponent<BoxCollider2D>().size = {4, 4};
        sprite = &object.AddComponent<SpriteRenderer>();
        Rotatable1DRing& ring = object.AddComponent<Rotatable1DRing>();
        ring.areaCount = areaCount;
        ring.spriteRenderer = sprite;
        ring.InputConfirmed.Add([this](int area) { events.push_back("confirmed " + std::to_string(area)); });
        ring.AreaChanged.Add([this](int area) { events.push_back("changed " + std::to_string(area)); });
        ring.InputReceived.Add([this](Rotatable&) { events.push_back("received"); });
        ring.SnapAnimationFinished.Add([this] { events.push_back("finished"); });
        Step();
        return ring;
    }

    SpriteRenderer* sprite = nullptr;
    std::vector<std::string> events;
};

TEST_F(RotatableTest, TheOneDimensionalRingReadsTheNearestAreaAndSnapsTheShortWay)
{
    Rotatable1DRing& ring = BuildRing();
    // Ten areas share 360 degrees; the minus sign means that rising progress turns the ring by
    // negative angles.
    EXPECT_FLOAT_EQ(ring.AreaSize(), -36.0f);
    struct Case {
        float progress;
        int area;
        int snapTo;
        double snapProgress;
    };
    // Progress counts areas without wrapping. The nearest area is the rounded progress modulo 10:
    // -0.6 gives -1 and so 9, -13.2 gives -13 and so 7. Halves go to the even neighbour, so 0.5
    // reads 0 but 1.5 and 2.5 both read 2. A snap picks the closest progress that shows the area:
    // from -13.2, area 3 lies at -17 (3.8 away) or -7 (6.2 away). From 12, area 7 is 5 away on
    // both sides and the lower value wins.
    const Case cases[] = {
        {-0.4f, 0, 0, 0.0}, {-0.6f, 9, 9, -1.0}, {0.5f, 0, 1, 1.0},  {1.5f, 2, 1, 1.0},
        {2.5f, 2, 3, 3.0},  {12.0f, 2, 7, 7.0},  {12.0f, 2, 2, 12.0}, {-13.2f, 7, 3, -17.0},
    };
    for (const Case& c : cases) {
        ring.SetProgress(c.progress);
        EXPECT_EQ(ring.GetNearestAreaIndex(), c.area) << c.progress;
        EXPECT_DOUBLE_EQ(ring.SnapTarget(c.snapTo), c.snapProgress) << c.progress << " to " << c.snapTo;
    }
    // The strip's shader float is the progress.
    EXPECT_FLOAT_EQ(sprite->material().GetFloat("_progress"), -13.2f);
}

TEST_F(RotatableTest, ASnapToAnAreaTheRingDoesNotShowGoesHomeWithAnError)
{
    Rotatable1DRing& ring = BuildRing();
    // Starting at 4 makes home, which is 0, differ from where the ring stands, so a snap that
    // stayed put would fail.
    ring.SetProgress(4.0f);
    EXPECT_DOUBLE_EQ(ring.SnapTarget(10), 0.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Rotatable Combination Lock] No area with index 10 found."));
    EXPECT_DOUBLE_EQ(ring.SnapTarget(-1), 0.0);

    ring.SetProgress(std::nanf(""));
    EXPECT_FLOAT_EQ(ring.Progress(), 4.0f);
}

TEST_F(RotatableTest, ARingWithoutAreasTurnsNowhereAndConfirmsNothing)
{
    // With a count of 0 the size cannot come from 360 / 0, so it is 0, and -1 stands for no
    // nearest area.
    Rotatable1DRing& empty = BuildRing(0);
    EXPECT_EQ(empty.AreaSize(), 0.0f);
    EXPECT_EQ(empty.GetNearestAreaIndex(), -1);
    empty.RotateBy(90.0f);
    EXPECT_FLOAT_EQ(empty.Progress(), 0.0f);
    // A turn and release on a ring without areas confirms nothing.
    events.clear();
    input.Drag({640, 360}, {640, 500}, 4);
    Step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"received"}));
}

TEST_F(RotatableTest, AReleaseConfirmsTheAreaBeforeTheSnapFinishes)
{
    Rotatable1DRing& ring = BuildRing();
    ring.snapAnimationDuration = 0.25f;
    input.Drag({640, 360}, {640, 560}, 8);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "received");
    const float released = ring.Progress();
    EXPECT_TRUE(std::isfinite(released));
    EXPECT_NE(ring.GetNearestAreaIndex(), 0);
    // Read before the 30 frames that let the snap end: the area is fixed at release, and the ring
    // must then come to rest on it.
    const int area = ring.LastConfirmedAreaIndex();
    Step(30);

    std::vector<std::string> tail;
    for (const std::string& e : events) {
        // The areas passed on the way depend on the drag, so their reports are left out. rfind
        // from position 0 matches at the start alone, which makes it a prefix test.
        if (e.rfind("changed", 0) != 0) {
            tail.push_back(e);
        }
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"received", "confirmed " + std::to_string(area), "finished"}));
    EXPECT_FLOAT_EQ(ring.Progress(), static_cast<float>(ring.SnapTarget(area)));
    EXPECT_FALSE(ring.InputActive());
}

TEST_F(RotatableTest, ASecondFingerIsIgnoredAndALostPointerIsReleasedWithAWarning)
{
    Rotatable1DRing& ring = BuildRing();
    InputFeed::TouchDown(0, {640, 360});
    Step();
    InputFeed::TouchDown(1, {650, 370});
    InputFeed::TouchMove(0, {640, 420});
    Step();
    EXPECT_TRUE(ring.InputActive());
    EXPECT_EQ(ring.PointerID(), 0);
    InputFeed::TouchUp(1, {650, 370});
    Step();
    EXPECT_TRUE(ring.InputActive());

    // The handler going away takes the pointer with it: released as if lifted.
    ring.Object().Parent()->GetComponent<PointerInputHandler>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(ring.InputActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Rotatable] Active pointer went missing without PointerUp event. Input is canceled as response."));
    // Counted before finger 0 is lifted below, so the one confirmation comes from the missing
    // pointer and not from a touch up.
    int received = 0;
    int confirmed = 0;
    for (const std::string& e : events) {
        received += e == "received" ? 1 : 0;
        confirmed += e.rfind("confirmed", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(received, 1);
    EXPECT_EQ(confirmed, 1);
    InputFeed::TouchUp(0, {640, 420});
    Step();
}

TEST_F(RotatableTest, AControlDisabledWhileTurningConfirmsNothing)
{
    Rotatable1DRing& ring = BuildRing();
    InputFeed::TouchDown(0, {640, 360});
    Step();
    InputFeed::TouchMove(0, {640, 460});
    Step();
    // Here the ring itself is disabled, not the handler above it: the turn is dropped, unlike a
    // lost pointer, which counts as a release.
    ring.SetEnabled(false);
    InputFeed::TouchUp(0, {640, 460});
    Step(30);
    for (const std::string& e : events) {
        EXPECT_EQ(e.rfind("confirmed", 0), std::string::npos) << e;
    }
}

TEST_F(RotatableTest, SettingAnAreaReportsOnlyWhenAsked)
{
    Rotatable1DRing& ring = BuildRing();
    ring.SetArea(3, false);
    EXPECT_FLOAT_EQ(ring.Progress(), 3.0f);
    EXPECT_EQ(ring.LastConfirmedAreaIndex(), 3);
    Step(30);
    EXPECT_TRUE(events.empty());

    // The confirmation comes within the call, before a frame has run. From 3, area 8 lies at 8 or
    // -2, both 5 away; the tie goes to the lower value, so the ring ends at -2.
    ring.SetAreaAnimated(8);
    EXPECT_EQ(events, (std::vector<std::string>{"confirmed 8"}));
    Step(30);
    EXPECT_EQ(events.back(), "finished");
    EXPECT_FLOAT_EQ(ring.Progress(), -2.0f);
}

TEST_F(RotatableTest, TheRingsDrumShowsTheProgressFromItsAuthoredPose)
{
    Rotatable1DRing& ring = BuildRing();
    SceneObject& drum = CreateObject("Drum", &ring.Object());
    const Quaternion rest = Quaternion::Euler(0, 90, 0);
    drum.GetTransform().localRotation = rest;
    ring.drum = Ref<SceneObject>(&drum);
    // A saved symbol shown silently turns the drum as far as a drag to it would.
    ring.SetArea(3, false);
    // Three areas of -36 degrees make -108 about x. Multiplying on the right turns the drum about
    // its own x axis; the other order would use the parent's.
    const Quaternion expected = rest * Quaternion::Euler(3 * ring.AreaSize(), 0, 0);
    const Quaternion actual = drum.GetTransform().localRotation;
    // q and -q are the same orientation, so the dot may be 1 or -1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
    ring.SetProgress(0.0f);
    EXPECT_NEAR(std::abs(Quaternion::Dot(drum.GetTransform().localRotation, rest)), 1.0f, 1e-5f);
}

TEST_F(RotatableTest, ADialFollowsTheFingerAboutItsOwnZAxisAndSnapsOntoTheNearestArea)
{
    // A quarter turn of the finger from above the centre to its left (screen left is world -x
    // here): the dial's top goes with it, and the area that was to the right (3 of 4, counted
    // the positive way about z) comes under the mark at the top. InverseInput turns it the other
    // way, bringing area 1 there.
    struct Case {
        bool inverseInput;
        Vector3 topGoesTo;
        int area;
    };
    const Case cases[] = {{false, {-2, 0, 0}, 3}, {true, {2, 0, 0}, 1}};
    for (const Case& c : cases) {
        SceneObject& root = CreateObject("Safe");
        root.AddComponent<PointerInputHandler>();
        SceneObject& object = CreateObject("Dial", &root);
        // Kept inactive until its fields are set, so the dial starts with four areas and the
        // case's direction.
        object.SetActive(false);
        object.AddComponent<BoxCollider2D>().size = {6, 6};
        RotatableDial& dial = object.AddComponent<RotatableDial>();
        dial.areaCount = 4;
        dial.inverseAreas = false;
        dial.InverseInput = c.inverseInput;
        object.SetActive(true);
        std::vector<int> confirmed;
        dial.InputConfirmed.Add([&](int area) { confirmed.push_back(area); });
        Step();
        input.Drag(Screen({0, 2, 0}), Screen({-2, 0, 0}), 10);
        Step(40);
        EXPECT_EQ(confirmed, std::vector<int>{c.area}) << "inverse " << c.inverseInput;
        EXPECT_EQ(dial.GetNearestAreaIndex(), c.area) << "inverse " << c.inverseInput;
        const Vector3 top = object.GetTransform().localRotation * Vector3{0, 2, 0};
        EXPECT_NEAR(top.x, c.topGoesTo.x, 0.05f) << "inverse " << c.inverseInput;
        EXPECT_NEAR(top.y, c.topGoesTo.y, 0.05f) << "inverse " << c.inverseInput;
        // The handler above refers to this pass's vector, so the dial goes before the pass ends,
        // and is out of the way when the next one is built in the same spot.
        root.Destroy();
        Step();
    }
}

} // namespace
