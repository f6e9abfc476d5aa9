// vorn-synth: renders sound recipes to 16-bit 48 kHz WAV files.
//   vorn-synth RECIPE.json OUT.wav
//   vorn-synth --all RECIPE_DIR OUT_DIR     (every *.json, each to OUT_DIR/<name>.wav)
#include "tools/synth/Synth.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Trovask;

// Upper bound handed to ReadAll for one recipe file: 262144 bytes.
constexpr size_t MaxRecipeFile = 256 * 1024;

// Prints its own failure to stderr, so callers need only turn false into a count or an exit code.
bool LoadRecipe(const std::string& path, Synth::Recipe& recipe)
{
    std::string text;
    Engine::FileResult read = Engine::Files::ReadAll(path, text, MaxRecipeFile);
    if (!read) {
        std::fprintf(stderr, "vorn-synth: %s\n", read.error.c_str());
        return false;
    }
    std::string error;
    if (!Synth::ParseRecipe(text, recipe, error)) {
        // ParseRecipe is given only the text, so the path has to be added here to show which
        // recipe failed.
        std::fprintf(stderr, "vorn-synth: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool WriteSound(const Synth::Recipe& recipe, const std::string& outPath)
{
    const std::vector<uint8_t> wav = Synth::RenderWav(recipe);
    Engine::FileResult written = Engine::Files::WriteAtomic(outPath, wav.data(), wav.size());
    if (!written) {
        std::fprintf(stderr, "vorn-synth: %s\n", written.error.c_str());
        return false;
    }
    std::printf("%s -> %s (%zu bytes)\n", recipe.name.c_str(), outPath.c_str(), wav.size());
    return true;
}

int RenderAll(const std::string& dir, const std::string& outDir)
{
    std::error_code ec;
    std::vector<std::filesystem::path> recipes;
    // If the folder can't be opened, the iterator equals the end iterator, the body is skipped and
    // ec is tested after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            recipes.push_back(entry.path());
        }
    }
    if (ec) {
        std::fprintf(stderr, "vorn-synth: cannot read folder '%s': %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory iteration order is unspecified; sorting keeps the order of work and messages
    // repeatable.
    std::sort(recipes.begin(), recipes.end());
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "vorn-synth: cannot create folder '%s': %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& path : recipes) {
        Synth::Recipe recipe;
        // The output name comes from the recipe, not its file: a.json holding the name "door"
        // becomes door.wav. A failed load skips the write, and one bad recipe doesn't stop the
        // rest.
        if (!LoadRecipe(path.string(), recipe) || !WriteSound(recipe, outDir + "/" + recipe.name + ".wav")) {
            ++failed;
        }
    }
    std::printf("%zu recipes, %d failed\n", recipes.size(), failed);
    // A folder with no recipes counts as success.
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetConsoleEnabled(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--all") {
        return RenderAll(args[1], args[2]);
    }
    // rfind from position 0 is a prefix test, so "--all DIR" without an output folder reaches the
    // usage text instead of being opened as a recipe.
    if (args.size() == 2 && args[0].rfind("--", 0) != 0) {
        Synth::Recipe recipe;
        return LoadRecipe(args[0], recipe) && WriteSound(recipe, args[1]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: vorn-synth RECIPE.json OUT.wav\n       vorn-synth --all RECIPE_DIR OUT_DIR\n");
    // 2 marks wrong usage, 1 a failed run.
    return 2;
}
