/*
 * Flips a rectangle horizontally in place and uses `mirrored` to know which side it is on, so the
 * flip happens only when the hand really changes.
 */
#include "game/ui/HandedLayout.h"

#include "engine/data/TypeRegistry.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

namespace {

void MirrorX(RectTransform& rect)
{
    // Kept because the next line overwrites it: anchors 0.75 to 1 must become 0 to 0.25.
    const float min = rect.anchorMin.x;
    rect.anchorMin.x = 1.0f - rect.anchorMax.x;
    rect.anchorMax.x = 1.0f - min;
    rect.pivot.x = 1.0f - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

} // namespace

void HandedLayout::OnCreated()
{
    rect = Ref<RectTransform>(Object().GetComponent<RectTransform>());
}

void HandedLayout::OnEnabled()
{
    Apply(ComfortSettings::LeftHanded());
    if (!subscription) {
        subscription = ComfortSettings::Changed.Add(this, &HandedLayout::OnSettingChanged);
    }
}

// Leaves the rect where it is; a setting changed while disabled is caught up by Apply in
// OnEnabled.
void HandedLayout::OnDisabled()
{
    ComfortSettings::Changed.Remove(subscription);
    subscription = {};
}

void HandedLayout::OnSettingChanged(ComfortSetting setting)
{
    if (setting == ComfortSetting::LeftHanded) {
        Apply(ComfortSettings::LeftHanded());
    }
}

void HandedLayout::Apply(bool leftHanded)
{
    RectTransform* target = rect.Get();
    // A second flip for the same hand would undo the first, hence the comparison with `mirrored`.
    if (target == nullptr || leftHanded == mirrored) {
        return;
    }
    // Mirroring twice gives the authored placement back exactly (1 - (1 - x) and -(-x)).
    MirrorX(*target);
    mirrored = leftHanded;
}

void RegisterHandedLayoutTypes() { TypeRegistry::RegisterComponent<HandedLayout>("Trovask.Vorn.UI.HandedLayout"); }

} // namespace Trovask::Vorn::UI
