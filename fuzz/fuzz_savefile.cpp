// Feeds arbitrary bytes to the save file reader. It may refuse them, but never crash, hang or
// allocate without bound; whatever it accepts must write again and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/log/Log.h"
#include "game/persistence/BinaryIO.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileTool.h"

using namespace Trovask::Vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        Trovask::Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    SaveFile file;
    try {
        file.Deserialize(data, size);
    } catch (const SaveFileLoadError&) {
        return 0;
    }
    std::vector<uint8_t> written;
    file.Serialize(written);
    SaveFile again;
    try {
        again.Deserialize(written.data(), written.size());
    } catch (const SaveFileLoadError&) {
        std::abort();
    }
    std::vector<uint8_t> rewritten;
    again.Serialize(rewritten);
    if (rewritten != written) {
        std::abort();
    }
    (void)SaveFileTool::ToJson(again);
    return 0;
}
