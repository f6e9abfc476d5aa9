#pragma once
// The in-game settings: the volume slider (its own component) and the way back to the main menu
// (a ReturnToMenuButton on its button). The back key closes the panel.
#include "game/ui/Panel.h"

namespace Trovask::Vorn::UI {

class SettingsPanel : public Panel {
public:
    bool AllowBackButton() const override { return true; }
};

void RegisterSettingsPanelTypes();

} // namespace Trovask::Vorn::UI
