#pragma once
// Crash-safe writes off the caller's thread. Submit hands the bytes of a whole file to one writer
// thread, which writes them through Files::WriteAtomic in the order they were submitted. A write
// submitted while the last one still waiting in the queue is for the same path replaces that
// one's bytes (the later content wins, nothing is written twice, no save is lost); a write
// already on its way to the disk is never changed.
//
// Results come back on the caller's side: Deliver runs the finished writes' callbacks, in order,
// on the thread that calls it (the game calls it from its frame and from Flush). Flush waits
// until every submitted write is on disk, then delivers; the quit path and every reader or mover
// of a queued file call it first.
//
// Without threads (the web build) Submit writes at once on the calling thread and the callback
// runs from the next Deliver: the same order and results, and the web front-end's IndexedDB sync,
// started by the write observer, stays asynchronous.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/Files.h"

namespace Trovask::Engine {

class WriteQueue {
public:
    using Done = std::function<void(const std::string& path, const FileResult& result)>;

    static void Submit(std::string path, std::vector<uint8_t> bytes, Done done = {});
    static void Flush();
    static void Deliver();
    // Writes submitted and not yet delivered.
    static size_t Pending();

    // For tests: while held, the writer thread takes no new write (so several can queue up).
    static void HoldForTests(bool hold);
    // For tests: how many writes reached the disk since the start (coalesced ones count once).
    static size_t WritesForTests();
};

} // namespace Trovask::Engine
