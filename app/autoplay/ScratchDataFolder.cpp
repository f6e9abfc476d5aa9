/*
 * Turns a name pattern into a real folder through mkdtemp and keeps its path for the destructor,
 * which ignores removal errors instead of throwing.
 */
#include "app/autoplay/ScratchDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Trovask::App::Autoplay {

ScratchDataFolder::ScratchDataFolder()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "vorn-autoplay-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so pattern then holds the real name.
    if (error || mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary data folder from " + pattern);
    }
    path = pattern;
}

ScratchDataFolder::~ScratchDataFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Trovask::App::Autoplay
