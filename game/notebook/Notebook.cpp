/*
 * Lays pages out on a ring and turns them with queued, timed moves. NextPage and PreviousPage
 * change the current index, raise PageChanged, then let MovePages compute a fresh layout and give
 * each page its target through AnimatePage. From there a page works alone: Update calls Step,
 * which takes one request at a time through StartRequest, moves and bends the page by frame time,
 * and closes with Finish. Positions are relative to the ring's centre, so a move is a rotation of
 * the position about that centre.
 */
#include "game/notebook/Notebook.h"

#include "engine/core/SceneObject.h"
#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float MinAngle = 1e-3f;

// Angle (degrees, 0..360) and axis of a unit quaternion as it stands: a negated quaternion reads
// as the long way around.
void AngleAxisOf(Engine::Quaternion q, float& degrees, Engine::Vector3& axis)
{
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * 180.0f / Pi;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // With almost no rotation the axis part vanishes and cannot be normalised, so z stands in; the
    // angle, near 0 or 360, is kept.
    if (s < 1e-6f || !std::isfinite(degrees)) {
        axis = {0, 0, 1};
        if (!std::isfinite(degrees)) {
            degrees = 0;
        }
        return;
    }
    axis = {q.x / s, q.y / s, q.z / s};
}

float WrapDegrees(float z)
{
    // fmod keeps the sign of its input: -90 stays -90 and needs the added turn to become 270.
    z = std::fmod(z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

} // namespace

// Each page sits at the height of its middle, and x follows from the circle. With radius 0.04 and
// two pages of 0.01, d is 0.08 and h is 0.25; the middles 0.005 and 0.015 give c = 0.125 and
// -0.125, so heights of 0.005 and -0.005.
std::vector<Engine::Vector3> RingLayout(const std::vector<float>& thicknesses, float ringRadius)
{
    std::vector<Engine::Vector3> positions;
    const float d = 2.0f * ringRadius;
    float total = 0;
    for (float t : thicknesses) {
        total += t;
    }
    // Written as a negation so that a NaN radius also ends here, before anything is divided by d.
    if (!(d > 0.0f)) {
        positions.assign(thicknesses.size(), Engine::Vector3());
        return positions;
    }
    const float s = total > d ? d / total : 1.0f;
    const float h = std::min(total, d) / d;
    float above = 0;
    for (float t : thicknesses) {
        const float y = above + t / 2.0f;
        above += t;
        // Rounding could push c just past 1 and make the square root below NaN, hence the clamp.
        const float c = std::clamp(h - 2.0f * s * y / d, -1.0f, 1.0f);
        positions.emplace_back(ringRadius * std::sqrt(1.0f - c * c), ringRadius * c, 0.0f);
    }
    return positions;
}

// --- Page ------------------------------------------------------------------------------------------

void Page::AnimatePage(Engine::Vector3 targetPosition, int moveDirection, float animationSpeed, float pageMoveDelay)
{
    bool force = false;
    // A turn still waiting and its opposite cancel out: the target queued before it already fits
    // the index the notebook has returned to.
    if (!queue.empty() && queue.back().MoveDirection != moveDirection) {
        queue.pop_back();
        return;
    }
    if (running && queue.empty() && running->MoveDirection != moveDirection) {
        // Reversed mid-flight: the page turns back from where it stands, keeping its bend.
        force = rotationRequested;
        // Dropped without Finish, which would snap the page to the target it is turning away from.
        running.reset();
    }
    queue.push_back({targetPosition, moveDirection, animationSpeed, pageMoveDelay, force});
}

void Page::StartRequest(const PageTurnRequest& request)
{
    running = request;
    Engine::Transform& t = Object().GetTransform();
    const Engine::Vector3 from = t.localPosition;
    Engine::Quaternion q = Engine::Quaternion::FromToRotation(from, request.TargetPosition);
    // Opposite points: the rotation is half a turn about the ring's axis.
    if (std::fabs(q.z) < 1e-6f && std::fabs(q.w) < 1e-6f) {
        q = Engine::Quaternion(0, 0, 1, 0);
    }
    const float sign = request.MoveDirection >= 0 ? 1.0f : -1.0f;
    // A positive z part turns counterclockwise, which is direction +1. When the shortest way runs
    // against the direction, negating the quaternion keeps the rotation but makes AngleAxisOf
    // report the other way around: 90 degrees clockwise becomes 270 counterclockwise. A page
    // already on its target has z = 0 and is left out, or a backward move would send it round a
    // full circle.
    if ((q.z >= 0.0f ? 1.0f : -1.0f) != sign && std::fabs(q.z) > 1e-7f) {
        q = Engine::Quaternion(-q.x, -q.y, -q.z, -q.w);
    }
    positionDifferenceOnSpine = q;
    AngleAxisOf(q, angle, axis);
    const float speed = request.AnimationSpeed > 0 ? request.AnimationSpeed : 1.0f;
    // Speed counts degrees per second: 270 degrees at 80 take 3.375 seconds.
    duration = angle > MinAngle ? angle / speed : 0.0f;
    const bool useDelay = (request.MoveDirection > 0 && useMovementDelayForward) ||
                          (request.MoveDirection < 0 && useMovementDelayBackward);
    movementDelay = useDelay ? std::max(0.0f, request.MoveDelay) : 0.0f;
    elapsedTime = 0;
    // Only a page going the long way flips and bends; the others just slide. A reversed flip is
    // forced, since its way back may be shorter than half a turn.
    rotationRequested = request.ForceRotation || angle > 180.0f;
    if (rotationRequested) {
        if (!request.ForceRotation) {
            spineProgress = request.MoveDirection > 0 ? 0.0f : 1.0f;
        }
        if (animatePageRotation) {
            const float z = WrapDegrees(t.localRotation.EulerAngles().z);
            // Forward completes a full turn, backward returns to zero: from 0 the difference is
            // 360 or -360, from 90 it is 270 or -90, so a reversed page unwinds only what it has
            // turned.
            rotationDifferenceInEulerAngles =
                request.MoveDirection > 0 ? (z < 0 ? 0.0f : 360.0f) - z : (z > 0 ? 0.0f : -360.0f) - z;
        }
    }
}

void Page::Step(float dt)
{
    if (!running) {
        if (queue.empty()) {
            return;
        }
        const PageTurnRequest next = queue.front();
        queue.pop_front();
        StartRequest(next);
    }
    const int direction = running->MoveDirection;
    elapsedTime += dt;
    const float total = duration + movementDelay;
    if (rotationRequested) {
        spineProgress = total > 0 ? std::clamp(spineProgress + dt / total * static_cast<float>(direction), 0.0f, 1.0f)
                                  : (direction > 0 ? 1.0f : 0.0f);
        SetBend(pageBendCurve.Evaluate(spineProgress));
    }
    // Forward, the delay comes before the move; backward, the page moves at once and the delay
    // runs out afterwards, as the end test below counts both.
    const float start = direction > 0 ? movementDelay : 0.0f;
    if (duration > 0 && elapsedTime >= start && (elapsedTime - start) / duration < 1.0f) {
        Engine::Transform& t = Object().GetTransform();
        const float fraction = dt / duration;
        // Each frame adds its share of the angle to the present position, so small errors build up
        // until Finish sets the exact target.
        t.localPosition = Engine::Quaternion::AngleAxis(angle * fraction, axis) * t.localPosition;
        if (animatePageRotation && rotationRequested) {
            t.localRotation =
                Engine::Quaternion::AngleAxis(fraction * rotationDifferenceInEulerAngles, {0, 0, 1}) * t.localRotation;
        }
    }
    if (elapsedTime >= total) {
        Finish();
    }
}

void Page::Finish()
{
    if (!running) {
        return;
    }
    Engine::Transform& t = Object().GetTransform();
    if (rotationRequested) {
        t.localRotation = Engine::Quaternion::Identity();
        SetBend(pageBendCurve.Evaluate(running->MoveDirection > 0 ? 1.0f : 0.0f));
    }
    t.localPosition = running->TargetPosition;
    running.reset();
}

void Page::SetBend(float value)
{
    bend = value;
    if (auto* renderer = Object().GetComponent<Engine::Renderer>()) {
        renderer->material().SetFloat(BendProperty, value);
    }
}

void Page::Update() { Step(Engine::Time::DeltaTime()); }

void Page::OnDisabled()
{
    // A hidden page rests at its last target at once.
    Finish();
    // Waiting moves are played through one by one, because only a flipping move sets rotation and
    // bend, and whether it flips depends on where the move before it ended.
    while (!queue.empty()) {
        const PageTurnRequest next = queue.front();
        queue.pop_front();
        StartRequest(next);
        Finish();
    }
}

// --- Notebook --------------------------------------------------------------------------------------

void Notebook::CollectPages()
{
    pages.clear();
    Object().GetComponentsInChildren(pages, true);
}

Page* Notebook::GetPage(int index) const
{
    return index >= 0 && index < PageCount() ? pages[static_cast<size_t>(index)] : nullptr;
}

int Notebook::TurnablePageCount() const { return std::clamp(turnablePageCount, 0, PageCount()); }

Engine::Vector3 Notebook::DefaultPosition(int offset) const
{
    std::vector<float> thicknesses;
    thicknesses.reserve(pages.size());
    const int n = PageCount();
    for (int k = 0; k < n; ++k) {
        // Stack order starts at the current page and wraps around; without pages the loop does not
        // run, so the modulo never meets zero.
        thicknesses.push_back(pages[static_cast<size_t>((k + currentPageIndex) % n)]->thickness);
    }
    const auto layout = RingLayout(thicknesses, ringRadius);
    return offset >= 0 && offset < n ? layout[static_cast<size_t>(offset)] : Engine::Vector3();
}

void Notebook::NextPage()
{
    // The index may reach the page count itself; the modulo then lays the pages out as at index 0.
    if (currentPageIndex >= TurnablePageCount()) {
        return;
    }
    // The index changes before the event, so listeners already read the new page from
    // CurrentPageIndex, while the pages get their targets only afterwards.
    const int old = currentPageIndex++;
    PageChanged.Raise({old, currentPageIndex});
    MovePages(+1);
}

void Notebook::PreviousPage()
{
    if (currentPageIndex <= 0) {
        return;
    }
    const int old = currentPageIndex--;
    PageChanged.Raise({old, currentPageIndex});
    MovePages(-1);
}

void Notebook::MovePages(int direction)
{
    const int n = PageCount();
    if (n == 0) {
        return;
    }
    std::vector<float> thicknesses;
    for (int k = 0; k < n; ++k) {
        thicknesses.push_back(pages[static_cast<size_t>((k + currentPageIndex) % n)]->thickness);
    }
    const auto layout = RingLayout(thicknesses, ringRadius);
    for (int i = 0; i < n; ++i) {
        // Adding n lifts the negative remainder C++ gives: with 4 pages and current page 3, page 1
        // yields -2 and then offset 2.
        const int offset = ((i - currentPageIndex) % n + n) % n;
        pages[static_cast<size_t>(i)]->AnimatePage(layout[static_cast<size_t>(offset)], direction, pageTurnSpeed,
                                                   pageMoveDelay);
    }
}

} // namespace Trovask::Vorn
