/*
 * Builds the walkthrough's input steps: taps, holds, drags, pinches, ring and dial turns, Morse
 * keying, typed text and the back key. A builder returns a Step whose name goes into reports,
 * whose until condition, where set, says what must hold first, and whose act is called frame after
 * frame, feeding InputFeed until it returns Done or Failed. Frame 0 is the start: targets are
 * aimed at and state is reset there, and later frames work from what was stored. Touches must go
 * down, move and lift over successive frames, so the acts count frames or walk through phases. The
 * overloads taking a scene and a path only find the target and shorten the name.
 */
#include "app/autoplay/GameState.h"
#include "app/autoplay/Steps.h"
#include "app/autoplay/StepsInternal.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/devices/Rotatable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace Trovask::App::Autoplay {

using namespace Trovask::Engine;
using namespace Detail;
using Vorn::Rotatable;

// Presses on frame 0, lifts on frame 1 and is done on frame 2, so the game gets a frame with the
// finger down and the next step starts only after the lift has been fed.
Step Tap(Target target)
{
    Step step;
    step.name = "tap " + target.name;
    step.until = Tappable(target);
    // The aimed point outlives a single call, and a non-mutable lambda can't change its own
    // captures, hence the shared pointer. Copies of the step share the same point.
    auto point = std::make_shared<Vector2>();
    step.act = [target, point](ActionFrame& frame) {
        if (frame.frame == 0) {
            // Aiming happens once. The lift reuses the stored point, so a target that moves after
            // the press doesn't turn the tap into a drag. A failed aim ends the step before a
            // touch goes down.
            if (!Aim(target, *point, frame)) {
                return Progress::Failed;
            }
            InputFeed::TouchDown(0, *point);
            return Progress::Running;
        }
        if (frame.frame == 1) {
            InputFeed::TouchUp(0, *point);
            return Progress::Running;
        }
        return Progress::Done;
    };
    return step;
}

// Keeps one finger still on the target for the given time, counted in frames from the frame delta,
// and is done on the frame after the lift.
Step Hold(Target target, double seconds)
{
    Step step;
    char duration[32];
    std::snprintf(duration, sizeof duration, " for %.1f s", seconds);
    step.name = "hold " + target.name + duration;
    step.until = Tappable(target);
    // A long hold must not run out of its own budget: 30 seconds of holding gets at least 40,
    // while a short one keeps the step's default if that is larger.
    step.budgetSeconds = std::max(step.budgetSeconds, seconds + 10.0);
    auto point = std::make_shared<Vector2>();
    step.act = [target, seconds, point](ActionFrame& frame) {
        const int held = FramesFor(seconds, frame.frameDelta);
        if (frame.frame == 0) {
            if (!Aim(target, *point, frame)) {
                return Progress::Failed;
            }
            InputFeed::TouchDown(0, *point);
        } else if (frame.frame == held) {
            InputFeed::TouchUp(0, *point);
        } else if (frame.frame > held) {
            return Progress::Done;
        }
        return Progress::Running;
    };
    return step;
}

// The offset is in shares of the screen height on both axes, so a drag keeps its shape on wide and
// narrow screens. On a screen 1000 pixels high, an offset of (0.1, 0.2) moves the finger 100
// pixels across and 200 up.
Step Drag(Target target, Vector2 offset, double seconds)
{
    Step step;
    step.name = "drag " + target.name;
    step.until = Tappable(target);
    auto from = std::make_shared<Vector2>();
    step.act = [target, offset, seconds, from](ActionFrame& frame) {
        // Only the first frame aims. FeedDrag is then given the same two ends on later frames,
        // even if the dragged object follows the finger and its own position changes.
        if (frame.frame == 0 && !Aim(target, *from, frame)) {
            return Progress::Failed;
        }
        return FeedDrag(frame, *from, *from + offset * ScreenHeight(), FramesFor(seconds, frame.frameDelta));
    };
    return step;
}

// The source must be tappable, but the destination need only exist and be active, so something
// lying in front of it doesn't hold the step back.
Step DragOnto(Target from, Target to, double seconds)
{
    Step step;
    step.name = "drag " + from.name + " onto " + to.name;
    const std::string toName = to.name;
    auto toFind = to.find;
    step.until = AllOf({Tappable(from), {toName + " present", [toFind] {
                                             const SceneObject* object = toFind ? toFind() : nullptr;
                                             return object != nullptr && object->ActiveInHierarchy();
                                         },
                                         {}}});
    auto ends = std::make_shared<std::pair<Vector2, Vector2>>();
    step.act = [from, to, seconds, ends](ActionFrame& frame) {
        // Both ends are fixed before the finger goes down. If either can't be aimed at, the step
        // fails without a touch.
        if (frame.frame == 0 && (!Aim(from, ends->first, frame) || !Aim(to, ends->second, frame))) {
            return Progress::Failed;
        }
        return FeedDrag(frame, ends->first, ends->second, FramesFor(seconds, frame.frameDelta));
    };
    return step;
}

// Taps a place rather than an object. The share runs from 0 to 1 on each axis, so (0.5, 0.25) is
// named as 50 and 25 percent. It sets no condition, so whatever must be on the screen has to be
// awaited by an earlier step.
Step TapScreen(Vector2 share)
{
    Step step;
    step.name = "tap the screen at " + PointText(share * 100.0f) + " %";
    step.act = [share](ActionFrame& frame) {
        if (frame.frame == 0) {
            InputFeed::TouchDown(0, ShareOfScreen(share));
            return Progress::Running;
        }
        if (frame.frame == 1) {
            InputFeed::TouchUp(0, ShareOfScreen(share));
            return Progress::Running;
        }
        return Progress::Done;
    };
    return step;
}

// Plays the same press and lift as Tap under a looser condition: the object is active, has a point
// on the screen and no input blocker is reported. Use it where Tappable would not hold for the
// object itself. The aim on frame 0 can still fail the step.
Step TapOn(Target target)
{
    Step step = Tap(target);
    step.name = "tap on " + target.name;
    step.until = {target.name + " on the screen", [target] {
                      const SceneObject* object = Find(target);
                      Vector2 point;
                      // The order matters: the null check guards the calls after it, and PointOf
                      // is asked only about an active object. The point found here is dropped,
                      // since the act aims afresh.
                      return object != nullptr && object->ActiveInHierarchy() && PointOf(target, *object, point) &&
                             InputBlocker().empty();
                  },
                  {}};
    return step;
}

Step TapObject(std::string scene, std::string path)
{
    return Tap(At(scene, path)).Named("tap " + LastPart(path));
}

Step Hold(std::string scene, std::string path, double seconds)
{
    Step step = Hold(At(scene, path), seconds);
    // Reuses the duration text already built, cutting it from the last " for " so that the same
    // word inside a target's name does no harm. A path ending in Lid held for 1.5 seconds gives
    // "hold Lid for 1.5 s".
    return step.Named("hold " + LastPart(path) + step.name.substr(step.name.rfind(" for ")));
}

Step Drag(std::string scene, std::string path, Vector2 offset, double seconds)
{
    return Drag(At(scene, path), offset, seconds).Named("drag " + LastPart(path));
}

Step DragOnto(std::string scene, std::string fromPath, std::string toScene, std::string toPath, double seconds)
{
    return DragOnto(At(scene, fromPath), At(toScene, toPath), seconds)
        .Named("drag " + LastPart(fromPath) + " onto " + LastPart(toPath));
}

// Both ends are shares of the screen, unlike Drag, whose offset is measured in screen heights. No
// object is aimed at and no condition is set.
Step Swipe(Vector2 from, Vector2 to, double seconds)
{
    Step step;
    step.name = "swipe " + PointText(from * 100.0f) + " to " + PointText(to * 100.0f) + " % of the screen";
    step.act = [from, to, seconds](ActionFrame& frame) {
        return FeedDrag(frame, ShareOfScreen(from), ShareOfScreen(to), FramesFor(seconds, frame.frameDelta));
    };
    return step;
}

// Two fingers lie level on either side of a centre, and their distance goes evenly from one spread
// to the other. Spreads are shares of the screen height: 0.2 to 0.6 on a screen 1000 pixels high
// starts the fingers 100 pixels from the centre and ends them 300 pixels from it.
Step Pinch(Target target, float fromSpread, float toSpread, double seconds)
{
    Step step;
    step.name = "pinch " + (target.name.empty() ? std::string("the screen") : target.name);
    // A target without a find function stands for the screen itself: there is nothing to wait for
    // or aim at, and the pinch is made round the middle of the screen.
    const bool atObject = static_cast<bool>(target.find);
    if (atObject) {
        step.until = Tappable(target);
    }
    auto centre = std::make_shared<Vector2>();
    step.act = [target, atObject, fromSpread, toSpread, seconds, centre](ActionFrame& frame) {
        const int frames = FramesFor(seconds, frame.frameDelta);
        if (frame.frame == 0) {
            *centre = ShareOfScreen({0.5f, 0.5f});
            if (atObject && !Aim(target, *centre, frame)) {
                return Progress::Failed;
            }
        }
        // Capped at 1 so that the lift, one frame after the last move, happens at the final spread
        // instead of beyond it.
        const float t = std::min(1.0f, static_cast<float>(frame.frame) / static_cast<float>(frames));
        const Vector2 half((fromSpread + (toSpread - fromSpread) * t) * ScreenHeight() * 0.5f, 0.0f);
        if (frame.frame == 0) {
            InputFeed::TouchDown(0, *centre - half);
            InputFeed::TouchDown(1, *centre + half);
        } else if (frame.frame <= frames) {
            InputFeed::TouchMove(0, *centre - half);
            InputFeed::TouchMove(1, *centre + half);
        } else if (frame.frame == frames + 1) {
            InputFeed::TouchUp(0, *centre - half);
            InputFeed::TouchUp(1, *centre + half);
        } else {
            return Progress::Done;
        }
        return Progress::Running;
    };
    return step;
}

// An empty Target has no find function, which selects the pinch round the screen's middle.
Step Pinch(float fromSpread, float toSpread, double seconds) { return Pinch(Target{}, fromSpread, toSpread, seconds); }

namespace {

// The screen rect of a ring: through the room's camera, or, for a control on the workbench's item,
// through the item's camera it reads its touches with.
bool RingRect(const SceneObject& object, const Rotatable& ring, Rect& rect)
{
    const Camera* camera = ring.touchCamera.Get();
    if (camera == nullptr) {
        return ScreenRectOf(object, rect);
    }
    // With its own touch camera, the ring's rect has to come from its collider as that camera sees
    // it. Without a collider there is no rect, and the callers treat that as not ready or as a
    // failure.
    const auto* collider = object.GetComponentInChildren<Collider2D>();
    if (collider == nullptr) {
        return false;
    }
    const Shape2D shape = collider->WorldShape();
    const float z = collider->Object().GetTransform().Position().z;
    bool any = false;
    Vector2 low, high;
    for (int i = 0; i < shape.count; ++i) {
        // The shape is flat, so its points take their depth from the collider's transform before
        // being projected.
        const Vector3 p = camera->WorldToScreenPoint(Vector3(shape.Point(i).x, shape.Point(i).y, z));
        // The first point sets both corners and later ones only widen them, so the zero start
        // never counts. Points (10, 40) and (30, 20) give low (10, 20) and high (30, 40). A shape
        // without points leaves any false.
        low = any ? Vector2(std::min(low.x, p.x), std::min(low.y, p.y)) : Vector2(p.x, p.y);
        high = any ? Vector2(std::max(high.x, p.x), std::max(high.y, p.y)) : Vector2(p.x, p.y);
        any = true;
    }
    rect = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    return any;
}

// A ring on the workbench cannot be checked with the room's hit test: it is there and shown.
Condition RingReady(Target target)
{
    return {"the ring " + target.name + " ready", [target] {
                const SceneObject* object = Find(target);
                const Rotatable* ring = object != nullptr ? object->GetComponentInChildren<Rotatable>() : nullptr;
                if (ring == nullptr || !ring->IsActiveAndEnabled()) {
                    return false;
                }
                // A ring without its own camera is on the room's screen, so the usual tappable
                // check applies.
                if (ring->touchCamera.Get() == nullptr) {
                    return Tappable(target).holds();
                }
                // Only whether a rect can be worked out matters here. DragRingTo measures again
                // before a swipe, as the ring may have moved.
                Rect rect;
                return RingRect(*object, *ring, rect);
            },
            {}};
}

} // namespace

// Turns a ring with repeated upward swipes. Press checks the ring and puts the finger down, Move
// carries it up until the area shows or the finger reaches its top, and Settle waits for the ring
// to come to rest, then finishes or goes back to Press.
Step DragRingTo(Target target, int area)
{
    Step step;
    step.name = "turn " + target.name + " to area " + std::to_string(area);
    step.until = RingReady(target);
    step.budgetSeconds = 30.0;
    // One swipe presses low on the ring and moves up past its top; a ring turns at most about
    // half a revolution a swipe, so a far area takes a few.
    struct Turn {
        enum class Phase { Press, Move, Settle } phase = Phase::Press;
        Vector2 finger;
        float top = 0;
        int swipes = 0;
        bool touchChecked = false;
    };
    constexpr int MaxSwipes = 12;
    constexpr float StepShare = 0.01f;
    auto turn = std::make_shared<Turn>();
    step.act = [target, area, turn](ActionFrame& frame) {
        // The state is shared by copies of the step, so a new run must clear the swipe count and
        // phase left by an earlier one.
        if (frame.frame == 0) {
            *turn = Turn{};
        }
        // Looked up again on each call instead of being kept, so a ring that goes away during the
        // turn ends the step with a message and no stale pointer is used.
        const SceneObject* object = Find(target);
        Rotatable* ring = object != nullptr ? object->GetComponentInChildren<Rotatable>() : nullptr;
        if (ring == nullptr) {
            frame.message = "no ring (Rotatable) at " + target.name;
            return Progress::Failed;
        }
        switch (turn->phase) {
        case Turn::Phase::Press: {
            // A ring already resting on the area needs no swipe. One still held or snapping isn't
            // trusted, because its nearest area can still change.
            if (!ring->InputActive() && !ring->Snapping() && ring->GetNearestAreaIndex() == area) {
                return Progress::Done;
            }
            Rect rect;
            if (turn->swipes >= MaxSwipes || !RingRect(*object, *ring, rect)) {
                frame.message = "after " + std::to_string(turn->swipes) + " swipes the ring shows area " +
                                std::to_string(ring->GetNearestAreaIndex());
                return Progress::Failed;
            }
            // Screen y grows upwards. For a ring from y 100 to 300 on a screen 1000 pixels high,
            // the finger starts at 140 and may go up to 550, a quarter of the screen above the
            // ring. The top is kept one pixel inside the screen.
            turn->finger = Vector2(rect.Center().x, rect.YMin() + rect.height * 0.2f);
            turn->top = std::min(ScreenHeight() - 1.0f, rect.YMax() + 0.25f * ScreenHeight());
            turn->touchChecked = false;
            ++turn->swipes;
            InputFeed::TouchDown(0, turn->finger);
            turn->phase = Turn::Phase::Move;
            return Progress::Running;
        }
        case Turn::Phase::Move:
            // Checked once, on the frame after the press, because the ring can only react once the
            // fed touch has reached it. The message names what lies in front at that point, and
            // the finger is lifted before failing so that no touch stays down.
            if (!turn->touchChecked) {
                turn->touchChecked = true;
                if (!ring->InputActive()) {
                    frame.message = "the ring took no touch at " + PointText(turn->finger) + " (front: " +
                                    FrontHitName(turn->finger) + ")";
                    InputFeed::TouchUp(0, turn->finger);
                    return Progress::Failed;
                }
            }
            // Lifting as soon as the area is nearest leaves the last bit of the turn to the ring's
            // snapping.
            if (ring->GetNearestAreaIndex() == area || turn->finger.y >= turn->top) {
                InputFeed::TouchUp(0, turn->finger);
                turn->phase = Turn::Phase::Settle;
                return Progress::Running;
            }
            // The cap lets the finger land exactly on the top, which the test above needs to end
            // the swipe.
            turn->finger.y = std::min(turn->top, turn->finger.y + StepShare * ScreenHeight());
            InputFeed::TouchMove(0, turn->finger);
            return Progress::Running;
        case Turn::Phase::Settle:
            if (ring->InputActive() || ring->Snapping()) {
                return Progress::Running;
            }
            // The confirmed area decides, not the nearest one. If the ring settled elsewhere,
            // another swipe follows, and the swipe count carries on towards its limit.
            if (ring->LastConfirmedAreaIndex() == area) {
                return Progress::Done;
            }
            turn->phase = Turn::Phase::Press;
            return Progress::Running;
        }
        return Progress::Running;
    };
    return step;
}

// Without a given way the dial is turned counter-clockwise.
Step TurnDialTo(Target target, int area)
{
    return TurnDialTo(std::move(target), area, DialTurn::CounterClockwise);
}

// Works in the same three phases as DragRingTo, but the finger circles the dial's centre, so one
// press can carry it through a whole turn. The way matters for locks that count direction. A dial
// already at rest on the area is left alone, whichever way was asked for.
Step TurnDialTo(Target target, int area, DialTurn way)
{
    Step step;
    step.name = "turn " + target.name + " to area " + std::to_string(area) +
                (way == DialTurn::Clockwise ? " clockwise" : " counter-clockwise");
    step.until = Tappable(target);
    step.budgetSeconds = 30.0;
    // The finger goes down above the dial's centre and circles round it, a few degrees a frame,
    // until the area is at the reading mark; a dial reaches any area within one turn.
    struct Turn {
        enum class Phase { Press, Move, Settle } phase = Phase::Press;
        Vector2 centre;
        float radius = 0;
        float angle = 0;
        int tries = 0;
    };
    // With y upwards, a growing angle moves the finger left from the top, which is
    // counter-clockwise. Clockwise therefore takes the negative step.
    const float StepDegrees = way == DialTurn::Clockwise ? -4.0f : 4.0f;
    auto turn = std::make_shared<Turn>();
    step.act = [target, area, turn, StepDegrees](ActionFrame& frame) {
        if (frame.frame == 0) {
            *turn = Turn{};
        }
        const SceneObject* object = Find(target);
        Rotatable* dial = object != nullptr ? object->GetComponentInChildren<Rotatable>() : nullptr;
        if (dial == nullptr) {
            frame.message = "no dial (Rotatable) at " + target.name;
            return Progress::Failed;
        }
        // Reads the shared state when called, so after a change of angle it gives the new
        // position. Angle 0 is straight above the centre, and 90 is level with it on the left.
        const auto finger = [turn] {
            const float a = turn->angle * 3.14159265f / 180.0f;
            return Vector2(turn->centre.x - turn->radius * std::sin(a), turn->centre.y + turn->radius * std::cos(a));
        };
        switch (turn->phase) {
        case Turn::Phase::Press: {
            if (!dial->InputActive() && !dial->Snapping() && dial->GetNearestAreaIndex() == area) {
                return Progress::Done;
            }
            Rect rect;
            if (turn->tries >= 3 || !ScreenRectOf(*object, rect)) {
                frame.message = "after " + std::to_string(turn->tries) + " turns the dial shows area " +
                                std::to_string(dial->GetNearestAreaIndex());
                return Progress::Failed;
            }
            turn->centre = rect.Center();
            // Taking the smaller side keeps the circle inside the rect: 200 by 300 pixels gives a
            // radius of 70.
            turn->radius = 0.35f * std::min(rect.width, rect.height);
            turn->angle = 0;
            ++turn->tries;
            InputFeed::TouchDown(0, finger());
            turn->phase = Turn::Phase::Move;
            return Progress::Running;
        }
        case Turn::Phase::Move:
            if (!dial->InputActive()) {
                frame.message = "the dial took no touch at " + PointText(finger()) + " (front: " + FrontHitName(finger()) + ")";
                InputFeed::TouchUp(0, finger());
                return Progress::Failed;
            }
            // At least one move is made before the area counts as reached. If it never comes up,
            // the finger lifts after 400 degrees, a full turn and a little more, and a new try can
            // start from Press.
            if ((turn->angle != 0 && dial->GetNearestAreaIndex() == area) || std::abs(turn->angle) >= 400.0f) {
                InputFeed::TouchUp(0, finger());
                turn->phase = Turn::Phase::Settle;
                return Progress::Running;
            }
            {
                // At most half an area a frame, so a dial of many numbers (a safe's hundred) never
                // steps over the one it is turned to.
                const float areaSize = std::abs(dial->AreaSize());
                // An area size of zero gives no limit to work from, so the normal step of 4
                // degrees is used.
                const float most = areaSize > 0 ? 0.5f * areaSize : 4.0f;
                // Limits the step's size and keeps its sign. A hundred areas of 3.6 degrees give
                // 1.8 degrees a frame, while twelve areas of 30 would allow 15 and so keep the
                // full 4.
                turn->angle += StepDegrees > 0 ? std::min(StepDegrees, most) : std::max(StepDegrees, -most);
            }
            InputFeed::TouchMove(0, finger());
            return Progress::Running;
        case Turn::Phase::Settle:
            if (dial->InputActive() || dial->Snapping()) {
                return Progress::Running;
            }
            if (dial->LastConfirmedAreaIndex() == area) {
                return Progress::Done;
            }
            turn->phase = Turn::Phase::Press;
            return Progress::Running;
        }
        return Progress::Running;
    };
    return step;
}

// Turns the code into a list of timed presses and rests, then plays it with one finger at a point
// aimed at once. A dot is a press of 0.1 s. Other symbols, apart from the space, are keyed as
// dashes.
Step KeyMorse(Target key, std::string code)
{
    Step step;
    step.name = "key " + code + " on " + key.name;
    step.until = Tappable(key);
    // The presses and rests in order: a dot held 0.1 s, a dash 0.6 s, 0.2 s between them and 1.2 s
    // after a letter (a space in the code, and after the last one), so the key decodes each letter.
    struct Keying {
        std::vector<std::pair<bool, double>> parts; // (pressed, seconds)
        size_t index = 0;
        int frameInPart = 0;
        Vector2 point;
    };
    auto keying = std::make_shared<Keying>();
    double total = 0;
    std::vector<std::pair<bool, double>> parts;
    for (const char symbol : code) {
        if (symbol == ' ') {
            // The symbol before the space has already added its 0.2 s rest, so 1.0 s more makes
            // the 1.2 s between letters.
            parts.emplace_back(false, 1.0);
        } else {
            parts.emplace_back(true, symbol == '.' ? 0.1 : 0.6);
            parts.emplace_back(false, 0.2);
        }
    }
    // Comes on top of the last symbol's 0.2 s, so the key rests 1.4 s before the step ends and the
    // last letter has time to be decoded.
    parts.emplace_back(false, 1.2);
    for (const auto& part : parts) {
        total += part.second;
    }
    // The code ".-" takes 0.1 + 0.2 + 0.6 + 0.2 + 1.2 = 2.3 s, so its budget is at least 12.3 s.
    // Longer words raise it along with their length.
    step.budgetSeconds = std::max(step.budgetSeconds, total + 10.0);
    step.act = [key, parts, keying](ActionFrame& frame) {
        if (frame.frame == 0) {
            *keying = Keying{};
            keying->parts = parts;
            if (!Aim(key, keying->point, frame)) {
                return Progress::Failed;
            }
        }
        if (keying->index >= keying->parts.size()) {
            return Progress::Done;
        }
        const auto& [pressed, seconds] = keying->parts[keying->index];
        if (keying->frameInPart == 0 && pressed) {
            InputFeed::TouchDown(0, keying->point);
        }
        // Counts the current frame before comparing. A part of six frames presses on its first
        // call and lifts on its sixth, and the next part begins on the call after that.
        if (++keying->frameInPart >= FramesFor(seconds, frame.frameDelta)) {
            if (pressed) {
                InputFeed::TouchUp(0, keying->point);
            }
            ++keying->index;
            keying->frameInPart = 0;
        }
        return Progress::Running;
    };
    return step;
}

Step TurnDialTo(std::string scene, std::string dialPath, int area)
{
    return TurnDialTo(At(scene, dialPath), area).Named("turn " + LastPart(dialPath) + " to " + std::to_string(area));
}

Step DragRingTo(std::string scene, std::string ringPath, int area)
{
    return DragRingTo(At(scene, ringPath), area).Named("turn " + LastPart(ringPath) + " to area " + std::to_string(area));
}

// Waits until text is wanted, then types the whole line on one frame and presses Enter on the
// next, so the text is in place before the line is ended. The key is released on a third frame.
Step TypeLine(std::string text)
{
    Step step;
    step.name = "type \"" + text + "\" + Enter";
    step.until = TextWanted();
    step.act = [text](ActionFrame& frame) {
        switch (frame.frame) {
        case 0:
            InputFeed::Text(text);
            return Progress::Running;
        case 1:
            // Enter as a keyboard gives it: the key, and a line break in the typed text.
            InputFeed::Key(KeyCode::Return, true);
            InputFeed::Text("\n");
            return Progress::Running;
        case 2:
            InputFeed::Key(KeyCode::Return, false);
            return Progress::Running;
        default:
            return Progress::Done;
        }
    };
    return step;
}

Step PressBack()
{
    Step step;
    step.name = "press back";
    step.act = [](ActionFrame& frame) {
        if (frame.frame > 1) {
            return Progress::Done;
        }
        // Frame 0 sends the key down and frame 1 sends it up. The guard above ends the step on
        // frame 2, so the key isn't left pressed.
        InputFeed::Key(KeyCode::Back, frame.frame == 0);
        return Progress::Running;
    };
    return step;
}

} // namespace Trovask::App::Autoplay
