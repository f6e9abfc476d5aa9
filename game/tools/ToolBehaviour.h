#pragma once
// The tool in hand. At most one tool is active; while one is, the item rotation, the pinch zoom,
// the read-mode scroller and the notebook pages stay idle. The slot is weak, so a destroyed tool
// is never active.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace Trovask::Vorn {

class ToolBehaviour : public Engine::Component {
public:
    static inline Engine::Event<> ActiveToolChanged{Engine::StaticEvent};

    static ToolBehaviour* ActiveTool() { return activeTool.Get(); }
    // Raises ActiveToolChanged when the slot changes.
    static void SetActiveTool(ToolBehaviour* tool);
    static bool AnyToolActive() { return ActiveTool() != nullptr; }

    int pointerID = -1;

    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

protected:
    void OnEnabled() override { SetActiveTool(this); }
    void OnDisabled() override;

private:
    static inline Engine::Ref<ToolBehaviour> activeTool;
};

} // namespace Trovask::Vorn
