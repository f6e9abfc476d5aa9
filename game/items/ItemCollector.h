#pragma once
// Collecting items from a room: a tap finds the item, the item swells and fades, a sound plays,
// the item popup shows it, and the item enters the inventory when the popup closes.
//
// The item id (and whether the object is an item) is captured when the tap is taken, so the add
// step never depends on the object still being there. The add step runs exactly once: through
// the popup's close, its shortcut, or at once when there is no popup to show it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundEffect.h"
#ifdef VORN_DEBUG_MENU
#include "game/debug/DebugOption.h"
#endif

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class ICollectBehaviour {
public:
    virtual ~ICollectBehaviour() = default;
    // True: this behaviour took the item.
    virtual bool TryAddItem(const std::string& itemID) = 0;
};

// Adds the item unless the save file holds it already as active or archived.
class DefaultCollectBehaviour : public ICollectBehaviour {
public:
    bool TryAddItem(const std::string& itemID) override;
};

class ItemCollectAnimation : public Engine::Component {
public:
    float duration = 0.8f;
    float maxScale = 1.5f;
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    float Duration() const { return duration; }
    // Scales the item to maxScale and fades its sprite out; deactivates it at the end.
    Engine::Tween Play(Engine::SceneObject& item);

private:
    Engine::Tween tween;
};

class ItemCollector : public Engine::Component
#ifdef VORN_DEBUG_MENU
    , public IDebugOptionsProvider
#endif
{
public:
    static constexpr float PopupDelay = 0.3f;
    static constexpr const char* PopupPanelID = "ItemPopup";

    static inline Engine::Event<const std::string&> ItemCollected{Engine::StaticEvent};

    // Authoring default: the one on the same object.
    Engine::Ref<ItemCollectAnimation> collectAnimation;
    Audio::Sound::SoundEffectPtr itemCollectSound;
    bool canCollect = true;

    // Runs the behaviour chain (the notebook's first, then the default); raises ItemCollected when
    // a behaviour took the item.
    static void AddToInventory(const std::string& itemID);
    // The notebook's behaviour goes before the default one; none removes it.
    static void SetNotebookBehaviour(std::shared_ptr<ICollectBehaviour> behaviour);

    // Among the front hits tagged "Item" (up to the first hit that is not one), the one whose
    // collider centre is nearest its hit point; ties keep the earlier. -1 when none.
    static int PickNearestItem(const std::vector<Engine::RaycastResult>& hits);

    void CollectItem(Engine::SceneObject& item, bool showPopup);

#ifdef VORN_DEBUG_MENU
    // Under "Cheats": a "Tool" button per tool the catalogue holds (each collects it), and
    // "Collect Room Items".
    static constexpr const char* ToolItems[] = {"Item_Marker", "Item_Lighter"};
    std::string TabName() const override { return "Cheats"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
    // Collects one item as the item cheats do: through a room's item loader (so its data is
    // there for the inventory) when one is loaded, else straight into the inventory.
    static void CollectByCheat(const std::string& itemID);
    // Collects, without popups, every item lying active in a loaded room that the save file does
    // not hold yet; how many.
    int CollectRoomItems();
#endif

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void OpenPopup(std::function<void()> addStep, const std::string& itemID);

    std::vector<Engine::RaycastResult> hits;
};

} // namespace Trovask::Vorn
