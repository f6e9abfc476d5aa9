/*
 * Switches the active tool, stays silent when nothing changes, and empties the slot on disable.
 */
#include "game/tools/ToolBehaviour.h"

namespace Trovask::Vorn {

void ToolBehaviour::SetActiveTool(ToolBehaviour* tool)
{
    if (activeTool.Get() == tool) {
        return;
    }
    activeTool = Engine::Ref<ToolBehaviour>(tool);
    ActiveToolChanged.Raise();
}

void ToolBehaviour::OnDisabled()
{
    // A tool that was already replaced must not clear its successor.
    if (ActiveTool() == this) {
        SetActiveTool(nullptr);
    }
    pointerID = -1;
}

} // namespace Trovask::Vorn
