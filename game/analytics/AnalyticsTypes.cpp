/*
 * Describes the analytics, rating and feedback components to the type registry, each under a name
 * string and with the fields that content may set. The strings, not the C++ identifiers, are what
 * content refers to: a class or member can be renamed here as long as its string stays the same.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/FeedbackForm.h"
#include "game/analytics/InAppRating.h"
#include "game/ui/PanelFields.h"

namespace Trovask::Vorn {

using Engine::TypeRegistry;

void RegisterAnalyticsTypes()
{
    // The manager's parameters member is public too, but it is scratch space for events and so is
    // not an authored field.
    TypeRegistry::RegisterComponent<AnalyticsManager>("Trovask.Vorn.AnalyticsManager")
        .Field("puzzleManager", &AnalyticsManager::puzzleManager);
    TypeRegistry::RegisterComponent<InAppRatingManager>("Trovask.Vorn.InAppRatingManager");
    TypeRegistry::RegisterComponent<InAppRatingRequestAppStart>("Trovask.Vorn.InAppRatingRequestAppStart")
        .Field("appStartCount", &InAppRatingRequestAppStart::appStartCount)
        .Field("saveID", &InAppRatingRequestAppStart::saveID);
    TypeRegistry::RegisterComponent<InAppRatingRequestGameCompleted>("Trovask.Vorn.InAppRatingRequestGameCompleted")
        .Field("saveID", &InAppRatingRequestGameCompleted::saveID);
    TypeRegistry::RegisterComponent<InAppRatingSaveGameCompleted>("Trovask.Vorn.InAppRatingSaveGameCompleted")
        .Field("saveID", &InAppRatingSaveGameCompleted::saveID);
    TypeRegistry::RegisterComponent<PuzzleSolvedRatingRequester>("Trovask.Vorn.PuzzleSolvedRatingRequester")
        .Field("puzzleManager", &PuzzleSolvedRatingRequester::puzzleManager)
        .Field("puzzleIDs", &PuzzleSolvedRatingRequester::puzzleIDs);
    // PanelFields receives the new registration first and returns it for the form's own fields to
    // be chained on. The message and lastReport are run-time state and stay out.
    PanelFields(TypeRegistry::RegisterComponent<FeedbackFormPanel>("Trovask.Vorn.FeedbackFormPanel"))
        .Field("messageText", &FeedbackFormPanel::messageText)
        .Field("messageButton", &FeedbackFormPanel::messageButton)
        .Field("submitButton", &FeedbackFormPanel::submitButton)
        .Field("statusText", &FeedbackFormPanel::statusText)
        .Field("messageColor", &FeedbackFormPanel::messageColor)
        .Field("placeholderColor", &FeedbackFormPanel::placeholderColor)
        .Field("placeholderKey", &FeedbackFormPanel::placeholderKey);
    // These three members are declared in the abstract FeedbackFormField, which is not registered
    // here, so a concrete field class lists them itself.
    TypeRegistry::RegisterComponent<FeedbackFormVornCollector>("Trovask.Vorn.FeedbackFormVornCollector")
        .Field("SectionTitle", &FeedbackFormVornCollector::SectionTitle)
        .Field("SortOrder", &FeedbackFormVornCollector::SortOrder)
        .Field("form", &FeedbackFormVornCollector::form);
    // No fields: the finger count is a compile-time constant and touchTriggered changes with the
    // touches.
    TypeRegistry::RegisterComponent<FeedbackFormTrigger>("Trovask.Vorn.FeedbackFormTrigger");
    TypeRegistry::RegisterComponent<FeedbackFormBlocker>("Trovask.Vorn.FeedbackFormBlocker");
}

} // namespace Trovask::Vorn
