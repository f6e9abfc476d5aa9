#pragma once
// An asset pack: the files of one area of the content (a catalogue part) in one checked blob,
// as the build writes them and the delivery services hand them over. The pack's name is the
// name of the bundle it holds.
//
// Layout, little-endian:
//   "VPAK"                 magic
//   u32 version            1
//   u16 length, bytes      the bundle's name (letters, digits, '_', '-', '.'; 1 to 64 bytes)
//   u32 count              files, at most MaxFiles
//   count x { u16 length, bytes: path (a relative content path, at most MaxPathBytes);
//             u32 size }
//   the files' bytes, in the order listed, nothing between or after them
//   u64 hash               FNV-1a (64 bit) of every byte before it
// The hash is the pack's content hash too: the browser's cache compares it with the manifest's.
// Open refuses anything else (bad magic or version, a truncation, a size that does not add up,
// a hash that differs, an unsafe path, a path listed twice) with an error naming the cause.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Trovask::Engine {

class AssetPack {
public:
    static constexpr uint32_t Version = 1;
    static constexpr size_t MaxBytes = size_t{64} << 20;
    static constexpr size_t MaxFiles = 4096;
    static constexpr size_t MaxPathBytes = 256;
    static constexpr size_t MaxNameBytes = 64;

    struct File {
        std::string path;
        std::vector<uint8_t> bytes;
    };

    // Checks and opens a pack; nullptr with error set when the bytes are not a whole, sound pack.
    static std::shared_ptr<const AssetPack> Open(std::vector<uint8_t> bytes, std::string& error);
    // The bytes of a pack holding files under the bundle name; std::invalid_argument for a name,
    // path or size that Open would refuse.
    static std::vector<uint8_t> Write(std::string_view name, const std::vector<File>& files);
    static uint64_t Hash(const uint8_t* data, size_t size);
    // The hash as 16 lower-case hex digits (the manifest's form).
    static std::string HashText(uint64_t hash);
    static bool ValidName(std::string_view name);
    // A relative path inside the content folder: no absolute path, "..", empty part or backslash.
    static bool SafeRelativePath(std::string_view path);

    const std::string& Name() const { return name; }
    uint64_t ContentHash() const { return hash; }
    size_t ByteSize() const { return bytes.size(); }
    size_t FileCount() const { return files.size(); }
    const std::vector<std::string>& Paths() const { return paths; }
    bool Contains(std::string_view path) const;
    // The file's bytes, or false when the pack has no such file.
    bool Read(std::string_view path, std::string& out) const;
    bool Read(std::string_view path, std::vector<uint8_t>& out) const;

private:
    std::string name;
    uint64_t hash = 0;
    std::vector<uint8_t> bytes;
    std::vector<std::string> paths;
    std::unordered_map<std::string, std::pair<size_t, size_t>> files; // offset, size
};

} // namespace Trovask::Engine
