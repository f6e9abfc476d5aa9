#pragma once
// Cubic Bezier curves for the wires: the curve (four points), a line renderer that follows it,
// and a shape keeper that moves the curve's end while keeping its authored bend.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Trovask::Vorn {

class BezierCurve : public Engine::Component {
public:
    static constexpr int PointCount = 4;

    // Raised when the curve starts and on Refresh.
    Engine::Event<> Changed;

    // P0..P3. Authored data of another length is cut or padded to four points when created.
    std::vector<Engine::Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};

    // std::out_of_range outside 0..3.
    Engine::Vector3 GetPoint(int index) const;
    void SetPoint(int index, Engine::Vector3 point);

    Engine::Vector3 Evaluate(float t) const;
    // Not normalised.
    Engine::Vector3 EvaluateTangent(float t) const;
    Engine::Vector3 EvaluateNormal2D(float t) const;
    // Looks along the tangent with the 2-D normal as up.
    Engine::Quaternion GetOrientation2D(float t) const;
    void Refresh() { Changed.Raise(); }

protected:
    void OnCreated() override;
    void Start() override { Changed.Raise(); }

private:
    Engine::Vector3 P(int index) const;
};

class BezierLineRenderer : public Engine::Component {
public:
    Engine::Ref<BezierCurve> curve;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    // At least 1; the line has segmentCount + 1 points.
    int segmentCount = 12;

    void Rebuild();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Engine::Vector3> positionsBuffer;
    Engine::Ref<BezierCurve> subscribedCurve;
    Engine::Subscription changed{};
};

class CurveShapeBehaviour : public Engine::Component {
public:
    Engine::Ref<BezierCurve> curve;

    // Records the authored shape, then moves the end to defaultEnd.
    void Initialize(Engine::Vector3 defaultEnd);
    // Stretches the shape in proportion to the end's distance from the start.
    void SetEndPosition(Engine::Vector3 position);

    Engine::Vector3 OffsetStart() const { return offsetStart; }
    Engine::Vector3 OffsetEnd() const { return offsetEnd; }

private:
    Engine::Vector3 offsetStart;
    Engine::Vector3 offsetEnd;
    float startDistance = 0;
};

} // namespace Trovask::Vorn
