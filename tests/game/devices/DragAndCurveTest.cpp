/*
 * Checks a piece that is dragged and dropped, then the curves that draw a wire. DragTest feeds
 * touches to a piece or raises its events directly, and counts picks, drops and finished
 * animations. The curve tests compare a four-point curve with values worked out by hand, then
 * change its points and check that the line renderer and the shape behaviour follow. Animations
 * and component startup need frames, so the tests step the world before they read results.
 */
#include "engine/physics2d/Physics2D.h"
#include "game/devices/BezierCurve.h"
#include "game/devices/Dragable.h"
#include "tests/game/devices/DeviceWorld.h"

#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// Compares each component on its own within 0.001, which leaves room for rounding in the screen to
// world conversion.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class DragTest : public DeviceWorld {
protected:
    // The collider gives touches something to hit, and the board above the piece holds the pointer
    // handler. The closing step lets the components start before a test sends input.
    DragTest()
    {
        SceneObject& board = CreateObject("Board");
        board.AddComponent<PointerInputHandler>();
        piece = &CreateObject("Piece", &board);
        piece->AddComponent<BoxCollider2D>();
        dragable = &piece->AddComponent<Dragable>();
        animation = &piece->AddComponent<DragableAnimation>();
        dragable->Picked.Add([this] { ++picks; });
        dragable->Droped.Add([this] { ++drops; });
        Step();
    }

    SceneObject* piece = nullptr;
    Dragable* dragable = nullptr;
    DragableAnimation* animation = nullptr;
    int picks = 0;
    int drops = 0;
};

TEST_F(DragTest, APieceFollowsTheFingerGrowsWhileHeldAndReportsPickAndDropOnce)
{
    // The finger lands 0.2 right of and 0.1 above the piece's centre. That offset is kept, so a
    // finger at (2.2, -0.9) holds the piece at (2, -1).
    const Vector2 from = Screen({0.2f, 0.1f, 0});
    const Vector2 to = Screen({2.2f, -0.9f, 0});
    InputFeed::TouchDown(0, from);
    Step();
    EXPECT_EQ(picks, 1);
    EXPECT_FLOAT_EQ(piece->GetTransform().localScale.x, 1.3f);
    InputFeed::TouchMove(0, to);
    Step(2);
    ExpectNear(piece->GetTransform().Position(), {2.0f, -1.0f, 0}, "held");
    InputFeed::TouchUp(0, to);
    Step();
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(dragable->Draged());
    // -1 means that no pointer holds the piece. Touch ids start at 0, so 0 could not serve for
    // this.
    EXPECT_EQ(dragable->PointerID(), -1);
}

TEST_F(DragTest, ADropMovesThenScalesBackAndCallsBackOnce)
{
    // Raising the event directly enlarges the piece without a touch, so the drop has a scale to
    // undo.
    dragable->Picked.Raise();
    int finished = 0;
    animation->PlayDropAnimation({3, 0, 0}, [&] { ++finished; });
    // The drop runs in two phases. After 0.31 s the move is done and the piece is still large;
    // after 0.62 s the scale is back and the callback has run.
    StepSeconds(0.31);
    ExpectNear(piece->GetTransform().Position(), {3, 0, 0}, "moved");
    EXPECT_GT(piece->GetTransform().localScale.x, 1.2f);
    EXPECT_EQ(finished, 0);
    StepSeconds(0.31);
    ExpectNear(piece->GetTransform().localScale, {1, 1, 1}, "scaled back");
    EXPECT_EQ(finished, 1);
    // More frames after the end must not call back again.
    Step(30);
    EXPECT_EQ(finished, 1);

    // A new drop or a pick before the end drops the earlier callback.
    int replaced = 0;
    animation->PlayDropAnimation({0, 0, 0}, [&] { ++replaced; });
    Step(3);
    animation->PlayDropAnimation({1, 1, 0}, [&] { ++finished; });
    Step(3);
    dragable->Picked.Raise();
    // One second is longer than a whole drop, so a callback that was still alive would have run by
    // now.
    StepSeconds(1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(animation->Animating());
}

class CurveTest : public DeviceWorld {};

TEST_F(CurveTest, TheCurvePassesItsEndsAndLeavesAlongItsHandles)
{
    BezierCurve& curve = CreateObject("Wire").AddComponent<BezierCurve>();
    Step();
    struct Case {
        float t;
        Vector3 point;
        Vector3 tangent;
    };
    // The curve's default points are (0,0,0), (1,0,0), (2,1,0) and (3,1,0). At t = 0.5 they weigh
    // 1, 3, 3 and 1 eighths, so x = (3 + 6 + 3) / 8 = 1.5 and y = (3 + 1) / 8 = 0.5. Tangents are
    // not normalized: at the start it is three times the first handle's offset.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {3, 0, 0}},
        {1.0f, {3, 1, 0}, {3, 0, 0}},
        {0.5f, {1.5f, 0.5f, 0}, {3, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(curve.Evaluate(c.t), c.point, "point");
        ExpectNear(curve.EvaluateTangent(c.t), c.tangent, "tangent");
    }
    // The normal is the tangent (3, 1.5) turned a quarter counterclockwise, with its length kept.
    ExpectNear(curve.EvaluateNormal2D(0.5f), {-1.5f, 3, 0}, "normal");
    EXPECT_THROW(curve.GetPoint(4), std::out_of_range);
}

TEST_F(CurveTest, TheLineFollowsTheCurveWithOneMorePointThanSegments)
{
    SceneObject& wire = CreateObject("Wire");
    wire.SetActive(false);
    BezierCurve& curve = wire.AddComponent<BezierCurve>();
    // Two points are too few for the curve, so it fills up to four and still ends at (1, 0, 0).
    curve.points = {{0, 0, 0}, {1, 0, 0}};
    LineRenderer& line = wire.AddComponent<LineRenderer>();
    BezierLineRenderer& renderer = wire.AddComponent<BezierLineRenderer>();
    renderer.curve = curve;
    renderer.lineRenderer = line;
    wire.SetActive(true);
    Step();
    // Twelve segments by default, and one point more to close the last.
    ASSERT_EQ(line.PositionCount(), 13u);
    ExpectNear(line.Positions().back(), {1, 0, 0}, "padded end");

    // Zero segments would leave no line to draw. Refresh raises the count to 1, which gives just
    // the two ends.
    renderer.segmentCount = 0;
    curve.SetPoint(3, {4, 0, 0});
    curve.Refresh();
    EXPECT_EQ(renderer.segmentCount, 1);
    ASSERT_EQ(line.PositionCount(), 2u);
    ExpectNear(line.Positions()[1], {4, 0, 0}, "moved end");
}

TEST_F(CurveTest, MovingTheEndKeepsTheBendInProportion)
{
    SceneObject& wire = CreateObject("Wire");
    BezierCurve& curve = wire.AddComponent<BezierCurve>();
    CurveShapeBehaviour& shape = wire.AddComponent<CurveShapeBehaviour>();
    shape.curve = curve;
    Step();
    const Vector3 end = curve.GetPoint(3);
    shape.Initialize(end);
    ExpectNear(curve.GetPoint(1), {1, 0, 0}, "same distance, start handle");
    ExpectNear(curve.GetPoint(2), {2, 1, 0}, "same distance, end handle");
    // The end moves from (3, 1) to (6, 2), twice as far from the start, so both handles are scaled
    // by 2 as well.
    shape.SetEndPosition(end * 2.0f);
    ExpectNear(curve.GetPoint(1), {2, 0, 0}, "twice as far, start handle");
    ExpectNear(curve.GetPoint(2), {4, 2, 0}, "twice as far, end handle");

    // A curve whose end sits on its start still moves without NaN.
    curve.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    // The old distance from start to end is zero here, so a plain ratio of new to old would divide
    // by zero.
    shape.Initialize({2, 0, 0});
    EXPECT_FALSE(std::isnan(curve.GetPoint(1).x));
}

} // namespace
