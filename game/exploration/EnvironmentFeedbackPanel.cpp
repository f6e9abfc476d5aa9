#include "game/exploration/EnvironmentFeedbackPanel.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

void EnvironmentFeedbackPanel::OnCreated()
{
    ModelPanel<std::string>::OnCreated();
    triggered = FeedbackTrigger::Triggered.Add([this](FeedbackTrigger& trigger) { OnTriggered(trigger); });
}

void EnvironmentFeedbackPanel::OnDestroyed()
{
    FeedbackTrigger::Triggered.Remove(triggered);
    triggered = {};
    ModelPanel<std::string>::OnDestroyed();
}

void EnvironmentFeedbackPanel::OnTriggered(FeedbackTrigger& trigger)
{
    // The shown text goes at once, so the new one opens with its full animation.
    CloseInstant();
    Open(trigger.LocalizationKey());
}

void EnvironmentFeedbackPanel::OnViewModelUpdated(const std::string& key) { SetLocalizedText(text.Get(), key); }

void EnvironmentFeedbackPanel::OnPointerClick(PointerEventData& data)
{
    (void)data;
    if (IsOpen()) {
        Close();
    }
}

} // namespace Trovask::Vorn::UI
