/*
 * Evaluates a cubic Bezier curve and keeps a drawn line and a stretchable shape in step with it.
 * The curve's Changed event links them: BezierLineRenderer subscribes while enabled and resamples
 * the curve whenever the event is raised. CurveShapeBehaviour must first record the authored
 * handles in Initialize; each later SetEndPosition rewrites three points from that record and
 * raises the event once. SetPoint alone raises nothing, so a caller that edits points directly
 * must call Refresh for the line to follow.
 */
#include "game/devices/BezierCurve.h"

#include "engine/log/Log.h"

#include <stdexcept>

namespace Trovask::Vorn {

using namespace Engine;

void BezierCurve::OnCreated()
{
    // Padding repeats the last point: two points a, b become a, b, b, b, and an empty list becomes
    // four zero vectors. A longer list keeps its first four.
    if (points.size() != PointCount) {
        Log::Warning("[BezierCurve] " + Object().Name() + " has " + std::to_string(points.size()) +
                     " points; a cubic curve has 4.");
        points.resize(PointCount, points.empty() ? Vector3::Zero() : points.back());
    }
}

Vector3 BezierCurve::P(int index) const
{
    // A negative index turns into a huge size_t, so this one comparison also catches it. Points
    // absent from a short list read as zero.
    return static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)] : Vector3::Zero();
}

Vector3 BezierCurve::GetPoint(int index) const
{
    if (index < 0 || index >= PointCount) {
        throw std::out_of_range("a cubic curve has points 0 to 3");
    }
    return P(index);
}

void BezierCurve::SetPoint(int index, Vector3 point)
{
    if (index < 0 || index >= PointCount) {
        throw std::out_of_range("a cubic curve has points 0 to 3");
    }
    // The list is public and may have another length, so it is brought to four before the write to
    // keep the index in bounds.
    if (points.size() != PointCount) {
        points.resize(PointCount);
    }
    points[static_cast<size_t>(index)] = point;
}

Vector3 BezierCurve::Evaluate(float t) const
{
    // The four weights sum to 1. With the default points and t = 0.5 they are 0.125, 0.375, 0.375
    // and 0.125, giving (1.5, 0.5, 0). t is not clamped.
    const float u = 1.0f - t;
    return P(0) * (u * u * u) + P(1) * (3 * u * u * t) + P(2) * (3 * u * t * t) + P(3) * (t * t * t);
}

Vector3 BezierCurve::EvaluateTangent(float t) const
{
    // This is the derivative of Evaluate, so its length varies with the spacing of the points. It
    // is zero at t = 0 when P0 and P1 coincide.
    const float u = 1.0f - t;
    return (P(1) - P(0)) * (3 * u * u) + (P(2) - P(1)) * (6 * u * t) + (P(3) - P(2)) * (3 * t * t);
}

Vector3 BezierCurve::EvaluateNormal2D(float t) const
{
    const Vector3 tangent = EvaluateTangent(t);
    // A quarter turn counter-clockwise in x and y: tangent (3, 1.5, 0) gives (-1.5, 3, 0). The
    // length is kept apart from any z part, which is dropped.
    return {-tangent.y, tangent.x, 0};
}

Quaternion BezierCurve::GetOrientation2D(float t) const
{
    return Quaternion::LookRotation(EvaluateTangent(t), EvaluateNormal2D(t));
}

// --- Line ---------------------------------------------------------------------------------------

void BezierLineRenderer::OnEnabled()
{
    if (BezierCurve* source = curve.Get()) {
        changed = source->Changed.Add([this] { Rebuild(); });
        // Remembers which curve holds the subscription, because the public curve field may point
        // elsewhere by the time OnDisabled removes it.
        subscribedCurve = curve;
    }
    Rebuild();
}

void BezierLineRenderer::OnDisabled()
{
    if (BezierCurve* source = subscribedCurve.Get()) {
        source->Changed.Remove(changed);
    }
    subscribedCurve.Reset();
    changed = {};
}

void BezierLineRenderer::Rebuild()
{
    BezierCurve* source = curve.Get();
    LineRenderer* line = lineRenderer.Get();
    if (source == nullptr || line == nullptr) {
        return;
    }
    // The corrected value is written back to the field; it also keeps the division below from
    // being by zero.
    if (segmentCount < 1) {
        segmentCount = 1;
    }
    const size_t count = static_cast<size_t>(segmentCount) + 1;
    if (positionsBuffer.size() != count) {
        positionsBuffer.assign(count, Vector3::Zero());
    }
    // The inclusive bound samples both ends: 12 segments give 13 points, with t running from 0 to
    // exactly 1.
    for (int i = 0; i <= segmentCount; ++i) {
        positionsBuffer[static_cast<size_t>(i)] = source->Evaluate(static_cast<float>(i) / static_cast<float>(segmentCount));
    }
    line->SetPositions(positionsBuffer);
}

// --- Shape --------------------------------------------------------------------------------------

void CurveShapeBehaviour::Initialize(Vector3 defaultEnd)
{
    BezierCurve* source = curve.Get();
    if (source == nullptr) {
        return;
    }
    // The handles are stored relative to their own ends and must be read before SetEndPosition
    // moves them. Calling this again records the current shape as the new reference.
    offsetStart = source->GetPoint(1) - source->GetPoint(0);
    offsetEnd = source->GetPoint(2) - source->GetPoint(3);
    startDistance = Vector3::Distance(source->GetPoint(3), source->GetPoint(0));
    SetEndPosition(defaultEnd);
}

void CurveShapeBehaviour::SetEndPosition(Vector3 position)
{
    BezierCurve* source = curve.Get();
    if (source == nullptr) {
        return;
    }
    const Vector3 start = source->GetPoint(0);
    // A curve authored with its end on its start has no length to stretch: keep the bend as is.
    const float ratio = startDistance > 1e-6f ? Vector3::Distance(position, start) / startDistance : 1.0f;
    // Both handles scale by the same ratio. With the default points, moving the end from (3, 1, 0)
    // to (6, 2, 0) doubles the distance, so P1 becomes (2, 0, 0) and P2 becomes (4, 2, 0).
    source->SetPoint(1, start + offsetStart * ratio);
    source->SetPoint(3, position);
    source->SetPoint(2, position + offsetEnd * ratio);
    // Raised after all three writes, so listeners never sample a half-moved curve.
    source->Refresh();
}

} // namespace Trovask::Vorn
