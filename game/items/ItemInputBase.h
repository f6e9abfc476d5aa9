#pragma once
// Base of the input handlers inside an item model (rotation, pinch zoom, read mode). They all read
// the pointers of the workbench area: the pointer input handler on the object tagged
// "WorkbenchInput", looked up on first use and held weakly, so a reloaded interface is found again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PointerInputHandler.h"

namespace Trovask::Vorn {

class ItemInputBase : public Engine::Component {
public:
    static constexpr int invalidID = -1;
    static constexpr const char* WorkbenchInputTag = "WorkbenchInput";

    // nullptr while no such object exists.
    static PointerInputHandler* input();
    // Tests and tools may point the handlers at an input of their choosing.
    static void SetInput(PointerInputHandler* handler) { cachedInput = handler; }

private:
    static inline Engine::Ref<PointerInputHandler> cachedInput;
};

} // namespace Trovask::Vorn
