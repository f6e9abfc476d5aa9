#pragma once
// The loading screen's download bar. While a scene change waits for an area's asset pack that is
// downloading it shows how much has arrived (a pack fetched in the background, for a sound of the
// menu say, shows nothing); when a download is tried again, or a pack could not
// be had at all, it says so in the player's language (the failure for a few seconds, since the
// game asks again on the next load that needs the pack). Hidden otherwise.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstddef>
#include <string>
#include <utility>

namespace Trovask::Vorn {

class PackProgressBar : public Engine::Component {
public:
    static constexpr float FailureShownSeconds = 8.0f;

    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Text> message;

    // What the bar shows for a download state.
    struct View {
        bool shown = false;
        float fraction = 0;
        std::string messageKey; // a string table key, or "" for no words
    };
    static View ViewFor(bool sceneChanging, bool waiting, std::pair<size_t, size_t> bytes, bool retrying, bool failed, float secondsSinceFailure);

    void Update() override;
    static void RegisterType();

private:
    bool failureSeen = false;
    double failedAt = 0;
};

} // namespace Trovask::Vorn
