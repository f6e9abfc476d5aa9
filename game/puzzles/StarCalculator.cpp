/*
 * Maps a used-hint count to stars through a threshold table, then adds a bonus star on top of the
 * best result. BonusStarCalculator wraps a StarCalculator: SetUsedHints passes the count down, and
 * CalculateStars adjusts what comes back. Load builds the pair from three linked assets as private
 * copies. The hint count and SolvedPuzzles must be set before the stars are calculated.
 */
#include "game/puzzles/StarCalculator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Trovask::Vorn {

void StarTable::RegisterType()
{
    // Keys and values are parallel arrays: the entry at one index is a threshold and its star
    // count.
    Engine::TypeRegistry::RegisterAsset<StarTable>(TypeName).Field("keys", &StarTable::keys).Field("values", &StarTable::values);
}

// --- StarCalculator -----------------------------------------------------------------------

void StarCalculator::SetUsedHints(int32_t value)
{
    if (value < 0) {
        throw std::invalid_argument("UsedHints must not be negative.");
    }
    usedHints = value;
}

void StarCalculator::SetData(const std::vector<std::pair<int32_t, int32_t>>& entries)
{
    std::vector<int32_t> thresholds;
    std::vector<int32_t> stars;
    for (const auto& [threshold, count] : entries) {
        thresholds.push_back(threshold);
        stars.push_back(count);
    }
    table.SetArrays(std::move(thresholds), std::move(stars));
}

int32_t StarCalculator::CalculateStars() const
{
    // Authored tables may hold more keys than values; only whole entries count.
    const int count = static_cast<int>(std::min(table.Keys().size(), table.Values().size()));
    if (count == 0) {
        Engine::Log::Error("[Puzzle] The star table is empty; rating 0 stars.");
        return 0;
    }
    // Scans from the highest threshold down, so it relies on ascending keys. With keys 0, 1, 3 and
    // values 9, 8, 7, two used hints fail 3, pass 1 and give 8.
    for (int i = count - 1; i >= 1; --i) {
        if (table.KeyAt(i) <= usedHints) {
            return table.ValueAt(i);
        }
    }
    // The first threshold is not tested; its value serves any count below the second one.
    return table.ValueAt(0);
}

void StarCalculator::RegisterType()
{
    // The authored field holds the key of the table asset. The table member itself is filled by
    // Load or by code.
    Engine::TypeRegistry::RegisterAsset<StarCalculator>(TypeName).Field("table", &StarCalculator::tableAsset);
}

// --- BonusStarCalculator ------------------------------------------------------------------

void BonusStarCalculator::SetUsedHints(int32_t value)
{
    // Checked here too, so a negative count throws even without a basic calculator.
    if (value < 0) {
        throw std::invalid_argument("UsedHints must not be negative.");
    }
    if (basicStarCalculator) {
        basicStarCalculator->SetUsedHints(value);
    }
}

int32_t BonusStarCalculator::CalculateStars() const
{
    if (!basicStarCalculator) {
        Engine::Log::Error("[Puzzle] The bonus star calculator has no basic calculator; rating 0 stars.");
        return 0;
    }
    const int32_t stars = basicStarCalculator->CalculateStars();
    // Only a basic result of exactly 9 can earn the bonus. With 8 stars, solving the bonus puzzle
    // changes nothing, and an unset solved list leaves 9.
    if (stars == 9 && SolvedPuzzles) {
        const auto& solved = *SolvedPuzzles;
        return std::find(solved.begin(), solved.end(), bonusPuzzleIdentifier) != solved.end() ? 10 : 9;
    }
    return stars;
}

namespace {

// A copy of the asset at key, its load completed at once; none when it does not load.
template <typename T>
std::optional<T> LoadCopy(const Engine::AssetKey& key)
{
    if (key.Empty()) {
        return std::nullopt;
    }
    Engine::AssetHandle<T> handle = Engine::Assets::LoadAsync<T>(key);
    std::optional<T> copy;
    // Blocks until the load ends. The value is copied out before the handle is released, so the
    // copy does not depend on the asset staying loaded.
    if (handle.WaitForCompletion() && handle.Result() != nullptr) {
        copy = *handle.Result();
    }
    handle.Release();
    return copy;
}

} // namespace

std::shared_ptr<BonusStarCalculator> BonusStarCalculator::Load(const Engine::AssetKey& key)
{
    std::optional<BonusStarCalculator> bonus = LoadCopy<BonusStarCalculator>(key);
    if (!bonus) {
        Engine::Log::Error("[Puzzle] Star calculator '" + key.value + "' could not be loaded.");
        return nullptr;
    }
    std::optional<StarCalculator> basic = LoadCopy<StarCalculator>(bonus->basicStarCalculatorAsset);
    if (!basic) {
        Engine::Log::Error("[Puzzle] Basic star calculator '" + bonus->basicStarCalculatorAsset.value +
                           "' could not be loaded.");
        return nullptr;
    }
    // A missing table is not fatal: the calculator is still returned, and with its table empty
    // CalculateStars logs an error and gives 0.
    if (std::optional<StarTable> table = LoadCopy<StarTable>(basic->tableAsset)) {
        basic->table = std::move(*table);
    } else {
        Engine::Log::Error("[Puzzle] Star table '" + basic->tableAsset.value + "' could not be loaded.");
    }
    // Built from the local copies, so setting hints or solved puzzles later does not alter the
    // shared assets.
    bonus->basicStarCalculator = std::make_shared<StarCalculator>(std::move(*basic));
    return std::make_shared<BonusStarCalculator>(std::move(*bonus));
}

void BonusStarCalculator::RegisterType()
{
    Engine::TypeRegistry::RegisterAsset<BonusStarCalculator>(TypeName)
        .Field("basicStarCalculatorAsset", &BonusStarCalculator::basicStarCalculatorAsset)
        .Field("bonusPuzzleIdentifier", &BonusStarCalculator::bonusPuzzleIdentifier);
}

} // namespace Trovask::Vorn
