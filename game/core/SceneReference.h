#pragma once
// How the game names a scene: its path (or bare name) as authored, with the bare name derived from
// it. Requests built at run time leave the authoring tools' asset reference empty.
//
// In scene and data files a SceneReference field is written as its path text: "Room_Hall" or
// "scenes/Room_Hall.json".
#include "engine/data/TypeRegistry.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Trovask {

struct SceneReference {
    SceneReference() = default;
    explicit SceneReference(std::string path) : scenePath(std::move(path)) {}

    // The authoring tools' reference to the scene asset; empty at run time.
    std::string sceneAsset;
    std::string scenePath;

    // The file name of scenePath without folders and extension; a bare name unchanged.
    std::string Name() const;
    bool IsValid() const { return !scenePath.empty(); }
    // Name.
    std::string ToString() const { return Name(); }
    // Name, a line break, scenePath, then "\nEditor Asset: " and the asset's text.
    std::string Describe() const;

    // Equal when the paths are equal, whatever their names.
    bool operator==(const SceneReference& other) const { return scenePath == other.scenePath; }
};

// Field codecs, found by the type registry through argument-dependent lookup.
bool Read(Engine::DataValue value, SceneReference& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const SceneReference& value);

} // namespace Trovask

template <>
struct std::hash<Trovask::SceneReference> {
    size_t operator()(const Trovask::SceneReference& reference) const noexcept
    {
        return std::hash<std::string>{}(reference.scenePath);
    }
};
