#include "game/exploration/OnEnterSound.h"

namespace Trovask::Vorn {

void OnEnterSound::OnCloseUpEnter()
{
    // The view is enabled before its handlers hear of it, but a component authored inactive is
    // created only then: load here too, so the first entry finds the sound requested.
    sound.Load(soundKey);
    sound.Play(&Object());
}

void OnEnterSound::OnCloseUpExit()
{
    if (!stopOnExit) {
        return;
    }
    if (auto effect = sound.Effect()) {
        effect->Stop();
    }
}

} // namespace Trovask::Vorn
