/*
 * Derives a scene's bare name from its authored path and reads and writes the reference as that
 * path alone, so the asset text is not kept in data files.
 */
#include "game/core/SceneReference.h"

namespace Trovask {

std::string SceneReference::Name() const
{
    // Both separators: authored paths may come from either kind of system.
    const size_t slash = scenePath.find_last_of("/\\");
    std::string file = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    // "scenes/Room_Hall.json" gives "Room_Hall"; a name whose only dot comes first, such as
    // ".hall", stays whole.
    if (dot != std::string::npos && dot > 0) {
        file.resize(dot);
    }
    return file;
}

std::string SceneReference::Describe() const { return Name() + "\n" + scenePath + "\nEditor Asset: " + sceneAsset; }

bool Read(Engine::DataValue value, SceneReference& out, Engine::FieldContext& context)
{
    std::string path;
    if (!Engine::DataDetail::Read(value, path, context)) {
        return false;
    }
    // Assigned only after a successful read, so a failure leaves out unchanged.
    out = SceneReference(std::move(path));
    return true;
}

void Write(Engine::DataOut out, const SceneReference& value) { Engine::DataDetail::Write(out, value.scenePath); }

} // namespace Trovask
