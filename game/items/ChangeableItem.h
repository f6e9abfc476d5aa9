#pragma once
// Items that change into another item on the workbench (a box opened, a cookie or a vase broken).
// The changed state is read from the save file whenever the model is created, so it survives
// restarts; the change replaces the item in place in the inventory and archives the old id.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "game/audio/SoundEffect.h"
#include "game/exploration/BoxVolume.h"
#include "game/items/ItemRotation.h"
#include "game/items/Workbench.h"
#include "game/ui/TapDetector.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class ChangeableItem : public Engine::Component {
public:
    Engine::Event<> Changed;
    bool IsChanged = false;
    // Authoring defaults: the model root's setup and box.
    Engine::Ref<ItemSetup> itemSetup;
    float rotationDuration = 0.7f;
    std::string defaultItemID;
    std::string changedItemID;
    Engine::Ref<BoxVolume> boxVolume;
    Engine::Vector2 changedItemBounds{1, 1};
    float zoomAnimationDuration = 2.0f;
    float zoomAnimationDelay = 1.25f;

    ItemRotation* GetItemRotation() const { return Object().GetComponentInParent<ItemRotation>(); }

protected:
    void OnCreated() override;
    virtual void InitializeDefaultState() {}
    virtual void InitializeChangedState() {}
    virtual void OnFittingAnimationComplete() {}
    virtual void OnChange();
};

// Breaks on the tap after its anticipation phases: with a count of n, taps 1..n raise
// Anticipation(0..n-1), tap n+1 changes it, later taps do nothing. The counter is not saved.
class BreakableItem : public ChangeableItem {
public:
    Engine::Event<int> Anticipation;
    Engine::Ref<TapDetector> tapDetector;
    int anticipationPhaseCount = 0;

    int AnticipationPhase() const { return anticipationPhase; }
    void OnTapped();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnAnticipation(int phase) { Anticipation.Raise(phase); }

private:
    int anticipationPhase = 0;
    Engine::Subscription tapped{};
};

class BreakableItemSound : public Engine::Component {
public:
    Engine::Ref<BreakableItem> breakableItem;
    std::vector<Audio::Sound::SoundEffectPtr> anticipationSounds;
    Audio::Sound::SoundEffectPtr breakSound;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription anticipation{}, changed{};
};

} // namespace Trovask::Vorn
