/*
 * Turns a tap on a room object into an inventory entry. On mouse down, Update raycasts under the
 * pointer, PickNearestItem chooses a hit and CollectItem starts the sound and the swell-and-fade,
 * then hands an add step to the popup after a short delay. That step ends in AddToInventory, which
 * asks the notebook's behaviour and then the default one, and raises ItemCollected when one of
 * them accepts. canCollect is the gate between these stages: it closes when a collection starts
 * and opens again once the add step has been handed over or run.
 */
#include "game/items/ItemCollector.h"

#include "engine/assets/Assets.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Invoke.h"
#include "engine/math/MathUtil.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/audio/SfxManager.h"
#include "game/items/ItemLoader.h"
#include "game/items/ItemPopup.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/InputHelper.h"
#include "game/ui/Panel.h"
#include "game/ui/PlayerInputController.h"

namespace Trovask::Vorn {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The two links of the behaviour chain. The notebook's is optional and shared with whoever
// installed it; the default one is held by value, so the chain has a last link even when no
// notebook is set.
struct Behaviours {
    std::shared_ptr<ICollectBehaviour> notebook;
    DefaultCollectBehaviour defaultBehaviour;
};

// Built on first use. The reset hook is registered once, by the static token, and drops only the
// notebook's behaviour; the default one holds no state that would need resetting.
Behaviours& CollectBehaviours()
{
    static Behaviours behaviours;
    static const int token = Engine::Statics::RegisterReset([] { behaviours.notebook.reset(); });
    (void)token;
    return behaviours;
}

} // namespace

// Refuses when no save is loaded or when the id is already active or archived, so collecting the
// same id twice leaves one entry, and an archived item does not come back.
bool DefaultCollectBehaviour::TryAddItem(const std::string& itemID)
{
    const auto& save = SaveFile::Current();
    if (save == nullptr || save->IsActiveOrArchivedItem(itemID)) {
        return false;
    }
    save->ActiveItems().AddItem(itemID);
    return true;
}

// Start values are read from the item as it stands, so an item authored at scale 2 grows to 3 with
// the default maxScale of 1.5. Halfway along a linear curve it is at 2.5 with half its starting
// alpha. An item without a sprite renderer is still scaled and deactivated.
Engine::Tween ItemCollectAnimation::Play(Engine::SceneObject& item)
{
    tween.Kill();
    Engine::Ref<Engine::SceneObject> target(&item);
    const Vector3 startScale = item.GetTransform().localScale;
    const Engine::SpriteRenderer* sprite = item.GetComponent<Engine::SpriteRenderer>();
    const float startAlpha = sprite != nullptr ? sprite->color.a : 1.0f;
    const float scale = maxScale;
    tween = Engine::Tweens::Float(0.0f, 1.0f, duration,
                                  [target, startScale, startAlpha, scale](float t) {
                                      // The item can be destroyed while the tween runs, so each
                                      // step looks it up again through the reference instead of
                                      // keeping a pointer.
                                      Engine::SceneObject* object = target.Get();
                                      if (object == nullptr) {
                                          return;
                                      }
                                      // Unclamped, so an animation curve that leaves the 0 to 1
                                      // range can overshoot the final scale or dip below the
                                      // starting one.
                                      object->GetTransform().localScale =
                                          Engine::LerpUnclamped(startScale, startScale * scale, t);
                                      if (auto* renderer = object->GetComponent<Engine::SpriteRenderer>()) {
                                          renderer->color.a = Engine::Math::LerpUnclamped(startAlpha, 0.0f, t);
                                      }
                                  })
                .SetEase(animationCurve)
                .OnComplete([target] {
                    if (Engine::SceneObject* object = target.Get()) {
                        object->SetActive(false);
                    }
                })
                .SetOwner(*this);
    return tween;
}

void ItemCollector::SetNotebookBehaviour(std::shared_ptr<ICollectBehaviour> behaviour)
{
    CollectBehaviours().notebook = std::move(behaviour);
}

void ItemCollector::AddToInventory(const std::string& itemID)
{
    Behaviours& behaviours = CollectBehaviours();
    // The short circuit matters: once the notebook's behaviour takes the item, the default one is
    // not asked, and the item does not also go into the save's active items from here.
    const bool taken = (behaviours.notebook != nullptr && behaviours.notebook->TryAddItem(itemID)) ||
                       behaviours.defaultBehaviour.TryAddItem(itemID);
    // An item that both behaviours refuse, such as one already held, raises no event, so listeners
    // hear of real additions only.
    if (taken) {
        ItemCollected.Raise(itemID);
    }
}

int ItemCollector::PickNearestItem(const std::vector<Engine::RaycastResult>& results)
{
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const Engine::SceneObject* object = results[i].object.Get();
        // Stops instead of skipping: whatever is not an item covers the items behind it. With hits
        // A (distance 0.4), B (0.2), a door, then C (0.1), the result is B's index 1, because C is
        // never looked at.
        if (object == nullptr || object->Tag() != ItemExtensions::ItemTag) {
            break;
        }
        Vector2 centre = Engine::ToVector2(object->GetTransform().Position());
        if (const auto* collider = object->GetComponent<Engine::Collider2D>()) {
            // The offset is added as it is, without the object's scale or rotation.
            centre += collider->offset;
        }
        const float distance = Engine::Distance(centre, Engine::ToVector2(results[i].worldPosition));
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void ItemCollector::OnCreated()
{
    if (!collectAnimation) {
        collectAnimation = Object().GetComponent<ItemCollectAnimation>();
    }
    hits.reserve(16);
}

// CollectItem takes the input block and OpenPopup lifts it. A collector destroyed during the delay
// between them has to give the block back here.
void ItemCollector::OnDestroyed() { PlayerInputController::RevokeInputBlock(this); }

void ItemCollector::Update()
{
    if (!InputHelper::IsMouseDown()) {
        return;
    }
    Engine::EventSystem::RaycastAll(Engine::Input::MousePosition(), hits);
    const int picked = PickNearestItem(hits);
    if (picked >= 0) {
        if (Engine::SceneObject* item = hits[static_cast<size_t>(picked)].object.Get()) {
            CollectItem(*item, true);
        }
    }
}

// Works for taps and for the room cheat. With a popup, the gate stays closed until OpenPopup runs,
// so further taps during the delay are ignored; without one, the item is added and the gate
// reopened before the call returns.
void ItemCollector::CollectItem(Engine::SceneObject& item, bool showPopup)
{
    if (!canCollect) {
        return;
    }
    canCollect = false;
    // Captured now: the object may be renamed, retagged or gone when the step runs.
    const std::string itemID = item.Name();
    const bool isItem = item.Tag() == ItemExtensions::ItemTag;
    // Captures only copies and calls a static method, so the step can wait inside the popup's data
    // without needing the item or this collector.
    std::function<void()> addStep = [itemID, isItem] {
        if (isItem) {
            AddToInventory(itemID);
        }
    };
    // The gate reopens after the 0.3 second delay, while the default fade lasts 0.8 seconds.
    // Switching the collider off keeps the fading item from being picked a second time in between.
    if (auto* collider = item.GetComponent<Engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
    if (itemCollectSound) {
        Audio::Sound::SfxManager::RequestPlay(itemCollectSound, &Object());
    }
    if (ItemCollectAnimation* animation = collectAnimation.Get()) {
        animation->Play(item);
    } else {
        item.SetActive(false);
    }
    if (!showPopup) {
        addStep();
        canCollect = true;
        return;
    }
    PlayerInputController::RequestInputBlock(this);
    Engine::Invoke::After(*this, PopupDelay, [this, addStep, itemID] { OpenPopup(addStep, itemID); });
}

// The add step goes down exactly one of two paths: into the popup's data as its close action, or
// straight into a call when the panel is missing or has no data for this id.
void ItemCollector::OpenPopup(std::function<void()> addStep, const std::string& itemID)
{
    PlayerInputController::RevokeInputBlock(this);
    UI::ItemPopup* popup = nullptr;
    if (UI::Panel::TryGet(PopupPanelID, popup) && popup->CanDisplayID(itemID)) {
        auto data = std::make_shared<ItemPopupData>();
        data->ItemID = itemID;
        data->ActionOnClose = std::move(addStep);
        popup->Open(std::move(data), true);
    } else {
        // No popup to show it: the item must not be lost.
        addStep();
    }
    // Reopened as soon as the popup has the step, not when the popup closes.
    canCollect = true;
}

#ifdef VORN_DEBUG_MENU

namespace {

// The light blue of the tool buttons.
constexpr Engine::Color ToolButtonColor(0.5947f, 0.7415f, 0.9340f, 1.0f);

// Gathers items that are active, tagged and named with the item prefix. Inactive branches are left
// out whole, so items already hidden as collected do not turn up.
void FindRoomItems(Engine::SceneObject& object, std::vector<Engine::SceneObject*>& found)
{
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (object.Tag() == ItemExtensions::ItemTag && ItemExtensions::HasDynamicSceneState(object.Name())) {
        found.push_back(&object);
        return; // an item's own children are its parts
    }
    for (const auto& child : object.Children()) {
        FindRoomItems(*child, found);
    }
}

} // namespace

std::vector<std::shared_ptr<IDebugOption>> ItemCollector::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options;
    std::string error;
    const bool catalog = Engine::Assets::EnsureCatalog(error);
    for (const char* tool : ToolItems) {
        // Only the tools the content has: an unknown id would only put a broken entry in the save.
        if (!catalog || !Engine::Assets::Contains(tool)) {
            continue;
        }
        const std::string itemID = tool;
        auto option = std::make_shared<UI::ButtonOption>("Tool", itemID, [itemID] { CollectByCheat(itemID); });
        option->Color = ToolButtonColor;
        options.push_back(std::move(option));
    }
    // The button's action may run after this collector is gone, so it holds a reference that can
    // be tested instead of a bare this.
    Engine::Ref<ItemCollector> self(this);
    auto room = std::make_shared<UI::ButtonOption>("All Room Items", "Collect Room Items", [self] {
        if (ItemCollector* collector = self.Get()) {
            collector->CollectRoomItems();
        }
    });
    room->CloseDebugMenuBeforeClickAction = true;
    options.push_back(std::move(room));
    return options;
}

void ItemCollector::CollectByCheat(const std::string& itemID)
{
    // LoadDebugItem ends by calling AddToInventory itself, so each branch adds the item once.
    if (auto* loader = Engine::World::Get().FindComponent<ItemLoader>()) {
        loader->LoadDebugItem(itemID, "");
    } else {
        AddToInventory(itemID);
    }
}

int ItemCollector::CollectRoomItems()
{
    // The search finishes before anything is collected, because CollectItem changes the active
    // state that the search relies on.
    std::vector<Engine::SceneObject*> found;
    for (const auto& scene : Engine::World::Get().Scenes()) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test: "Room_Attic" passes, "Old_Room_Attic" does not.
        if (scene->Name().rfind("Room_", 0) != 0) {
            continue;
        }
        for (const auto& root : scene->Roots()) {
            FindRoomItems(*root, found);
        }
    }
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    int collected = 0;
    // The collector's own path, without popups (so without waiting between items), also while a
    // tapped item's popup is on its way.
    const bool wasCollecting = canCollect;
    for (Engine::SceneObject* item : found) {
        // Asked anew for each item, since the collections before it may just have put the same id
        // into the save.
        if (save != nullptr && save->IsActiveOrArchivedItem(item->Name())) {
            continue;
        }
        canCollect = true;
        CollectItem(*item, false);
        ++collected;
    }
    // CollectItem leaves the gate open. Putting the earlier value back keeps it closed if a tapped
    // item is still waiting for its popup.
    canCollect = wasCollecting;
    Engine::Log::Info("[ItemCollector] Collected " + std::to_string(collected) + " room items.");
    return collected;
}

#endif

} // namespace Trovask::Vorn
