#pragma once
// Switches an item model between pinch zoom and read mode, for changeable items whose changed
// form is read rather than zoomed. The two camera objects swap places: the one switched on takes
// the position of the one switched off, and the model's references follow.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/PinchZoom.h"
#include "game/items/ReadMode.h"

namespace Trovask::Vorn {

class ItemSetup;

class ZoomModeChanger : public Engine::Component {
public:
    // Authoring default: the first of each below this object, inactive ones included.
    Engine::Ref<PinchZoom> pinchZoom;
    Engine::Ref<ReadModeZoom> readMode;

    void SetReadModeState(ItemSetup& itemSetup);
    // Leaves read mode first when reading, and switches when the camera is back.
    void SetPinchZoomState(ItemSetup& itemSetup);

protected:
    void OnCreated() override;

private:
    void SwitchToPinchZoom(ItemSetup& itemSetup);
    bool HasBoth() const;
};

} // namespace Trovask::Vorn
