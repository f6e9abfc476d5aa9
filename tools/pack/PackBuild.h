#pragma once
// Builds the shipped form of the content: <out>/content holds catalog.json, its parts and the main
// catalogue's own files (what the program needs before any pack); <out>/packs holds one pack per
// catalogue part ("catalog/foyer.json" becomes foyer.vpak, holding every file the part lists) and
// manifest.json: {"packs":{"foyer":{"file":"foyer.vpak","hash":"<16 hex>","bytes":N}}}.
// A WAV longer than oggSeconds becomes Ogg Vorbis (its catalogue entry names the .ogg); shorter
// effects stay as they are, since they play at once and cost little. Assets carrying one of the
// baseLabels stay in the base (moved into the main catalogue): the string tables, which the game
// loads by label across every area, at once, and the sprites, which the renderer reads at once
// when it first draws one. A part left with no files makes no pack.
#include <cstddef>
#include <string>
#include <vector>

namespace Trovask::Build {

struct PackBuildOptions {
    std::string content;
    std::string out;
    double oggSeconds = 2.0;
    float oggQuality = 0.1f;
    std::vector<std::string> baseLabels = {"StringTable", "Sprite"};
};

struct PackBuildReport {
    struct Pack {
        std::string name;
        size_t bytes = 0;
        size_t files = 0;
        std::string hash;
    };
    std::vector<Pack> packs;
    size_t baseBytes = 0;
    size_t wavBytesIn = 0;
    size_t oggBytesOut = 0;
};

// false with error set (the file and the cause) on any unreadable or malformed input.
bool BuildPacks(const PackBuildOptions& options, PackBuildReport& report, std::string& error);

} // namespace Trovask::Build
