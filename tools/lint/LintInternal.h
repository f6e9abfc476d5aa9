#pragma once
// Internal to the content lint: the report, the parsed files and what the per-file checks collect
// for the checks across files.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Trovask::Engine {
class Scene;
class SceneObject;
}

namespace Trovask::Vorn::Lint {

using Json = nlohmann::ordered_json;

// Bounds on hostile files, the same as the game's loader.
inline constexpr size_t MaxFileBytes = size_t{16} << 20;
inline constexpr int MaxJsonDepth = 128;
inline constexpr int MaxObjectDepth = 40;

class Report {
public:
    void Add(const std::string& file, const std::string& path, const std::string& what)
    {
        lines.push_back(file + ": " + (path.empty() ? std::string() : path + ": ") + what);
    }
    // A problem already formatted as "<file>: <path>: <what>" (the type registry's errors).
    void AddLine(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> lines;
};

// A value of content that names something elsewhere: an asset key or a string-table key.
struct KeyUse {
    std::string file;
    std::string path;
    std::string key;
};

struct PuzzleUse {
    std::string file;
    std::string path;
    std::string id;
};

struct StringTable {
    std::string file;
    std::string language;
    std::vector<std::string> keys;
    std::vector<std::string> values; // one per key; empty where the value is no string
};

// A text box that shows string-table texts: one key, or (key empty) every key with the prefix
// and suffix; its size in canvas units at the reference resolution.
struct TextBox {
    std::string file;
    std::string path;
    std::string key;
    std::string prefix;
    std::string suffix;
    float width = 0;
    float height = 0;
    float fontSize = 0;
    float lineSpacing = 1;
    bool wrap = true;
    // Below a scroll view: only the width counts.
    bool scrolls = false;
};

struct Collected {
    std::vector<KeyUse> assetKeys;
    // Asset keys of pictures (Image.sprite, item icons): they must name PNG files.
    std::vector<KeyUse> spriteKeys;
    std::vector<KeyUse> stringKeys;
    std::vector<PuzzleUse> puzzles;
    std::vector<StringTable> stringTables;
    std::vector<TextBox> textBoxes;
    // Scene name -> the file that first used it.
    std::map<std::string, std::string> sceneNames;
};

// Reads and parses a file of the content folder: bounded, depth-limited, every duplicate member
// name reported. False (with the problem reported) when the file cannot be used at all.
bool ReadJsonFile(const std::string& folder, const std::string& file, Json& out, Report& report);
// The same over text already read, for tests and the catalogue.
bool ParseJson(const std::string& text, const std::string& file, Json& out, Report& report);

// Per-file checks (LintObjects.cpp).
void LintScene(const Json& document, const std::string& file, Collected& collected, Report& report);
void LintTemplate(const Json& document, const std::string& file, Collected& collected, Report& report);
void LintData(const Json& document, const std::string& file, const std::vector<std::string>& labels,
              Collected& collected, Report& report);

// A room scene (catalogue label "Room") must have objects to play in.
void LintRoom(const Json& document, const std::string& file, Report& report);
// Sound effects: at least one clip, no empty clip key, no range with its minimum above its maximum.
void LintSoundEffect(const void* soundEffect, const std::string& file, Report& report);
// Why the sound file cannot be played by the game (decoded with the engine's own decoders); empty
// when it decodes.
std::string SoundProblem(const std::vector<uint8_t>& bytes, const std::string& name);
// Texts of the string tables (LintTexts.cpp): every text with a brace is a valid composite format,
// and a key's texts use the same placeholders in every language.
void CheckTexts(const std::vector<StringTable>& tables, Report& report);

// Larger text (LintTextSize.cpp): the text boxes of a scene, and every string shown in one
// measured at 130 % with the game's font.
void CollectTextBoxes(const Engine::Scene& scene, const std::string& file, Collected& collected);
void CheckTextSize(const Collected& collected, Report& report);

// Never colour alone (LintColour.cpp): every object with a "Wire..." or "Plug..." child also has
// a "Mark..." child holding a text (the colour's shape or letter).
void CheckColourMarks(const Engine::SceneObject& root, const std::string& file, Report& report);

// Which authored fields name other content (LintFields.cpp). Both take the registered type name.
bool IsAssetKeyField(const std::string& typeName, const std::string& field);
bool IsSpriteKeyField(const std::string& typeName, const std::string& field);
bool IsStringKeyField(const std::string& typeName, const std::string& field);
// Collects the keys of one authored field value (a string or an array of strings).
void CollectFieldKeys(const std::string& typeName, const std::string& field, const Json& value,
                      const std::string& file, const std::string& path, Collected& collected);

} // namespace Trovask::Vorn::Lint
