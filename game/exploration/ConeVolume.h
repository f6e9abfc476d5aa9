#pragma once
// The zoom volume of an item model: a cone along -Z in front of the item, narrow (0.05) at the
// resting camera position and maxRadius wide next to the item, so the camera can pan most when it
// is closest. ConeShape holds the maths on plain points; the component reads its points from the
// model (its parent is the model root; the camera is the first one below the root).
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/exploration/BoxVolume.h"
#include "game/exploration/ClampingBounds.h"

namespace Trovask::Vorn {

struct ConeShape {
    Engine::Vector3 pointAtCamera;
    Engine::Vector3 pointAtItem;
    float maxRadius = 1.0f;
    float minRadius = 0.05f;

    // 0 at the camera end, 1 at the item end, by z, clamped.
    float NormalizedDistance(Engine::Vector3 point) const;
    void Slice(Engine::Vector3 point, Engine::Vector3& centre, float& radius) const;
    // Inside the slice: the point at the slice's z; outside: the nearest point of its circle.
    Engine::Vector3 ConstrainPoint(Engine::Vector3 point) const;
    bool ContainsSlice(Engine::Vector3 point) const;
    bool Contains(Engine::Vector3 point) const;
};

class ConeVolume : public ClampingBounds {
public:
    static constexpr float radiusFurthestAway = 0.05f;
    static constexpr float MinimumMaxRadius = 0.05f;

    // Authoring default: the box above it.
    Engine::Ref<BoxVolume> itemBounds;
    float maxRadius = 1.0f;
    float distanceAtMaxZoomIn = 0.2f;
    // Computed by RecalculateDistanceAtMaxZoomOut.
    float distanceAtMaxZoomOut = 0.0f;
    float yPosition = 0.0f;

    Engine::Vector3 ItemPosition() const;
    Engine::Vector3 CameraPosition() const;
    Engine::Vector3 pointAtItem() const;
    Engine::Vector3 pointAtCamera() const;
    ConeShape Shape() const;

    Engine::Vector3 ConstrainPoint(Engine::Vector3 point) const override;
    bool Contains(Engine::Vector3 point) const { return Shape().Contains(point); }
    bool ContainsSlice(Engine::Vector3 point) const { return Shape().ContainsSlice(point); }
    float NormalizedDistance(Engine::Vector3 point) const { return Shape().NormalizedDistance(point); }
    // After the camera has been fitted: the cone moves to the camera's height and its camera end
    // becomes the camera's resting position.
    void RecalculateDistanceAtMaxZoomOut();

protected:
    void OnCreated() override;
};

} // namespace Trovask::Vorn
