// The content lint's driver: the catalogue, each file by its type, then the checks across files.
#include "tools/lint/ContentLint.h"

#include "engine/assets/SceneLoading.h"
#include "engine/audio/AudioClip.h"
#include "engine/files/Files.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "game/localization/LanguageSupport.h"
#include "tools/lint/LintInternal.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Trovask::Vorn::Lint {
namespace {

// Also the name under which problems of the content as a whole are reported, such as a language
// without a string table.
constexpr const char* CatalogFile = "catalog.json";
// The test room's catalogue part, which only tests add (the catalogue does not name it).
constexpr const char* TestRoomPart = "test/catalog.json";

// A catalogue entry that passed the checks of ReadCatalogFile: key, file and type are not empty,
// the type is known, and the file exists inside the content folder.
struct Entry {
    std::string key;
    std::string file;
    std::string type;
    std::vector<std::string> labels;
    std::string path; // in the catalogue, for problems
};

// Accepts paths that can be appended to the content folder without leaving it: no leading slash,
// no backslash, no empty or ".." part. So "rooms/a.json" passes, while "a/../b" and "a//b" do not.
bool SafeRelativePath(const std::string& file)
{
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The bound includes file.size() so that a trailing slash is caught: for "rooms/" start
    // reaches 6, the size, and the part found there is empty. After a last part that is not empty,
    // start is size + 1 and the loop ends.
    while (start <= file.size()) {
        size_t end = file.find('/', start);
        if (end == std::string::npos) {
            end = file.size();
        }
        const std::string part = file.substr(start, end - start);
        if (part.empty() || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Gives an empty string when the member is missing or not a string, so the caller can test for
// empty without knowing which it was. A missing member is reported only when required.
std::string StringMember(const Json& json, const char* name, const std::string& path, Report& report, bool required)
{
    auto it = json.find(name);
    if (it == json.end()) {
        if (required) {
            report.Add(CatalogFile, path, std::string("missing member '") + name + "'");
        }
        return {};
    }
    if (!it->is_string()) {
        report.Add(CatalogFile, path + "." + name, "expected a string");
        return {};
    }
    return it->get<std::string>();
}

// One catalogue file: the main one may name parts, which may not.
void ReadCatalogFile(const std::string& folder, const std::string& file, bool allowParts,
                     std::map<std::string, std::string>& keys, std::vector<std::string>& parts,
                     std::vector<Entry>& entries, Report& report)
{
    // Hides the constant of the same name, so that the reports in this function go under the file
    // being read, be it the main catalogue or a part.
    const char* const CatalogFile = file.c_str();
    Json catalog;
    if (!ReadJsonFile(folder, file, catalog, report)) {
        return;
    }
    // Checked up front because the lines below index "assets" as an array; without it nothing else
    // of the file is looked at.
    if (!catalog.is_object() || !catalog.contains("assets") || !catalog["assets"].is_array()) {
        report.Add(CatalogFile, "", "expected {\"assets\":[...]}");
        return;
    }
    for (const auto& item : catalog.items()) {
        if (item.key() == "parts" && allowParts) {
            if (!item.value().is_array()) {
                report.Add(CatalogFile, "parts", "expected an array of catalogue files");
                continue;
            }
            for (const Json& part : item.value()) {
                // A bad part name is reported and dropped, while the other parts are still read.
                if (!part.is_string() || !SafeRelativePath(part.get<std::string>())) {
                    report.Add(CatalogFile, "parts", "a part must be a plain path inside the content folder");
                } else {
                    parts.push_back(part.get<std::string>());
                }
            }
        } else if (item.key() != "assets") {
            report.Add(CatalogFile, item.key(), "unknown member '" + item.key() + "' of the catalogue");
        }
    }
    static const std::set<std::string> types = {"scene", "template", "data", "text", "bytes"};
    const Json& assets = catalog["assets"];
    for (size_t i = 0; i < assets.size(); ++i) {
        // In a part the path starts with the part's file name, as other messages quote it alone: a
        // duplicate key is "also assets[3]" for the main catalogue but "also test/catalog.json:
        // assets[3]" for the part. CheckSprites tells the two apart by the colon.
        const std::string path = (allowParts ? "" : file + ": ") + "assets[" + std::to_string(i) + "]";
        const Json& json = assets[i];
        if (!json.is_object()) {
            report.Add(CatalogFile, path, "expected an asset entry");
            continue;
        }
        for (const auto& item : json.items()) {
            if (item.key() != "key" && item.key() != "file" && item.key() != "type" && item.key() != "labels") {
                report.Add(CatalogFile, path + "." + item.key(), "unknown member '" + item.key() + "' of an asset entry");
            }
        }
        // Braced initializers are evaluated from left to right, so problems come out in the order
        // key, file, type.
        Entry entry{StringMember(json, "key", path, report, true), StringMember(json, "file", path, report, true),
                    StringMember(json, "type", path, report, true), {}, path};
        if (auto labels = json.find("labels"); labels != json.end()) {
            if (!labels->is_array()) {
                report.Add(CatalogFile, path + ".labels", "expected an array of labels");
            } else {
                for (const Json& label : *labels) {
                    if (label.is_string()) {
                        entry.labels.push_back(label.get<std::string>());
                    } else {
                        // Only the bad label is lost; the entry stays with its other labels.
                        report.Add(CatalogFile, path + ".labels", "a label must be a string");
                    }
                }
            }
        }
        if (entry.key.empty() || entry.file.empty() || entry.type.empty()) {
            continue;
        }
        // The map is shared by all catalogue files of a run, so a part cannot reuse a key of the
        // main one. The key is claimed before type and file are checked: an entry refused below
        // still makes a later one with its key a duplicate.
        if (auto [it, added] = keys.emplace(entry.key, path); !added) {
            report.Add(CatalogFile, path + ".key", "duplicate asset key '" + entry.key + "' (also " + it->second + ")");
            continue;
        }
        if (types.count(entry.type) == 0) {
            report.Add(CatalogFile, path + ".type", "unknown asset type '" + entry.type + "'");
            continue;
        }
        // Must come before the lookup on disk, which joins the name to the content folder.
        if (!SafeRelativePath(entry.file)) {
            report.Add(CatalogFile, path + ".file", "'" + entry.file + "' is not a plain path inside the content folder");
            continue;
        }
        if (!Engine::Files::Exists(folder + "/" + entry.file)) {
            report.Add(CatalogFile, path + ".file", "no file '" + entry.file + "'");
            continue;
        }
        entries.push_back(std::move(entry));
    }
}

// Reads the main catalogue, then the parts it names, then the extra ones. The order decides which
// of two equal keys counts as the first and which is reported.
std::vector<Entry> ReadCatalog(const std::string& folder, const std::vector<std::string>& extraParts, Report& report)
{
    std::vector<Entry> entries;
    std::map<std::string, std::string> keys; // key -> where first
    std::vector<std::string> parts;
    ReadCatalogFile(folder, CatalogFile, true, keys, parts, entries, report);
    parts.insert(parts.end(), extraParts.begin(), extraParts.end());
    // Parts are read with allowParts false, so this stays empty and nesting ends at one level.
    std::vector<std::string> none;
    for (const std::string& part : parts) {
        ReadCatalogFile(folder, part, false, keys, none, entries, report);
    }
    return entries;
}

bool HasLabel(const Entry& entry, const char* label)
{
    return std::find(entry.labels.begin(), entry.labels.end(), label) != entry.labels.end();
}

// Checks one document by itself and adds what it uses or defines to collected. Those keys can be
// judged only after every entry has passed through here, since an asset may use one that comes
// later.
void LintEntry(const std::string& folder, const Entry& entry, Collected& collected, Report& report)
{
    if (entry.type != "scene" && entry.type != "template" && entry.type != "data") {
        return; // texts and bytes are the game's own business
    }
    Json document;
    if (!ReadJsonFile(folder, entry.file, document, report)) {
        return;
    }
    if (entry.type == "scene") {
        LintScene(document, entry.file, collected, report);
        // Room scenes get the room checks on top of the general scene checks, not instead of them.
        if (HasLabel(entry, "Room")) {
            LintRoom(document, entry.file, report);
        }
    } else if (entry.type == "template") {
        LintTemplate(document, entry.file, collected, report);
    } else {
        LintData(document, entry.file, entry.labels, collected, report);
    }
}

// Knows only entries that ReadCatalog kept, so a refused entry is reported once for itself and
// again at each use of its key.
void CheckAssetKeys(const std::vector<Entry>& entries, const Collected& collected, Report& report)
{
    std::set<std::string> keys;
    for (const Entry& entry : entries) {
        keys.insert(entry.key);
    }
    for (const KeyUse& use : collected.assetKeys) {
        if (keys.count(use.key) == 0) {
            report.Add(use.file, use.path, "no asset '" + use.key + "' in the catalogue");
        }
    }
}

// Why the entry's file cannot be shown as a picture; empty when it is a sound PNG.
std::string PictureProblem(const std::string& folder, const Entry& entry)
{
    // The texts returned here begin with a verb because the callers put the sprite's key before
    // them: sprite 'door' is a data asset, and so on.
    if (entry.type != "bytes") {
        return "is a " + entry.type + " asset, not a PNG (type \"bytes\")";
    }
    std::vector<uint8_t> bytes;
    Engine::FileResult read = Engine::Files::ReadAllBytes(folder + "/" + entry.file, bytes, Engine::Texture::MaxFileBytes);
    if (!read) {
        return "names '" + entry.file + "': " + read.error;
    }
    int width = 0;
    int height = 0;
    // The width and height are required outputs of the check and are not used further.
    std::string problem = Engine::CheckPngStructure(bytes.data(), bytes.size(), width, height);
    return problem.empty() ? problem : "names '" + entry.file + "', not a usable PNG: " + problem;
}

// Pictures: every key a sprite field names, and every entry labelled "Sprite", is a sound PNG.
void CheckSprites(const std::string& folder, const std::vector<Entry>& entries, const Collected& collected, Report& report)
{
    std::map<std::string, const Entry*> byKey;
    std::map<std::string, std::string> problems; // key -> problem, each file read once
    // Returns a reference into the map, which stays valid when later keys are added, as std::map
    // does not move its elements. Sound pictures are kept too, as an empty text, so they are not
    // read again either.
    const auto problemOf = [&](const Entry& entry) -> const std::string& {
        auto found = problems.find(entry.key);
        if (found == problems.end()) {
            found = problems.emplace(entry.key, PictureProblem(folder, entry)).first;
        }
        return found->second;
    };
    for (const Entry& entry : entries) {
        // Points into entries, which must outlive the map and not change while it is in use.
        byKey.emplace(entry.key, &entry);
        const bool labelled = std::find(entry.labels.begin(), entry.labels.end(), "Sprite") != entry.labels.end();
        if (labelled && !problemOf(entry).empty()) {
            // A part's entry path starts with the part's file already.
            const bool inPart = entry.path.find(':') != std::string::npos;
            // AddLine takes the finished line, so the file name is put before the path only when
            // it is not there already. Both kinds then read "<catalogue file>: assets[2]: sprite
            // ...".
            report.AddLine((inPart ? "" : std::string(CatalogFile) + ": ") + entry.path + ": sprite '" + entry.key + "' " +
                           problemOf(entry));
        }
    }
    for (const KeyUse& use : collected.spriteKeys) {
        auto found = byKey.find(use.key);
        if (found == byKey.end()) {
            // Reported at the place of use, so a broken picture named by three fields gives three
            // lines, though its file is read once.
            report.Add(use.file, use.path, "no asset '" + use.key + "' in the catalogue");
        } else if (const std::string& problem = problemOf(*found->second); !problem.empty()) {
            report.Add(use.file, use.path, "sprite '" + use.key + "' " + problem);
        }
    }
}

// Sounds: every WAV or Ogg file of the catalogue, and every entry labelled as audio, decodes with
// the game's own decoders.
void CheckSounds(const std::string& folder, const std::vector<Entry>& entries, Report& report)
{
    for (const Entry& entry : entries) {
        const std::string extension = Engine::Files::Extension(entry.file);
        const bool sound = extension == ".wav" || extension == ".ogg" || HasLabel(entry, "Audio") ||
                           HasLabel(entry, "VoiceOver");
        if (!sound || entry.type != "bytes") {
            continue;
        }
        std::vector<uint8_t> bytes;
        // The default limits of the decoder also cap how much of the file is read.
        const Engine::AudioDecodeLimits limits;
        Engine::FileResult read = Engine::Files::ReadAllBytes(folder + "/" + entry.file, bytes, limits.maxBytes);
        // The bytes are decoded only when the read succeeded; otherwise its error is the problem.
        // Empty means playable.
        std::string problem = read ? SoundProblem(bytes, entry.key) : read.error;
        if (!problem.empty()) {
            report.Add(entry.file, "", "not a playable sound: " + problem);
        }
    }
}

// Every key in every supported language, and every key content uses defined in all of them.
void CheckStrings(const Collected& collected, Report& report)
{
    std::map<std::string, std::set<std::string>> byLanguage;
    std::map<std::string, std::string> firstFile; // language -> a file of it
    // Tables of one language are merged, so a key may stand in any of its files. A missing key
    // belongs to no file, so it is reported against the first table of the language.
    for (const StringTable& table : collected.stringTables) {
        byLanguage[table.language].insert(table.keys.begin(), table.keys.end());
        firstFile.emplace(table.language, table.file);
    }
    // Without any table a single line stands for all uses, instead of one for each key.
    if (byLanguage.empty()) {
        if (!collected.stringKeys.empty()) {
            report.Add(CatalogFile, "", "content uses string keys but there is no string table");
        }
        return;
    }
    // Starts with the languages the game supports and adds those found only in tables. A supported
    // language without a table is thus noticed, and an extra one is held to the same keys.
    std::vector<std::string> languages = MirelLocalization::LanguageSupport{}.SupportedLanguages();
    for (const auto& [language, keys] : byLanguage) {
        bool listed = false;
        for (const std::string& code : languages) {
            listed = listed || code == language;
        }
        if (!listed) {
            languages.push_back(language);
        }
    }
    // The union over all languages is what each must define. With a and b in one language and only
    // a in another, b is reported as missing in the second.
    std::set<std::string> all;
    for (const auto& [language, keys] : byLanguage) {
        all.insert(keys.begin(), keys.end());
    }
    for (const std::string& language : languages) {
        auto found = byLanguage.find(language);
        if (found == byLanguage.end()) {
            report.Add(CatalogFile, "", "no string table for the language '" + language + "'");
            continue;
        }
        for (const std::string& key : all) {
            if (found->second.count(key) == 0) {
                report.Add(firstFile[language], "fields.keys", "string key '" + key + "' is missing in '" + language + "'");
            }
        }
    }
    // A key defined in at least one language is not reported here, as the loop above has already
    // named the languages that lack it.
    for (const KeyUse& use : collected.stringKeys) {
        if (all.count(use.key) == 0) {
            report.Add(use.file, use.path, "no string key '" + use.key + "' in any language");
        }
    }
}

void CheckPuzzleIds(const Collected& collected, Report& report)
{
    std::map<std::string, const PuzzleUse*> seen;
    for (const PuzzleUse& puzzle : collected.puzzles) {
        // A failed emplace leaves the first puzzle in place, so a third use of an id is also
        // reported against the first, not the second.
        if (auto [it, added] = seen.emplace(puzzle.id, &puzzle); !added) {
            report.Add(puzzle.file, puzzle.path,
                       "duplicate puzzle id '" + puzzle.id + "' (also " + it->second->file + ": " + it->second->path + ")");
        }
    }
}

// Every BakedLight in a scene names baked light that reads and was baked from this very scene
// file: a room changed since its bake is stale (bake it again, docs/rendering.md).
void FindBakedLights(const Json& node, std::vector<std::string>& assets)
{
    // Collects the asset keys in document order, once per component, so a key used twice is listed
    // twice. A component whose asset is absent or not a string adds nothing.
    if (node.is_object()) {
        const auto type = node.find("type");
        if (type != node.end() && type->is_string() && *type == "Trovask.Engine.BakedLight") {
            const auto fields = node.find("fields");
            if (fields != node.end() && fields->is_object() && fields->contains("asset") &&
                (*fields)["asset"].is_string()) {
                assets.push_back((*fields)["asset"].get<std::string>());
            }
        }
    }
    if (node.is_object() || node.is_array()) {
        // Iterating a JSON object visits its member values, so this reaches components at any
        // depth, also below a node that matched.
        for (const Json& child : node) {
            FindBakedLights(child, assets);
        }
    }
}

void CheckBakedLight(const std::string& folder, const std::vector<Entry>& entries, Report& report)
{
    std::map<std::string, const Entry*> byKey;
    for (const Entry& entry : entries) {
        byKey.emplace(entry.key, &entry);
    }
    for (const Entry& entry : entries) {
        if (entry.type != "scene") {
            continue;
        }
        // The scene is read again as raw bytes because the hash covers the text itself: changing
        // only its whitespace makes the bake stale.
        std::vector<uint8_t> text;
        if (!Engine::Files::ReadAllBytes(folder + "/" + entry.file, text, Engine::SceneMaxBytes)) {
            continue; // reported with the scene
        }
        Json document;
        // LintEntry has already reported what is wrong with the JSON, so the problems of this
        // second parse are thrown away.
        Report ignored;
        if (!ParseJson(std::string(text.begin(), text.end()), entry.file, document, ignored)) {
            continue;
        }
        std::vector<std::string> assets;
        FindBakedLights(document, assets);
        for (const std::string& key : assets) {
            const auto found = byKey.find(key);
            if (found == byKey.end()) {
                continue; // an unknown asset key is reported with the scene
            }
            std::vector<uint8_t> bytes;
            Engine::BakedLightFile file;
            std::string error;
            const Engine::FileResult read =
                Engine::Files::ReadAllBytes(folder + "/" + found->second->file, bytes, Engine::BakedLightFile::MaxFileBytes);
            // Each step needs the one before: only bytes that were read can be decoded, and only a
            // decoded file has a hash to compare. The first failure is the one reported.
            if (!read) {
                error = read.error;
            } else if (!Engine::BakedLightFile::Decode(bytes, file, error)) {
                // the reason is in error
            } else if (file.sceneHash != Engine::BakedLightFile::SceneHash({reinterpret_cast<const char*>(text.data()),
                                                                           text.size()})) {
                error = "stale: baked from another version of " + entry.file + " (bake the room again)";
            }
            if (!error.empty()) {
                report.Add(found->second->file, "", "baked light '" + key + "': " + error);
            }
        }
    }
}

// The catalogue with the given extra parts, as the game would read it.
std::vector<std::string> LintCatalogue(const std::string& contentFolder, const std::vector<std::string>& extraParts)
{
    // Each run has its own report and collected uses, so what a run with extra parts finds cannot
    // leak into the plain one.
    Report report;
    Collected collected;
    const std::vector<Entry> entries = ReadCatalog(contentFolder, extraParts, report);
    for (const Entry& entry : entries) {
        LintEntry(contentFolder, entry, collected, report);
    }
    // From here on the checks look across files and need collected to be complete, so they follow
    // the loop over all entries.
    CheckAssetKeys(entries, collected, report);
    CheckSprites(contentFolder, entries, collected, report);
    CheckSounds(contentFolder, entries, report);
    CheckBakedLight(contentFolder, entries, report);
    CheckStrings(collected, report);
    CheckTexts(collected.stringTables, report);
    CheckTextSize(collected, report);
    CheckPuzzleIds(collected, report);
    return report.lines;
}

} // namespace

// Returns the problems of the plain run first, in their order, followed by those that appear only
// with the test room's part.
std::vector<std::string> LintContent(const std::string& contentFolder)
{
    std::vector<std::string> lines = LintCatalogue(contentFolder, {});
    // The test room's part on top: what a test reads must be as sound, and the shipped content,
    // linted alone above, must not lean on it.
    if (Engine::Files::Exists(contentFolder + "/" + TestRoomPart)) {
        for (std::string& line : LintCatalogue(contentFolder, {TestRoomPart})) {
            // The second run reads the shipped content again and repeats its problems. Lines are
            // compared as whole texts, so a problem worded differently because of the part is kept
            // as a new one.
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
                lines.push_back(std::move(line));
            }
        }
    }
    return lines;
}

} // namespace Trovask::Vorn::Lint
