#pragma once
// The game's mixer tree, authored in the "Loading" scene: groups under their parents and the
// parameters the settings and the music fade ("MasterVolume", "MusicVolume"). Made when the
// component is created; groups that exist already are kept, so a second layout only adds.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Trovask::Audio {

class MixerLayout : public Engine::Component {
public:
    // Parallel lists: group i is made under groupParents[i] ("Master" when missing or empty).
    std::vector<std::string> groupNames;
    std::vector<std::string> groupParents;
    // Parallel lists: parameter i names the volume of parameterGroups[i].
    std::vector<std::string> parameterNames;
    std::vector<std::string> parameterGroups;

    // Applies the layout to the engine's mixer; bad entries are logged and skipped.
    void Apply() const;
    static void RegisterType();

protected:
    void OnCreated() override { Apply(); }
};

} // namespace Trovask::Audio
