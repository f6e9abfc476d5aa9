#pragma once
// The graded hints of one puzzle: exactly three content templates (an entry may be empty),
// authored as a data asset and loaded when its puzzle becomes current.
//
//   {"type":"Trovask.Vorn.HintCollection","fields":{"hintContents":["Hint_Safe_1","Hint_Safe_2",""]}}
//
// A file with more entries is read as its first three; a file with fewer has empty ones after
// them. The puzzle sets PuzzleID once the asset is loaded.
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace Trovask::Vorn {

class IHintCollection {
public:
    virtual ~IHintCollection() = default;
    // True (and the template's key) when the entry at index is set.
    virtual bool TryGetHintContent(int index, Engine::AssetKey& contentTemplate) const = 0;
    virtual int HintCount() const = 0;
    virtual const std::string& PuzzleID() const = 0;
};

class HintCollection : public IHintCollection {
public:
    static constexpr int defaultHintCount = 3;
    static constexpr const char* TypeName = "Trovask.Vorn.HintCollection";

    std::vector<Engine::AssetKey> hintContents = std::vector<Engine::AssetKey>(defaultHintCount);

    bool TryGetHintContent(int index, Engine::AssetKey& contentTemplate) const override;
    int HintCount() const override { return defaultHintCount; }
    const std::string& PuzzleID() const override { return puzzleID; }
    // Loaded assets are shared and read-only; the puzzle id is the one runtime value they carry.
    void SetPuzzleID(std::string id) const { puzzleID = std::move(id); }

    // The authoring check: exactly defaultHintCount entries.
    void OnValidate();

    static void RegisterType();

private:
    mutable std::string puzzleID;
};

// What the hint menu shows once every puzzle built so far is solved: a message in the first
// card, open at once, counting for no puzzle (its PuzzleID is empty).
class FinishedHintCollection : public IHintCollection {
public:
    static constexpr const char* DefaultContent = "HintContent_Finished";

    Engine::AssetKey content{DefaultContent};

    bool TryGetHintContent(int index, Engine::AssetKey& contentTemplate) const override
    {
        if (index != 0 || content.Empty()) {
            return false;
        }
        contentTemplate = content;
        return true;
    }
    int HintCount() const override { return HintCollection::defaultHintCount; }
    const std::string& PuzzleID() const override { return noPuzzle; }

private:
    std::string noPuzzle;
};

} // namespace Trovask::Vorn
