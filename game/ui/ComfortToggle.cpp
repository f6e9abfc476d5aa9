/*
 * Keeps a toggle and one ComfortSettings value in step: Refresh copies the setting into the
 * toggle, OnToggled copies the toggle into the setting. Both directions work only between
 * OnEnabled and OnDisabled, apart from direct calls to Refresh.
 */
#include "game/ui/ComfortToggle.h"

#include "engine/data/TypeRegistry.h"
#include "game/ui/HandedLayout.h"
#include "game/ui/TextSize.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

void ComfortToggle::OnCreated()
{
    // An authored toggle wins over the one on the same object.
    if (toggle.Get() == nullptr) {
        toggle = Ref<Toggle>(Object().GetComponent<Toggle>());
    }
}

void ComfortToggle::OnEnabled()
{
    Refresh();
    // The subscription check keeps a repeated enable from adding a second handler.
    if (Toggle* target = toggle.Get(); target != nullptr && !subscription) {
        subscription = target->onValueChanged.Add(this, &ComfortToggle::OnToggled);
    }
}

void ComfortToggle::OnDisabled()
{
    if (Toggle* target = toggle.Get()) {
        target->onValueChanged.Remove(subscription);
    }
    subscription = {};
}

void ComfortToggle::Refresh()
{
    if (Toggle* target = toggle.Get()) {
        // Set without notifying, otherwise each refresh would come back through OnToggled and
        // store the value again.
        target->SetIsOnWithoutNotify(ComfortSettings::Get(setting));
    }
}

void ComfortToggle::OnToggled(bool on) { ComfortSettings::Set(setting, on); }

void RegisterComfortToggleTypes()
{
    TypeRegistry::RegisterEnum<ComfortSetting>("Trovask.Vorn.ComfortSetting", {{"LeftHanded", ComfortSetting::LeftHanded},
                                                                              {"ReduceMotion", ComfortSetting::ReduceMotion},
                                                                              {"LargeText", ComfortSetting::LargeText}});
    TypeRegistry::RegisterComponent<ComfortToggle>("Trovask.Vorn.UI.ComfortToggle")
        .Field("toggle", &ComfortToggle::toggle)
        .Field("setting", &ComfortToggle::setting);
    // The components that act on these settings are registered along with the row.
    RegisterHandedLayoutTypes();
    RegisterTextSizeTypes();
}

} // namespace Trovask::Vorn::UI
