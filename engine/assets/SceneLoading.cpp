#include "engine/assets/SceneLoading.h"

#include "engine/assets/AssetsInternal.h"
#include "engine/core/World.h"
#include "engine/json/JsonDocument.h"

#include <algorithm>

namespace Trovask::Engine {

using namespace AssetsDetail;

Scene* SceneHandle::Result() const
{
    if (!Succeeded()) {
        return nullptr;
    }
    // The pointer is only compared with the world's scenes and not dereferenced, so a scene that
    // has left the list gives nullptr.
    auto* scene = static_cast<Scene*>(HandleTable::Resolve(operation->scene));
    const auto& scenes = World::Get().Scenes();
    const bool loaded = std::any_of(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    return loaded ? scene : nullptr;
}

namespace {

// Reads and parses the scene now; it is built when the load completes, on the main thread.
void ReadScene(const std::shared_ptr<AssetsDetail::Operation>& op)
{
    const std::string& key = op->key;
    const CatalogEntry* entry = nullptr;
    if (IsFailingKey(key)) {
        op->error = "scene '" + op->key + "': failure injected for tests";
    } else if ((entry = FindEntry(key, op->error)) != nullptr && entry->type != "scene") {
        op->error = entry->file + ": asset '" + op->key + "' is a " + entry->type + " asset, not a scene";
    } else if (entry != nullptr) {
        // Read and parsed now; built when the load completes, on the main thread.
        auto document = std::make_shared<Json>();
        if (ReadContentJson(*entry, *document, op->error)) {
            op->finish = [document, source = entry->file](Operation& o) {
                Scene* scene = BuildScene(*document, source, o.key, o.error);
                o.scene = scene != nullptr ? scene->Handle() : HandleId{};
                return scene != nullptr;
            };
        }
    }
}

} // namespace

SceneHandle SceneLoading::LoadSceneAsync(std::string_view key)
{
    auto op = NewOperation(std::string(key));
    WhenPacksReady(op, {op->key}, [op] { ReadScene(op); });
    return SceneHandle(Access::Make(op));
}

LoadHandle SceneLoading::UnloadSceneAsync(Scene& scene)
{
    // Scenes built from text have an empty key, so their name stands in.
    auto op = NewOperation(scene.Key().empty() ? scene.Name() : scene.Key());
    if (!World::Get().UnloadScene(scene)) {
        op->error = "UnloadSceneAsync: scene '" + op->key + "' is not loaded";
    }
    // A frame later at least: the scene's objects go in the destroy step of this frame.
    Schedule(op, 1);
    return Access::Make(op);
}

Scene* SceneLoading::BuildSceneFromJson(std::string_view text, std::string_view sourceName, std::string& error)
{
    const std::string source(sourceName);
    Json document;
    std::string problem;
    if (!ParseJsonDocument(text, document, problem, SceneMaxBytes, SceneMaxJsonDepth)) {
        error = source + ": " + problem;
        return nullptr;
    }
    return BuildScene(document, source, "", error);
}

} // namespace Trovask::Engine
