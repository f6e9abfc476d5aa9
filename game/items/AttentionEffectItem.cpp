/*
 * Listens for collected items from the moment the effect is about to play, and stops it for good
 * when the name of its item's object comes up.
 */
#include "game/items/AttentionEffectItem.h"

#include "game/items/ItemCollector.h"

namespace Trovask::Vorn {

void AttentionEffectSaveStateItem::OnBeforePlay()
{
    // Playing again without a disable in between keeps the one subscription.
    if (collected) {
        return;
    }
    collected = ItemCollector::ItemCollected.Add([this](const std::string& itemID) {
        const Engine::SceneObject* object = item.Get();
        if (object != nullptr && object->Name() == itemID) {
            ItemCollector::ItemCollected.Remove(collected);
            collected = {};
            StopAndForget();
        }
    });
}

void AttentionEffectSaveStateItem::OnDisabled()
{
    ItemCollector::ItemCollected.Remove(collected);
    collected = {};
}

} // namespace Trovask::Vorn
