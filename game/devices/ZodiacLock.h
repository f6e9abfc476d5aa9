#pragma once
// The zodiac stand: five element slots and a tray of twelve animal tiles. Tiles are dragged from
// the tray into slots and back; a tile dropped over a free slot snaps into the nearest such slot,
// anywhere else it flies home. The slot contents are saved at every change, and the lock is solved
// when every slot named by the code holds its animal (slots the code does not name may hold
// anything).
//
//   ZodiacLock (SaveableInteractionElement<ZodiacLockSaveData>, a PointerInputHandler above)
//     Slot_<Element>   ZodiacSlot + Collider2D (switched off while the slot holds a tile)
//     Tile_<Animal>    ZodiacTile + Dragable + Collider2D + SpriteRenderer (home in the tray)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/audio/DeviceSound.h"
#include "game/devices/Dragable.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class ZodiacLock;
class ZodiacTile;

const char* ZodiacSlotTypeName(ZodiacSlotType type);
const char* ZodiacTileTypeName(ZodiacTileType type);

class ZodiacSlot : public Engine::Component {
public:
    ZodiacSlotType slotType = ZodiacSlotType::None;
    // Authoring defaults: the collider at or below the slot, the lock above it.
    Engine::Ref<Engine::Collider2D> slotCollider;
    Engine::Ref<ZodiacLock> zodiacLock;

    ZodiacTile* CurrentTile() const { return currentTile.Get(); }
    bool IsSlotFree() const { return currentTile.Get() == nullptr; }
    // With notify the lock saves and checks.
    void AddToSlot(ZodiacTile& tile, bool notify);
    void RemoveFromSlot(ZodiacTile& tile, bool notify);
    ZodiacCombi GetSlotCombi() const;

protected:
    void OnCreated() override;

private:
    void ResolveReferences();
    void SetColliderEnabled(bool enabled);
    Engine::Ref<ZodiacTile> currentTile;
};

class ZodiacTile : public Engine::Component {
public:
    ZodiacTileType tileType = ZodiacTileType::None;
    // The tile's z rotation (degrees) while held or in a slot.
    float spriteRotation = 0.0f;
    float dragScale = 1.3f;
    float scaleAnimDuration = 0.3f;
    float snapAnimDuration = 0.5f;
    float resetAnimDuration = 1.0f;
    Engine::AssetKey pickUpSoundKey;
    Engine::AssetKey dropSoundKey;
    DeviceSound pickUpSound;
    DeviceSound dropSound;
    int dragSortingOrder = 500;
    // Authoring defaults: the ones at or below the tile.
    Engine::Ref<Engine::Collider2D> tileCollider;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Dragable> dragable;

    // A drop less than this far from home flies home in half the time.
    static constexpr float NearHomeDistance = 0.2f;

    ZodiacSlot* CurrentSlot() const { return currentSlot.Get(); }
    bool Moving() const { return movementAnim.IsPlaying(); }
    Engine::Vector3 OriginalLocalPosition() const { return originalLocalPosition; }

    // Into the slot at once, without telling the lock.
    void MoveToSlotWithoutNotify(ZodiacSlot& slot);
    // Home at once, out of its slot, without telling the lock.
    void ResetStateWithoutNotify();
    void Initialize();

    // Raised when a drop has played out (snapped or home).
    Engine::Event<> DropFinished;

protected:
    void OnCreated() override { Initialize(); }
    void OnDisabled() override { movementAnim.Kill(); }
    void OnDestroyed() override;

private:
    friend class ZodiacSlot;
    void OnPicked();
    void OnDropped();
    // The free slot under the tile nearest to it, or none.
    ZodiacSlot* FindDropSlot();
    void SetSortingOrder(int order);
    void EndStep();

    bool initialized = false;
    Engine::Vector3 originalLocalPosition;
    int originalSortingOrder = 0;
    Engine::Ref<ZodiacSlot> currentSlot;
    Engine::Sequence movementAnim;
    std::vector<Engine::Collider2D*> contactsCache;
    Engine::Ref<Dragable> subscribedTo;
    Engine::Subscription picked{}, dropped{};
};

class ZodiacLock : public SaveableInteractionElement<ZodiacLockSaveData> {
public:
    // The solution: the animal each named slot must hold. Authored as two lists of the same
    // length (codeSlots[i] holds codeTiles[i]); a longer list is cut to the shorter one.
    std::vector<ZodiacSlotType> codeSlots;
    std::vector<ZodiacTileType> codeTiles;
    // Authoring defaults: every slot and tile below the lock, in hierarchy order.
    std::vector<Engine::Ref<ZodiacSlot>> slots;
    std::vector<Engine::Ref<ZodiacTile>> tiles;

    // Raised whenever the slot contents are written into the record.
    Engine::Event<> StateSaved;

    std::string LogPrefix() const override { return "[Zodiac Lock] "; }

    std::vector<ZodiacCombi> Code() const;
    ZodiacSlot* GetSlot(ZodiacSlotType type) const;
    ZodiacTile* GetTile(ZodiacTileType type) const;
    // Saves, then checks unless solved.
    void ReportSlotChanged();
    void SaveCurrentState();
    bool CheckCode();

#ifdef VORN_DEBUG_MENU
    // The inherited "Solve" (while unsolved) and "Zodiac Lock": the code as "Fire: Horse, ...".
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif
    std::string CodeText() const;

protected:
    void OnCreated() override;

private:
    void Restore();
    bool warnedMissingSlot = false;
};

} // namespace Trovask::Vorn
