#pragma once
// A fresh, empty data folder for one autoplay run, so a walkthrough starts as a first start and
// never touches the player's own profiles: created in the system's temporary folder, removed
// with everything in it when the object goes.
#include <string>

namespace Trovask::App::Autoplay {

class ScratchDataFolder {
public:
    // std::runtime_error when no folder can be made.
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

} // namespace Trovask::App::Autoplay
