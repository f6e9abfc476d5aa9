#pragma once
// A volume that keeps a point inside itself: the item's bounding box and its zoom cone.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Trovask::Vorn {

class ClampingBounds : public Engine::Component {
public:
    virtual Engine::Vector3 ConstrainPoint(Engine::Vector3 point) const = 0;
};

} // namespace Trovask::Vorn
