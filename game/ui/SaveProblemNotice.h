#pragma once
// Tells the player, in the interface's remark panel, that progress cannot be saved and why: the
// first save failure of the run, once. It also collects the writer thread's finished saves each
// frame, so their failures reach the message without waiting for the next save.
#include <string>

#include "engine/core/Component.h"

namespace Trovask::Vorn {

class SaveProblemNotice : public Engine::Component {
public:
    // The remark panel (a panel showing one text key) the message opens in.
    std::string panelIdentifier = "EnvironmentFeedback";

protected:
    void Update() override;
};

} // namespace Trovask::Vorn
