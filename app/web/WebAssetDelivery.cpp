/*
 * Carries asset pack requests between C++ and the page's JavaScript, linked by an integer id.
 * RetrieveAssetPackAsync files a WebRequest in the Requests table and starts vorn_pack_start,
 * which works asynchronously and reports back through the exported vorn_pack_* functions. Bytes
 * from the cache or the network both go through vorn_pack_arrived, which verifies them and
 * attaches the pack. vorn_pack_done comes last: it removes the request from the table and runs its
 * callbacks, so success may be reported only after the bytes were accepted.
 */
#include "app/web/WebAssetDelivery.h"

#include "engine/log/Log.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

namespace Trovask::App {
namespace {

using Engine::AssetDeliveryErrorCode;
using Engine::AssetPack;

class WebRequest : public Engine::IAssetPackRequest {
public:
    bool IsDone() const override { return done; }
    AssetDeliveryErrorCode Error() const override { return error; }
    size_t BytesDownloaded() const override { return downloaded; }
    size_t BytesTotal() const override { return total; }
    int Retries() const override { return retries; }
    void OnCompleted(std::function<void()> callback) override
    {
        // A callback added after completion runs at once, inside this call; earlier ones wait for
        // Complete.
        if (done) {
            callback();
        } else {
            callbacks.push_back(std::move(callback));
        }
    }
    std::shared_ptr<const AssetPack> LoadAssetBundle(std::string_view name) override
    {
        // Null until the pack has arrived, and for a name other than the pack's own.
        return pack != nullptr && pack->Name() == name ? pack : nullptr;
    }

    void Complete(AssetDeliveryErrorCode code)
    {
        // The state is set before callbacks run, so they see the final result. They are moved out
        // first: one that calls OnCompleted again is run directly and does not disturb the loop.
        done = true;
        error = code;
        auto run = std::move(callbacks);
        callbacks.clear();
        for (auto& callback : run) {
            callback();
        }
    }

    std::string name;
    bool done = false;
    AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
    size_t downloaded = 0;
    size_t total = 0;
    int retries = 0;
    std::shared_ptr<const AssetPack> pack;
    std::vector<std::function<void()>> callbacks;
};

// Holds a reference to each unfinished request, so it survives the caller dropping its own while
// the page is still working.
std::map<int, std::shared_ptr<WebRequest>>& Requests()
{
    static std::map<int, std::shared_ptr<WebRequest>> requests;
    return requests;
}

// The pointer is good until vorn_pack_done erases the entry; an unknown id gives null, and late
// reports are ignored.
WebRequest* Find(int id)
{
    auto it = Requests().find(id);
    return it != Requests().end() ? it->second.get() : nullptr;
}

} // namespace
} // namespace Trovask::App

using namespace Trovask::App;

extern "C" {

EMSCRIPTEN_KEEPALIVE void vorn_pack_progress(int id, double got, double total)
{
    if (WebRequest* r = Find(id)) {
        r->downloaded = size_t(got);
        r->total = size_t(total);
    }
}

EMSCRIPTEN_KEEPALIVE void vorn_pack_retry(int id, int attempt)
{
    if (WebRequest* r = Find(id)) {
        r->retries = attempt;
        // The next attempt downloads from the start, so the count goes back to zero.
        r->downloaded = 0;
    }
}

// Takes the bytes (allocated by the page with malloc); 1 when they are the sound pack the
// manifest lists (its hash is high:low), else 0, and the page fetches again.
EMSCRIPTEN_KEEPALIVE int vorn_pack_arrived(int id, uint8_t* data, int size, unsigned high, unsigned low)
{
    std::vector<uint8_t> bytes(data, data + (size > 0 ? size : 0));
    // Freed right after copying and ahead of every return, so the page's buffer is released
    // whether or not the pack is accepted.
    std::free(data);
    WebRequest* r = Find(id);
    if (r == nullptr || r->done) {
        return 0;
    }
    std::string error;
    auto pack = AssetPack::Open(std::move(bytes), error);
    // Widened before shifting, as a 32-bit value cannot be shifted by 32. High 0x01234567 and low
    // 0x89abcdef give 0x0123456789abcdef.
    const uint64_t expected = uint64_t(high) << 32 | low;
    if (pack == nullptr || pack->ContentHash() != expected || pack->Name() != r->name) {
        Trovask::Engine::Log::Warning("[Packs] " + r->name + ": " +
                                      (pack == nullptr ? error : std::string("not the pack the manifest lists")));
        return 0;
    }
    r->pack = std::move(pack);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void vorn_pack_done(int id, int code)
{
    auto it = Requests().find(id);
    if (it == Requests().end()) {
        return;
    }
    // This copy keeps the request alive after the erase. Erasing before Complete lets a callback
    // start another request without meeting the finished one.
    auto request = it->second;
    Requests().erase(it);
    request->Complete(static_cast<AssetDeliveryErrorCode>(code));
}

} // extern "C"

// Returns before the work is done. The name is copied into a JavaScript string straight away,
// because the C++ pointer may not outlive the request. Module.vornPacks also holds the manifest
// and database promises, shared by all requests.
EM_JS(void, vorn_pack_start, (int id, const char* packName), {
    var name = UTF8ToString(packName);
    var P = Module.vornPacks = Module.vornPacks || { fetched: [], cached: [], retries: 0, failures: 0, bytes: 0 };
    // The error codes of AssetDeliveryErrorCode.
    var NoError = 0, NetworkError = 1, PackNotFound = 2, PackDamaged = 3;
    var openDb = function () {
        if (!P.db) {
            P.db = new Promise(function (resolve) {
                try {
                    var open = indexedDB.open('vorn-packs', 1);
                    open.onupgradeneeded = function () { open.result.createObjectStore('packs'); };
                    open.onsuccess = function () { resolve(open.result); };
                    // A database that cannot be opened resolves to null, which store passes on as
                    // nothing found, so packs still load by download.
                    open.onerror = function () { resolve(null); };
                } catch (e) { resolve(null); }
            });
        }
        return P.db;
    };
    var store = function (db, mode, work) {
        return new Promise(function (resolve) {
            if (!db) { resolve(null); return; }
            try {
                var tx = db.transaction('packs', mode);
                var req = work(tx.objectStore('packs'));
                // Waits for the transaction, not just the request, so a put has been committed
                // when this resolves.
                tx.oncomplete = function () { resolve(req.result); };
                tx.onerror = tx.onabort = function () { resolve(null); };
            } catch (e) { resolve(null); }
        });
    };
    var hand = function (bytes, hash) {
        // At least one byte, as malloc(0) may return null. vorn_pack_arrived takes over the buffer
        // and frees it.
        var ptr = _malloc(bytes.length || 1);
        HEAPU8.set(bytes, ptr);
        // The hash is cut after eight hex digits because a JavaScript number holds whole values
        // exactly only up to 53 bits.
        return _vorn_pack_arrived(id, ptr, bytes.length, parseInt(hash.slice(0, 8), 16), parseInt(hash.slice(8), 16)) === 1;
    };
    var download = function (url, expected) {
        return fetch(url).then(function (response) {
            // fetch does not reject on an HTTP error status, so it is turned into a failure here.
            if (!response.ok || !response.body) throw new Error('HTTP ' + response.status);
            var reader = response.body.getReader();
            var parts = [], got = 0;
            var pump = function () {
                return reader.read().then(function (step) {
                    if (step.done) return;
                    parts.push(step.value);
                    got += step.value.length;
                    _vorn_pack_progress(id, got, expected);
                    return pump();
                });
            };
            return pump().then(function () {
                var bytes = new Uint8Array(got), at = 0;
                parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
                return bytes;
            });
        });
    };
    var wait = function (ms) { return new Promise(function (r) { setTimeout(r, ms); }); };
    (async function () {
        if (!P.manifest) {
            P.manifest = fetch('packs/manifest.json', { cache: 'no-store' }).then(function (r) {
                if (!r.ok) throw new Error('HTTP ' + r.status);
                return r.json();
            });
        }
        var manifest = null;
        for (var tries = 0; manifest === null && tries < 4; ++tries) {
            try { manifest = await P.manifest; } catch (e) {
                // A rejected promise is dropped, or each later await would fail again without a
                // new fetch. After the last try it stays null, so the next request starts afresh.
                P.manifest = null;
                if (tries === 3) { P.failures++; _vorn_pack_done(id, NetworkError); return; }
                await wait(500 << tries);
                P.manifest = fetch('packs/manifest.json', { cache: 'no-store' }).then(function (r) {
                    if (!r.ok) throw new Error('HTTP ' + r.status);
                    return r.json();
                });
            }
        }
        var entry = manifest.packs && manifest.packs[name];
        if (!entry) { _vorn_pack_done(id, PackNotFound); return; }
        var db = await openDb();
        var kept = await store(db, 'readonly', function (s) { return s.get(name); });
        // The stored copy counts only while its hash matches the manifest; an outdated one is
        // passed over and replaced by the put below, which uses the same key.
        if (kept && kept.hash === entry.hash && kept.bytes) {
            if (hand(new Uint8Array(kept.bytes), entry.hash)) {
                P.cached.push(name);
                _vorn_pack_done(id, NoError);
                return;
            }
            await store(db, 'readwrite', function (s) { return s.delete(name); });
        }
        // Describes the latest attempt alone and picks the final error code: a damaged pack
        // followed by a dropped connection ends as NetworkError.
        var damaged = false;
        for (var attempt = 0; attempt < 4; ++attempt) {
            if (attempt > 0) {
                P.retries++;
                _vorn_pack_retry(id, attempt);
                // The shift starts at zero: attempts 1, 2 and 3 wait 500, 1000 and 2000 ms.
                await wait(500 << (attempt - 1));
            }
            var bytes;
            _vorn_pack_progress(id, 0, entry.bytes);
            try {
                // The hash in the address gives each version its own URL, so the browser's HTTP
                // cache cannot answer with an older pack.
                bytes = await download('packs/' + entry.file + '?v=' + entry.hash, entry.bytes);
            } catch (e) {
                console.warn('[Packs] ' + name + ': ' + e);
                damaged = false;
                continue;
            }
            P.bytes += bytes.length;
            if (bytes.length !== entry.bytes) {
                console.warn('[Packs] ' + name + ': ' + bytes.length + ' of ' + entry.bytes + ' bytes arrived');
                damaged = false;
                continue;
            }
            if (!hand(bytes, entry.hash)) { damaged = true; continue; }
            P.fetched.push(name);
            // Success does not depend on this write: store resolves to null on failure, and the
            // pack is already attached.
            await store(db, 'readwrite', function (s) { return s.put({ hash: entry.hash, bytes: bytes.buffer }, name); });
            _vorn_pack_done(id, NoError);
            return;
        }
        P.failures++;
        _vorn_pack_done(id, damaged ? PackDamaged : NetworkError);
    })();
});

namespace Trovask::App {

std::shared_ptr<Engine::IAssetPackRequest> WebAssetDelivery::RetrieveAssetPackAsync(std::string_view packName)
{
    static int next = 0;
    const int id = ++next;
    auto request = std::make_shared<WebRequest>();
    request->name = std::string(packName);
    // Filed before the page is started, since its reports find the request by id.
    Requests()[id] = request;
    vorn_pack_start(id, request->name.c_str());
    return request;
}

} // namespace Trovask::App
