#pragma once
// Small static input helpers the pointer layer builds on, and the tutorial's selective
// re-enabling of colliders.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"

#include <vector>

namespace Trovask::Vorn {

class InputHelper {
public:
    // The mouse button and pointer id used for mouse input (the primary button).
    static constexpr int MousePointerID = 0;

    static bool IsMouseDown();
    static bool IsMouseUp();
    // Held, except in the frame it went down.
    static bool IsMouseHold();
    static bool IsTouchDown(const Engine::Touch& touch);
    static bool IsTouchUp(const Engine::Touch& touch);
    static bool IsTouchHold(const Engine::Touch& touch);
    // The current touch with that finger id; an all-zero touch and false when there is none.
    static bool GetTouch(int touchID, Engine::Touch& touch);
};

class SelectiveInput : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider2D>> enableOnTutorialStart;

    // Enables every present collider of enableOnTutorialStart.
    void Enable();
};

} // namespace Trovask::Vorn
