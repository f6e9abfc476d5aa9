#pragma once
// What the player is told when progress cannot be saved. Every failed save write is reported
// here (on the frame's thread); the first one of a run becomes a message, shown once: a full
// disk, a folder the game may not write, or any other failure, each in the player's words.
// Later failures of the same run are only logged.
#include <string>
#include <string_view>

namespace Trovask::Vorn {

class SaveProblem {
public:
    static constexpr const char* DiskFullKey = "SaveProblem_DiskFull";
    static constexpr const char* ReadOnlyKey = "SaveProblem_ReadOnly";
    static constexpr const char* OtherKey = "SaveProblem_Other";

    // The text key of the message for a write error as Files reports it.
    static const char* KeyFor(std::string_view error);
    static void Report(std::string_view error);
    // The message key once per run, when a failure has been reported and not yet shown.
    static bool TakeMessage(std::string& key);
    // True once a failure has been reported in this run.
    static bool AnyReported();
};

} // namespace Trovask::Vorn
