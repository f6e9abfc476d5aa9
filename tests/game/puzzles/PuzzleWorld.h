#pragma once
// A test world with a current save file that never writes, the puzzle types registered, and a
// content folder holding one hint collection per puzzle ("Hints_<puzzle id>").
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/puzzles/PuzzleTypes.h"
#include "tests/engine/assets/ContentFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {

class PuzzleWorld : public Engine::Testing::ContentFixture {
protected:
    PuzzleWorld()
    {
        RegisterPuzzleTypes();
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
    }

    // Hint collections for the ids plus any extra catalogue entries.
    void WriteHints(const std::vector<std::string>& ids, const std::string& extraEntries = "")
    {
        std::string entries;
        for (const std::string& id : ids) {
            Write("hints/" + id + ".json",
                  R"({"type":"Trovask.Vorn.HintCollection","fields":{"hintContents":["A_)" + id + R"(","",""]}})");
            entries += (entries.empty() ? "" : ",") + Entry("Hints_" + id, "hints/" + id + ".json", "data");
        }
        if (!extraEntries.empty()) {
            entries += (entries.empty() ? "" : ",") + extraEntries;
        }
        Catalog("[" + entries + "]");
    }

    // A manager object with one Puzzle per id, each watching the record type of the same index;
    // built inactive and then activated, so the puzzles see their settings when created.
    PuzzleManager& BuildManager(const std::vector<std::string>& ids, const std::vector<std::string>& recordTypes)
    {
        Engine::SceneObject& root = CreateObject("Puzzles");
        root.SetActive(false);
        PuzzleManager& manager = root.AddComponent<PuzzleManager>();
        for (size_t i = 0; i < ids.size(); ++i) {
            Puzzle& puzzle = CreateObject(ids[i], &root).AddComponent<Puzzle>();
            puzzle.hintCollection = {"Hints_" + ids[i]};
            puzzle.interactionElementType = recordTypes[i];
        }
        root.SetActive(true);
        manager.PuzzleStarted.Add([this](const std::string& id) { events.push_back("Started " + id); });
        manager.PuzzleSolved.Add([this](const std::string& id) { events.push_back("Solved " + id); });
        manager.PuzzleLoaded.Add([this](const std::string& id) { events.push_back("Loaded " + id); });
        return manager;
    }

    std::shared_ptr<SaveFile> saveFile;
    std::vector<std::string> events;
};

} // namespace Trovask::Vorn::Testing
