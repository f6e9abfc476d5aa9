/*
 * Keeps a point inside a cone by cutting the cone at the point's z and working in the flat circle
 * found there. Slice gives the centre and radius of that circle, and both the clamping and the
 * containment tests build on it. ConeVolume stores only distances, a height and a radius, and
 * builds a fresh ConeShape from the current transforms on each call.
 * RecalculateDistanceAtMaxZoomOut must run after the camera has been placed, since the far end of
 * the cone depends on it.
 */
#include "game/exploration/ConeVolume.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Trovask::Vorn {

using Engine::Vector2;
using Engine::Vector3;

float ConeShape::NormalizedDistance(Vector3 point) const
{
    return Engine::Math::InverseLerp(pointAtCamera.z, pointAtItem.z, point.z);
}

void ConeShape::Slice(Vector3 point, Vector3& centre, float& radius) const
{
    // With the camera end at z -5, the item end at -1 and radii 0.05 and 1, a point at z -2 gives
    // t 0.75 and a radius of 0.7625.
    const float t = NormalizedDistance(point);
    centre = Engine::LerpUnclamped(pointAtCamera, pointAtItem, t);
    radius = Engine::Math::LerpUnclamped(minRadius, maxRadius, t);
}

Vector3 ConeShape::ConstrainPoint(Vector3 point) const
{
    Vector3 centre;
    float radius = 0;
    Slice(point, centre, radius);
    const Vector2 offset(point.x - centre.x, point.y - centre.y);
    // A point exactly on the axis has a zero offset and returns here, so no zero vector is
    // normalized below. The returned z is the slice's, which pulls a point beyond either end back
    // to that end.
    if (offset.Length() <= radius) {
        return {point.x, point.y, centre.z};
    }
    const Vector2 onCircle = offset.Normalized() * radius;
    return {centre.x + onCircle.x, centre.y + onCircle.y, centre.z};
}

bool ConeShape::ContainsSlice(Vector3 point) const
{
    Vector3 centre;
    float radius = 0;
    Slice(point, centre, radius);
    const float distance = Vector2(point.x - centre.x, point.y - centre.y).Length();
    // The tolerance lets a point that ConstrainPoint put on the circle count as inside despite
    // rounding.
    return distance < radius || std::fabs(distance - radius) <= 1e-5f;
}

bool ConeShape::Contains(Vector3 point) const
{
    // Slice clamps to the ends, so without the z test a point far in front of or behind the cone
    // could pass. The test expects the camera end to have the smaller z.
    return ContainsSlice(point) && pointAtCamera.z <= point.z && point.z <= pointAtItem.z;
}

void ConeVolume::OnCreated()
{
    // Keeps the item end at least as wide as the camera end.
    if (maxRadius < MinimumMaxRadius) {
        maxRadius = MinimumMaxRadius;
    }
    if (!itemBounds) {
        itemBounds = Object().GetComponentInParent<BoxVolume>();
    }
}

Vector3 ConeVolume::ItemPosition() const
{
    const Engine::SceneObject* root = Object().Parent();
    const Vector3 rootPosition = root != nullptr ? root->GetTransform().Position() : Object().GetTransform().Position();
    // The height comes from yPosition, not from the root, so the axis stays level with the camera
    // after a recalculation.
    return {rootPosition.x, yPosition, rootPosition.z};
}

Vector3 ConeVolume::CameraPosition() const
{
    const Engine::SceneObject* root = Object().Parent();
    const Engine::SceneObject& searchRoot = root != nullptr ? *root : Object();
    if (const Engine::Camera* camera = searchRoot.GetComponentInChildren<Engine::Camera>(true)) {
        return camera->Object().GetTransform().Position();
    }
    return pointAtCamera();
}

Vector3 ConeVolume::pointAtItem() const { return ItemPosition() + Vector3::Back() * distanceAtMaxZoomIn; }

Vector3 ConeVolume::pointAtCamera() const { return pointAtItem() + Vector3::Back() * distanceAtMaxZoomOut; }

ConeShape ConeVolume::Shape() const
{
    ConeShape shape;
    shape.pointAtItem = pointAtItem();
    shape.pointAtCamera = pointAtCamera();
    shape.maxRadius = maxRadius;
    shape.minRadius = radiusFurthestAway;
    return shape;
}

Vector3 ConeVolume::ConstrainPoint(Vector3 point) const { return Shape().ConstrainPoint(point); }

void ConeVolume::RecalculateDistanceAtMaxZoomOut()
{
    const Vector3 camera = CameraPosition();
    Engine::Transform& transform = Object().GetTransform();
    Vector3 position = transform.Position();
    position.y = camera.y;
    transform.SetPosition(position);
    // ItemPosition uses yPosition, so it has to be updated before the item point is read below.
    yPosition = camera.y;
    const Vector3 item = ItemPosition();
    // With the item at z 0, the camera straight in front at -5 and distanceAtMaxZoomIn 0.2, this
    // gives 5 - 0.2 = 4.8, and pointAtCamera lands on -0.2 - 4.8 = -5.
    distanceAtMaxZoomOut = Engine::Distance(camera, item) - Engine::Distance(pointAtItem(), item);
}

} // namespace Trovask::Vorn
