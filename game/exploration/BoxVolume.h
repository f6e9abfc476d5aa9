#pragma once
// The bounding box of an item model in its own plane. Min and Max use the unscaled size around the
// object's position; WorldSize is the size times the lossy scale.
#include "engine/math/Vector.h"
#include "game/exploration/ClampingBounds.h"

namespace Trovask::Vorn {

class BoxVolume : public ClampingBounds {
public:
    Engine::Vector2 size{1, 1};

    virtual Engine::Vector2 LocalSize() const { return size; }
    virtual void SetLocalSize(Engine::Vector2 value) { size = value; }
    Engine::Vector2 WorldSize() const;
    Engine::Vector3 WorldCenter() const;
    Engine::Vector3 Min() const;
    Engine::Vector3 Max() const;

    // Clamps x, y and z separately into [Min, Max] (z therefore onto the box's own z).
    Engine::Vector3 ConstrainPoint(Engine::Vector3 point) const override;
    virtual void Validate() {}
};

} // namespace Trovask::Vorn
