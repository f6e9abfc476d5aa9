/*
 * Plays a stand on which tiles are dragged into slots, and checks after each move that the slots,
 * the tiles and the save record agree. Picking a tile up empties its slot in the record at once;
 * letting go either fills the free slot under it or sends the tile flying home. The code is a set
 * of slot and tile pairs, and meeting it marks the record solved. A stored record is restored
 * while the stand starts, so it must be written before the root becomes active.
 */
#include "engine/physics2d/Physics2D.h"
#include "game/devices/ZodiacLock.h"
#include "tests/game/devices/DeviceWorld.h"

#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

using S = ZodiacSlotType;
using T = ZodiacTileType;

// A stand on the plane z = 0: the five element slots (0.8 x 0.8) along y = -1.5, one every 1.5
// from x = -3, just behind the tiles; the tray's tiles (0.5 x 0.5) along y = 1.5 at the same
// columns, then two more. The code is the house's.
class ZodiacLockTest : public DeviceWorld {
protected:
    // codeSlots and codeTiles are read in pairs by index: Fire wants the horse, Water the rat,
    // Wood the rabbit, Metal the monkey and Earth the ox. Their order differs from the slots'
    // order on the board, so a match by position would fail. The dog and the tiger belong to no
    // pair and serve as spare tiles.
    void Build(std::vector<S> slotTypes = {S::Fire, S::Earth, S::Metal, S::Water, S::Wood},
               std::vector<T> tileTypes = {T::Horse, T::Ox, T::Monkey, T::Rat, T::Rabbit, T::Dog, T::Tiger})
    {
        root = &CreateObject("ZodiacStand");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        lock = &root->AddComponent<ZodiacLock>();
        lock->codeSlots = {S::Fire, S::Water, S::Wood, S::Metal, S::Earth};
        lock->codeTiles = {T::Horse, T::Rat, T::Rabbit, T::Monkey, T::Ox};
        for (size_t i = 0; i < slotTypes.size(); ++i) {
            SceneObject& object = CreateObject("Slot" + std::to_string(i), root);
            object.GetTransform().localPosition = {Column(i), -1.5f, 0.1f};
            object.AddComponent<BoxCollider2D>().size = {0.8f, 0.8f};
            ZodiacSlot& slot = object.AddComponent<ZodiacSlot>();
            slot.slotType = slotTypes[i];
            slots.push_back(&slot);
        }
        for (size_t i = 0; i < tileTypes.size(); ++i) {
            SceneObject& object = CreateObject("Tile" + std::to_string(i), root);
            object.GetTransform().localPosition = {Column(i), 1.5f, 0};
            object.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
            object.AddComponent<Dragable>();
            ZodiacTile& tile = object.AddComponent<ZodiacTile>();
            tile.tileType = tileTypes[i];
            tile.spriteRotation = 10.0f;
            tiles.push_back(&tile);
        }
        saves = 0;
        root->SetActive(true);
        lock->StateSaved.Add([this] { ++saves; });
        Step();
    }
    // Columns 0 to 4 lie at x = -3, -1.5, 0, 1.5 and 3; a sixth slot or tile is at 4.5 and the
    // seventh tile at 6.
    static float Column(size_t i) { return -3.0f + 1.5f * static_cast<float>(i); }
    // The result of the lookup is used without a check, so the type must be on the board that was
    // built. The same holds for Slot.
    ZodiacTile& Tile(T type) { return *lock->GetTile(type); }
    ZodiacSlot& Slot(S type) { return *lock->GetSlot(type); }

    // Drags the tile to the world point, lets go and lets the flight play out.
    void DragTile(T type, Vector3 to)
    {
        const Vector2 from = Screen(Tile(type).Object().GetTransform().Position());
        InputFeed::TouchDown(0, from);
        Step();
        InputFeed::TouchMove(0, Screen(to));
        Step(2);
        InputFeed::TouchUp(0, Screen(to));
        Step();
        StepSeconds(2.0f);
    }
    void DropInto(T tile, S slot) { DragTile(tile, Slot(slot).Object().GetTransform().Position()); }
    // One entry per slot in board order: with the default slots, index 0 is Fire and index 1 is
    // Earth.
    std::vector<ZodiacCombi>& State() { return saveFile->GetInteractionElementSaveData<ZodiacLockSaveData>()->SlotStates; }
    // Both conditions are needed: a tile still on its way home has no slot either, and only the
    // distance tells that it has arrived.
    bool AtHome(T type)
    {
        ZodiacTile& tile = Tile(type);
        return tile.CurrentSlot() == nullptr &&
               Vector3::Distance(tile.Object().GetTransform().localPosition, tile.OriginalLocalPosition()) < 1e-3f;
    }
    // Every slot's tile points back to it and only a free slot takes drops; no tile sits twice.
    void ExpectBoardConsistent()
    {
        for (ZodiacSlot* slot : slots) {
            ZodiacTile* tile = slot->CurrentTile();
            EXPECT_EQ(slot->Object().GetComponent<BoxCollider2D>()->Enabled(), tile == nullptr) << slot->Object().Name();
            if (tile != nullptr) {
                EXPECT_EQ(tile->CurrentSlot(), slot) << slot->Object().Name();
            }
        }
        for (ZodiacTile* tile : tiles) {
            int holders = 0;
            for (ZodiacSlot* slot : slots) {
                holders += slot->CurrentTile() == tile ? 1 : 0;
            }
            EXPECT_EQ(holders, tile->CurrentSlot() != nullptr ? 1 : 0) << tile->Object().Name();
        }
    }
    // Matches the default five slots in their order. A board with other slots needs its own
    // expected list.
    std::vector<ZodiacCombi> Empty() const
    {
        return {{S::Fire, T::None}, {S::Earth, T::None}, {S::Metal, T::None}, {S::Water, T::None}, {S::Wood, T::None}};
    }

    SceneObject* root = nullptr;
    ZodiacLock* lock = nullptr;
    std::vector<ZodiacSlot*> slots;
    std::vector<ZodiacTile*> tiles;
    int saves = 0;
};

TEST_F(ZodiacLockTest, TileDropsGoIntoAFreeSlotOrFlyHome)
{
    struct Case {
        const char* name;
        std::vector<std::pair<T, S>> before; // tiles placed first
        T tile;
        Vector3 to;
        // None stands for "back home" here; the boards of this test have no slot of that type.
        S expectedSlot; // None: home
        std::vector<std::pair<S, T>> expectedState;
    };
    const Vector3 fire(Column(0), -1.5f, 0);
    // Between the two rows: the slots end at y = -1.1 and the tiles begin at y = 1.25.
    const Vector3 outside(0, 0.2f, 0);
    // In "occupied slot" the rat keeps Fire and the horse goes home, so tiles are not swapped. In
    // "own slot" picking the horse up has freed Fire, so the same slot can take it again.
    const std::vector<Case> cases = {
        {"empty slot", {}, T::Horse, fire, S::Fire, {{S::Fire, T::Horse}}},
        {"occupied slot", {{T::Rat, S::Fire}}, T::Horse, fire, S::None, {{S::Fire, T::Rat}}},
        {"own slot", {{T::Horse, S::Fire}}, T::Horse, fire, S::Fire, {{S::Fire, T::Horse}}},
        {"from a slot to another", {{T::Horse, S::Fire}}, T::Horse, {Column(1), -1.5f, 0}, S::Earth, {{S::Earth, T::Horse}}},
        {"outside", {}, T::Horse, outside, S::None, {}},
        {"from a slot to outside", {{T::Horse, S::Fire}}, T::Horse, outside, S::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new save the next stand would start with the tiles the previous case left in
        // its slots.
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        if (root != nullptr) {
            root->Destroy();
            Step();
            slots.clear();
            tiles.clear();
        }
        Build();
        for (const auto& [tile, slot] : c.before) {
            DropInto(tile, slot);
        }
        DragTile(c.tile, c.to);
        ZodiacTile& tile = Tile(c.tile);
        if (c.expectedSlot == S::None) {
            EXPECT_TRUE(AtHome(c.tile));
            // The tile is enlarged while it is held, so a finished flight must also bring it back
            // to its normal size.
            EXPECT_EQ(tile.Object().GetTransform().localScale, Vector3::One());
        } else {
            ASSERT_EQ(tile.CurrentSlot(), &Slot(c.expectedSlot));
            EXPECT_LT(Vector3::Distance(tile.Object().GetTransform().Position(), Slot(c.expectedSlot).Object().GetTransform().Position()), 1e-3f);
        }
        // Starts from an empty board and fills in the expected pairs, so slots a case does not
        // mention are checked to be empty.
        std::vector<ZodiacCombi> expected = Empty();
        for (const auto& [slot, placed] : c.expectedState) {
            for (ZodiacCombi& entry : expected) {
                if (entry.SlotType == slot) {
                    entry.TileType = placed;
                }
            }
        }
        EXPECT_EQ(State(), expected);
        ExpectBoardConsistent();
    }
}

TEST_F(ZodiacLockTest, PickingATileOutOfItsSlotSavesTheSlotEmptyAtOnce)
{
    Build();
    DropInto(T::Horse, S::Fire);
    ASSERT_EQ(State()[0].TileType, T::Horse);
    // The finger goes down and stays down: the record must change on picking up, without waiting
    // for the drop.
    InputFeed::TouchDown(0, Screen(Tile(T::Horse).Object().GetTransform().Position()));
    Step();
    EXPECT_EQ(State()[0].TileType, T::None);
    EXPECT_EQ(Tile(T::Horse).Object().GetTransform().localScale, Vector3(1.3f, 1.3f, 1.3f));
    // Ends the touch so that no finger is left down when the test finishes.
    InputFeed::TouchUp(0, Screen(Tile(T::Horse).Object().GetTransform().Position()));
    Step();
}

TEST_F(ZodiacLockTest, TheCodeSolvesWhateverTheUnnamedSlotsHoldAndASolvedBoardIsSavedButNotRechecked)
{
    // A board with a sixth slot the code does not name.
    Build({S::Fire, S::Earth, S::Metal, S::Water, S::Wood, S::None});
    // The dog goes in first, so the extra slot is already filled when the code is completed.
    DropInto(T::Dog, S::None);
    DropInto(T::Horse, S::Fire);
    DropInto(T::Rat, S::Water);
    DropInto(T::Rabbit, S::Wood);
    DropInto(T::Monkey, S::Metal);
    // Four of the five pairs are in place here; the ox below is the last one.
    EXPECT_FALSE(saveFile->GetInteractionElementSaveData<ZodiacLockSaveData>()->Solved());
    DropInto(T::Ox, S::Earth);
    EXPECT_TRUE(saveFile->GetInteractionElementSaveData<ZodiacLockSaveData>()->Solved());
    EXPECT_TRUE(log.Contains("[Zodiac Lock] Solved!"));
    log.Clear();
    // Taking the ox out breaks the code. Earth, at index 1, is stored empty again, while nothing
    // more is logged about solving.
    DragTile(T::Ox, {0, 0.2f, 0});
    EXPECT_EQ(State()[1].TileType, T::None);
    EXPECT_FALSE(log.Contains("Solved!"));
}

// Mended: a code naming an element the board has no slot for was taken as met.
TEST_F(ZodiacLockTest, ACodeSlotTheBoardLacksIsUnmetWithAWarning)
{
    // Metal is left out. The four other pairs are all placed correctly below, so the lacking slot
    // is the one thing that can keep the lock unsolved.
    Build({S::Fire, S::Earth, S::Water, S::Wood});
    DropInto(T::Horse, S::Fire);
    DropInto(T::Rat, S::Water);
    DropInto(T::Rabbit, S::Wood);
    DropInto(T::Ox, S::Earth);
    EXPECT_FALSE(saveFile->GetInteractionElementSaveData<ZodiacLockSaveData>()->Solved());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Zodiac Lock] The code names the slot Metal, which the board does not have."));
}

// Mended: restoring a damaged record placed a tile named twice into two slots (the first slot
// kept it as a ghost, its collider off), and placed skipped entries' tiles anyway.
TEST_F(ZodiacLockTest, RestoringADamagedRecordSkipsWhatTheBoardLacksAndNeverPlacesATileTwice)
{
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::pair<S, T>> shown;
        int saves; // writes of the record while restoring
    };
    // In these records slot 1 is Fire and 4 is Water; tile 4 is the horse and 9 the rat. For a
    // tile or a slot named twice the first entry wins: with slot 1 given as horse and then as rat,
    // Fire gets the horse and the rat stays home. A bad entry is skipped, the rest is kept and the
    // record is written once. A list with the wrong length or with entries that are no objects is
    // replaced without a reported save.
    const std::vector<Case> cases = {
        {"whole record", R"({"SlotStates":[{"SlotType":1,"TileType":4},{"SlotType":2},{"SlotType":3},{"SlotType":4,"TileType":9},{"SlotType":5}]})",
         {{S::Fire, T::Horse}, {S::Water, T::Rat}}, 0},
        {"a tile the board lacks", R"({"SlotStates":[{"SlotType":1,"TileType":2},{"SlotType":2},{"SlotType":3},{"SlotType":4,"TileType":9},{"SlotType":5}]})",
         {{S::Water, T::Rat}}, 1},
        {"a slot the board lacks", R"({"SlotStates":[{"SlotType":99,"TileType":4},{"SlotType":2},{"SlotType":3},{"SlotType":4},{"SlotType":5}]})",
         {}, 1},
        {"one tile twice", R"({"SlotStates":[{"SlotType":1,"TileType":4},{"SlotType":2},{"SlotType":3},{"SlotType":4,"TileType":4},{"SlotType":5}]})",
         {{S::Fire, T::Horse}}, 1},
        {"one slot twice", R"({"SlotStates":[{"SlotType":1,"TileType":4},{"SlotType":1,"TileType":9},{"SlotType":3},{"SlotType":4},{"SlotType":5}]})",
         {{S::Fire, T::Horse}}, 1},
        {"an unknown tile number", R"({"SlotStates":[{"SlotType":1,"TileType":-3},{"SlotType":2},{"SlotType":3},{"SlotType":4},{"SlotType":5}]})",
         {}, 1},
        {"wrong length", R"({"SlotStates":[{"SlotType":1,"TileType":4}]})", {}, 0},
        {"not objects", R"({"SlotStates":[1,4]})", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        std::string error;
        // Reading succeeds for the damaged records too; their entries are sorted out when the lock
        // restores the board.
        ASSERT_TRUE(saveFile->GetInteractionElementSaveData<ZodiacLockSaveData>()->FromJson(c.json, error)) << error;
        if (root != nullptr) {
            root->Destroy();
            Step();
            slots.clear();
            tiles.clear();
        }
        // Counted from creation: the restore runs when the lock is created.
        root = &CreateObject("ZodiacStand");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        lock = &root->AddComponent<ZodiacLock>();
        int restoreSaves = 0;
        // Subscribed while the root is still inactive, so the write made during the restore is
        // counted.
        lock->StateSaved.Add([&restoreSaves] { ++restoreSaves; });
        const std::vector<S> slotTypes = {S::Fire, S::Earth, S::Metal, S::Water, S::Wood};
        for (size_t i = 0; i < slotTypes.size(); ++i) {
            SceneObject& object = CreateObject("Slot" + std::to_string(i), root);
            object.GetTransform().localPosition = {Column(i), -1.5f, 0.1f};
            object.AddComponent<BoxCollider2D>().size = {0.8f, 0.8f};
            ZodiacSlot& slot = object.AddComponent<ZodiacSlot>();
            slot.slotType = slotTypes[i];
            slots.push_back(&slot);
        }
        // Just two tiles are on this board, which is what makes tile number 2 one that it lacks.
        for (T type : {T::Horse, T::Rat}) {
            SceneObject& object = CreateObject(std::string("Tile") + ZodiacTileTypeName(type), root);
            // The column comes from the number of tiles added so far: the horse gets column 0 and
            // the rat column 1.
            object.GetTransform().localPosition = {Column(tiles.size()), 1.5f, 0};
            object.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
            object.AddComponent<Dragable>();
            ZodiacTile& tile = object.AddComponent<ZodiacTile>();
            tile.tileType = type;
            tiles.push_back(&tile);
        }
        root->SetActive(true);
        Step(3);

        EXPECT_EQ(restoreSaves, c.saves);
        std::vector<ZodiacCombi> expected = Empty();
        for (const auto& [slot, tile] : c.shown) {
            for (ZodiacCombi& entry : expected) {
                if (entry.SlotType == slot) {
                    entry.TileType = tile;
                }
            }
            EXPECT_EQ(Slot(slot).CurrentTile(), &Tile(tile));
        }
        // Slots that should be empty must also accept a tile, so a skipped entry may not leave its
        // slot blocked.
        for (const ZodiacCombi& entry : expected) {
            if (entry.TileType == T::None) {
                EXPECT_TRUE(Slot(entry.SlotType).IsSlotFree()) << ZodiacSlotTypeName(entry.SlotType);
            }
        }
        ExpectBoardConsistent();
        // A repaired or replaced record says what the board shows.
        if (c.saves > 0 || std::string(c.name) == "wrong length" || std::string(c.name) == "not objects") {
            EXPECT_EQ(State(), expected);
        }
    }
}

// The touches are fed by hand because DragTile waits two seconds, long enough to hide a flight
// that takes too long.
TEST_F(ZodiacLockTest, ATileDroppedNearHomeFliesBackInHalfTheTime)
{
    Build();
    ZodiacTile& horse = Tile(T::Horse);
    const Vector3 home = horse.Object().GetTransform().Position();
    const Vector2 from = Screen(home);
    InputFeed::TouchDown(0, from);
    Step();
    // A shift of 0.1 keeps the drop close to home, far above the slots.
    InputFeed::TouchMove(0, Screen(home + Vector3(0.1f, 0, 0)));
    Step(2);
    InputFeed::TouchUp(0, Screen(home + Vector3(0.1f, 0, 0)));
    Step();
    // Half of the second home plus the scale.
    StepSeconds(0.5f + 0.3f + 0.1f);
    EXPECT_FALSE(horse.Moving());
    EXPECT_TRUE(AtHome(T::Horse));
}

} // namespace
