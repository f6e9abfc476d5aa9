#pragma once
// Where the hint menu keeps the used hints per puzzle and the hint open right now. The save file
// implements it; the authoring tools use an in-memory substitute.
#include <string>

namespace Trovask::Vorn {

class IHintStorage {
public:
    virtual ~IHintStorage() = default;
    // -1 when no hint is open; kept in memory only.
    virtual int CurrentlyOpenHint() const = 0;
    virtual void SetCurrentlyOpenHint(int hintIndex) = 0;
    // 0 for a puzzle without an entry.
    virtual int UsedHintCount(const std::string& puzzleID) const = 0;
    virtual void SetUsedHintCount(const std::string& puzzleID, int count) = 0;
};

} // namespace Trovask::Vorn
