#pragma once
// Content: the catalogue of assets under the content root and their asynchronous loading.
//
// The catalogue is <content root>/catalog.json:
//   {"assets":[{"key":"Room_Hall","file":"scenes/Room_Hall.json","type":"scene","labels":["Scene"]}],
//    "parts":["catalog/hall.json"]}
// "parts" (optional) names further files of the form {"assets":[...]}, read after the main one;
// a key listed twice anywhere is an error.
// Types: "text" (std::string), "bytes" (std::vector<uint8_t>), "data" (a registered asset type,
// file {"type":"Trovask.Vorn.ItemData","fields":{...}}), "template" (an object subtree, see
// Assets::Instantiate) and "scene" (loaded through SceneLoading).
//
// Loading: a request reads and parses its file at once, on the calling thread (no worker thread
// on any platform: content files are small, and the web build has no threads anyway); the handle
// completes later, on the main thread in FramePhase::Routines (hook order 200), after the
// configured latency in frames. Completion callbacks run there. A failed load completes as
// failed with an error naming the file, JSON path and problem, logged with Log::Error; it never
// hangs. Loaded assets are shared and counted per key: every successful handle holds one count
// until released, and releasing the last one unloads the asset.
#include "engine/data/TypeRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Trovask::Engine {

class AssetPack;
class IAssetDeliveryService;
class Scene;
class SceneObject;

namespace AssetsDetail {
struct Operation;
struct Access;
}

// An object subtree authored as JSON (an item model, say), instantiated into scenes.
class SceneTemplate {
public:
    SceneTemplate();
    ~SceneTemplate();
    SceneTemplate(const SceneTemplate&) = delete;
    SceneTemplate& operator=(const SceneTemplate&) = delete;

    const std::string& Source() const { return source; }

    // Filled by the loader; opaque outside the assets module.
    struct Document;
    std::unique_ptr<Document> document;
    std::string source;
};

// A load in progress or done. Copies share one load (and one hold on its assets).
class LoadHandle {
public:
    LoadHandle() = default;

    // False for a default handle and after Release.
    bool IsValid() const;
    bool IsDone() const;
    bool Succeeded() const;
    bool Failed() const { return IsDone() && !Succeeded(); }
    // "" unless failed.
    const std::string& Error() const;
    // The key requested ("" for a load by labels).
    const std::string& Key() const;

    // The assets loaded: one for a load by key, every match for a load by labels (catalogue order).
    size_t ResultCount() const;
    const std::string& KeyAt(size_t index) const;
    // nullptr until done, after a failure or release, or if the asset is not a T.
    template <typename T>
    const T* ResultAt(size_t index) const
    {
        return static_cast<const T*>(RawResult(index, typeid(T)));
    }

    // Runs when the load completes (in the routines phase), or at once if it is done already.
    void OnCompleted(std::function<void(const LoadHandle&)> callback);
    // Completes a pending load now (the places that cannot go on without it); returns Succeeded().
    bool WaitForCompletion();
    // Lets go of the loaded values while keeping the hold on the assets: for values that were
    // turned into something else (a sound's bytes, once decoded), so their memory goes once no
    // other handle has them. Results read as nullptr afterwards; a later load of a key reads it again.
    void ReleaseResults();
    // Gives up this load's hold on its assets; a pending load is cancelled and its callbacks
    // never run. The handle (and its copies) become invalid.
    void Release();

protected:
    explicit LoadHandle(std::shared_ptr<AssetsDetail::Operation> op) : operation(std::move(op)) {}
    const void* RawResult(size_t index, std::type_index type) const;

    std::shared_ptr<AssetsDetail::Operation> operation;

    friend class Assets;
    friend struct AssetsDetail::Access;
};

template <typename T>
class AssetHandle : public LoadHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(LoadHandle handle) : LoadHandle(std::move(handle)) {}
    const T* Result() const { return ResultAt<T>(0); }
};

class Assets {
public:
    // The folder holding catalog.json. Default: $VORN_CONTENT, else "content" in the working
    // folder ("/content", embedded, on the web). Setting it drops the catalogue read so far. It
    // is configuration, so an engine reset keeps it. extraParts are catalogue parts read after
    // the catalogue's own ones, as if it named them (the test room's, which only tests add).
    static void SetContentRoot(std::string path, std::vector<std::string> extraParts = {});
    static std::string ContentRoot();

    // Reads the catalogue if not read yet; false with error set when missing or malformed.
    static bool EnsureCatalog(std::string& error);
    static bool Contains(std::string_view key);
    // The keys of the assets carrying every one of the labels, in catalogue order.
    static std::vector<std::string> KeysWithLabels(const std::vector<std::string>& labels);

    // A load by key; a typed load fails if the asset is not a T.
    template <typename T>
    static AssetHandle<T> LoadAsync(std::string_view key)
    {
        return AssetHandle<T>(Load(key, typeid(T)));
    }
    template <typename T>
    static AssetHandle<T> LoadAsync(const AssetKey& key)
    {
        return LoadAsync<T>(key.value);
    }
    static LoadHandle LoadAsync(std::string_view key) { return Load(key, typeid(void)); }
    // Every asset carrying all the labels (std::invalid_argument if there are none); fails if
    // any of them fails, holding none of them then.
    static LoadHandle LoadAllAsync(const std::vector<std::string>& labels);

    // Builds a loaded template's objects into the scene under parent (a root if null), every
    // field set and reference resolved before any component is created. nullptr, with the
    // error logged, if the handle holds no template or the template is invalid.
    static SceneObject* Instantiate(const AssetHandle<SceneTemplate>& handle, Scene& scene, SceneObject* parent = nullptr);

    // Handles holding the key's asset (0 once unloaded).
    static int RefCount(std::string_view key);
    static bool IsLoaded(std::string_view key);

    // For tests, cleared by an engine reset: every load completes exactly `frames` frames after
    // the frame of its request (0: in that frame's routines phase if still ahead, else the next
    // frame's), and loads of a failing key fail.
    // Packs (see AssetDelivery.h). With a service set, an asset of a catalogue part is read from
    // the part's pack, provided through the service on the first load that needs it (the load
    // completes after the pack, and fails when no pack results); nullptr: the content folder
    // only. Configuration, kept by an engine reset; mounted packs are not.
    static void SetDeliveryService(IAssetDeliveryService* service);
    // Files of a mounted pack are read from it before the content folder.
    static void MountPack(std::shared_ptr<const AssetPack> pack);
    static void UnmountPack(std::string_view name);
    static bool IsPackMounted(std::string_view name);
    // The pack's name of the bundle an asset is in ("" for the main catalogue or no such key).
    static std::string PackOf(std::string_view key);
    // Loads waiting for their packs, and the bytes arrived and expected of those downloads.
    static bool IsWaitingForPacks();
    static std::pair<size_t, size_t> PackDownloadProgress();
    // A pack download being retried, and whether the last pack asked for could not be had (until
    // a pack arrives again): what the loading screen tells the player.
    static bool IsRetryingPackDownload();
    static bool PackDeliveryFailed();

    static void SetLatencyFrames(int frames);
    static void FailKey(std::string key);

private:
    static LoadHandle Load(std::string_view key, std::type_index expected);
};

} // namespace Trovask::Engine
