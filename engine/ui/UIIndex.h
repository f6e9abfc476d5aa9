#pragma once
// Internal to the ui module: the per-object index of enabled UI components the raycast walk
// reads instead of searching each object's components.
#include "engine/core/SceneObject.h"

#include <cstdint>

namespace Trovask::Engine {

class RectTransform;
class Graphic;
class CanvasGroup;

struct UISlot {
    uint32_t generation = 0;
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    int masks = 0;
};

// The object's slot, or nullptr when it has no enabled UI component.
const UISlot* FindUISlot(const SceneObject& object);

} // namespace Trovask::Engine
