/*
 * Builds the mixer's groups and exposed parameters from parallel lists of names. Apply makes the
 * groups first, so a parameter can refer to a group from the same layout. Each entry has its own
 * try block, so one that throws is logged and the rest still go ahead.
 */
#include "game/audio/MixerLayout.h"

#include "engine/audio/AudioEngine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

#include <stdexcept>

namespace Trovask::Audio {

void MixerLayout::Apply() const
{
    Engine::AudioMixer& mixer = Engine::AudioEngine::Get().Mixer();
    // List order matters: a parent has to come before its children. With names "Music", "Drums"
    // and parents "", "Music", the first goes under "Master" and the second under "Music".
    for (size_t i = 0; i < groupNames.size(); ++i) {
        const std::string& name = groupNames[i];
        const std::string parent = i < groupParents.size() && !groupParents[i].empty() ? groupParents[i] : "Master";
        // An existing group keeps the parent it has; the one listed here is not applied.
        if (mixer.FindGroup(name) >= 0) {
            continue;
        }
        try {
            mixer.CreateGroup(name, parent);
        } catch (const std::exception& e) {
            Engine::Log::Error("[Audio] Mixer group '" + name + "' under '" + parent + "' not made: " + e.what());
        }
    }
    for (size_t i = 0; i < parameterNames.size(); ++i) {
        const std::string group = i < parameterGroups.size() ? parameterGroups[i] : std::string();
        try {
            mixer.ExposeParameter(parameterNames[i], group);
        } catch (const std::exception& e) {
            Engine::Log::Error("[Audio] Mixer parameter '" + parameterNames[i] + "' not exposed: " + e.what());
        }
    }
}

void MixerLayout::RegisterType()
{
    Engine::TypeRegistry::RegisterComponent<MixerLayout>("Trovask.Audio.MixerLayout")
        .Field("groupNames", &MixerLayout::groupNames)
        .Field("groupParents", &MixerLayout::groupParents)
        .Field("parameterNames", &MixerLayout::parameterNames)
        .Field("parameterGroups", &MixerLayout::parameterGroups);
}

} // namespace Trovask::Audio
