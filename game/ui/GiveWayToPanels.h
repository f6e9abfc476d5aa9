#pragma once
// Lets a lasting text (a remark at the top of the screen) step aside for the panels that open over
// the room: while any of `panelIDs` is open, `group` fades out and takes no taps; when they have
// all closed it comes back as it was. The text's own panel stays open all the while, so a remark
// the player has not yet closed is still there afterwards.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <vector>

namespace Trovask::Vorn::UI {

class GiveWayToPanels : public Engine::Component {
public:
    // Its own group (not the one the panel's transition fades).
    Engine::Ref<Engine::CanvasGroup> group;
    std::vector<std::string> panelIDs;
    // Seconds for a full fade either way.
    float fadeDuration = 0.15f;

    // True while one of the panels is open.
    bool Covered() const;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void Update() override;
};

void RegisterGiveWayToPanelsTypes();

} // namespace Trovask::Vorn::UI
