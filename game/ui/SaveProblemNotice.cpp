#include "game/ui/SaveProblemNotice.h"

#include "engine/files/WriteQueue.h"
#include "game/persistence/SaveProblem.h"
#include "game/ui/Panel.h"

namespace Trovask::Vorn {

void SaveProblemNotice::Update()
{
    Engine::WriteQueue::Deliver();
    if (!SaveProblem::AnyReported()) {
        return;
    }
    // Kept for later while no remark panel is there (a scene change, say).
    UI::ModelPanel<std::string>* panel = nullptr;
    if (!UI::Panel::TryGet(panelIdentifier, panel)) {
        return;
    }
    std::string key;
    if (SaveProblem::TakeMessage(key)) {
        panel->CloseInstant();
        panel->Open(key);
    }
}

} // namespace Trovask::Vorn
