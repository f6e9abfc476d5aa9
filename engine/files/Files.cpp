/*
 * Does the engine's file work on POSIX calls. Reads share one template that checks the opened
 * descriptor and applies the size limit as bytes arrive. Whole-file writes fill a temporary file,
 * sync it, rename it over the target and then sync the folder; copies, and moves between file
 * systems, take that same route. A write, append, move or delete that changes a file ends by
 * passing its path to the observer. The data folder, the observer and the injected fault are
 * process-wide: the first two have a mutex each, the fault is an atomic.
 */
#include "engine/files/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Log.h"

namespace Trovask::Engine {

namespace {

// Guards the two strings below. DataFolder holds it through the mkdir calls too, so threads asking
// at the same time take turns creating the folder.
std::mutex dataFolderMutex;
std::string dataFolderOverride;
std::string dataFolderCreated; // the folder last made sure of, so we mkdir once per folder

// Holds one fault at most: a later InjectFault replaces one that has not fired yet.
std::atomic<FileFault> pendingFault{FileFault::None};

std::mutex observerMutex;
std::function<void(const std::string&)> writeObserver;

// Called outside the lock, so an observer may itself use Files.
void NotifyWritten(const std::string& path) {
    // A copy, so this call stays valid if SetWriteObserver replaces the stored function meanwhile.
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard<std::mutex> lock(observerMutex);
        observer = writeObserver;
    }
    if (observer) {
        observer(path);
    }
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(std::string_view path)
{
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.append(1, '\'').append(path).append(1, '\'');
    return quoted;
}

// The error number is passed in because errno may change before the text is built, for instance
// through a close. Fail("open", "a.txt", ENOENT) starts with "cannot open 'a.txt': " and ends with
// the system's text.
FileResult Fail(std::string_view what, std::string_view path, int error) {
    return FileResult::Failure("cannot " + std::string(what) + " " + Quoted(path) + ": " + ErrnoText(error));
}

FileResult FailInjected(std::string_view what, std::string_view path) {
    return FileResult::Failure("cannot " + std::string(what) + " " + Quoted(path) + ": injected fault");
}

// Consumes the injected fault when it is for this stage; production code sees None and moves on.
bool FaultAt(FileFault stage) {
    if (pendingFault.load(std::memory_order_relaxed) != stage) {
        return false;
    }
    FileFault expected = stage;
    // When two threads reach the stage together, the exchange lets only one of them take the
    // fault.
    return pendingFault.compare_exchange_strong(expected, FileFault::None);
}

// "a/b/c" gives "a/b", "/c" gives "/" and a bare "c" gives ".", so the result can be opened as a
// folder in each case.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Like mkdir -p; an existing folder is success.
bool MakeFolders(const std::string& path, int& error) {
    // Starts at 1 so that a leading '/' does not yield an empty part. For "/a/b" the cuts fall at
    // 2 and 4, making "/a" and then "/a/b". An empty path makes nothing and succeeds.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') {
            continue;
        }
        std::string part = path.substr(0, pos);
        struct stat info {};
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
        // mkdir reports EEXIST for a plain file of that name as well, so stat confirms that it is
        // a folder. A symbolic link to a folder passes.
        if (::stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            error = ENOTDIR;
            return false;
        }
    }
    return true;
}

// Durability of a rename needs the folder entry on disk too. The web file system has no folder
// handles worth syncing.
bool SyncFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    return true;
#else
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

std::string DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
    return "/persistent";
#else
    // XDG requires an absolute path; a relative one is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return Files::Combine(xdg, "vorn");
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return Files::Combine(home, ".local/share/vorn");
    }
    Log::Warning("Files: neither XDG_DATA_HOME nor HOME is set; using ./vorn-data");
    // Relative, so it depends on the working directory of the process.
    return "vorn-data";
#endif
}

// write may take only part of the data, so the loop advances by what was taken: if 4 of 10 bytes
// go out, the next round offers the other 6. A size of 0 makes no call at all.
bool WriteFully(int fd, const uint8_t* bytes, size_t size, int& error) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so the same range is tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Reads at most maxBytes of a regular file; the size from fstat is only a hint (some files report
// 0). The open does not block, so a FIFO or a device in place of a file cannot stall the caller,
// and the type is checked on the opened descriptor, not on the name, so nothing can be swapped in
// between the check and the read.
template <typename Container>
FileResult ReadInto(std::string_view pathView, Container& out, size_t maxBytes) {
    out.clear();
    // A string_view need not end in a null character, which open requires.
    std::string path(pathView);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fail("open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before close, which may overwrite errno.
        int error = errno;
        ::close(fd);
        return Fail("read", path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) {
            return Fail("read", path, EISDIR);
        }
        return FileResult::Failure("cannot read " + Quoted(path) + ": not a regular file");
    }
    // Regular files never block; clearing the flag keeps reads plain on every file system.
    if (int flags = ::fcntl(fd, F_GETFL); flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    auto tooLarge = [&] {
        ::close(fd);
        out.clear();
        return FileResult::Failure("cannot read " + Quoted(path) + ": larger than the limit of " +
                                   std::to_string(maxBytes) + " bytes");
    };
    // Refuses by the reported size without reading anything. The check in the loop still decides
    // for a file that grows or reports 0.
    if (info.st_size > 0 && static_cast<uint64_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    char chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(fd);
            out.clear();
            return Fail("read", path, error);
        }
        if (got == 0) {
            break;
        }
        // out never holds more than maxBytes, so the subtraction cannot wrap. With a limit of
        // 20000, a first chunk of 16384 leaves 3616: a second chunk of 3616 fits, one of 3617 is
        // refused.
        if (static_cast<size_t>(got) > maxBytes - out.size()) {
            return tooLarge();
        }
        out.insert(out.end(), chunk, chunk + got);
    }
    ::close(fd);
    return FileResult::Success();
}

} // namespace

// Returns the path even when the folder could not be made; that failure is only logged.
// dataFolderCreated then stays as it was, so the next call tries again.
std::string Files::DataFolder() {
    std::lock_guard<std::mutex> lock(dataFolderMutex);
    std::string folder = dataFolderOverride.empty() ? DefaultDataFolder() : dataFolderOverride;
    if (folder != dataFolderCreated) {
        int error = 0;
        if (MakeFolders(folder, error)) {
            dataFolderCreated = folder;
        } else {
            Log::Error("Files: cannot create the data folder " + Quoted(folder) + ": " + ErrnoText(error));
        }
    }
    return folder;
}

// Creates nothing itself: the next DataFolder call compares the new path with dataFolderCreated
// and makes the folder if they differ.
void Files::SetDataFolder(std::string_view path) {
    std::lock_guard<std::mutex> lock(dataFolderMutex);
    dataFolderOverride = std::string(path);
}

// An empty side gives back the other unchanged, and "a/" with "b" gives "a/b" without doubling the
// slash.
std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty() || (!b.empty() && b.front() == '/')) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string result(a);
    if (result.back() != '/') {
        result += '/';
    }
    result += b;
    return result;
}

std::string Files::FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Files::Extension(std::string_view path) {
    // Works on the file name alone, so a dot in a folder does not count: "v1.2/save" has no
    // extension. "a.tar.gz" gives ".gz".
    std::string name = FileName(path);
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    return name.substr(dot);
}

// stat follows symbolic links, so a link whose target is gone counts as missing, as does a path
// that cannot be reached for lack of permission.
bool Files::Exists(std::string_view path) {
    struct stat info {};
    return ::stat(std::string(path).c_str(), &info) == 0;
}

// Holds the whole file in memory, which is what maxBytes bounds. The target is not touched until
// the read has succeeded, and the source's permissions are not carried over.
FileResult Files::Copy(std::string_view from, std::string_view to, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    FileResult read = ReadAllBytes(from, bytes, maxBytes);
    if (!read) {
        return read;
    }
    return WriteAtomic(to, bytes.data(), bytes.size());
}

FileResult Files::Move(std::string_view fromView, std::string_view toView) {
    std::string from(fromView);
    std::string to(toView);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int error = errno;
        if (error != EXDEV) {
            return Fail("move " + Quoted(from) + " to", to, error);
        }
        // Another file system: copy safely, then drop the source.
        FileResult copied = Copy(from, to, size_t(-1));
        if (!copied) {
            return copied;
        }
        // Runs only once the copy is in place. If it fails, both files exist and the caller gets
        // the delete error.
        return Delete(from);
    }
    // The move has already happened, so a failed folder sync does not change the result.
    SyncFolder(FolderOf(to));
    NotifyWritten(to);
    return FileResult::Success();
}

FileResult Files::Delete(std::string_view pathView) {
    std::string path(pathView);
    if (::unlink(path.c_str()) != 0) {
        if (errno != ENOENT) {
            return Fail("delete", path, errno);
        }
        // Nothing changed on disk, so the observer is not called.
        return FileResult::Success();
    }
    NotifyWritten(path);
    return FileResult::Success();
}

FileResult Files::ReadAll(std::string_view path, std::string& out, size_t maxBytes) {
    return ReadInto(path, out, maxBytes);
}

FileResult Files::ReadAllBytes(std::string_view path, std::vector<uint8_t>& out, size_t maxBytes) {
    return ReadInto(path, out, maxBytes);
}

FileResult Files::WriteAtomic(std::string_view path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}

// Raw descriptors, not stdio: there is no user-space buffer to flush, so fsync sees every byte.
FileResult Files::WriteAtomic(std::string_view pathView, const void* data, size_t size) {
    std::string path(pathView);
    if (path.empty()) {
        return FileResult::Failure("cannot write a file with an empty path");
    }
    // In the same folder as the target, so the rename stays within one file system and can replace
    // the target in one step.
    std::string temp = path + ".tmp";
    if (FaultAt(FileFault::Open)) {
        return FailInjected("create", temp);
    }
    // O_TRUNC drops whatever an interrupted earlier write left in the temporary file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail("create", temp, errno);
    }
    // The caller builds the result before this runs, so it carries the errno of the failed step
    // and not that of close or unlink. An fd of -1 means the descriptor is already closed.
    auto abandon = [&](FileResult result) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        return result;
    };
    const auto* bytes = static_cast<const uint8_t*>(data);
    int error = 0;
    if (FaultAt(FileFault::Write)) {
        WriteFully(fd, bytes, size / 2, error);
        return abandon(FailInjected("write", temp));
    }
    if (!WriteFully(fd, bytes, size, error)) {
        return abandon(Fail("write", temp, error));
    }
    if (FaultAt(FileFault::Sync)) {
        return abandon(FailInjected("sync", temp));
    }
    // Must come before the rename: otherwise a crash could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        return abandon(Fail("sync", temp, errno));
    }
    int closed = ::close(fd);
    // Set even when close failed, so that abandon does not close a number another thread may have
    // been given since.
    fd = -1;
    if (closed != 0) {
        return abandon(Fail("close", temp, errno));
    }
    if (FaultAt(FileFault::Rename)) {
        return abandon(FailInjected("replace", path));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return abandon(Fail("replace", path, errno));
    }
    // The new content is in place by now; a failed folder sync only weakens durability, so it is
    // reported in the log rather than as a failure that would suggest the old file remains.
    if (!SyncFolder(FolderOf(path))) {
        Log::Warning("Files: cannot sync the folder of " + Quoted(path) + ": " + ErrnoText(errno));
    }
    NotifyWritten(path);
    return FileResult::Success();
}

FileResult Files::Append(std::string_view pathView, std::string_view text) {
    std::string path(pathView);
    if (path.empty()) {
        return FileResult::Failure("cannot append to a file with an empty path");
    }
    // Non-blocking, so a FIFO in place of the log cannot stall the game; checked on the descriptor.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail("append to", path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileResult::Failure("cannot append to " + Quoted(path) + ": not a regular file");
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int error = 0;
    if (FaultAt(FileFault::Write)) {
        // Half of the text stays in the file, as after a torn append; nothing is rolled back.
        WriteFully(fd, bytes, text.size() / 2, error);
        ::close(fd);
        return FailInjected("append to", path);
    }
    if (!WriteFully(fd, bytes, text.size(), error)) {
        ::close(fd);
        return Fail("append to", path, error);
    }
    // The text is in the file from here on, so a failure no longer means it is absent, and a
    // caller that retries may append it twice.
    if (FaultAt(FileFault::Sync)) {
        ::close(fd);
        return FailInjected("sync", path);
    }
    if (::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return Fail("sync", path, error);
    }
    if (::close(fd) != 0) {
        return Fail("close", path, errno);
    }
    NotifyWritten(path);
    return FileResult::Success();
}

int64_t Files::SizeOf(std::string_view pathView) {
    std::string path(pathView);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

// Does not wait for a call in progress: the previous observer may still be running on another
// thread when this returns.
void Files::SetWriteObserver(std::function<void(const std::string& path)> observer) {
    std::lock_guard<std::mutex> lock(observerMutex);
    writeObserver = std::move(observer);
}

// Storing None cancels a pending fault. Append does not test for Open or Rename, so those stay
// pending until a WriteAtomic reaches them.
void Files::InjectFault(FileFault stage) { pendingFault.store(stage); }

} // namespace Trovask::Engine
