// Feeds arbitrary bytes to the asset pack reader. It may refuse them, but never crash, hang or
// read out of bounds; whatever it accepts must write again to the same bytes and read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetPack.h"

using Trovask::Engine::AssetPack;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    // Most inputs fail the hash at once; a second try with a matching hash reaches the fields.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && size >= 12) {
            const uint64_t h = AssetPack::Hash(bytes.data(), bytes.size() - 8);
            for (int i = 0; i < 8; ++i) {
                bytes[bytes.size() - 8 + size_t(i)] = uint8_t(h >> (8 * i));
            }
        }
        std::string error;
        auto pack = AssetPack::Open(bytes, error);
        if (pack == nullptr) {
            continue;
        }
        std::vector<AssetPack::File> files;
        for (const std::string& path : pack->Paths()) {
            AssetPack::File file{path, {}};
            if (!pack->Read(path, file.bytes)) {
                std::abort();
            }
            files.push_back(std::move(file));
        }
        if (AssetPack::Write(pack->Name(), files) != bytes) {
            std::abort();
        }
    }
    return 0;
}
