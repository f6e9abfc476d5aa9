#pragma once
// The full-screen blocker behind a modal panel: it fades in when its panel starts opening, takes
// the pointer hits meant for what lies behind, and a tap on it closes the panel. The shared kind
// serves several panels and shows while any of them is open; tapping it closes nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace Trovask::Vorn {
class TapDetector;
}

namespace Trovask::Vorn::UI {

class Panel;
class Transition;

class ClickBlocker : public Engine::Component {
public:
    // Authoring defaults: the control group on its parents, the tap detector on its object.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Transition> transition;
    Engine::Ref<TapDetector> tapDetector;

    virtual void OnPanelOpenStarted(Panel& panel, bool playAnimation);
    virtual void OnPanelCloseStarted(Panel& panel, bool playAnimation);
    void DisableInput();
    void EnableInput();

    // The panel remembered when it last started opening.
    Panel* ServedPanel() const;
    bool ReceivesPointerHits() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void SetReceivesPointerHits(bool receives);
    void Fade(float target, bool instant, bool stopHitsWhenDone);
    void FindParts();
    // Full screen over its parent.
    void Stretch();

    Engine::Ref<Panel> panel;

private:
    void OnTapped();
    Engine::Subscription tapped{};
};

class SharedClickBlocker : public ClickBlocker {
public:
    void OnPanelOpenStarted(Panel& panel, bool playAnimation) override;
    void OnPanelCloseStarted(Panel& panel, bool playAnimation) override;

    // The distinct open panels it serves.
    int OpenRequestCount() const;
    bool IsOpen() const { return OpenRequestCount() > 0; }
    bool Shown() const { return isOpen; }

protected:
    void OnCreated() override;
    // A served panel destroyed while open stops counting here at the latest.
    void Update() override;

private:
    void UpdateState(bool playAnimation);

    // Counted as panels, not as notifications: a panel opened twice or closed while already
    // closed changes nothing, and a destroyed panel stops counting.
    std::vector<Engine::Ref<Panel>> openPanels;
    bool isOpen = false;
};

} // namespace Trovask::Vorn::UI
