/*
 * Loads content assets by key or by labels, sharing one cached value per key among the handles
 * that hold it. A request makes an Operation, WhenPacksReady gets the packs it needs, Acquire
 * reads and counts the assets, and Schedule queues the operation until RunPhase or
 * WaitForCompletion hands it to Finish, which settles its state and runs its callbacks. The
 * catalogue, cache, queue and packs live in one Service reached through S(). A generation number
 * ties each operation to the cache it took counts from, so handles that outlive a reset cannot
 * disturb newer counts. Nothing here takes a lock, so calls must not overlap across threads.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetDelivery.h"
#include "engine/assets/AssetsInternal.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Statics.h"
#include "engine/files/Files.h"
#include "engine/json/JsonDocument.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>
#include <unordered_map>

namespace Trovask::Engine {
namespace AssetsDetail {
namespace {

struct CacheEntry {
    // Null while refs is above zero means ReleaseResults dropped the value; the next Acquire of
    // the key then reads the file again and keeps the count.
    std::shared_ptr<const void> value;
    std::type_index type = typeid(void);
    // Counts taken by Acquire and given back by ReleaseParts; the entry is erased when this
    // reaches zero.
    int refs = 0;
};

void ReleaseParts(Operation& op);
void Finish(const std::shared_ptr<Operation>& op);

// The loading service: catalogue, cache of loaded assets, queue of pending loads.
class Service : public IFrameHook {
public:
    Service()
    {
        Loop::AddHook(FramePhase::Routines, 200, this);
        Statics::RegisterReset([this] { Reset(); });
    }

    void RunPhase(FramePhase) override
    {
        // Counted before the due check, so an operation scheduled during run 10 with no latency is
        // due at 11 and completes in the very next run.
        ++routineRuns;
        // Due operations leave the queue before the first one is finished, because a callback may
        // schedule, wait for or release loads and so change `pending`, which must not happen
        // during its traversal.
        std::vector<std::shared_ptr<Operation>> ready;
        std::erase_if(pending, [&](const std::shared_ptr<Operation>& op) {
            if (op->due > routineRuns) {
                return false;
            }
            ready.push_back(op);
            return true;
        });
        // Completions may request more loads: those join `pending` for a later frame.
        for (const auto& op : ready) {
            Finish(op);
        }
    }

    // Drops what was loaded, queued, mounted and set for tests, but keeps the content root,
    // extraParts and the delivery service. Queued operations are failed directly rather than
    // through Finish, so their callbacks never run and nothing is logged for them.
    void Reset()
    {
        // Handles from before the reset still hold parts marked as held. The new number makes
        // ReleaseParts and ReleaseResults skip the cache for them, so they cannot lower the count
        // of an asset loaded again under the same key.
        ++generation;
        for (const auto& op : pending) {
            op->state = Operation::State::Failed;
            op->error = "the engine was reset before '" + op->key + "' loaded";
            op->callbacks.clear();
            op->finish = nullptr;
        }
        pending.clear();
        cache.clear();
        mounted.clear();
        bundles.clear();
        deliveryFailed = false;
        if (delivery != nullptr) {
            provider = std::make_unique<CustomAssetBundleProvider>(*delivery);
        }
        ForgetCatalog();
        failKeys.clear();
        latency = 0;
    }

    // Clears the entries and the index together, since the index holds positions in that vector.
    // Pointers obtained from FindEntry are invalid after this call.
    void ForgetCatalog()
    {
        catalogRead = false;
        catalogError.clear();
        entries.clear();
        index.clear();
    }

    std::string root;
    std::vector<std::string> extraParts;
    bool catalogRead = false;
    // Kept after a failed read, so later EnsureCatalog calls return the same error without reading
    // the files again.
    std::string catalogError;
    std::vector<CatalogEntry> entries;
    // Maps a key to its position in `entries`; positions stay right while the vector grows, where
    // pointers would not.
    std::unordered_map<std::string, size_t> index;
    std::unordered_map<std::string, CacheEntry> cache;
    // Operations whose reading is over and which wait for their frame. One still waiting for a
    // pack is not in here yet.
    std::vector<std::shared_ptr<Operation>> pending;
    std::set<std::string, std::less<>> failKeys;
    // Packs: the service, its provider, the packs mounted by name and the bundles by location.
    struct Bundle {
        std::shared_ptr<CustomAssetBundleProvider::AssetPackResource> resource;
        // Set once a provide succeeded. It does not prove that the pack is still mounted, which is
        // why NeedBundle also looks in `mounted`.
        bool ready = false;
        // True between the start of a provide and its callback; further requests in that time only
        // add a waiter.
        bool providing = false;
        uint64_t attempt = 0; // which provide its callback answers
        std::vector<std::function<void(const std::string& error)>> waiters;
    };
    // Not owned. Reset builds a new provider from it, so the service must stay alive until
    // SetDeliveryService replaces it.
    IAssetDeliveryService* delivery = nullptr;
    std::unique_ptr<CustomAssetBundleProvider> provider;
    // Sorted by name, and ReadContentAny searches in this order, so the pack with the lowest name
    // wins when two contain the same file.
    std::map<std::string, std::shared_ptr<const AssetPack>, std::less<>> mounted;
    std::map<std::string, Bundle, std::less<>> bundles;
    bool deliveryFailed = false;
    int latency = 0;
    // Keeps counting across a reset; due values are always computed from its current value.
    int64_t routineRuns = 0;
    uint64_t generation = 1;
};

Service& S()
{
    // Built on first use, which is also when the frame hook and the reset handler are registered.
    static Service service;
    return service;
}

const std::string& Empty()
{
    static const std::string empty;
    return empty;
}

// Gives back the counts the operation took and drops its values. Clearing `held` makes a second
// call harmless: with refs at 2, the first call leaves 1 and a repeat leaves it at 1.
void ReleaseParts(Operation& op)
{
    Service& s = S();
    for (Part& part : op.parts) {
        if (part.held && op.generation == s.generation) {
            auto it = s.cache.find(part.key);
            if (it != s.cache.end() && --it->second.refs <= 0) {
                s.cache.erase(it);
            }
        }
        part.held = false;
        // Frees the asset only if no other handle's part or cache entry still shares it.
        part.value.reset();
    }
}

// Settles a pending operation as succeeded or failed, then runs its callbacks in both cases. An
// error recorded while reading shows up here as the failed state; until then the handle still
// counts as not done.
void Finish(const std::shared_ptr<Operation>& op)
{
    // An earlier callback in the same frame may have released this operation or completed it
    // through WaitForCompletion, though it is already in RunPhase's list.
    if (op->state != Operation::State::Pending || op->released) {
        return;
    }
    // The finish step runs only if reading went well, and an exception from it becomes this load's
    // error instead of leaving the frame phase.
    if (op->error.empty() && op->finish) {
        try {
            op->finish(*op);
        } catch (const std::exception& e) {
            op->error = op->key + ": " + e.what();
        }
    }
    op->finish = nullptr;
    if (!op->error.empty()) {
        op->state = Operation::State::Failed;
        // A load by labels may have acquired some assets before one failed; their counts are
        // returned here so that a failed load holds nothing.
        ReleaseParts(*op);
        Log::Error(op->error);
    } else {
        op->state = Operation::State::Succeeded;
    }
    // Moved out first because a callback may call Release, which clears op->callbacks and would
    // otherwise invalidate this loop. The state is already settled, so OnCompleted called from
    // inside a callback runs at once instead of being queued.
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback(Access::Make(op));
        } catch (const std::exception& e) {
            Log::Exception("load completion callback of '" + op->key + "': " + e.what());
        }
    }
}

bool SafeRelativePath(std::string_view path) { return AssetPack::SafeRelativePath(path); }

bool ParseCatalogEntry(const Json& json, CatalogEntry& entry, FieldContext& c)
{
    if (!json.is_object()) {
        return c.Fail("expected an asset entry object");
    }
    if (!CheckMembers(json, {"key", "file", "type", "labels"}, c, "an asset entry") ||
        !ReadRequired(json, "key", entry.key, c) || !ReadRequired(json, "file", entry.file, c) ||
        !ReadRequired(json, "type", entry.type, c) || !ReadMember(json, "labels", entry.labels, c)) {
        return false;
    }
    if (entry.key.empty()) {
        PathScope scope(c, "key");
        return c.Fail("an asset key cannot be empty");
    }
    if (!SafeRelativePath(entry.file)) {
        PathScope scope(c, "file");
        return c.Fail("'" + entry.file + "' is not a relative path inside the content folder");
    }
    // BuildValue relies on this check: having tested for bytes, text and template, it treats
    // whatever is left as data. Scenes are turned away earlier, in Acquire.
    static const char* types[] = {"scene", "text", "bytes", "data", "template"};
    if (std::none_of(std::begin(types), std::end(types), [&](const char* t) { return entry.type == t; })) {
        PathScope scope(c, "type");
        return c.Fail("unknown asset type '" + entry.type + "' (scene, text, bytes, data or template)");
    }
    return true;
}

// Reads one catalogue file's entries into the service. The main file may name further parts
// ("parts": [paths]), each a file of the same form without parts of its own, so every area of
// the game keeps its own list; a key listed twice across all of them is an error.
bool ReadCatalogFile(Service& s, const std::string& source, bool allowParts, std::vector<std::string>& parts,
                     std::string& error, const std::string& bundle = {})
{
    std::string text;
    // Goes through the mounted packs before the content folder, as asset files do.
    FileResult read = ReadContentFile(source, text, SceneMaxBytes);
    if (!read) {
        error = "cannot read the asset catalogue: " + read.error;
        return false;
    }
    Json document;
    std::string problem;
    if (!ParseJsonDocument(text, document, problem, SceneMaxBytes, 16)) {
        error = source + ": " + problem;
        return false;
    }
    FieldContext c;
    c.source = source;
    // With allowParts false, "parts" is not among the accepted members, which keeps the nesting to
    // one level.
    const bool membersKnown = document.is_object() && (allowParts ? CheckMembers(document, {"assets", "parts"}, c, "the catalogue")
                                                                  : CheckMembers(document, {"assets"}, c, "the catalogue"));
    if (!membersKnown) {
        c.Fail("expected {\"assets\":[...]}");
        error = c.error;
        return false;
    }
    if (auto named = document.find("parts"); allowParts && named != document.end()) {
        PathScope scope(c, "parts");
        if (!named->is_array()) {
            c.Fail("expected an array of catalogue files");
            error = c.error;
            return false;
        }
        for (size_t i = 0; i < named->size(); ++i) {
            PathScope item(c, i);
            const Json& part = (*named)[i];
            if (!part.is_string() || !SafeRelativePath(part.get<std::string>())) {
                c.Fail("expected a relative path inside the content folder");
                error = c.error;
                return false;
            }
            parts.push_back(part.get<std::string>());
        }
    }
    PathScope assets(c, "assets");
    auto list = document.find("assets");
    size_t count = 0;
    if (list == document.end() || !DataDetail::ArraySize(ToDataValue(*list), count, c)) {
        c.Fail("expected an array of assets");
        error = c.error;
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        PathScope item(c, i);
        CatalogEntry entry;
        if (!ParseCatalogEntry((*list)[i], entry, c)) {
            break;
        }
        // Remembers which part listed the asset; WhenPacksReady uses this path as the location of
        // the pack to provide. Empty means that no pack is needed.
        entry.part = bundle;
        // The index is shared by the files read so far, so this also catches a key repeated in a
        // different file.
        if (s.index.count(entry.key) != 0) {
            PathScope key(c, "key");
            c.Fail("asset key '" + entry.key + "' is listed twice");
            break;
        }
        // The size is taken before the push, so it equals the position the entry is about to get:
        // the first entry is stored as 0.
        s.index.emplace(entry.key, s.entries.size());
        s.entries.push_back(std::move(entry));
    }
    // Entries added before a failure stay in the service; EnsureCatalog clears them when the whole
    // read fails.
    error = c.error;
    return error.empty();
}

// Reads the main file, then the parts it names in their order, then extraParts. This sequence is
// the catalogue order that KeysWithLabels and loads by labels return. The part files themselves
// are read before their packs are asked for, so they must be readable without them.
bool ReadCatalog(Service& s, std::string& error)
{
    std::vector<std::string> parts;
    if (!ReadCatalogFile(s, "catalog.json", true, parts, error)) {
        return false;
    }
    // Stays empty, because only a call with allowParts true appends to it.
    std::vector<std::string> none;
    for (const std::string& part : parts) {
        // The part's path is passed twice, as the file to read and as the bundle its entries
        // belong to.
        if (!ReadCatalogFile(s, part, false, none, error, part)) {
            return false;
        }
    }
    // The test room's parts are loose files, in no pack.
    for (const std::string& part : s.extraParts) {
        if (!ReadCatalogFile(s, part, false, none, error)) {
            return false;
        }
    }
    return true;
}

// Reads and converts one asset file, returning the value with the exact type that typed loads are
// compared against. On failure the caller must ignore value and type, as the data branch may have
// set them before its error is known.
bool BuildValue(const CatalogEntry& entry, std::shared_ptr<const void>& value, std::type_index& type, std::string& error)
{
    if (entry.type == "bytes") {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        FileResult read = ReadContentFile(entry.file, *bytes, SceneMaxBytes);
        if (!read) {
            error = entry.file + ": " + read.error;
            return false;
        }
        value = std::move(bytes);
        type = typeid(std::vector<uint8_t>);
        return true;
    }
    if (entry.type == "text") {
        auto text = std::make_shared<std::string>();
        if (!ReadContentText(entry, *text, error)) {
            return false;
        }
        value = std::move(text);
        type = typeid(std::string);
        return true;
    }
    auto json = std::make_unique<Json>();
    if (!ReadContentJson(entry, *json, error)) {
        return false;
    }
    if (entry.type == "template") {
        if (!json->is_object()) {
            error = entry.file + ": expected an object (the template's root)";
            return false;
        }
        auto tpl = std::make_shared<SceneTemplate>();
        tpl->document = std::make_unique<SceneTemplate::Document>();
        tpl->document->json = std::move(*json);
        tpl->source = entry.file;
        value = std::move(tpl);
        type = typeid(SceneTemplate);
        return true;
    }
    // "data": {"type":"Registered.Asset.Type","fields":{...}}
    FieldContext c;
    c.source = entry.file;
    std::string typeName;
    if (!json->is_object()) {
        c.Fail("expected {\"type\":...,\"fields\":{...}}");
    } else if (CheckMembers(*json, {"type", "fields"}, c, "a data asset") && ReadRequired(*json, "type", typeName, c)) {
        const TypeInfo* info = TypeRegistry::Find(typeName);
        // A type registered with a kind other than Asset is refused with the same message as an
        // unknown one.
        if (info == nullptr || info->kind != TypeKind::Asset) {
            PathScope scope(c, "type");
            c.Fail("unknown asset type '" + typeName + "'");
        } else {
            std::shared_ptr<void> object = info->createAsset();
            auto fields = json->find("fields");
            PathScope scope(c, "fields");
            // A file without "fields" is accepted and yields the object as createAsset made it.
            if (fields != json->end() && SetFieldsFromJson(*info, object.get(), *fields, c) && !c.references.empty()) {
                c.path = c.references.front().jsonPath;
                c.Fail("a data asset cannot hold references to scene objects");
            }
            value = std::move(object);
            type = info->type;
        }
    }
    error = c.error;
    return error.empty();
}

// Takes one count on key's asset, loading it if needed.
bool Acquire(const std::string& key, std::type_index expected, Part& part, std::string& error)
{
    Service& s = S();
    // Tested before the cache, so a failing key fails even when its asset is already loaded.
    if (IsFailingKey(key)) {
        error = "asset '" + key + "': failure injected for tests";
        return false;
    }
    const CatalogEntry* entry = FindEntry(key, error);
    if (entry == nullptr) {
        return false;
    }
    if (entry->type == "scene") {
        error = entry->file + ": asset '" + key + "' is a scene; load it with SceneLoading::LoadSceneAsync";
        return false;
    }
    auto cached = s.cache.find(key);
    std::shared_ptr<const void> value;
    std::type_index type = typeid(void);
    // An entry may exist without a value after ReleaseResults. It is then rebuilt, and the counts
    // of the other holders carry on.
    if (cached != s.cache.end() && cached->second.value != nullptr) {
        value = cached->second.value;
        type = cached->second.type;
    } else if (!BuildValue(*entry, value, type, error)) {
        return false;
    }
    // typeid(void) stands for a load without a type and accepts whatever the file gave. The
    // comparison comes before the count is taken, so a mismatch leaves the cache as it was.
    if (expected != typeid(void) && expected != type) {
        error = entry->file + ": asset '" + key + "' (" + entry->type + ") is not of the requested type";
        return false;
    }
    // Creates the entry with refs at 0 if it is new. This is reached only after the value was
    // obtained, so a failed load leaves no empty entry behind.
    CacheEntry& slot = s.cache[key];
    slot.value = value;
    slot.type = type;
    ++slot.refs;
    part = Part{key, std::move(value), type, true};
    return true;
}

} // namespace

// Reads the catalogue on first use. The returned pointer leads into the service's entries and must
// not be kept across a reset or a change of content root.
const CatalogEntry* FindEntry(std::string_view key, std::string& error)
{
    if (!Assets::EnsureCatalog(error)) {
        return nullptr;
    }
    Service& s = S();
    auto it = s.index.find(std::string(key));
    if (it == s.index.end()) {
        error = "catalog.json: no asset with the key '" + std::string(key) + "'";
        return nullptr;
    }
    return &s.entries[it->second];
}

bool IsFailingKey(std::string_view key)
{
    const auto& keys = S().failKeys;
    return keys.find(key) != keys.end();
}

bool ReadContentText(const CatalogEntry& entry, std::string& text, std::string& error)
{
    FileResult read = ReadContentFile(entry.file, text, SceneMaxBytes);
    if (!read) {
        error = entry.file + ": " + read.error;
    }
    return read.ok;
}

bool ReadContentJson(const CatalogEntry& entry, Json& out, std::string& error)
{
    std::string text;
    if (!ReadContentText(entry, text, error)) {
        return false;
    }
    std::string problem;
    if (!ParseJsonDocument(text, out, problem, SceneMaxBytes, SceneMaxJsonDepth)) {
        error = entry.file + ": " + problem;
        return false;
    }
    return true;
}

namespace {

template <typename Out>
FileResult ReadContentAny(const std::string& file, Out& out, size_t maxBytes)
{
    for (const auto& [name, pack] : S().mounted) {
        if (pack->Read(file, out)) {
            // A file of exactly maxBytes passes. One that is too large fails here, without trying
            // further packs or the content folder.
            if (out.size() > maxBytes) {
                return FileResult::Failure(file + ": larger than " + std::to_string(maxBytes) + " bytes (in the pack '" + name + "')");
            }
            return FileResult::Success();
        }
    }
    const std::string path = Files::Combine(Assets::ContentRoot(), file);
    if constexpr (std::is_same_v<Out, std::string>) {
        return Files::ReadAll(path, out, maxBytes);
    } else {
        return Files::ReadAllBytes(path, out, maxBytes);
    }
}

// Starts providing the bundle of location unless it is mounted or on its way; then runs waiter
// with "" once the pack is mounted, or with the reason it is not.
void NeedBundle(const std::string& location, std::function<void(const std::string&)> waiter)
{
    Service& s = S();
    Service::Bundle& bundle = s.bundles[location];
    // Being provided once is not enough: after UnmountPack the name is missing from `mounted`, and
    // the pack is asked for again.
    if (bundle.ready && bundle.resource != nullptr && bundle.resource->assetBundle != nullptr &&
        s.mounted.count(bundle.resource->path) != 0) {
        waiter("");
        return;
    }
    // Queued before Provide is called, because the callback may run inside that call and has to
    // find this waiter.
    bundle.waiters.push_back(std::move(waiter));
    if (bundle.providing) {
        return; // on its way
    }
    bundle.ready = false;
    bundle.providing = true;
    // Numbers are never reused, even after a reset, so a late callback cannot be mistaken for the
    // answer to a newer request for the same location.
    static uint64_t attempts = 0;
    const uint64_t attempt = bundle.attempt = ++attempts;
    // The service may complete at once, inside Provide: the callback finds the bundle by attempt.
    auto resource = s.provider->Provide(location, [location, attempt](const auto& resource, bool success) {
        Service& svc = S();
        auto it = svc.bundles.find(location);
        // The bundle was dropped or asked for again since; this answer belongs to nobody.
        if (it == svc.bundles.end() || it->second.attempt != attempt) {
            return;
        }
        it->second.providing = false;
        it->second.resource = resource;
        std::string error;
        // Follows the latest answer, so a pack that arrives clears an earlier failure.
        svc.deliveryFailed = !success;
        if (success) {
            it->second.ready = true;
            svc.mounted[resource->path] = resource->assetBundle;
        } else {
            error = location + ": the asset pack '" + resource->path + "' could not be loaded";
        }
        // Taken out before the entry is erased and before they run, since a waiter may start loads
        // that change the bundle map.
        auto waiters = std::move(it->second.waiters);
        if (!success) {
            svc.bundles.erase(it); // the next load asks again
        }
        for (auto& w : waiters) {
            w(error);
        }
    });
    // Looked up again instead of using `bundle`: a failure inside Provide has already erased the
    // entry and left that reference dangling.
    if (auto it = s.bundles.find(location); it != s.bundles.end() && it->second.attempt == attempt) {
        it->second.resource = std::move(resource);
    }
}

} // namespace

FileResult ReadContentFile(const std::string& file, std::string& text, size_t maxBytes)
{
    return ReadContentAny(file, text, maxBytes);
}

FileResult ReadContentFile(const std::string& file, std::vector<uint8_t>& bytes, size_t maxBytes)
{
    return ReadContentAny(file, bytes, maxBytes);
}

// Runs `read` once the packs of the given keys are mounted, then schedules the operation. Without
// a provider or a key that belongs to a part, this happens during the call itself.
void WhenPacksReady(const std::shared_ptr<Operation>& op, const std::vector<std::string>& keys, std::function<void()> read)
{
    Service& s = S();
    std::set<std::string> locations;
    if (s.provider != nullptr) {
        for (const std::string& key : keys) {
            std::string ignored;
            // Failing and unknown keys ask for no pack; `read` meets the same problem in Acquire
            // and records the error there.
            const CatalogEntry* entry = IsFailingKey(key) ? nullptr : FindEntry(key, ignored);
            if (entry != nullptr && !entry->part.empty()) {
                locations.insert(entry->part);
            }
        }
    }
    if (locations.empty()) {
        read();
        Schedule(op);
        return;
    }
    // The full number is set before the first NeedBundle, as a waiter can run immediately. With
    // two packs, one already mounted, the count goes from 2 to 1 and stops there; the second pack
    // brings it to 0 and starts the read.
    op->waitingBundles = int(locations.size());
    for (const std::string& location : locations) {
        Log::Info("[Assets] '" + (op->key.empty() ? std::string("a load by labels") : op->key) + "' waits for the pack '" +
                  CustomAssetBundleProvider::PackName(location) + "'");
    }
    // Each waiter holds a copy of this pointer, so they share one `read`, which only the last to
    // arrive calls.
    auto shared = std::make_shared<std::function<void()>>(std::move(read));
    const uint64_t generation = s.generation;
    for (const std::string& location : locations) {
        NeedBundle(location, [op, shared, generation](const std::string& error) {
            // The first failing pack gives the error. The others are still waited for, then the
            // read is skipped and Finish reports the failure.
            if (op->error.empty() && !error.empty()) {
                op->error = error;
            }
            // The count must drop before the other tests, so each answer is counted even for a
            // released load. A load released meanwhile, or one from before a reset, is neither
            // read nor scheduled.
            if (--op->waitingBundles > 0 || op->released || S().generation != generation) {
                return;
            }
            if (op->error.empty()) {
                (*shared)();
            }
            // Latency therefore counts from the arrival of the last pack, not from the request.
            Schedule(op);
        });
    }
}

std::shared_ptr<Operation> NewOperation(std::string key)
{
    auto op = std::make_shared<Operation>();
    op->key = std::move(key);
    op->generation = S().generation;
    return op;
}

void Schedule(const std::shared_ptr<Operation>& operation, int minimumFrames)
{
    Service& s = S();
    // The larger of the two delays applies. At run 10 with latency 3 and a minimum of 1 the load
    // is due at run 14; with both at 0 it is due at 11.
    operation->due = s.routineRuns + 1 + std::max(s.latency, minimumFrames);
    s.pending.push_back(operation);
}

} // namespace AssetsDetail

using namespace AssetsDetail;

SceneTemplate::SceneTemplate() = default;
SceneTemplate::~SceneTemplate() = default;

bool LoadHandle::IsValid() const { return operation != nullptr && !operation->released; }
// Does not look at `released`: a finished load stays done after Release, while a cancelled pending
// one never becomes done.
bool LoadHandle::IsDone() const { return operation != nullptr && operation->state != Operation::State::Pending; }
bool LoadHandle::Succeeded() const { return IsValid() && operation->state == Operation::State::Succeeded; }
const std::string& LoadHandle::Error() const { return operation != nullptr ? operation->error : Empty(); }
const std::string& LoadHandle::Key() const { return operation != nullptr ? operation->key : Empty(); }

// Zero unless the load succeeded and is unreleased, so KeyAt and RawResult can use it as their
// bounds check.
size_t LoadHandle::ResultCount() const { return Succeeded() ? operation->parts.size() : 0; }

const std::string& LoadHandle::KeyAt(size_t index) const
{
    return index < ResultCount() ? operation->parts[index].key : Empty();
}

// The type must match exactly, because the pointer is handed out untyped and ResultAt casts it. It
// remains valid only while something still shares the value.
const void* LoadHandle::RawResult(size_t index, std::type_index type) const
{
    if (index >= ResultCount() || operation->parts[index].type != type) {
        return nullptr;
    }
    return operation->parts[index].value.get();
}

// A load that already failed also runs the callback at once, so callers should check Succeeded in
// it. An exception is logged and does not reach the caller.
void LoadHandle::OnCompleted(std::function<void(const LoadHandle&)> callback)
{
    if (!IsValid() || !callback) {
        return;
    }
    if (!IsDone()) {
        operation->callbacks.push_back(std::move(callback));
        return;
    }
    try {
        callback(*this);
    } catch (const std::exception& e) {
        Log::Exception("load completion callback of '" + operation->key + "': " + e.what());
    }
}

bool LoadHandle::WaitForCompletion()
{
    // A load waiting for its pack cannot complete before the pack is there.
    if (IsValid() && !IsDone() && operation->waitingBundles == 0) {
        // Removed from the queue so that RunPhase does not meet it later; the remaining latency is
        // skipped, and callbacks run inside this call. A load still waiting for a pack is left
        // pending and the result is false.
        std::erase(S().pending, operation);
        Finish(operation);
    }
    return Succeeded();
}

void LoadHandle::ReleaseResults()
{
    if (!IsDone() || !IsValid()) {
        return;
    }
    Service& s = S();
    for (Part& part : operation->parts) {
        if (part.held && operation->generation == s.generation) {
            if (auto it = s.cache.find(part.key); it != s.cache.end()) {
                // Only the shared copy goes; refs is untouched. With two handles on a key, the
                // other keeps reading its own pointer, and a third load rebuilds the value and
                // raises refs to 3.
                it->second.value.reset();
            }
        }
        part.value.reset();
    }
}

void LoadHandle::Release()
{
    if (!IsValid()) {
        return;
    }
    // Set on the shared operation, so copies of the handle turn invalid too, and a pack waiter
    // that runs later sees it and stops.
    operation->released = true;
    std::erase(S().pending, operation);
    operation->callbacks.clear();
    operation->finish = nullptr;
    ReleaseParts(*operation);
}

void Assets::SetContentRoot(std::string path, std::vector<std::string> extraParts)
{
    Service& s = S();
    s.root = std::move(path);
    s.extraParts = std::move(extraParts);
    s.ForgetCatalog();
}

// Evaluated on each call: a root that was set wins over the environment, and an empty variable
// counts as unset.
std::string Assets::ContentRoot()
{
    const Service& s = S();
    if (!s.root.empty()) {
        return s.root;
    }
#ifdef __EMSCRIPTEN__
    return "/content";
#else
    const char* env = std::getenv("VORN_CONTENT");
    return env != nullptr && env[0] != '\0' ? std::string(env) : std::string("content");
#endif
}

bool Assets::EnsureCatalog(std::string& error)
{
    Service& s = S();
    if (!s.catalogRead) {
        // Set before reading, so a broken catalogue is read and logged once. Another attempt needs
        // ForgetCatalog, through SetContentRoot or a reset.
        s.catalogRead = true;
        if (!ReadCatalog(s, s.catalogError)) {
            // Entries read before the error are dropped, so a catalogue is either complete or
            // empty.
            s.entries.clear();
            s.index.clear();
            Log::Error(s.catalogError);
        }
    }
    error = s.catalogError;
    return error.empty();
}

bool Assets::Contains(std::string_view key)
{
    std::string error;
    return EnsureCatalog(error) && S().index.count(std::string(key)) != 0;
}

// An empty label list matches every entry. A catalogue that cannot be read gives an empty result,
// without the reason.
std::vector<std::string> Assets::KeysWithLabels(const std::vector<std::string>& labels)
{
    std::vector<std::string> keys;
    std::string error;
    if (!EnsureCatalog(error)) {
        return keys;
    }
    for (const CatalogEntry& entry : S().entries) {
        const bool all = std::all_of(labels.begin(), labels.end(), [&](const std::string& label) {
            return std::find(entry.labels.begin(), entry.labels.end(), label) != entry.labels.end();
        });
        if (all) {
            keys.push_back(entry.key);
        }
    }
    return keys;
}

LoadHandle Assets::Load(std::string_view key, std::type_index expected)
{
    auto op = NewOperation(std::string(key));
    // The lambda shares ownership of the operation, so it survives a wait for packs even if the
    // caller drops the handle. Errors land in op->error and are reported on completion, not by
    // this call.
    WhenPacksReady(op, {op->key}, [op, expected] {
        Part part;
        if (Acquire(op->key, expected, part, op->error)) {
            op->parts.push_back(std::move(part));
        }
    });
    return LoadHandle(op);
}

LoadHandle Assets::LoadAllAsync(const std::vector<std::string>& labels)
{
    if (labels.empty()) {
        throw std::invalid_argument("Assets::LoadAllAsync: at least one label is needed");
    }
    auto op = NewOperation("");
    // An unreadable catalogue yields a handle that fails later like other loads, where an empty
    // label list throws at once.
    if (!EnsureCatalog(op->error)) {
        Schedule(op);
        return LoadHandle(op);
    }
    std::vector<std::string> keys = KeysWithLabels(labels);
    // The keys are copied into the lambda because reading may happen frames later. If no asset
    // matches, nothing is acquired and the load succeeds with a ResultCount of 0.
    WhenPacksReady(op, keys, [op, keys] {
        for (const std::string& key : keys) {
            Part part;
            if (!Acquire(key, typeid(void), part, op->error)) {
                break;
            }
            op->parts.push_back(std::move(part));
        }
    });
    return LoadHandle(op);
}

SceneObject* Assets::Instantiate(const AssetHandle<SceneTemplate>& handle, Scene& scene, SceneObject* parent)
{
    // Null for a handle that is pending, failed or released, as well as for one whose values were
    // let go by ReleaseResults.
    const SceneTemplate* tpl = handle.Result();
    if (tpl == nullptr || !tpl->document) {
        Log::Error("Assets::Instantiate: '" + handle.Key() + "' is not a loaded template");
        return nullptr;
    }
    std::string error;
    SceneObject* root = BuildTemplate(tpl->document->json, tpl->source, scene, parent, error);
    if (root == nullptr) {
        Log::Error(error);
    }
    return root;
}

// Counts are taken when the file is read, so a key can count as loaded before its handle
// completes.
int Assets::RefCount(std::string_view key)
{
    const auto& cache = S().cache;
    auto it = cache.find(std::string(key));
    return it != cache.end() ? it->second.refs : 0;
}

bool Assets::IsLoaded(std::string_view key) { return RefCount(key) > 0; }

void Assets::SetLatencyFrames(int frames)
{
    if (frames < 0) {
        throw std::invalid_argument("Assets::SetLatencyFrames: frames cannot be negative");
    }
    S().latency = frames;
}

void Assets::FailKey(std::string key) { S().failKeys.insert(std::move(key)); }

void Assets::SetDeliveryService(IAssetDeliveryService* service)
{
    Service& s = S();
    s.delivery = service;
    s.bundles.clear();
    s.provider = service != nullptr ? std::make_unique<CustomAssetBundleProvider>(*service) : nullptr;
}

void Assets::MountPack(std::shared_ptr<const AssetPack> pack)
{
    if (pack != nullptr) {
        // The assignment replaces a pack mounted under the same name. std::move is only a cast
        // here, so the name is still read from a valid pointer.
        S().mounted[pack->Name()] = std::move(pack);
    }
}

void Assets::UnmountPack(std::string_view name)
{
    Service& s = S();
    if (auto it = s.mounted.find(name); it != s.mounted.end()) {
        s.mounted.erase(it);
    }
}

bool Assets::IsPackMounted(std::string_view name) { return S().mounted.count(name) != 0; }

// May read the catalogue as a side effect. The name comes from the part's path, whether or not the
// pack is mounted.
std::string Assets::PackOf(std::string_view key)
{
    std::string error;
    const CatalogEntry* entry = FindEntry(key, error);
    return entry != nullptr && !entry->part.empty() ? CustomAssetBundleProvider::PackName(entry->part) : std::string();
}

bool Assets::IsRetryingPackDownload()
{
    const Service& s = S();
    return s.provider != nullptr && s.provider->Retrying();
}

bool Assets::PackDeliveryFailed() { return S().deliveryFailed; }

bool Assets::IsWaitingForPacks()
{
    const Service& s = S();
    return std::any_of(s.bundles.begin(), s.bundles.end(), [](const auto& b) { return b.second.providing; });
}

std::pair<size_t, size_t> Assets::PackDownloadProgress()
{
    const Service& s = S();
    return s.provider != nullptr ? s.provider->Progress() : std::pair<size_t, size_t>{0, 0};
}

} // namespace Trovask::Engine
