/*
 * Pins down the pack format and its checks. One small pack is spelled out byte by byte; the writer
 * must produce exactly those bytes and the reader must accept them. The refusal tests then cut or
 * patch packs, mostly recomputing the trailing hash so that the reader gets past it to the check
 * under test. Errors are compared by a fragment of their text, so rewording a message in the
 * reader can fail a case here.
 */
#include "engine/assets/AssetPack.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Trovask::Engine;

namespace {

// Written out by hand rather than made by Write, so a change to writer and reader together still
// shows. The damage cases below address these bytes by position and must be adjusted if the
// contents change.
std::vector<uint8_t> Golden()
{
    // Pack "a" holding the file "x" = "hi".
    return {'V', 'P', 'A', 'K', 1, 0, 0, 0, 1, 0, 'a', 1, 0, 0, 0, 1, 0, 'x', 2, 0, 0, 0, 'h', 'i',
            0xbf, 0x2d, 0x34, 0x63, 0x54, 0xaf, 0x7b, 0x8f};
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Sets the trailing hash to match the bytes before it, so a damaged field is found by the field
// check and not only by the hash.
std::vector<uint8_t> Rehash(std::vector<uint8_t> bytes)
{
    // The hash covers everything but its own last eight bytes, so the input must be at least that
    // long.
    const uint64_t h = AssetPack::Hash(bytes.data(), bytes.size() - 8);
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: i = 0 stores the low eight bits at size - 8.
        bytes[bytes.size() - 8 + size_t(i)] = uint8_t(h >> (8 * i));
    }
    return bytes;
}

TEST(AssetPackTest, WritesTheGoldenBytesAndReadsThemBack)
{
    EXPECT_EQ(AssetPack::Write("a", {{"x", Bytes("hi")}}), Golden());
    std::string error;
    auto pack = AssetPack::Open(Golden(), error);
    ASSERT_NE(pack, nullptr) << error;
    EXPECT_EQ(pack->Name(), "a");
    // The last eight golden bytes, bf 2d 34 63 54 af 7b 8f, read from the last to the first.
    EXPECT_EQ(AssetPack::HashText(pack->ContentHash()), "8f7baf5463342dbf");
    std::string text;
    EXPECT_TRUE(pack->Read("x", text));
    EXPECT_EQ(text, "hi");
    EXPECT_FALSE(pack->Read("y", text));
}

TEST(AssetPackTest, RoundTripsManyFilesIncludingEmptyOnes)
{
    // The 70000-byte file is longer than a 16-bit size could express. The empty one must still be
    // found, with Read returning true and giving no bytes.
    std::vector<AssetPack::File> files = {{"scenes/Room_Foyer.json", Bytes("{}")},
                                          {"audio/empty.ogg", {}},
                                          {"data/foyer/Item.json", std::vector<uint8_t>(70000, 7)}};
    std::string error;
    auto pack = AssetPack::Open(AssetPack::Write("foyer", files), error);
    ASSERT_NE(pack, nullptr) << error;
    ASSERT_EQ(pack->Paths().size(), 3u);
    for (const auto& file : files) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(pack->Read(file.path, bytes));
        EXPECT_EQ(bytes, file.bytes) << file.path;
    }
}

TEST(AssetPackTest, RefusesEveryTruncation)
{
    const std::vector<uint8_t> whole = Golden();
    // Runs from no bytes at all to one byte short, including lengths too small to hold the
    // trailing hash.
    for (size_t size = 0; size < whole.size(); ++size) {
        std::string error;
        EXPECT_EQ(AssetPack::Open({whole.begin(), whole.begin() + std::ptrdiff_t(size)}, error), nullptr) << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetPackTest, RefusesDamagedPacksNamingTheCause)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        // False leaves the old hash in place, so the hash check itself must catch the damage. True
        // recomputes it, so the named field check has to.
        bool rehash;
        const char* cause;
    };
    // Sizes are stored low byte first, so setting b[21] turns the size 2 into 16777218, far past
    // the end, while b[18] = 1 leaves one byte of "hi" unaccounted for.
    const std::vector<Case> cases = {
        {"a flipped byte of a file", [](auto& b) { b[22] ^= 1; }, false, "hash"},
        {"a flipped hash byte", [](auto& b) { b.back() ^= 1; }, false, "hash"},
        {"bad magic", [](auto& b) { b[0] = 'X'; }, true, "VPAK"},
        {"another version", [](auto& b) { b[4] = 2; }, true, "version 2"},
        {"an empty name", [](auto& b) { b[8] = 0; }, true, "name"},
        {"a file count above the limit", [](auto& b) { b[14] = 0x7f; }, true, "file count"},
        {"a size past the end", [](auto& b) { b[21] = 1; }, true, "larger than the pack"},
        {"a size short of the end", [](auto& b) { b[18] = 1; }, true, "do not add up"},
        {"an absolute path", [](auto& b) { b[17] = '/'; }, true, "not a relative content path"},
        {"a path of '..'", [](auto& b) {
             // Makes the path two characters long. The inserted dot moves what follows by one, so
             // the size is now at 19 and the file's first byte at 23.
             b[15] = 2;
             b[17] = '.';
             b.insert(b.begin() + 17, '.');
             b.erase(b.begin() + 23); // keep the sizes adding up: drop one byte of the file
             b[19] = 1;
         },
         true, "not a relative content path"},
        {"trailing bytes after the files", [](auto& b) { b.insert(b.end() - 8, 'z'); }, true, "do not add up"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so damage does not add up.
        std::vector<uint8_t> bytes = Golden();
        c.damage(bytes);
        if (c.rehash) {
            bytes = Rehash(bytes);
        }
        std::string error;
        EXPECT_EQ(AssetPack::Open(bytes, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AssetPackTest, RefusesAPathListedTwice)
{
    std::vector<uint8_t> bytes = AssetPack::Write("a", {{"x", Bytes("1")}, {"y", Bytes("2")}});
    // The second path's byte follows the first entry: "x" u32 then u16 1 and "y".
    const auto at = std::find(bytes.begin() + 17, bytes.end(), 'y');
    *at = 'x';
    std::string error;
    // The patched path keeps its length, so after rehashing the repeated path is the only thing
    // left to refuse.
    EXPECT_EQ(AssetPack::Open(Rehash(bytes), error), nullptr);
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;
}

// The refused inputs are an empty name, a name with a slash, a path that climbs out with "..", and
// a path one byte over the limit.
TEST(AssetPackTest, WriteRefusesWhatOpenWouldRefuse)
{
    EXPECT_THROW(AssetPack::Write("", {}), std::invalid_argument);
    EXPECT_THROW(AssetPack::Write("a/b", {}), std::invalid_argument);
    EXPECT_THROW(AssetPack::Write("a", {{"../x", {}}}), std::invalid_argument);
    EXPECT_THROW(AssetPack::Write("a", {{std::string(AssetPack::MaxPathBytes + 1, 'p'), {}}}), std::invalid_argument);
}

} // namespace
