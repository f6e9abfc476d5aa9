/*
 * Carries out the load requests: coroutines that load or unload one scene each, the single-scene
 * and room requests built from them, and the authored assets that hand such a request to the scene
 * loader. A request keeps the handle its load filled, and its unload works through that same
 * handle, so Load has to run before Unload has anything to remove. The handle of the "UI" scene is
 * static instead and shared by the room requests.
 */
#include "game/loading/LoadRequest.h"

#include "engine/assets/Assets.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>
#include <memory>

namespace Trovask::Vorn {

using Engine::Routine;
using Engine::SceneHandle;

namespace LoadRequestDetail {

// The key is taken by value because the routine outlives the calling expression. The handle is a
// reference, so its owner must outlive the routine.
Routine LoadSceneAndActivate(std::string key, SceneHandle& handle, bool activate)
{
    handle = Engine::SceneLoading::LoadSceneAsync(key);
    // The wait tests a copy, so it keeps following this load even if the caller's handle is
    // cleared meanwhile, as a statics reset does with the UI handle.
    const SceneHandle pending = handle;
    // Named, not a temporary of the co_await expression: g++ 12 mishandles those.
    auto loaded = Engine::Until([pending] { return pending.IsDone(); });
    co_await loaded;
    Engine::Scene* scene = pending.Result();
    if (scene == nullptr) {
        const Engine::Scene* active = Engine::World::Get().ActiveScene();
        SceneLoader::LogError("Scene '" + key + "' did not load, the active scene stays '" +
                              (active != nullptr ? active->Name() : std::string()) + "': " + pending.Error());
        co_return;
    }
    if (activate) {
        Engine::World::Get().SetActiveScene(scene);
    }
}

Routine UnloadScene(SceneHandle& handle)
{
    if (!handle.IsValid()) {
        co_return;
    }
    // The scene is read through the handle, so this comes before the release. After a failed load
    // there is no scene, and releasing the handle is all that is done.
    Engine::Scene* scene = handle.Result();
    handle.Release();
    if (scene == nullptr) {
        co_return;
    }
    const Engine::LoadHandle unload = Engine::SceneLoading::UnloadSceneAsync(*scene);
    auto unloaded = Engine::Until([unload] { return unload.IsDone(); });
    co_await unloaded;
}

} // namespace LoadRequestDetail

Routine SingleSceneLoadRequest::Load()
{
    Routine load = LoadRequestDetail::LoadSceneAndActivate(targetScene, handle, true);
    co_await std::move(load);
}

Routine SingleSceneLoadRequest::Unload()
{
    Routine unload = LoadRequestDetail::UnloadScene(handle);
    co_await std::move(unload);
}

SceneHandle& RoomLoadRequest::UIHandle()
{
    // The reset callback captures the slot's address, which is sound because a function-local
    // static never moves.
    struct Slot {
        SceneHandle handle;
        int resetToken = Engine::Statics::RegisterReset([this] { handle = {}; });
    };
    static Slot slot;
    return slot.handle;
}

Routine RoomLoadRequest::Load()
{
    // From room A to room B "UI" is still loaded, so B skips this and the handle A filled stays
    // valid for B's UnloadUI. A failed "UI" load does not stop the room from loading.
    if (!SceneLoadingUtility::IsNameLoaded(UISceneName)) {
        Routine ui = LoadRequestDetail::LoadSceneAndActivate(UISceneName, UIHandle(), false);
        co_await std::move(ui);
    }
    co_await Engine::EndOfFrame();
    // The room, never "UI", becomes the active scene.
    Routine room = LoadRequestDetail::LoadSceneAndActivate(targetScene.Name(), roomHandle, true);
    co_await std::move(room);
}

Routine RoomLoadRequest::Unload()
{
    Routine unload = LoadRequestDetail::UnloadScene(roomHandle);
    co_await std::move(unload);
}

Routine RoomLoadRequest::UnloadUI()
{
    Routine unload = LoadRequestDetail::UnloadScene(UIHandle());
    co_await std::move(unload);
}

bool LoadRequestAsset::Load() const
{
    // An empty key is an authoring fault; the request then names no scene and its load fails.
    return SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>(targetScene.value));
}

namespace {

// A save may name anything: only a scene the catalogue lists as a room is resumed.
bool IsCataloguedRoom(const std::string& name)
{
    // An unreadable catalogue counts as "not a room", so the default scene is then loaded.
    std::string error;
    if (!Engine::Assets::EnsureCatalog(error)) {
        return false;
    }
    const std::vector<std::string> rooms = Engine::Assets::KeysWithLabels({"Scene", "Room"});
    return std::find(rooms.begin(), rooms.end(), name) != rooms.end();
}

} // namespace

std::string SaveFileLoadRequestAsset::RoomToLoad() const
{
    const auto& save = SaveFile::Current();
    if (!save || save->CurrentRoomScene().empty()) {
        return defaultScene.Name();
    }
    const std::string& saved = save->CurrentRoomScene();
    if (!IsCataloguedRoom(saved)) {
        // The name comes from the save and may be of any length; the log gets at most its first
        // 200 characters.
        Engine::Log::Warning("[SaveFile] The save names '" + saved.substr(0, 200) +
                             "', which is no room of the game; starting in '" + defaultScene.Name() + "' instead.");
        return defaultScene.Name();
    }
    return saved;
}

bool SaveFileLoadRequestAsset::Load() const { return SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(RoomToLoad())); }

} // namespace Trovask::Vorn
