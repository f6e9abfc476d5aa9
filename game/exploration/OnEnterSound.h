#pragma once
// A close-up's sound: plays when its close-up is shown and, with stopOnExit, stops when it is
// hidden again.
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/audio/DeviceSound.h"
#include "game/exploration/CloseUpTransition.h"

namespace Trovask::Vorn {

class OnEnterSound : public Engine::Component, public ICloseUpStateHandler {
public:
    // Optional; authored by key, or set by code through Sound().
    Engine::AssetKey soundKey;
    bool stopOnExit = false;

    DeviceSound& Sound() { return sound; }

    void OnCloseUpEnter() override;
    void OnCloseUpExit() override;

protected:
    void OnCreated() override { sound.Load(soundKey); }
    void OnDestroyed() override { sound.Release(); }

private:
    DeviceSound sound;
};

} // namespace Trovask::Vorn
