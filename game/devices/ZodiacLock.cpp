/*
 * Runs a drag puzzle in which picking up or dropping a tile changes a slot, the slot tells the
 * lock, and the lock rewrites its record and compares the board with the code. Slot and tile point
 * at each other, so the two references are set and cleared in pairs. Moves made by the player
 * notify the lock, while the moves made during a restore stay silent, so loading a board neither
 * saves per tile nor solves. A drop takes its slot and is saved at once, and the flight that
 * follows is only visual. Tiles and slots set themselves up on first use because the lock may
 * restore before they are created.
 */
#include "game/devices/ZodiacLock.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

const char* ZodiacSlotTypeName(ZodiacSlotType type)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new element. A number outside the enum falls through to "Unknown".
    switch (type) {
    case ZodiacSlotType::None: return "None";
    case ZodiacSlotType::Fire: return "Fire";
    case ZodiacSlotType::Earth: return "Earth";
    case ZodiacSlotType::Metal: return "Metal";
    case ZodiacSlotType::Water: return "Water";
    case ZodiacSlotType::Wood: return "Wood";
    }
    return "Unknown";
}

const char* ZodiacTileTypeName(ZodiacTileType type)
{
    // The position in this table is the enum's numeric value, so the order must follow the enum. A
    // new animal needs an entry here and a higher bound below: 12 gives "Tiger", while 13 or -1
    // gives "Unknown".
    static const char* const names[] = {"None", "Dog", "Dragon", "Goat", "Horse", "Monkey", "Ox",
                                        "Pig", "Rabbit", "Rat", "Rooster", "Snake", "Tiger"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < 13 ? names[index] : "Unknown";
}

// --- Slot --------------------------------------------------------------------------------------

void ZodiacSlot::OnCreated() { ResolveReferences(); }

// Also on first use: the lock above may restore its board before its slots are created.
void ZodiacSlot::ResolveReferences()
{
    if (slotCollider.IsNull()) {
        slotCollider = Object().GetComponentInChildren<Collider2D>(true);
    }
    if (zodiacLock.IsNull()) {
        zodiacLock = Object().GetComponentInParent<ZodiacLock>();
    }
}

void ZodiacSlot::SetColliderEnabled(bool enabled)
{
    ResolveReferences();
    if (Collider2D* collider = slotCollider.Get()) {
        collider->SetEnabled(enabled);
    }
}

// The tile is stored before the lock is told, because the lock reads the slot back through
// GetSlotCombi while saving. The tile's own currentSlot is not touched here; the caller sets it.
void ZodiacSlot::AddToSlot(ZodiacTile& tile, bool notify)
{
    currentTile = &tile;
    SetColliderEnabled(false);
    if (notify) {
        ResolveReferences();
        if (ZodiacLock* lock = zodiacLock.Get()) {
            lock->ReportSlotChanged();
        }
    }
}

void ZodiacSlot::RemoveFromSlot(ZodiacTile& tile, bool notify)
{
    // A tile that this slot does not hold changes nothing, so a stale call can't empty the slot
    // under another tile or switch its collider back on.
    if (currentTile.Get() != &tile) {
        return;
    }
    currentTile = {};
    SetColliderEnabled(true);
    if (notify) {
        ResolveReferences();
        if (ZodiacLock* lock = zodiacLock.Get()) {
            lock->ReportSlotChanged();
        }
    }
}

// An empty slot still reports its element, paired with the tile None, so it has a full entry in
// the record.
ZodiacCombi ZodiacSlot::GetSlotCombi() const
{
    const ZodiacTile* tile = currentTile.Get();
    return {slotType, tile != nullptr ? tile->tileType : ZodiacTileType::None};
}

// --- Tile --------------------------------------------------------------------------------------

void ZodiacTile::Initialize()
{
    if (initialized) {
        return;
    }
    // Set before the work, so the handlers are subscribed once however many callers come through
    // here.
    initialized = true;
    pickUpSound.Load(pickUpSoundKey);
    dropSound.Load(dropSoundKey);
    if (tileCollider.IsNull()) {
        tileCollider = Object().GetComponentInChildren<Collider2D>(true);
    }
    if (spriteRenderer.IsNull()) {
        spriteRenderer = Object().GetComponentInChildren<SpriteRenderer>(true);
    }
    if (dragable.IsNull()) {
        dragable = Object().GetComponentInChildren<Dragable>(true);
    }
    // Home and the resting sorting order are read from the scene as it stands, so this must run
    // before anything moves the tile. That is why both silent movers call Initialize first.
    originalLocalPosition = Object().GetTransform().localPosition;
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        originalSortingOrder = sprite->sortingOrder;
    }
    if (Dragable* source = dragable.Get()) {
        picked = source->Picked.Add([this] { OnPicked(); });
        dropped = source->Droped.Add([this] { OnDropped(); });
        // Remembers which Dragable the handlers were added to, so OnDestroyed removes them from
        // that one even if the dragable field has been reassigned since.
        subscribedTo = source;
    }
}

void ZodiacTile::OnDestroyed()
{
    // The tweens write through a plain pointer to this object's transform, so they are stopped
    // before the tile goes away.
    movementAnim.Kill();
    if (Dragable* source = subscribedTo.Get()) {
        source->Picked.Remove(picked);
        source->Droped.Remove(dropped);
    }
    pickUpSound.Release();
    dropSound.Release();
}

void ZodiacTile::SetSortingOrder(int order)
{
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->sortingOrder = order;
    }
}

// Expects a free slot and a tile that sits in none: a former slot is not released here. Restore
// checks both before calling.
void ZodiacTile::MoveToSlotWithoutNotify(ZodiacSlot& slot)
{
    Initialize();
    movementAnim.Kill();
    Transform& transform = Object().GetTransform();
    transform.localRotation = Quaternion::Euler(0, 0, spriteRotation);
    transform.SetPosition(slot.Object().GetTransform().Position());
    transform.localScale = Vector3::One();
    SetSortingOrder(originalSortingOrder);
    currentSlot = &slot;
    slot.AddToSlot(*this, false);
}

void ZodiacTile::ResetStateWithoutNotify()
{
    Initialize();
    movementAnim.Kill();
    Transform& transform = Object().GetTransform();
    transform.localPosition = originalLocalPosition;
    transform.localScale = Vector3::One();
    transform.localRotation = Quaternion::Identity();
    SetSortingOrder(originalSortingOrder);
    // The slot is released silently and its collider comes back on, so after the lock has reset
    // its tiles, the slots they held are free to be filled from the record.
    if (ZodiacSlot* slot = currentSlot.Get()) {
        slot->RemoveFromSlot(*this, false);
    }
    currentSlot = {};
}

void ZodiacTile::OnPicked()
{
    // Out of its slot at once: the slot is saved empty even before the tile is dropped.
    if (ZodiacSlot* slot = currentSlot.Get()) {
        // Cleared before the slot reports, so whatever runs during the save and the check already
        // sees the tile as belonging to no slot.
        currentSlot = {};
        slot->RemoveFromSlot(*this, true);
    }
    // Ends a flight left from the last drop, which would otherwise keep moving and scaling the
    // tile while it is held.
    movementAnim.Kill();
    Transform& transform = Object().GetTransform();
    transform.localRotation = Quaternion::Euler(0, 0, spriteRotation);
    transform.localScale = Vector3(dragScale, dragScale, dragScale);
    SetSortingOrder(dragSortingOrder);
    pickUpSound.Play(&Object());
}

// Collects the colliders whose shapes overlap the tile's, sorts them by distance and returns the
// first that leads to a free slot. Distance runs between object positions, not shape edges. With a
// taken slot at 0.1 and a free one at 0.3, both overlapped, the free one is chosen.
ZodiacSlot* ZodiacTile::FindDropSlot()
{
    Collider2D* own = tileCollider.Get();
    if (own == nullptr) {
        return nullptr;
    }
    const Shape2D shape = own->WorldShape();
    contactsCache.clear();
    for (Collider2D* collider : Physics2D::Colliders()) {
        if (collider != own && Shape2DMath::Overlaps(shape, collider->WorldShape())) {
            contactsCache.push_back(collider);
        }
    }
    const Vector3 at = Object().GetTransform().Position();
    auto distance = [&at](const Collider2D* collider) {
        return Vector3::Distance(at, collider->Object().GetTransform().Position());
    };
    // The stable sort keeps the collider list's order on equal distances, so a tie goes to the one
    // listed first.
    std::stable_sort(contactsCache.begin(), contactsCache.end(),
                     [&distance](const Collider2D* a, const Collider2D* b) { return distance(a) < distance(b); });
    for (Collider2D* collider : contactsCache) {
        ZodiacSlot* slot = collider->Object().GetComponentInChildren<ZodiacSlot>();
        if (slot != nullptr && slot->IsSlotFree()) {
            return slot;
        }
    }
    return nullptr;
}

void ZodiacTile::OnDropped()
{
    movementAnim.Kill();
    Transform* transform = &Object().GetTransform();
    Ref<ZodiacTile> self(this);
    Sequence sequence = Tweens::NewSequence();
    if (ZodiacSlot* slot = FindDropSlot()) {
        currentSlot = slot;
        // Reports before the animation starts: the record is written, and the lock may be solved,
        // while the tile is still on its way to the slot.
        slot->AddToSlot(*this, true);
        sequence.Append(Tweens::To([transform] { return transform->Position(); },
                                   [transform](Vector3 p) { transform->SetPosition(p); },
                                   slot->Object().GetTransform().Position(), snapAnimDuration));
        sequence.Append(Tweens::To([transform] { return transform->localScale; },
                                   [transform](Vector3 s) { transform->localScale = s; }, Vector3::One(),
                                   scaleAnimDuration));
    } else {
        const float away = Vector3::Distance(transform->localPosition, originalLocalPosition);
        // With the default second for a return, a tile dropped 0.1 from home takes 0.5 s, and one
        // at exactly 0.2 takes the full second.
        const float duration = away < NearHomeDistance ? resetAnimDuration / 2 : resetAnimDuration;
        sequence.Append(Tweens::To([transform] { return transform->localPosition; },
                                   [transform](Vector3 p) { transform->localPosition = p; }, originalLocalPosition,
                                   duration));
        sequence.Append(Tweens::To([transform] { return transform->localScale; },
                                   [transform](Vector3 s) { transform->localScale = s; }, Vector3::One(),
                                   scaleAnimDuration));
        // Joined to the scaling, so the tile shrinks and turns upright together once it has
        // reached home.
        sequence.Join(Tweens::To([transform] { return transform->localRotation; },
                                 [transform](Quaternion q) { transform->localRotation = q; }, Quaternion::Identity(),
                                 scaleAnimDuration));
    }
    // Holds a reference rather than the bare tile, so the callback does nothing if the tile no
    // longer exists.
    sequence.AppendCallback([self] {
        if (ZodiacTile* tile = self.Get()) {
            tile->EndStep();
        }
    });
    sequence.SetOwner(*this);
    movementAnim = sequence;
}

void ZodiacTile::EndStep()
{
    // The raised drawing order from the pick-up lasts until the flight is over, keeping the tile
    // at that order while it crosses the board.
    SetSortingOrder(originalSortingOrder);
    dropSound.Play(&Object());
    DropFinished.Raise();
}

// --- Lock --------------------------------------------------------------------------------------

void ZodiacLock::OnCreated()
{
    // Lists filled in by the author are kept as they are. The order of the slots matters, since a
    // slot's index here is its index in the record.
    if (slots.empty()) {
        std::vector<ZodiacSlot*> found;
        Object().GetComponentsInChildren(found, true);
        for (ZodiacSlot* slot : found) {
            slots.emplace_back(slot);
        }
    }
    if (tiles.empty()) {
        std::vector<ZodiacTile*> found;
        Object().GetComponentsInChildren(found, true);
        for (ZodiacTile* tile : found) {
            tiles.emplace_back(tile);
        }
    }
    // Comes last because it needs both lists.
    Restore();
}

void ZodiacLock::Restore()
{
    // Clears the board first, so the "placed already" test below sees just the tiles placed by
    // this restore.
    for (const Ref<ZodiacTile>& ref : tiles) {
        if (ZodiacTile* tile = ref.Get()) {
            tile->ResetStateWithoutNotify();
        }
    }
    if (!HasSaveData()) {
        Log::Warning(LogPrefix() + "No save file; the board keeps no state.");
        return;
    }
    ZodiacLockSaveData& record = SaveData();
    // A record of another length, such as a new empty one, can't be matched by index. It is
    // replaced by one entry per slot, with the slot's element and no tile, and the board stays in
    // its starting state.
    if (record.SlotStates.size() != slots.size()) {
        record.SlotStates.assign(slots.size(), ZodiacCombi{});
        for (size_t i = 0; i < slots.size(); ++i) {
            if (const ZodiacSlot* slot = slots[i].Get()) {
                record.SlotStates[i].SlotType = slot->slotType;
            }
        }
        return;
    }
    // Each entry goes into its own slot when that slot is of the stored element, else into the
    // first slot of that element. A damaged record may name a slot or tile the board lacks, or one
    // tile or one slot twice: such entries are skipped, so no tile sits in two slots and no slot
    // looks taken without a tile in it.
    bool repaired = false;
    for (size_t i = 0; i < record.SlotStates.size(); ++i) {
        const ZodiacCombi entry = record.SlotStates[i];
        ZodiacSlot* slot = slots[i].Get();
        if (slot == nullptr || slot->slotType != entry.SlotType) {
            slot = GetSlot(entry.SlotType);
        }
        // Empty entries are passed over before the checks, so one whose element has no slot causes
        // neither a warning nor a rewrite.
        if (entry.TileType == ZodiacTileType::None) {
            continue;
        }
        ZodiacTile* tile = GetTile(entry.TileType);
        if (slot == nullptr || tile == nullptr) {
            Log::Warning(LogPrefix() + "Saved " + ZodiacTileTypeName(entry.TileType) + " in " +
                         ZodiacSlotTypeName(entry.SlotType) + " has no " + (slot == nullptr ? "slot" : "tile") +
                         "; skipped.");
            repaired = true;
            continue;
        }
        if (!slot->IsSlotFree() || tile->CurrentSlot() != nullptr) {
            Log::Warning(LogPrefix() + "Saved " + ZodiacTileTypeName(entry.TileType) + " in " +
                         ZodiacSlotTypeName(entry.SlotType) + " is placed already; skipped.");
            repaired = true;
            continue;
        }
        tile->MoveToSlotWithoutNotify(*slot);
    }
    // The record then says what the board shows, written once.
    if (repaired) {
        // Writes the record and raises StateSaved but does not check the code, so a restore can't
        // solve the lock.
        SaveCurrentState();
    }
}

std::vector<ZodiacCombi> ZodiacLock::Code() const
{
    std::vector<ZodiacCombi> code;
    // Three slots and two tiles give two pairs; the third slot is left out of the code.
    const size_t count = std::min(codeSlots.size(), codeTiles.size());
    for (size_t i = 0; i < count; ++i) {
        code.push_back({codeSlots[i], codeTiles[i]});
    }
    return code;
}

// Returns the first slot of the element in list order. CheckCode looks slots up this way, so with
// two slots of one element the second has no say in the solution.
ZodiacSlot* ZodiacLock::GetSlot(ZodiacSlotType type) const
{
    for (const Ref<ZodiacSlot>& ref : slots) {
        ZodiacSlot* slot = ref.Get();
        if (slot != nullptr && slot->slotType == type) {
            return slot;
        }
    }
    return nullptr;
}

ZodiacTile* ZodiacLock::GetTile(ZodiacTileType type) const
{
    for (const Ref<ZodiacTile>& ref : tiles) {
        ZodiacTile* tile = ref.Get();
        if (tile != nullptr && tile->tileType == type) {
            return tile;
        }
    }
    return nullptr;
}

void ZodiacLock::SaveCurrentState()
{
    if (!HasSaveData()) {
        return;
    }
    ZodiacLockSaveData& record = SaveData();
    record.SlotStates.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const ZodiacSlot* slot = slots[i].Get();
        // A missing slot still gets a default entry, which keeps the later entries at their own
        // index.
        record.SlotStates[i] = slot != nullptr ? slot->GetSlotCombi() : ZodiacCombi{};
    }
    StateSaved.Raise();
}

void ZodiacLock::ReportSlotChanged()
{
    SaveCurrentState();
    // Saving comes first, so the record already holds the winning board when Solve runs. Once
    // solved, moves are still saved but no longer checked. Without save data the lock can't be
    // solved from here.
    if (HasSaveData() && !SaveData().Solved() && CheckCode()) {
        Solve();
    }
}

bool ZodiacLock::CheckCode()
{
    const std::vector<ZodiacCombi> code = Code();
    // An empty code counts as unmet; otherwise the loop below would find no mismatch and the first
    // move would solve the lock.
    if (code.empty()) {
        return false;
    }
    bool met = true;
    for (const ZodiacCombi& entry : code) {
        const ZodiacSlot* slot = GetSlot(entry.SlotType);
        if (slot == nullptr) {
            // A code naming an element the board lacks can never be met.
            if (!warnedMissingSlot) {
                warnedMissingSlot = true;
                Log::Warning(LogPrefix() + "The code names the slot " + ZodiacSlotTypeName(entry.SlotType) +
                             ", which the board does not have.");
            }
            met = false;
            // Goes on after a failure instead of returning, so a missing element further down the
            // code is still reported. The flag limits the warning to one per lock, though this
            // check runs at each move until the lock is solved.
            continue;
        }
        // A code entry with the tile None is met by an empty slot, so lifting a tile out can also
        // complete the code.
        if (slot->GetSlotCombi().TileType != entry.TileType) {
            met = false;
        }
    }
    return met;
}

std::string ZodiacLock::CodeText() const
{
    std::string text;
    for (const ZodiacCombi& entry : Code()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::string(ZodiacSlotTypeName(entry.SlotType)) + ": " + ZodiacTileTypeName(entry.TileType);
    }
    return text;
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> ZodiacLock::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options = SaveableInteractionElement<ZodiacLockSaveData>::Options();
    options.push_back(std::make_shared<UI::TextOption>("Zodiac Lock", CodeText()));
    return options;
}
#endif

} // namespace Trovask::Vorn
