/*
 * Keeps the preferences in one in-memory map behind a mutex and moves them to and from a JSON
 * file. Getters, setters, HasKey, DeleteKey and Save take the lock and then call EnsureLoaded,
 * which reads the file at most once until a reset. DeleteAll and ResetForTests set the loaded flag
 * themselves instead. Changes stay in the map until Save writes the whole of it out. A file that
 * cannot be used goes through KeepAside, and the store carries on empty.
 */
#include "engine/prefs/Prefs.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <variant>

#include "engine/core/Statics.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace Trovask::Engine {

namespace {

using Value = std::variant<std::string, int>;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    // Sorted, so the file is the same for the same contents.
    std::map<std::string, Value, std::less<>> values;
};

// The static token makes the reset registration run once, on the first call, together with the
// creation of the store.
Store& State() {
    static Store store;
    // An engine reset forgets what is not saved, as a restart would: the next read loads the file.
    static const int token = Statics::RegisterReset([] { Prefs::ResetForTests(); });
    (void)token;
    return store;
}

std::string PrefsPath() { return Files::Combine(Files::DataFolder(), Prefs::FileName); }

// Only Set calls this. Lookups skip it, since a key that could not be stored is simply not found.
// The size is in bytes, not characters: 128 passes, 129 throws.
void CheckKey(std::string_view key) {
    if (key.empty() || key.size() > Prefs::MaxKeyLength) {
        throw std::invalid_argument("Prefs: a key must be 1 to " + std::to_string(Prefs::MaxKeyLength) +
                                    " bytes, got " + std::to_string(key.size()));
    }
}

// Moves a file the store cannot use to a free name beside it, so that the next Save cannot
// overwrite what the player may still want back.
void KeepAside(const std::string& path, const std::string& problem) {
    std::string kept = path + Prefs::KeptAsideSuffix;
    // Counts up to the first free name, so files kept aside earlier are not replaced.
    for (int n = 2; Files::Exists(kept); ++n) {
        kept = path + Prefs::KeptAsideSuffix + "-" + std::to_string(n);
    }
    if (FileResult moved = Files::Move(path, kept); !moved) {
        Log::Warning("Prefs: ignoring " + problem + "; it could not be kept aside: " + moved.error);
        return;
    }
    Log::Warning("Prefs: ignoring " + problem + "; kept as '" + kept + "'");
}

// A file that fails as a whole adds nothing to the store, while a bad entry costs only itself.
void Parse(const std::string& path, const std::string& text, Store& store) {
    JsonReader reader;
    std::string error;
    if (!JsonReader::Parse(text, reader, error, Prefs::MaxFileBytes, 8)) {
        KeepAside(path, "damaged file '" + path + "': " + error);
        return;
    }
    if (reader.Names().size() > Prefs::MaxFileKeys) {
        KeepAside(path, "file '" + path + "' of " + std::to_string(reader.Names().size()) + " keys, more than the " +
                            std::to_string(Prefs::MaxFileKeys) + " a preference file may hold");
        return;
    }
    // Counted here and reported once, so a file with hundreds of bad entries gives a single
    // warning.
    size_t dropped = 0;
    for (const std::string& key : reader.Names()) {
        std::string textValue;
        int intValue = 0;
        bool fits = !key.empty() && key.size() <= Prefs::MaxKeyLength;
        if (fits && reader.TryGetString(key, textValue) && textValue.size() <= Prefs::MaxStringLength) {
            store.values[key] = std::move(textValue);
        } else if (fits && reader.TryGetInt(key, intValue)) {
            store.values[key] = intValue;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        Log::Warning("Prefs: dropped " + std::to_string(dropped) + " entries of '" + path +
                     "' that are not texts or integers within the limits");
    }
}

// Called with the mutex held.
void EnsureLoaded(Store& store) {
    if (store.loaded) {
        return;
    }
    // Set before the read, so a missing or unusable file is tried once and not again on every
    // access.
    store.loaded = true;
    std::string path = PrefsPath();
    // No file is a normal start, so nothing is logged.
    if (!Files::Exists(path)) {
        return;
    }
    std::string text;
    FileResult read = Files::ReadAll(path, text, Prefs::MaxFileBytes);
    if (!read) {
        KeepAside(path, "unreadable file: " + read.error);
        return;
    }
    Parse(path, text, store);
}

void Set(std::string_view key, Value value) {
    CheckKey(key);
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    // The load must come before the write: a later one would put the file's old value over the new
    // one.
    EnsureLoaded(store);
    auto found = store.values.find(key);
    if (found != store.values.end()) {
        found->second = std::move(value);
        return;
    }
    // Tested only for a new key, so with 1024 keys stored the existing ones can still be changed.
    if (store.values.size() >= Prefs::MaxKeys) {
        throw std::length_error("Prefs: more than " + std::to_string(Prefs::MaxKeys) + " keys");
    }
    store.values.emplace(std::string(key), std::move(value));
}

// T has to be one of the types in Value. The result is a copy, so it stays valid after the lock is
// released.
template <typename T>
T Get(std::string_view key, T fallback) {
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    EnsureLoaded(store);
    auto found = store.values.find(key);
    if (found != store.values.end()) {
        if (const T* value = std::get_if<T>(&found->second)) {
            return *value;
        }
    }
    return fallback;
}

} // namespace

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (value.size() > MaxStringLength) {
        // The key has not been checked at this point, so the message quotes at most its first 128
        // bytes.
        throw std::length_error("Prefs: the text for '" + std::string(key.substr(0, MaxKeyLength)) + "' is " +
                                std::to_string(value.size()) + " bytes, over the limit of " +
                                std::to_string(MaxStringLength));
    }
    Set(key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback));
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

int Prefs::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }

// True for a text or an integer alike, so a getter may still return its fallback for a key found
// here.
bool Prefs::HasKey(std::string_view key) {
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    EnsureLoaded(store);
    return store.values.find(key) != store.values.end();
}

// An absent key is no error. The file keeps a deleted key until the next Save.
void Prefs::DeleteKey(std::string_view key) {
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    EnsureLoaded(store);
    auto found = store.values.find(key);
    if (found != store.values.end()) {
        store.values.erase(found);
    }
}

void Prefs::DeleteAll() {
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Marked loaded so that the file's old keys do not come back on the next use.
    store.loaded = true;
    store.values.clear();
}

FileResult Prefs::Save() {
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Without this, a Save before any other use would write an empty store over the player's file.
    EnsureLoaded(store);
    JsonWriter writer;
    for (const auto& [key, value] : store.values) {
        if (const std::string* text = std::get_if<std::string>(&value)) {
            writer.Field(key, std::string_view(*text));
        } else {
            writer.Field(key, std::get<int>(value));
        }
    }
    // The lock is still held here, so no other thread can change the values or start a second save
    // during the write.
    FileResult result = Files::WriteAtomic(PrefsPath(), writer.Str());
    if (!result) {
        Log::Error("Prefs: cannot save: " + result.error);
    }
    return result;
}

void Prefs::ResetForTests() {
    Store& store = State();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.loaded = false;
    // Parse only adds or replaces keys, so unsaved ones would outlive the next load if they were
    // left here.
    store.values.clear();
}

} // namespace Trovask::Engine
