/*
 * Builds and reads packs held in a single block of bytes. Write emits a header, a list of paths
 * and sizes, the contents in the same order and a closing hash. Open checks the hash, walks the
 * list with a bounded reader and turns the sizes into offsets. The opened pack keeps the whole
 * block, and its lookups copy ranges out of it, so the layout used by Write and Open must change
 * together.
 */
#include "engine/assets/AssetPack.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Trovask::Engine {
namespace {

constexpr uint8_t Magic[4] = {'V', 'P', 'A', 'K'};

// Reads little-endian fields from a bounded buffer; every read past the end fails.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    // Compares with what is left instead of adding n to at, which could overflow. It relies on at
    // never passing size.
    bool Has(size_t n) const { return n <= size - at; }
    bool U16(uint16_t& v)
    {
        if (!Has(2)) {
            return false;
        }
        // The low byte comes first: 0x34 then 0x12 reads as 0x1234.
        v = uint16_t(data[at] | data[at + 1] << 8);
        at += 2;
        return true;
    }
    bool U32(uint32_t& v)
    {
        if (!Has(4)) {
            return false;
        }
        // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more
        // shifted by 24 would reach the sign bit of an int.
        v = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
        at += 4;
        return true;
    }
    bool Text(size_t max, std::string& out)
    {
        uint16_t length = 0;
        // A failure here can leave at just past the length, so the caller must give up and not
        // read on.
        if (!U16(length) || length > max || !Has(length)) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return true;
    }
};

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

} // namespace

// The xor comes before the multiplication, and the product wraps at 64 bits; changing either gives
// different hashes and makes existing packs unreadable. Empty input returns the starting value.
uint64_t AssetPack::Hash(const uint8_t* data, size_t size)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 1099511628211ull;
    }
    return h;
}

std::string AssetPack::HashText(uint64_t hash)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, one hex digit per four bits, so 0x1f becomes fourteen zeros followed
    // by "1f".
    for (int i = 15; i >= 0; --i, hash >>= 4) {
        text[size_t(i)] = digits[hash & 15];
    }
    return text;
}

bool AssetPack::ValidName(std::string_view name)
{
    return !name.empty() && name.size() <= MaxNameBytes && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // Explicit ranges keep the answer independent of the locale, and no separator is
               // allowed, so a name is always a single path part.
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
           });
}

bool AssetPack::SafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound includes path.size() so that an empty last part is seen: for "a/" the second pass
    // starts at 2, finds the slash position also 2, and refuses. For "a/b" start goes 0, 2, 4 and
    // the path passes.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == ".." || slash == start) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::vector<uint8_t> AssetPack::Write(std::string_view name, const std::vector<File>& files)
{
    if (!ValidName(name)) {
        throw std::invalid_argument("AssetPack::Write: '" + std::string(name) + "' is not a pack name");
    }
    if (files.size() > MaxFiles) {
        throw std::invalid_argument("AssetPack::Write: more than " + std::to_string(MaxFiles) + " files");
    }
    std::vector<uint8_t> out(Magic, Magic + 4);
    PutU32(out, Version);
    PutU16(out, uint16_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, uint32_t(files.size()));
    size_t total = 0;
    for (const File& file : files) {
        if (!SafeRelativePath(file.path) || file.path.size() > MaxPathBytes) {
            throw std::invalid_argument("AssetPack::Write: '" + file.path + "' is not a content path");
        }
        total += file.bytes.size();
        // Checked before the size is written, which also keeps each size within the 32 bits it is
        // stored in.
        if (total > MaxBytes) {
            throw std::invalid_argument("AssetPack::Write: the files exceed the pack limit");
        }
        PutU16(out, uint16_t(file.path.size()));
        out.insert(out.end(), file.path.begin(), file.path.end());
        PutU32(out, uint32_t(file.bytes.size()));
    }
    // A second pass in the same order as the list, because no offsets are stored and Open works
    // them out from that order.
    for (const File& file : files) {
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    }
    // Taken before the hash itself is appended, then stored low half first, as Open reads it.
    const uint64_t hash = Hash(out.data(), out.size());
    PutU32(out, uint32_t(hash));
    PutU32(out, uint32_t(hash >> 32));
    // The earlier total counts file contents only; the header, list and hash can still push the
    // pack over.
    if (out.size() > MaxBytes) {
        throw std::invalid_argument("AssetPack::Write: the pack exceeds its limit");
    }
    return out;
}

std::shared_ptr<const AssetPack> AssetPack::Open(std::vector<uint8_t> bytes, std::string& error)
{
    auto fail = [&](std::string text) -> std::shared_ptr<const AssetPack> {
        error = "asset pack: " + std::move(text);
        return nullptr;
    };
    if (bytes.size() > MaxBytes) {
        return fail("larger than " + std::to_string(MaxBytes) + " bytes");
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), Magic, 4) != 0) {
        return fail("not a pack (no \"VPAK\" at its start)");
    }
    // Four bytes of magic and eight of hash are the least possible, and this keeps the subtraction
    // below from wrapping.
    if (bytes.size() < 12) {
        return fail("cut short");
    }
    // The hash first: a truncated or damaged download is refused before any field is trusted.
    const size_t body = bytes.size() - 8;
    Reader trailer{bytes.data() + body, 8};
    uint32_t low = 0;
    uint32_t high = 0;
    // The results need no check, as the reader spans exactly the eight bytes read.
    trailer.U32(low);
    trailer.U32(high);
    const uint64_t stored = uint64_t(high) << 32 | low;
    if (Hash(bytes.data(), body) != stored) {
        return fail("its hash does not match (cut short or damaged)");
    }
    // Starts after the magic and ends before the hash, so no field can be read out of the hash.
    Reader r{bytes.data(), body, 4};
    uint32_t version = 0;
    auto pack = std::make_shared<AssetPack>();
    if (!r.U32(version)) {
        return fail("cut short");
    }
    if (version != Version) {
        return fail("version " + std::to_string(version) + " (this build reads version " + std::to_string(Version) + ")");
    }
    if (!r.Text(MaxNameBytes, pack->name) || !ValidName(pack->name)) {
        return fail("its name is missing or not a pack name");
    }
    uint32_t count = 0;
    if (!r.U32(count) || count > MaxFiles) {
        return fail("its file count is missing or above " + std::to_string(MaxFiles));
    }
    std::vector<std::pair<std::string, size_t>> listed;
    // The count is already limited to MaxFiles, which bounds this allocation.
    listed.reserve(count);
    size_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        std::string path;
        uint32_t size = 0;
        if (!r.Text(MaxPathBytes, path) || !r.U32(size)) {
            return fail("its file list is cut short");
        }
        if (!SafeRelativePath(path)) {
            return fail("'" + path + "' is not a relative content path");
        }
        total += size;
        if (total > body) {
            return fail("its files are larger than the pack");
        }
        listed.emplace_back(std::move(path), size);
    }
    // Bytes left over are refused as well as missing ones: with 100 bytes after the list, sizes 60
    // and 40 pass, 60 and 30 do not.
    if (total != body - r.at) {
        return fail("its files' sizes do not add up to the pack's size");
    }
    // Offsets count from the start of the whole block: if the list ends at 50, files of 60 and 40
    // bytes start at 50 and 110.
    size_t offset = r.at;
    for (auto& [path, size] : listed) {
        // The path is copied as the key and moved only afterwards, so the error text can still use
        // it. The separate paths vector keeps the listed order, which the map does not.
        if (!pack->files.emplace(path, std::make_pair(offset, size)).second) {
            return fail("'" + path + "' is listed twice");
        }
        pack->paths.push_back(std::move(path));
        offset += size;
    }
    pack->hash = stored;
    // Moved last, because the readers and the hash check work on this buffer until here.
    pack->bytes = std::move(bytes);
    return pack;
}

bool AssetPack::Contains(std::string_view path) const { return files.count(std::string(path)) != 0; }

bool AssetPack::Read(std::string_view path, std::string& out) const
{
    // A missing file leaves out untouched, while an empty file returns true and empties it.
    auto it = files.find(std::string(path));
    if (it == files.end()) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes.data() + it->second.first), it->second.second);
    return true;
}

bool AssetPack::Read(std::string_view path, std::vector<uint8_t>& out) const
{
    auto it = files.find(std::string(path));
    if (it == files.end()) {
        return false;
    }
    const auto begin = bytes.begin() + std::ptrdiff_t(it->second.first);
    out.assign(begin, begin + std::ptrdiff_t(it->second.second));
    return true;
}

} // namespace Trovask::Engine
