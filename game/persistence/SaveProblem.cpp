/*
 * Picks the player's message for a failed save by searching the error text for the system's own
 * wording of known error codes. Report stores the first key, TakeMessage hands it out once, and
 * both share one state that an engine reset clears.
 */
#include "game/persistence/SaveProblem.h"

#include <cerrno>
#include <system_error>

#include "engine/core/Statics.h"

namespace Trovask::Vorn {

namespace {

struct ProblemState {
    std::string key;
    bool shown = false;
};

// A run is what an engine reset ends: tests start afresh, as a restarted game would.
ProblemState& State()
{
    static ProblemState state;
    // A static initialiser, so the reset is registered once, on first use.
    static const int token = Engine::Statics::RegisterReset([] { state = {}; });
    (void)token;
    return state;
}

bool Mentions(std::string_view error, int code)
{
    // Matches only if the error text contains the generic category's message word for word.
    return error.find(std::error_code(code, std::generic_category()).message()) != std::string_view::npos;
}

} // namespace

const char* SaveProblem::KeyFor(std::string_view error)
{
#ifdef EDQUOT
    if (Mentions(error, EDQUOT)) {
        return DiskFullKey;
    }
#endif
    if (Mentions(error, ENOSPC)) {
        return DiskFullKey;
    }
    if (Mentions(error, EROFS) || Mentions(error, EACCES) || Mentions(error, EPERM)) {
        return ReadOnlyKey;
    }
    return OtherKey;
}

void SaveProblem::Report(std::string_view error)
{
    ProblemState& state = State();
    // An empty key means nothing has been reported yet.
    if (state.key.empty()) {
        state.key = KeyFor(error);
    }
}

bool SaveProblem::TakeMessage(std::string& key)
{
    ProblemState& state = State();
    if (state.key.empty() || state.shown) {
        return false;
    }
    state.shown = true;
    key = state.key;
    return true;
}

bool SaveProblem::AnyReported() { return !State().key.empty(); }

} // namespace Trovask::Vorn
