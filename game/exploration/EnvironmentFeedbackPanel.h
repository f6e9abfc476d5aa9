#pragma once
// Shows the text of the last feedback trigger (a tapped thing, a room intro). A new text replaces
// the shown one at once; a tap on the panel closes it.
#include "engine/event/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/exploration/RoomIntro.h"
#include "game/ui/Panel.h"

#include <string>

namespace Trovask::Vorn::UI {

// The view model is the localization key of the text.
class EnvironmentFeedbackPanel : public ModelPanel<std::string>, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::Text> text;

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnViewModelUpdated(const std::string& key) override;

private:
    void OnTriggered(FeedbackTrigger& trigger);
    Engine::Subscription triggered{};
};

} // namespace Trovask::Vorn::UI
