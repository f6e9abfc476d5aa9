#pragma once
// Player preferences: a small store of texts and integers by key, kept as "prefs.json" in the data
// folder. It loads lazily on first use; nothing reaches the disk until Save(), which goes through
// Files::WriteAtomic. A damaged, unreadable or oversized file is reported in the log (naming the
// file and the problem), renamed aside to "prefs.json.unreadable" (then "-2", "-3", ...) so that
// no later Save() overwrites it, and the store starts empty. A file may hold at most MaxFileKeys
// keys: that leaves the game room for its own keys below MaxKeys, so a full file can never make
// the game's next Set throw.
//
// A key holds one value: setting a text under a key that held an integer replaces the integer,
// and the other way round; the getter of the other type then returns its fallback.
//
// Limits: keys are 1..MaxKeyLength bytes, texts at most MaxStringLength bytes, at most MaxKeys
// keys; breaking them throws (std::invalid_argument for keys, std::length_error for texts and the
// key count). Entries in a loaded file that break them, or hold other types, are dropped with a
// warning. The file itself is read only up to MaxFileBytes. Texts are stored as UTF-8: invalid
// bytes in a text are replaced (U+FFFD) when saved.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/files/Files.h"

namespace Trovask::Engine {

class Prefs {
public:
    static constexpr size_t MaxKeyLength = 128;
    static constexpr size_t MaxStringLength = 4096;
    static constexpr size_t MaxKeys = 1024;
    static constexpr size_t MaxFileKeys = MaxKeys - 64;
    static constexpr const char* KeptAsideSuffix = ".unreadable";
    static constexpr size_t MaxFileBytes = size_t{4} << 20;
    static constexpr const char* FileName = "prefs.json";

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every key to the file now. A failure is logged and returned; the values stay in
    // memory and the old file stays as it was.
    static FileResult Save();

    // Forgets the in-memory state without saving, as a restart would. Loop::ResetEngine does it too.
    static void ResetForTests();
};

} // namespace Trovask::Engine
