#pragma once
// Mirrors an authored rectangle to the other side of its parent for a left-handed player. The
// interface is authored for the right hand (the bag bottom right, the menu button top right, the
// back arrow bottom left); on the rectangles that carry this component a left-handed layout swaps
// left and right: anchors x -> 1 - x (min and max swap), pivot x -> 1 - x, position x -> -x.
// Sizes and the vertical axis stay as authored, so a rect that fits inside its parent on one side
// fits on the other.
//
// It remembers the authored placement when created, applies the setting when enabled and follows
// ComfortSettings::Changed while enabled. Code that moves such a rect later (a tween of its
// position) sees the mirrored values.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "game/core/ComfortSettings.h"

namespace Trovask::Vorn::UI {

class HandedLayout : public Engine::Component {
public:
    // Places the rect for the given hand now.
    void Apply(bool leftHanded);
    bool Mirrored() const { return mirrored; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSettingChanged(ComfortSetting setting);

    Engine::Ref<Engine::RectTransform> rect;
    bool mirrored = false;
    Engine::Subscription subscription{};
};

void RegisterHandedLayoutTypes();

} // namespace Trovask::Vorn::UI
