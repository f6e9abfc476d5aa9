#pragma once
// Internal to the assets module: load operations, the catalogue and the scene builder.
#include "engine/assets/Assets.h"
#include "engine/core/Handle.h"
#include "engine/data/DataJson.h"
#include "engine/files/Files.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Trovask::Engine {

struct SceneTemplate::Document {
    nlohmann::ordered_json json;
};

namespace AssetsDetail {

using Json = nlohmann::ordered_json;

// One asset held by a load.
struct Part {
    std::string key;
    std::shared_ptr<const void> value;
    std::type_index type = typeid(void);
    bool held = false; // counts in the cache
};

struct Operation {
    enum class State : uint8_t { Pending, Succeeded, Failed };
    State state = State::Pending;
    std::string key;
    std::string error;
    std::vector<Part> parts;
    HandleId scene{};
    // Main-thread work at completion (building a scene); false with error set on failure.
    std::function<bool(Operation&)> finish;
    std::vector<std::function<void(const LoadHandle&)>> callbacks;
    int64_t due = 0;
    uint64_t generation = 0; // of the cache the parts were counted in
    bool released = false;
    int waitingBundles = 0; // packs still being provided before the read
};

// Lets the module's free functions make handles.
struct Access {
    static LoadHandle Make(std::shared_ptr<Operation> op) { return LoadHandle(std::move(op)); }
};

struct CatalogEntry {
    std::string key;
    std::string file;
    std::string type;
    std::vector<std::string> labels;
    std::string part; // the catalogue part listing it ("" for the main catalogue)
};

// The catalogue entry for key, or nullptr with error set (also when the catalogue is bad).
const CatalogEntry* FindEntry(std::string_view key, std::string& error);
bool IsFailingKey(std::string_view key);
// Reads an entry's file (bounded) and parses it as JSON with the scene limits.
bool ReadContentText(const CatalogEntry& entry, std::string& text, std::string& error);
bool ReadContentJson(const CatalogEntry& entry, Json& out, std::string& error);

// Reads a content file from a mounted pack, else from the content folder.
FileResult ReadContentFile(const std::string& file, std::string& text, size_t maxBytes);
FileResult ReadContentFile(const std::string& file, std::vector<uint8_t>& bytes, size_t maxBytes);
// Runs read at once when the keys' packs are mounted (or need none), else once they are
// provided; then schedules op. A pack that cannot be provided fails op without running read.
void WhenPacksReady(const std::shared_ptr<Operation>& op, const std::vector<std::string>& keys, std::function<void()> read);

std::shared_ptr<Operation> NewOperation(std::string key);
// Queues the operation to complete after the latency, and at least minimumFrames frames later.
void Schedule(const std::shared_ptr<Operation>& operation, int minimumFrames = 0);

// Scene building (SceneBuilder.cpp). Both leave nothing behind on failure.
Scene* BuildScene(const Json& document, const std::string& source, const std::string& key, std::string& error);
SceneObject* BuildTemplate(const Json& object, const std::string& source, Scene& scene, SceneObject* parent,
                           std::string& error);

// Fails on any member not in the list: authored files are checked, so a typo is an error.
inline bool CheckMembers(const Json& object, std::initializer_list<std::string_view> allowed, FieldContext& c,
                         std::string_view what)
{
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || item.key() == name;
        }
        if (!known) {
            PathScope scope(c, item.key());
            return c.Fail("unknown member '" + item.key() + "' of " + std::string(what));
        }
    }
    return true;
}

// Reads an optional member with the field codecs; a missing one leaves out as it is.
template <typename T>
bool ReadMember(const Json& object, std::string_view name, T& out, FieldContext& c)
{
    auto it = object.find(name);
    if (it == object.end()) {
        return true;
    }
    PathScope scope(c, name);
    return DataDetail::ReadValue(ToDataValue(*it), out, c);
}

template <typename T>
bool ReadRequired(const Json& object, std::string_view name, T& out, FieldContext& c)
{
    if (object.find(name) == object.end()) {
        return c.Fail("missing member '" + std::string(name) + "'");
    }
    return ReadMember(object, name, out, c);
}

} // namespace AssetsDetail
} // namespace Trovask::Engine
