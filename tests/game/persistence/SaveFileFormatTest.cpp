/*
 * Pins the byte format of save files from both directions. Writing is compared with bytes put
 * together by a separate encoder, reading is fed such bytes whole, shortened, altered or
 * oversized, and a round trip connects the two. FillRich supplies a filled object, DefaultWith a
 * new file with one field swapped, so a failing case points at one field. A failed load must throw
 * SaveFileLoadError and leave the target as it was. Adding or moving a field means changing the
 * encoder's defaults, FillRich and the expected bytes together.
 */
#include "game/persistence/BinaryIO.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "tests/game/persistence/SaveFileBytes.h"
#include "tests/support/TestWorld.h"

#include <typeindex>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using namespace SaveFileBytes;
using Trovask::Engine::Testing::TestWorld;

namespace {

class SaveFileFormatTest : public TestWorld {};

// Each type listed gets a record in the round-trip test, which also expects exactly this many
// after reading. A type left out is simply not covered there.
const std::vector<std::type_index> AllRecordTypes = {
    typeid(BriefcaseLockSaveData), typeid(CheckInCombinationLockSaveData), typeid(OutlawsCombinationLockSaveData),
    typeid(WirePanelSaveData),     typeid(GlobeDialSaveData),              typeid(GramophoneSaveData),
    typeid(SafeSaveData),          typeid(TelegraphSaveData),              typeid(PianoSaveData),
    typeid(VaseFormSaveData),      typeid(SigilSaveData),                  typeid(TimeMachineSaveData),
    typeid(TunnelLabyrinthSaveData), typeid(ZodiacLockSaveData),
};

// A file with something in every field.
void FillRich(SaveFile& s)
{
    s.RecordSaveKey("Tutorial_Done");
    s.SetCurrentCloseUp("CloseUp_Desk");
    s.SetCurrentRoomScene("Room_Hall");
    s.SetPreviousRoomScene("Room_Cellar");
    s.SetSoundVolume(1);
    s.UnlockDoor("Door_1");
    s.SetMainTutorialCompleted(true);
    s.ActiveItems().AddItem("Item_A");
    s.ActiveItems().AddItem("Item_B");
    // Adding an item highlights it, so dropping one highlight makes the item list and the
    // highlight list differ; if the two were swapped in the file, equal lists would hide it.
    s.ActiveItems().RemoveHighlight("Item_A");
    s.SetActiveWorkbenchItem("Item_A");
    s.ActiveItems().AddItem("Item_Old");
    s.ArchiveItems({"Item_Old"});
    // Asking for a record creates it if there is none, so this alone puts one type name and one
    // JSON text into the file.
    s.GetInteractionElementSaveData<SafeSaveData>()->SetSolved(true);
    s.SetCompassDirection(3);
    s.AddButtonToElevator("Button_2");
    s.SetCurrentPuzzle("Puzzle_1");
    s.SetUsedHintCount("Puzzle_1", 2);
    s.ReportPuzzleSolved("Puzzle_0");
    s.IncreasePuzzleDuration("Puzzle_0", TimeSpan::FromSeconds(90));
    s.SetMarkerToolState(MarkerToolSaveState{{MarkerToolTexture{{0x89, 'P', 'N', 'G'}}}}, "Item_A");
    s.SetMarkerToolColorIndex(1);
    s.SetCurrentNotebookPage(4);
    s.SetLastActiveNotebookInstance("Notebook_2");
    s.UnlockEasterEgg("Egg_Duck");
}

} // namespace

TEST_F(SaveFileFormatTest, ANewFileIsTheNinetyFiveGoldenBytes)
{
    SaveFile file;
    const Bytes bytes = Serialized(file);
    ASSERT_EQ(bytes.size(), 95u);
    EXPECT_EQ(bytes, Join(DefaultFields()));
    // Spot checks that do not depend on the helper: version, sound volume 2 at byte 7..10.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[11], 2);
}

TEST_F(SaveFileFormatTest, ARichFileHasEveryFieldInOrder)
{
    SaveFile file;
    FillRich(file);
    // Tables are stored as all keys, then all values, each part with its own count. The hint table
    // is the list holding Puzzle_1, then the count 1 and the value 2; the duration table has the
    // text 00:01:30 for its 90 seconds.
    const Bytes expected = Cat({
        I32(2), StrList({"Tutorial_Done"}), Str("CloseUp_Desk"), Str("Room_Hall"), Str("Room_Cellar"), I32(1),
        StrList({"Door_1"}), Bytes{1}, Str("Item_A"), StrList({"Item_A", "Item_B"}), StrList({"Item_B"}),
        StrList({"Item_Old"}), StrList({Safe()}),
        StrList({"{\"solved\":true,\"CurrentCodeIndex\":-1,\"LastInputNumber\":-1}"}), I32(3), StrList({"Button_2"}),
        Str("Puzzle_1"), StrList({"Puzzle_1"}), I32(1), I32(2), StrList({"Puzzle_0"}), I32(1), Bytes{1},
        StrList({"Puzzle_0"}), StrList({"00:01:30"}), StrList({"Item_A"}), I32(1), I32(1), I32(4),
        Bytes{0x89, 'P', 'N', 'G'}, I32(1), I32(4), Str("Notebook_2"), StrList({"Egg_Duck"}),
    });
    EXPECT_EQ(Serialized(file), expected);
}

TEST_F(SaveFileFormatTest, LongTextsTakeATwoBytePrefix)
{
    SaveFile file;
    file.SetCurrentCloseUp(std::string(200, 'x'));
    const Bytes bytes = Serialized(file);
    // Lengths go seven bits to a byte, lowest first, the top bit meaning that more follow: 200
    // gives 0x48 with 0x80 set, then 1. The text starts at byte 8, after the version and the key
    // count. An empty text already has one prefix byte, so the file grows by 1 + 200.
    EXPECT_EQ(bytes[8], 0xC8);
    EXPECT_EQ(bytes[9], 0x01);
    EXPECT_EQ(bytes.size(), 95u + 201u);
}

TEST_F(SaveFileFormatTest, EveryFieldAndRecordTypeSurvivesAWriteAndRead)
{
    SaveFile file;
    FillRich(file);
    for (std::type_index type : AllRecordTypes) {
        // FillRich has already made the SafeSaveData record; a second one here would break both
        // the total and the count of one per type below.
        file.GetInteractionElementSaveData(type);
    }
    file.GetInteractionElementSaveData<WirePanelSaveData>()->CurrentConnectionState = {4, 0, 3, 1, 0};
    file.GetInteractionElementSaveData<VaseFormSaveData>()->CheckedProperties = {"VaseProperty_Lid", "VaseProperty_GoldRim"};
    const std::vector<ZodiacCombi> slots = {{ZodiacSlotType::Fire, ZodiacTileType::Horse},
                                            {ZodiacSlotType::Wood, ZodiacTileType::None}};
    file.GetInteractionElementSaveData<ZodiacLockSaveData>()->SlotStates = slots;
    const Bytes bytes = Serialized(file);

    SaveFile read;
    // A value the file does not carry, set first so that a read which resets it would be noticed.
    read.SetCurrentlyOpenHint(1);
    read.Deserialize(bytes.data(), bytes.size());
    EXPECT_EQ(Serialized(read), bytes);
    ASSERT_EQ(read.InteractionElementDatas().size(), AllRecordTypes.size());
    for (std::type_index type : AllRecordTypes) {
        int found = 0;
        for (const auto& record : read.InteractionElementDatas()) {
            found += record->Type() == type ? 1 : 0;
        }
        EXPECT_EQ(found, 1) << type.name();
    }
    EXPECT_TRUE(read.GetInteractionElementSaveData<SafeSaveData>()->Solved());
    EXPECT_FALSE(read.GetInteractionElementSaveData<PianoSaveData>()->Solved());
    EXPECT_EQ(read.GetInteractionElementSaveData<WirePanelSaveData>()->CurrentConnectionState,
              (std::vector<int>{4, 0, 3, 1, 0}));
    EXPECT_EQ(read.GetInteractionElementSaveData<VaseFormSaveData>()->CheckedProperties,
              (std::vector<std::string>{"VaseProperty_Lid", "VaseProperty_GoldRim"}));
    EXPECT_EQ(read.GetInteractionElementSaveData<ZodiacLockSaveData>()->SlotStates, slots);
    // Enums are saved as their numbers, so renumbering one changes the meaning of existing files:
    // Fire is 1 and Horse 4 here.
    EXPECT_EQ(read.GetInteractionElementSaveData<ZodiacLockSaveData>()->ToJson(),
              R"({"solved":false,"SlotStates":[{"SlotType":1,"TileType":4},{"SlotType":5,"TileType":0}]})");
    EXPECT_EQ(read.ElevatorButtons(), (std::vector<std::string>{"Button_2"}));
    EXPECT_EQ(read.ActiveItems().Items(), (std::vector<std::string>{"Item_A", "Item_B"}));
    EXPECT_TRUE(read.ActiveItems().IsHighlighted("Item_B"));
    EXPECT_EQ(read.GetPuzzleDuration("Puzzle_0"), TimeSpan::FromSeconds(90));
    EXPECT_EQ(read.UsedHintCount("Puzzle_1"), 2);
    EXPECT_TRUE(read.IsPuzzleSolved("Puzzle_0"));
    EXPECT_EQ(read.CurrentlyOpenHint(), 1); // not in the file
    EXPECT_EQ(read.SavedVersion(), 2);
    MarkerToolSaveState state;
    ASSERT_TRUE(read.GetMarkerToolState(state, "Item_A"));
    EXPECT_EQ(state.MarkerToolTextures.at(0).PaintedTexture, (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
}

TEST_F(SaveFileFormatTest, BytesAfterTheLastFieldAreAllowed)
{
    Bytes bytes = Join(DefaultFields());
    bytes.insert(bytes.end(), {'o', 'l', 'd', ' ', 't', 'a', 'i', 'l'});
    SaveFile read;
    EXPECT_NO_THROW(read.Deserialize(bytes.data(), bytes.size()));

    // Surplus type names are ignored too.
    const Bytes surplus = DefaultWith(12, StrList({Safe(), Safe()}));
    EXPECT_NO_THROW(read.Deserialize(surplus.data(), surplus.size()));
}

TEST_F(SaveFileFormatTest, EveryTruncationFailsAndLeavesTheObjectUnchanged)
{
    SaveFile rich;
    FillRich(rich);
    const Bytes bytes = Serialized(rich);
    SaveFile target;
    target.SetCurrentRoomScene("Room_Before");
    // Each length from 0 to one byte short is tried on the same target, so a read that stored
    // fields as it went would leave a room or a save key behind for the checks after the loop.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(target.Deserialize(bytes.data(), length), SaveFileLoadError) << "length " << length;
    }
    EXPECT_EQ(target.CurrentRoomScene(), "Room_Before");
    EXPECT_TRUE(target.SaveKeys().empty());
    EXPECT_EQ(target.ActiveItemCount(), 0);
}

TEST_F(SaveFileFormatTest, DamagedFilesFailWithAClearReason)
{
    // Fields before the altered one stay valid, so reading gets as far as the fault. A count of
    // 1001 is over the list limit, while 1000 passes it and fails because nothing follows the last
    // field. Five 0x80 bytes and a sixth make too long a prefix; FF FF FF FF 0F has an allowed
    // five bytes but decodes to 0xFFFFFFFF, beyond a signed 32-bit number. The text claiming 10
    // bytes has five left: its own letter and the four of the next field.
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"old version", DefaultWith(1, I32(1)), "Invalid version. File: 1, expected: 2."},
        {"list over 1000", DefaultWith(2, I32(1001)),
         "Save file contains an invalid list count of 1001. This most likely means this is a legacy file format no "
         "longer supported."},
        {"negative list", DefaultWith(7, I32(-1)), "invalid list count of -1."},
        {"count past the end", DefaultWith(24, I32(1000)), "does not fit"},
        {"prefix over 5 bytes", DefaultWith(3, Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), "more than 5 bytes"},
        {"length above 32 bits", DefaultWith(3, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "above the largest length"},
        {"text past the end", DefaultWith(23, Bytes{10, 'a'}), "ends early"},
        {"unknown type", [] {
             // One name and one record, so the counts agree and only the name can be the reason
             // for the failure.
             auto f = DefaultFields();
             f[11] = StrList({"Trovask.Vorn.Nothing, Trovask.Vorn.Runtime"});
             f[12] = StrList({"{\"solved\":true}"});
             return Join(f);
         }(), "unknown record type 'Trovask.Vorn.Nothing, Trovask.Vorn.Runtime'"},
        {"subclass name missing", DefaultWith(13, StrList({"{\"solved\":true}"})), "only 0 record type names"},
        {"bad record json", [] {
             auto f = DefaultFields();
             f[11] = StrList({Safe()});
             f[12] = StrList({"{\"solved\":"});
             return Join(f);
         }(), "cannot be read"},
        {"table counts differ", DefaultWith(17, Cat({StrList({"Puzzle_1"}), I32(0)})), "1 keys and 0 values"},
        {"marker state count huge", DefaultWith(20, Cat({I32(0), I32(0x7FFFFFFF)})), "marker state count"},
        {"marker ids and states differ", DefaultWith(20, Cat({StrList({"a"}), I32(0)})), "1 keys and 0 values"},
        {"texture count huge", DefaultWith(20, Cat({StrList({"a"}), I32(1), I32(0x40000000)})), "marker texture count"},
        {"texture length huge", DefaultWith(20, Cat({StrList({"a"}), I32(1), I32(1), I32(0x7FFFFFFF)})),
         "marker texture length"},
        {"negative texture length", DefaultWith(20, Cat({StrList({"a"}), I32(1), I32(1), I32(-4)})),
         "marker texture length"},
    };
    for (const auto& c : cases) {
        SaveFile target;
        try {
            target.Deserialize(c.file.data(), c.file.size());
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const SaveFileLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
        // A new object serializes to the default bytes, so a field taken over before the failure
        // would show.
        EXPECT_EQ(Serialized(target), Join(DefaultFields())) << c.name;
    }
}

// Marker drawings are bounded as a whole: a file of many empty textures or of too many image
// bytes is refused before the memory for them is taken, and never written in the first place.
TEST_F(SaveFileFormatTest, DrawingsBeyondTheDrawingLimitsAreRefused)
{
    // An empty texture costs only its four-byte length and adds nothing to the image bytes, so the
    // number of textures needs a limit of its own.
    const auto manyTextures = [](size_t count) {
        Bytes field = Cat({StrList({"a"}), I32(1), I32(static_cast<int32_t>(count))});
        for (size_t i = 0; i < count; ++i) {
            field = Cat({field, I32(0)});
        }
        return DefaultWith(20, field);
    };
    const auto bigTexture = [](size_t length) {
        Bytes field = Cat({StrList({"a"}), I32(1), I32(1), I32(static_cast<int32_t>(length))});
        // The bytes promised by the length really follow, so a refusal cannot come from a short
        // file.
        field.resize(field.size() + length, 0x42);
        return DefaultWith(20, field);
    };
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } refused[] = {
        {"too many textures", manyTextures(SaveFile::MaxDrawingTextures + 1), "marker drawing textures"},
        {"too many image bytes", bigTexture(SaveFile::MaxDrawingBytes + 1), "of marker drawings"},
    };
    for (const auto& c : refused) {
        SaveFile target;
        try {
            target.Deserialize(c.file.data(), c.file.size());
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const SaveFileLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
        EXPECT_EQ(Serialized(target), Join(DefaultFields())) << c.name;
    }
    // Both limits are inclusive: exactly the limit loads, one more is refused above.
    for (const Bytes& fits : {manyTextures(SaveFile::MaxDrawingTextures), bigTexture(SaveFile::MaxDrawingBytes)}) {
        SaveFile target;
        EXPECT_NO_THROW(target.Deserialize(fits.data(), fits.size()));
    }

    SaveFile tooMany;
    tooMany.SetMarkerToolState(MarkerToolSaveState{std::vector<MarkerToolTexture>(SaveFile::MaxDrawingTextures + 1)}, "a");
    Bytes out;
    EXPECT_THROW(tooMany.Serialize(out), std::length_error);
    SaveFile tooBig;
    tooBig.SetMarkerToolState(MarkerToolSaveState{{MarkerToolTexture{Bytes(SaveFile::MaxDrawingBytes + 1)}}}, "a");
    EXPECT_THROW(tooBig.Serialize(out), std::length_error);
    // The same buffer went through both refused writes, and nothing of either may be left in it.
    EXPECT_TRUE(out.empty());
}

TEST_F(SaveFileFormatTest, InvalidUtf8IsReadAsReplacementCharacters)
{
    const Bytes file = DefaultWith(3, Bytes{3, 'a', 0xFF, 'b'});
    SaveFile read;
    read.Deserialize(file.data(), file.size());
    // 0xFF cannot occur in UTF-8 and becomes U+FFFD, which takes three bytes, so the three-byte
    // text reads back as five. The literal is split because b is a hex digit and would otherwise
    // be taken as part of the escape before it.
    EXPECT_EQ(read.CurrentCloseUp(), "a\xEF\xBF\xBD" "b");
}
