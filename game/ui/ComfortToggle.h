#pragma once
// A settings row that switches one comfort setting: its toggle shows the stored value whenever
// the row is enabled (the settings panel opening) and a tap stores the new value at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"
#include "game/core/ComfortSettings.h"

namespace Trovask::Vorn::UI {

class ComfortToggle : public Engine::Component {
public:
    // Authoring default: the Toggle on the same object.
    Engine::Ref<Engine::Toggle> toggle;
    ComfortSetting setting = ComfortSetting::LeftHanded;

    void Refresh();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnToggled(bool on);

    Engine::Subscription subscription{};
};

void RegisterComfortToggleTypes();

} // namespace Trovask::Vorn::UI
