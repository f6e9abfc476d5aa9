/*
 * Plays a sound when the panel found through this component's parents starts an animated opening
 * or closing. The effects stay loaded from creation to destruction, while the event subscriptions
 * last only from enabling to disabling.
 */
#include "game/ui/PanelSound.h"

namespace Trovask::Vorn::UI {

void PanelSound::OnCreated()
{
    openSoundEffect.Load(openSound);
    closeSoundEffect.Load(closeSound);
}

void PanelSound::OnEnabled()
{
    Panel* p = Object().GetComponentInParent<Panel>();
    panel = p;
    if (p == nullptr) {
        return;
    }
    opened = p->OpenTransitionStarted.Add([this](Panel&, bool playAnimation) {
        if (playAnimation) {
            openSoundEffect.Play(&Object());
        }
    });
    closed = p->CloseTransitionStarted.Add([this](Panel&, bool playAnimation) {
        if (playAnimation) {
            closeSoundEffect.Play(&Object());
        }
    });
}

void PanelSound::OnDisabled()
{
    // A panel destroyed first took its events with it, so nothing is left to unsubscribe.
    if (Panel* p = panel.Get()) {
        p->OpenTransitionStarted.Remove(opened);
        p->CloseTransitionStarted.Remove(closed);
    }
    opened = closed = {};
}

void PanelSound::OnDestroyed()
{
    openSoundEffect.Release();
    closeSoundEffect.Release();
}

} // namespace Trovask::Vorn::UI
