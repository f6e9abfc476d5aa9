#pragma once
// Files on the player's device: the per-user data folder, path helpers, bounded reads and the one
// crash-safe write that every writer of player data goes through. I/O failures never throw: they
// come back as a FileResult with an error text naming the file and the cause.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Trovask::Engine {

struct FileResult {
    bool ok = false;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult Success() { return FileResult{true, {}}; }
    static FileResult Failure(std::string text) { return FileResult{false, std::move(text)}; }
};

// Stages of WriteAtomic at which a test can make the next write fail.
enum class FileFault {
    None,
    Open,   // creating the temporary file fails
    Write,  // the write stops half-way through the data
    Sync,   // fsync of the temporary file fails
    Rename, // replacing the target fails
};

class Files {
public:
    // The per-user folder for saves and preferences, created on first use: on Linux
    // $XDG_DATA_HOME/vorn, else $HOME/.local/share/vorn; on the web "/persistent", which the web
    // front-end mounts on IndexedDB. SetDataFolder overrides it (tests point it at a temporary
    // folder); an empty path returns to the platform default.
    static std::string DataFolder();
    static void SetDataFolder(std::string_view path);

    // Path helpers on '/'-separated paths. Combine("a", "b") is "a/b"; an absolute b wins.
    static std::string Combine(std::string_view a, std::string_view b);
    // "dir/save.json" -> "save.json".
    static std::string FileName(std::string_view path);
    // "dir/save.json" -> ".json"; "" when the file name has no dot (a leading dot is no extension).
    static std::string Extension(std::string_view path);

    // True for an existing file or folder.
    static bool Exists(std::string_view path);

    // Copies through WriteAtomic, so a failed copy leaves any old target untouched.
    static constexpr size_t DefaultCopyLimit = size_t{64} << 20;
    static FileResult Copy(std::string_view from, std::string_view to, size_t maxBytes = DefaultCopyLimit);
    // Renames, replacing any target atomically.
    static FileResult Move(std::string_view from, std::string_view to);
    // Deletes a file; a missing file is success. Folders are refused.
    static FileResult Delete(std::string_view path);

    // Reads a whole regular file; refuses (and leaves out empty) a file larger than maxBytes and
    // anything that is not a regular file (a folder, a FIFO, a device), without blocking on it.
    static FileResult ReadAll(std::string_view path, std::string& out, size_t maxBytes);
    static FileResult ReadAllBytes(std::string_view path, std::vector<uint8_t>& out, size_t maxBytes);

    // The crash-safe write: writes "<path>.tmp" beside the target, flushes and fsyncs it, renames
    // it over the target and fsyncs the folder. On any failure the temporary file is removed and
    // the old target is left as it was.
    static FileResult WriteAtomic(std::string_view path, const void* data, size_t size);
    static FileResult WriteAtomic(std::string_view path, std::string_view text);

    // The append-safe write, for logs that only grow: adds text at the end of a regular file
    // (created when missing) in one write, then fsyncs it. A crash can leave at most the tail of
    // this one append missing, never damage what was there before; readers of such a log skip a
    // torn last line. The Write and Sync faults of InjectFault apply here too.
    static FileResult Append(std::string_view path, std::string_view text);
    // The size of a regular file in bytes; -1 when it is missing or not a regular file.
    static int64_t SizeOf(std::string_view path);

    // Called after each change made on disk through this class (WriteAtomic, and so Copy; Move;
    // a Delete that removed a file) with the changed path, on the thread that made it. The web
    // front-end syncs its IndexedDB-backed data folder from here. One observer; an empty function
    // removes it. Front-end plumbing: engine resets leave it in place.
    static void SetWriteObserver(std::function<void(const std::string& path)> observer);

    // For tests: the next WriteAtomic fails at the given stage, then the fault clears itself.
    static void InjectFault(FileFault stage);
};

} // namespace Trovask::Engine
