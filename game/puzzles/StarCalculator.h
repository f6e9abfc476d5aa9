#pragma once
// The star rating: a table from used-hint thresholds to star counts, and a tenth bonus star for
// one puzzle. Authored as three data assets, each naming the next by key:
//
//   {"type":"Trovask.Vorn.BonusStarCalculator",
//    "fields":{"basicStarCalculatorAsset":"StarCalculator","bonusPuzzleIdentifier":"Puzzle_Home"}}
//   {"type":"Trovask.Vorn.StarCalculator","fields":{"table":"StarTable"}}
//   {"type":"Trovask.Vorn.StarTable","fields":{"keys":[0,1,3],"values":[9,8,7]}}
//
// Thresholds are kept in ascending order by the author.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "game/core/LookupTable.h"

namespace Trovask::Vorn {

class StarCalculatorBase {
public:
    virtual ~StarCalculatorBase() = default;
    virtual int32_t CalculateStars() const = 0;
};

// Used-hint threshold -> star count.
class StarTable : public LookupTable<int32_t, int32_t> {
public:
    static constexpr const char* TypeName = "Trovask.Vorn.StarTable";
    static void RegisterType();
};

class StarCalculator : public StarCalculatorBase {
public:
    static constexpr const char* TypeName = "Trovask.Vorn.StarCalculator";

    StarTable table;
    // The authored key of the table's asset.
    Engine::AssetKey tableAsset;

    int32_t UsedHints() const { return usedHints; }
    // std::invalid_argument for a negative count.
    void SetUsedHints(int32_t value);
    // Replaces the table's entries with these, in this order.
    void SetData(const std::vector<std::pair<int32_t, int32_t>>& entries);

    // The stars of the last entry (scanning down to the second) whose threshold is at most the
    // used hints; else the first entry's. 0, with an error, for an empty table.
    int32_t CalculateStars() const override;

    static void RegisterType();

private:
    int32_t usedHints = 0;
};

class BonusStarCalculator : public StarCalculatorBase {
public:
    static constexpr const char* TypeName = "Trovask.Vorn.BonusStarCalculator";

    std::shared_ptr<StarCalculator> basicStarCalculator;
    // The authored key of the basic calculator's asset.
    Engine::AssetKey basicStarCalculatorAsset;
    std::string bonusPuzzleIdentifier = "Puzzle_Home";
    std::optional<std::vector<std::string>> SolvedPuzzles;

    // Forwarded to the basic calculator; std::invalid_argument for a negative count.
    void SetUsedHints(int32_t value);

    // The basic count, raised from 9 to 10 when the bonus puzzle is among the solved ones.
    // 0, with an error, without a basic calculator.
    int32_t CalculateStars() const override;

    // Loads the authored chain (this calculator, its basic calculator, its table) into one
    // object of its own and lets the assets go; none (logged) when the first two do not load.
    static std::shared_ptr<BonusStarCalculator> Load(const Engine::AssetKey& key);

    static void RegisterType();
};

} // namespace Trovask::Vorn
