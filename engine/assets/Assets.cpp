#include "engine/assets/Assets.h"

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
#include <set>
#include <unordered_map>

namespace Trovask::Engine {
namespace AssetsDetail {
namespace {

struct CacheEntry {
    std::shared_ptr<const void> value;
    std::type_index type = typeid(void);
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
        ++routineRuns;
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

    void Reset()
    {
        ++generation;
        for (const auto& op : pending) {
            op->state = Operation::State::Failed;
            op->error = "the engine was reset before '" + op->key + "' loaded";
            op->callbacks.clear();
            op->finish = nullptr;
        }
        pending.clear();
        cache.clear();
        ForgetCatalog();
        failKeys.clear();
        latency = 0;
    }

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
    std::string catalogError;
    std::vector<CatalogEntry> entries;
    std::unordered_map<std::string, size_t> index;
    std::unordered_map<std::string, CacheEntry> cache;
    std::vector<std::shared_ptr<Operation>> pending;
    std::set<std::string, std::less<>> failKeys;
    int latency = 0;
    int64_t routineRuns = 0;
    uint64_t generation = 1;
};

Service& S()
{
    static Service service;
    return service;
}

const std::string& Empty()
{
    static const std::string empty;
    return empty;
}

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
        part.value.reset();
    }
}

void Finish(const std::shared_ptr<Operation>& op)
{
    if (op->state != Operation::State::Pending || op->released) {
        return;
    }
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
        ReleaseParts(*op);
        Log::Error(op->error);
    } else {
        op->state = Operation::State::Succeeded;
    }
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

// A relative path inside the content root: no absolute paths, no "..", no backslashes.
bool SafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == ".." || slash == start) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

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
                     std::string& error)
{
    std::string text;
    FileResult read = Files::ReadAll(Files::Combine(Assets::ContentRoot(), source), text, SceneMaxBytes);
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
        if (s.index.count(entry.key) != 0) {
            PathScope key(c, "key");
            c.Fail("asset key '" + entry.key + "' is listed twice");
            break;
        }
        s.index.emplace(entry.key, s.entries.size());
        s.entries.push_back(std::move(entry));
    }
    error = c.error;
    return error.empty();
}

bool ReadCatalog(Service& s, std::string& error)
{
    std::vector<std::string> parts;
    if (!ReadCatalogFile(s, "catalog.json", true, parts, error)) {
        return false;
    }
    parts.insert(parts.end(), s.extraParts.begin(), s.extraParts.end());
    std::vector<std::string> none;
    for (const std::string& part : parts) {
        if (!ReadCatalogFile(s, part, false, none, error)) {
            return false;
        }
    }
    return true;
}

bool BuildValue(const CatalogEntry& entry, std::shared_ptr<const void>& value, std::type_index& type, std::string& error)
{
    const std::string path = Files::Combine(Assets::ContentRoot(), entry.file);
    if (entry.type == "bytes") {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        FileResult read = Files::ReadAllBytes(path, *bytes, SceneMaxBytes);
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
        if (info == nullptr || info->kind != TypeKind::Asset) {
            PathScope scope(c, "type");
            c.Fail("unknown asset type '" + typeName + "'");
        } else {
            std::shared_ptr<void> object = info->createAsset();
            auto fields = json->find("fields");
            PathScope scope(c, "fields");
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
    if (cached != s.cache.end()) {
        value = cached->second.value;
        type = cached->second.type;
    } else if (!BuildValue(*entry, value, type, error)) {
        return false;
    }
    if (expected != typeid(void) && expected != type) {
        error = entry->file + ": asset '" + key + "' (" + entry->type + ") is not of the requested type";
        return false;
    }
    CacheEntry& slot = s.cache[key];
    slot.value = value;
    slot.type = type;
    ++slot.refs;
    part = Part{key, std::move(value), type, true};
    return true;
}

} // namespace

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
    FileResult read = Files::ReadAll(Files::Combine(Assets::ContentRoot(), entry.file), text, SceneMaxBytes);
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
    operation->due = s.routineRuns + 1 + std::max(s.latency, minimumFrames);
    s.pending.push_back(operation);
}

} // namespace AssetsDetail

using namespace AssetsDetail;

SceneTemplate::SceneTemplate() = default;
SceneTemplate::~SceneTemplate() = default;

bool LoadHandle::IsValid() const { return operation != nullptr && !operation->released; }
bool LoadHandle::IsDone() const { return operation != nullptr && operation->state != Operation::State::Pending; }
bool LoadHandle::Succeeded() const { return IsValid() && operation->state == Operation::State::Succeeded; }
const std::string& LoadHandle::Error() const { return operation != nullptr ? operation->error : Empty(); }
const std::string& LoadHandle::Key() const { return operation != nullptr ? operation->key : Empty(); }

size_t LoadHandle::ResultCount() const { return Succeeded() ? operation->parts.size() : 0; }

const std::string& LoadHandle::KeyAt(size_t index) const
{
    return index < ResultCount() ? operation->parts[index].key : Empty();
}

const void* LoadHandle::RawResult(size_t index, std::type_index type) const
{
    if (index >= ResultCount() || operation->parts[index].type != type) {
        return nullptr;
    }
    return operation->parts[index].value.get();
}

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
    if (IsValid() && !IsDone()) {
        std::erase(S().pending, operation);
        Finish(operation);
    }
    return Succeeded();
}

void LoadHandle::Release()
{
    if (!IsValid()) {
        return;
    }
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
        s.catalogRead = true;
        if (!ReadCatalog(s, s.catalogError)) {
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
    Part part;
    if (Acquire(op->key, expected, part, op->error)) {
        op->parts.push_back(std::move(part));
    }
    Schedule(op);
    return LoadHandle(op);
}

LoadHandle Assets::LoadAllAsync(const std::vector<std::string>& labels)
{
    if (labels.empty()) {
        throw std::invalid_argument("Assets::LoadAllAsync: at least one label is needed");
    }
    auto op = NewOperation("");
    if (EnsureCatalog(op->error)) {
        for (const std::string& key : KeysWithLabels(labels)) {
            Part part;
            if (!Acquire(key, typeid(void), part, op->error)) {
                break;
            }
            op->parts.push_back(std::move(part));
        }
    }
    Schedule(op);
    return LoadHandle(op);
}

SceneObject* Assets::Instantiate(const AssetHandle<SceneTemplate>& handle, Scene& scene, SceneObject* parent)
{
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

} // namespace Trovask::Engine
