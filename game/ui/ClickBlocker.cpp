/*
 * Runs the cover that goes with open panels: it catches pointer hits while a panel is open, fades
 * with it, and closes it when tapped. ClickBlocker follows a single panel and acts on each open
 * and close. SharedClickBlocker keeps a list of open panels and acts only when that list becomes
 * empty or stops being so. In both, hits are switched through the canvas group and the look
 * through the transition, either of which may be absent.
 */
#include "game/ui/ClickBlocker.h"

#include "engine/render/Camera.h"
#include "game/ui/Panel.h"
#include "game/ui/TapDetector.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

using namespace Engine;

void ClickBlocker::FindParts()
{
    if (canvasGroup.IsNull()) {
        canvasGroup = Object().GetComponentInParent<CanvasGroup>();
    }
    if (tapDetector.IsNull()) {
        tapDetector = Object().GetComponent<TapDetector>();
    }
    if (transition.IsNull()) {
        transition = Object().GetComponent<Transition>();
    }
}

void ClickBlocker::Stretch()
{
    if (auto* rect = Object().GetComponent<RectTransform>()) {
        // Anchors at the parent's corners with no extra size fill the parent whatever its
        // dimensions.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
        if (Canvas* root = rect->RootCanvas(); root != nullptr && root->renderMode == RenderMode::ScreenSpaceCamera &&
                                              root->worldCamera.IsNull()) {
            root->worldCamera = Camera::Main();
        }
    }
}

void ClickBlocker::OnCreated()
{
    FindParts();
    if (TapDetector* detector = tapDetector.Get()) {
        tapped = detector->Tapped.Add([this] { OnTapped(); });
    }
    SetReceivesPointerHits(false);
    Stretch();
}

void ClickBlocker::OnDestroyed()
{
    if (TapDetector* detector = tapDetector.Get()) {
        detector->Tapped.Remove(tapped);
    }
    if (Transition* t = transition.Get()) {
        t->Stop();
    }
}

Panel* ClickBlocker::ServedPanel() const { return panel.Get(); }

bool ClickBlocker::ReceivesPointerHits() const
{
    const CanvasGroup* group = canvasGroup.Get();
    return group != nullptr && group->blocksRaycasts;
}

void ClickBlocker::SetReceivesPointerHits(bool receives)
{
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = receives;
    }
}

void ClickBlocker::Fade(float target, bool instant, bool stopHitsWhenDone)
{
    Transition* t = transition.Get();
    // Without a transition the done callback never runs, so callers must switch the hits off
    // themselves.
    if (t == nullptr) {
        return;
    }
    std::function<void()> done;
    if (stopHitsWhenDone) {
        // The weak reference makes the callback do nothing if the blocker is destroyed mid-fade.
        Ref<ClickBlocker> self(this);
        done = [self] {
            if (ClickBlocker* blocker = self.Get()) {
                blocker->SetReceivesPointerHits(false);
            }
        };
    }
    t->Animate(target, instant, std::move(done));
}

void ClickBlocker::OnPanelOpenStarted(Panel& opening, bool playAnimation)
{
    FindParts();
    panel = opening;
    SetReceivesPointerHits(true);
    Fade(1.0f, !playAnimation, false);
}

void ClickBlocker::OnPanelCloseStarted(Panel&, bool playAnimation)
{
    FindParts();
    Fade(0.0f, !playAnimation, true);
    // Hits stop at once here and do not wait for the fade.
    SetReceivesPointerHits(false);
}

void ClickBlocker::OnTapped()
{
    Panel* served = panel.Get();
    // A tap during the panel's own transition is ignored, so it cannot close a panel that is still
    // opening.
    if (served != nullptr && !served->Transitioning() && IsActiveAndEnabled()) {
        served->Close();
    }
}

void ClickBlocker::DisableInput()
{
    if (TapDetector* detector = tapDetector.Get()) {
        // Only taps are switched off; the canvas group is left alone, so the cover keeps catching
        // hits.
        detector->InputEnabled = false;
    }
}

void ClickBlocker::EnableInput()
{
    if (TapDetector* detector = tapDetector.Get()) {
        detector->InputEnabled = true;
    }
}

// ---------------------------------------------------------------------------------------------

void SharedClickBlocker::OnCreated()
{
    FindParts();
    SetReceivesPointerHits(false);
}

void SharedClickBlocker::Update()
{
    // Catches panels destroyed without a close: their references die, the count drops to 0 and the
    // cover is taken down.
    if (isOpen && OpenRequestCount() == 0) {
        UpdateState(true);
    }
}

int SharedClickBlocker::OpenRequestCount() const
{
    return static_cast<int>(std::count_if(openPanels.begin(), openPanels.end(), [](const Ref<Panel>& p) { return p.IsAlive(); }));
}

void SharedClickBlocker::OnPanelOpenStarted(Panel& opening, bool playAnimation)
{
    FindParts();
    const Ref<Panel> ref(opening);
    // A panel is listed once however often it opens, so a single close is enough to remove it.
    if (std::find(openPanels.begin(), openPanels.end(), ref) == openPanels.end()) {
        openPanels.push_back(ref);
    }
    panel = opening;
    UpdateState(playAnimation);
}

void SharedClickBlocker::OnPanelCloseStarted(Panel& closing, bool playAnimation)
{
    FindParts();
    std::erase(openPanels, Ref<Panel>(closing));
    UpdateState(playAnimation);
}

void SharedClickBlocker::UpdateState(bool playAnimation)
{
    std::erase_if(openPanels, [](const Ref<Panel>& p) { return !p.IsAlive(); });
    const bool wanted = !openPanels.empty();
    // Only the edges act: when A opens, B opens and A closes, the list goes 1, 2, 1 and the cover
    // stays; B closing empties it and starts the fade-out.
    if (wanted && !isOpen) {
        isOpen = true;
        SetReceivesPointerHits(true);
        Fade(1.0f, !playAnimation, false);
    } else if (!wanted && isOpen) {
        isOpen = false;
        Fade(0.0f, !playAnimation, true);
        // With a transition the hits stay blocked until the fade ends; without one no callback
        // comes, so they stop here.
        if (transition.IsNull()) {
            SetReceivesPointerHits(false);
        }
    }
}

} // namespace Trovask::Vorn::UI
