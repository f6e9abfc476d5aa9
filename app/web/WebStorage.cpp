/*
 * Mirrors the data folder between Emscripten's in-memory file system and IndexedDB. Mount
 * registers a write observer, mounts the folder and starts the first read; its completion callback
 * calls back into C++ to set the flag that Loaded reports. Later writes inside the folder, and the
 * page being hidden, go through one request function that allows a single sync at a time.
 */
#include "app/web/WebStorage.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"

#include <emscripten.h>

namespace {

bool loaded = false;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vorn_web_storage_loaded(int ok)
{
    // Set after a failure as well, so that whoever waits on Loaded can go on.
    loaded = true;
    if (ok != 0) {
        Trovask::Engine::Log::Info("[Web] data folder loaded from IndexedDB");
    } else {
        Trovask::Engine::Log::Warning("[Web] the saved data could not be read from IndexedDB; starting with an empty data folder");
    }
}

EM_JS(void, vorn_web_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var storage = Module.vornStorage = { path: path, loaded: false, busy: true, again: false, syncs: 0, failures: 0 };
    var finish = function (error) {
        if (error) {
            storage.failures++;
            console.warn('[Web] IndexedDB sync failed: ' + error);
        }
    };
    storage.request = function () {
        // Three requests during one sync set the same flag, so they lead to a single further sync.
        // The initial state is busy, which holds writes back until the first read has ended.
        if (storage.busy) { storage.again = true; return; }
        storage.busy = true;
        // False copies memory to IndexedDB; the first load passes true to copy the other way.
        FS.syncfs(false, function (error) {
            finish(error);
            if (!error) storage.syncs++;
            storage.busy = false;
            if (storage.again) { storage.again = false; storage.request(); }
        });
    };
    try {
        FS.mkdir(path);
    } catch (e) {
        // Files made it already.
    }
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn('[Web] cannot mount IndexedDB at ' + path + ': ' + e);
        storage.busy = false;
        storage.loaded = true;
        _vorn_web_storage_loaded(0);
        return;
    }
    FS.syncfs(true, function (error) {
        finish(error);
        storage.busy = false;
        storage.loaded = true;
        _vorn_web_storage_loaded(error ? 0 : 1);
        // Writes made while loading (none, normally) go out now.
        if (storage.again) { storage.again = false; storage.request(); }
    });
    var flush = function () { storage.request(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') flush();
    });
});

EM_JS(void, vorn_web_storage_request, (), {
    if (Module.vornStorage) Module.vornStorage.request();
});

namespace Trovask::App::WebStorage {

void Mount()
{
    const std::string folder = Engine::Files::DataFolder();
    // The observer keeps its own copy of the folder name because it outlives this function.
    Engine::Files::SetWriteObserver([folder](const std::string& path) {
        // The slash test keeps out siblings with the same prefix: for the folder "/persistent",
        // "/persistent/a" asks for a sync and "/persistent2/a" does not.
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/') {
            vorn_web_storage_request();
        }
    });
    vorn_web_storage_mount(folder.c_str());
}

bool Loaded() { return loaded; }

void RequestSync() { vorn_web_storage_request(); }

} // namespace Trovask::App::WebStorage
