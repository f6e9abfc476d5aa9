/*
 * Registers the settings panel type by name and passes the registration on to PanelFields.
 */
#include "game/ui/SettingsPanel.h"

#include "game/ui/PanelFields.h"

namespace Trovask::Vorn::UI {

void RegisterSettingsPanelTypes()
{
    PanelFields(Engine::TypeRegistry::RegisterComponent<SettingsPanel>("Trovask.Vorn.UI.SettingsPanel"));
}

} // namespace Trovask::Vorn::UI
