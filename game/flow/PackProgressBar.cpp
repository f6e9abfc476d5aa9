/*
 * Polls the scene loader and the asset delivery state and condenses them into one View, which
 * Update applies to the panel, the fill and the message. ViewFor decides from its arguments alone;
 * Update adds the time at which the present failure was first seen.
 */
#include "game/flow/PackProgressBar.h"
#include "game/loading/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/Time.h"
#include "game/localization/Localization.h"

#include <algorithm>

namespace Trovask::Vorn {

PackProgressBar::View PackProgressBar::ViewFor(bool sceneChanging, bool waiting, std::pair<size_t, size_t> bytes, bool retrying, bool failed,
                                               float secondsSinceFailure)
{
    View view;
    // A total of 0 keeps the bar hidden and so also guards the division: 3 of 12 bytes give a
    // fraction of 0.25.
    if (sceneChanging && waiting && bytes.second > 0) {
        view.shown = true;
        view.fraction = std::clamp(float(double(bytes.first) / double(bytes.second)), 0.0f, 1.0f);
        view.messageKey = retrying ? "Loading_PackRetry" : "";
    } else if (!waiting && failed && secondsSinceFailure < FailureShownSeconds) {
        // Needs no scene change, but gives way while packs are awaited. The fraction stays 0.
        view.shown = true;
        view.messageKey = "Loading_PackFailed";
    }
    return view;
}

void PackProgressBar::Update()
{
    const bool failed = Engine::Assets::PackDeliveryFailed();
    // Only the step from no failure to failure sets the time. Setting it on each frame would hold
    // the elapsed time at 0, and the message would never go away.
    if (failed && !failureSeen) {
        failedAt = Engine::Time::UnscaledTimeSinceStart();
    }
    failureSeen = failed;
    const View view = ViewFor(SceneLoader::IsLoading(), Engine::Assets::IsWaitingForPacks(), Engine::Assets::PackDownloadProgress(),
                              Engine::Assets::IsRetryingPackDownload(), failed,
                              float(Engine::Time::UnscaledTimeSinceStart() - failedAt));
    if (panel && panel->ActiveSelf() != view.shown) {
        panel->SetActive(view.shown);
    }
    if (!view.shown) {
        return;
    }
    if (fill) {
        fill->fillAmount = view.fraction;
    }
    if (message) {
        std::string text = view.messageKey.empty() ? std::string() : MirelLocalization::Localization::GetString(view.messageKey);
        if (text != message->text) {
            message->SetText(std::move(text));
        }
    }
}

void PackProgressBar::RegisterType()
{
    Engine::TypeRegistry::RegisterComponent<PackProgressBar>("Trovask.Vorn.PackProgressBar")
        .Field("panel", &PackProgressBar::panel)
        .Field("fill", &PackProgressBar::fill)
        .Field("message", &PackProgressBar::message);
}

} // namespace Trovask::Vorn
