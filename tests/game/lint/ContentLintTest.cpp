// The content lint on small content folders written for each case, and on the game's own content.
#include "tests/support/SourcePaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Light.h"
#include "game/GameTypes.h"
#include "tests/support/TestWorld.h"
#include "tools/lint/ContentLint.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Trovask::Vorn::Lint {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// A short sound the engine's WAV decoder takes.
std::string ClickWav()
{
    // 64 samples at 8000 Hz in one channel make a sound of 8 ms.
    const std::vector<float> samples(64, 0.25f);
    const std::vector<uint8_t> bytes =
        Engine::EncodeWav(samples.data(), static_cast<int64_t>(samples.size()), 1, 8000, Engine::WavEncoding::Pcm16);
    // Built from the byte range, so zero bytes inside the sound are kept; a string made from a C
    // pointer would end at the first one.
    return std::string(bytes.begin(), bytes.end());
}

// A clean folder: a room with a puzzle under its manager, a hint collection, a sound with its
// sound effect and the string tables of the five languages.
Files CleanContent()
{
    Files files;
    // The order of the entries is part of the tests: expected lines name them by index, with
    // Hints_Door at assets[5] and Sfx_Click at assets[6]. A new entry belongs at the end.
    files["catalog.json"] = R"({"assets":[
      {"key":"StringTable_en","file":"strings/en.json","type":"data","labels":["StringTable","en"]},
      {"key":"StringTable_de","file":"strings/de.json","type":"data","labels":["StringTable","de"]},
      {"key":"StringTable_fr","file":"strings/fr.json","type":"data","labels":["StringTable","fr"]},
      {"key":"StringTable_it","file":"strings/it.json","type":"data","labels":["StringTable","it"]},
      {"key":"StringTable_es","file":"strings/es.json","type":"data","labels":["StringTable","es"]},
      {"key":"Hints_Door","file":"data/Hints_Door.json","type":"data"},
      {"key":"Sfx_Click","file":"audio/click.wav","type":"bytes"},
      {"key":"Room_A","file":"scenes/Room_A.json","type":"scene","labels":["Scene","Room"]},
      {"key":"Sound_Click","file":"data/Sound_Click.json","type":"data"}
    ]})";
    // Keys and values pair up by index, so the German table holds LanguageCode = "de" and
    // Door_Title = "Door". The code must match the label the catalogue gives the table, and every
    // language needs the same keys and placeholders, otherwise the lint has something to report.
    for (const char* code : {"en", "de", "fr", "it", "es"}) {
        files[std::string("strings/") + code + ".json"] =
            std::string(R"({"type":"Trovask.MirelLocalization.StringTableAsset","fields":{"keys":["LanguageCode","Door_Title"],"values":[")") +
            code + R"(","Door"]}})";
    }
    // A collection without hints is accepted as it is. The closing "}}" occurs once in the text,
    // and the case for invalid JSON cuts it down to "}".
    files["data/Hints_Door.json"] = R"({"type":"Trovask.Vorn.HintCollection","fields":{"hintContents":[]}})";
    files["audio/click.wav"] = ClickWav();
    // Volume and pitch are ranges, minimum first; the cases for inverted ranges put the larger
    // number in front.
    files["data/Sound_Click.json"] = R"({"type":"Trovask.Audio.Sound.SoundEffect",
      "fields":{"clips":["Sfx_Click"],"volume":[0.8,0.9],"pitch":[0.95,1.05]}})";
    // The paths in the expected lines follow this layout: objects[0] is the manager,
    // objects[0].children[0] its puzzle and objects[1] the label. Moving or inserting objects here
    // changes those paths in the case table.
    files["scenes/Room_A.json"] = R"({"name":"Room_A","objects":[
      {"name":"Puzzles","components":[{"type":"Trovask.Vorn.PuzzleManager"}],"children":[
        {"name":"Puzzle_Door","components":[{"type":"Trovask.Vorn.Puzzle",
          "fields":{"interactionElementType":"SafeSaveData","hintCollection":"Hints_Door"}}]}
      ]},
      {"name":"Label","components":[{"type":"Trovask.MirelLocalization.LocalizedText","fields":{"key":"Door_Title"}}]}
    ]})";
    return files;
}

class ContentLintTest : public Engine::Testing::TestWorld {
protected:
    // The content names its types by strings such as "Trovask.Vorn.PuzzleManager". They have to be
    // registered before the lint can tell a known type from an unknown one.
    ContentLintTest() { RegisterGameTypes(); }

    // Writes the files to disk and lints the folder, so the test goes through the same entry point
    // as the check of the game's own content.
    std::vector<std::string> Lint(const Files& files)
    {
        // Each call gets a new folder: content1, content2 and so on. In a shared one, files from
        // an earlier call would still lie there, and a case that removes a file would find the old
        // copy.
        const fs::path root = fs::path(DataFolder()) / ("content" + std::to_string(++folders));
        for (const auto& [name, text] : files) {
            fs::create_directories((root / name).parent_path());
            // Binary mode keeps the bytes as they are, which the sounds and the hash of a scene's
            // text depend on. The temporary stream closes at the end of the statement, so the file
            // is complete before the lint reads it.
            std::ofstream(root / name, std::ios::binary) << text;
        }
        return LintContent(root.string());
    }

    int folders = 0;
};

// Puts the problems into one text, one per line. No problems give an empty string, so comparing
// with "" prints the whole list when a test fails.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The base for the cases below: as the unchanged content gives no lines at all, whatever a case
// reports comes from its own change.
TEST_F(ContentLintTest, CleanContentHasNoProblems)
{
    EXPECT_EQ(Joined(Lint(CleanContent())), "");
}

// One case is one replacement in one file. The expected text is searched for inside the report, so
// an entry that ends in ": " or "(" leaves open the detail that follows.
struct Case {
    const char* name;
    const char* file;
    const char* from; // replaced in the clean file...
    const char* to;   // ...by this
    const char* expected; // a whole problem line
};

// The change and the report may concern different files: {1} put into the English table is
// reported for the German one, because the other languages are compared with English. Positions
// count from zero: in "Porte }" the brace is at 6. Changing the leading "RIFF" of the sound to
// "OggS" gets it reported as a broken Ogg, while "RIFX" fits neither format. Each search text must
// occur in its file, and its first occurrence is the one replaced.
const Case Cases[] = {
    {"unknown component type", "scenes/Room_A.json", "Trovask.MirelLocalization.LocalizedText", "Trovask.Vorn.NoSuchThing",
     "scenes/Room_A.json: objects[1].components[0].type: unknown component type 'Trovask.Vorn.NoSuchThing'"},
    {"data type used as a component", "scenes/Room_A.json", "Trovask.MirelLocalization.LocalizedText",
     "Trovask.Vorn.HintCollection",
     "scenes/Room_A.json: objects[1].components[0].type: 'Trovask.Vorn.HintCollection' is a data-asset type, not a component"},
    {"unknown field", "scenes/Room_A.json", R"({"key":"Door_Title"})", R"({"kee":"Door_Title"})",
     "scenes/Room_A.json: objects[1].components[0].fields.kee: unknown field 'kee' of Trovask.MirelLocalization.LocalizedText"},
    {"unknown object member", "scenes/Room_A.json", R"({"name":"Label",)", R"({"name":"Label","colour":1,)",
     "scenes/Room_A.json: objects[1].colour: unknown member 'colour' of an object"},
    {"wrong field value", "scenes/Room_A.json", R"("key":"Door_Title")", R"("key":7)",
     "scenes/Room_A.json: objects[1].components[0].fields.key: expected a string, got number"},
    {"object reference to nothing", "scenes/Room_A.json", R"({"type":"Trovask.Vorn.PuzzleManager"})",
     R"({"type":"Trovask.Vorn.UI.ClosePanelButton","fields":{"panel":"Puzzles/Nope"}},{"type":"Trovask.Vorn.PuzzleManager"})",
     "scenes/Room_A.json: objects[0].components[0].fields.panel: no object at path 'Puzzles/Nope'"},
    {"reference to a missing component", "scenes/Room_A.json", R"({"type":"Trovask.Vorn.PuzzleManager"})",
     R"({"type":"Trovask.Vorn.UI.ClosePanelButton","fields":{"panel":"Label"}},{"type":"Trovask.Vorn.PuzzleManager"})",
     "scenes/Room_A.json: objects[0].components[0].fields.panel: object 'Label' has no fitting component"},
    {"duplicate sibling names", "scenes/Room_A.json", R"({"name":"Label",)", R"({"name":"Puzzles",)",
     "scenes/Room_A.json: objects[1].name: duplicate object name 'Puzzles' among its siblings"},
    {"duplicate JSON member", "scenes/Room_A.json", R"({"key":"Door_Title"})", R"({"key":"Door_Title","key":"Door_Title"})",
     "scenes/Room_A.json: objects[1].components[0].fields.key: duplicate member 'key'"},
    {"duplicate catalogue key", "catalog.json", R"("key":"Sfx_Click")", R"("key":"Hints_Door")",
     "catalog.json: assets[6].key: duplicate asset key 'Hints_Door' (also assets[5])"},
    {"catalogue file missing", "catalog.json", "audio/click.wav", "audio/gone.wav",
     "catalog.json: assets[6].file: no file 'audio/gone.wav'"},
    {"catalogue path leaving the folder", "catalog.json", "audio/click.wav", "../click.wav",
     "catalog.json: assets[6].file: '../click.wav' is not a plain path inside the content folder"},
    {"unknown asset type", "catalog.json", R"("type":"bytes")", R"("type":"sound")",
     "catalog.json: assets[6].type: unknown asset type 'sound'"},
    {"asset key naming nothing", "scenes/Room_A.json", R"("hintCollection":"Hints_Door")", R"("hintCollection":"Hints_Window")",
     "scenes/Room_A.json: objects[0].children[0].components[0].fields.hintCollection: no asset 'Hints_Window' in the catalogue"},
    // 22 px fits 80 x 26; the same word at 130 % (28.6 px) is taller than the box.
    {"text too large for its box at 130 %", "scenes/Room_A.json", R"({"name":"Label","components":[)",
     R"({"name":"Label","components":[{"type":"Trovask.Engine.RectTransform","fields":{"sizeDelta":[80,26]}},
        {"type":"Trovask.Engine.Text","fields":{"fontSize":22}},)",
     "scenes/Room_A.json: Label: 'Door_Title' in 'en' runs out of its box at 130 % text size ("},
    {"a wire told by its colour alone", "scenes/Room_A.json", R"({"name":"Label",)",
     R"({"name":"Panel","children":[{"name":"Wire0"},{"name":"Plug0"}]},{"name":"Label",)",
     "scenes/Room_A.json: Panel: a wire or plug tells its colour only: give it a shape or letter (a 'Mark...' text beside it)"},
    {"sprite naming nothing", "scenes/Room_A.json", R"({"name":"Label","components":[)",
     R"({"name":"Label","components":[{"type":"Trovask.Engine.Image","fields":{"sprite":"Icon_None"}},)",
     "scenes/Room_A.json: objects[1].components[0].fields.sprite: no asset 'Icon_None' in the catalogue"},
    {"sprite naming a sound", "scenes/Room_A.json", R"({"name":"Label","components":[)",
     R"({"name":"Label","components":[{"type":"Trovask.Engine.Image","fields":{"sprite":"Sfx_Click"}},)",
     "scenes/Room_A.json: objects[1].components[0].fields.sprite: sprite 'Sfx_Click' names 'audio/click.wav', not a usable PNG: "},
    {"sprite naming a data asset", "scenes/Room_A.json", R"({"name":"Label","components":[)",
     R"({"name":"Label","components":[{"type":"Trovask.Engine.Image","fields":{"sprite":"Hints_Door"}},)",
     "scenes/Room_A.json: objects[1].components[0].fields.sprite: sprite 'Hints_Door' is a data asset, not a PNG (type \"bytes\")"},
    {"catalogued sprite that is no PNG", "catalog.json", R"("type":"bytes"})", R"("type":"bytes","labels":["Sprite"]})",
     "catalog.json: assets[6]: sprite 'Sfx_Click' names 'audio/click.wav', not a usable PNG: "},
    {"string key defined nowhere", "scenes/Room_A.json", R"({"key":"Door_Title"})", R"({"key":"Door_Name"})",
     "scenes/Room_A.json: objects[1].components[0].fields.key: no string key 'Door_Name' in any language"},
    {"string key missing in one language", "strings/it.json", R"(["LanguageCode","Door_Title"])", R"(["LanguageCode","Door_Titel"])",
     "strings/it.json: fields.keys: string key 'Door_Title' is missing in 'it'"},
    {"duplicate string key", "strings/fr.json", R"(["LanguageCode","Door_Title"])", R"(["LanguageCode","LanguageCode"])",
     "strings/fr.json: fields.keys[1]: duplicate string key 'LanguageCode'"},
    {"language code against its label", "strings/es.json", R"(["es","Door"])", R"(["en","Door"])",
     "strings/es.json: fields.values[0]: LanguageCode 'en' but the catalogue labels the table 'es'"},
    {"unknown data type", "data/Hints_Door.json", "Trovask.Vorn.HintCollection", "Trovask.Vorn.HintList",
     "data/Hints_Door.json: type: unknown data-asset type 'Trovask.Vorn.HintList'"},
    {"invalid JSON", "data/Hints_Door.json", "}}", "}",
     "data/Hints_Door.json: not valid JSON"},
    {"puzzle outside a manager", "scenes/Room_A.json", R"({"type":"Trovask.Vorn.PuzzleManager"})", R"({"type":"Trovask.Vorn.Bootstrap"})",
     "scenes/Room_A.json: objects[0].children[0].components[0]: puzzle 'Puzzle_Door' is not on or below a puzzle manager: it is never reached"},
    {"puzzle below an inactive object", "scenes/Room_A.json", R"({"name":"Puzzle_Door",)", R"({"name":"Puzzle_Door","active":false,)",
     "scenes/Room_A.json: objects[0].children[0].components[0]: puzzle 'Puzzle_Door' is below the inactive object 'Puzzles/Puzzle_Door': it is never reached"},
    {"puzzle of an unknown record type", "scenes/Room_A.json", R"("SafeSaveData")", R"("SaveSafeData")",
     "scenes/Room_A.json: objects[0].children[0].components[0].fields.interactionElementType: unknown record type 'SaveSafeData'"},
    {"puzzle watching nothing", "scenes/Room_A.json", R"("interactionElementType":"SafeSaveData",)", "",
     "scenes/Room_A.json: objects[0].children[0].components[0]: puzzle 'Puzzle_Door' watches no record type: it can never be solved"},
    {"room scene without objects", "scenes/Room_A.json", R"({"name":"Room_A","objects":)", R"({"name":"Room_A","objectz":)",
     "scenes/Room_A.json: a room scene without \"objects\": the room would be empty"},
    {"sound that is no WAV", "audio/click.wav", "RIFF", "RIFX",
     "audio/click.wav: not a playable sound: audio 'Sfx_Click': neither a WAV nor an Ogg file"},
    {"broken WAV", "audio/click.wav", "fmt ", "fmx ", "audio/click.wav: not a playable sound: WAV 'Sfx_Click': "},
    {"broken Ogg", "audio/click.wav", "RIFF", "OggS", "audio/click.wav: not a playable sound: Ogg 'Sfx_Click': "},
    {"sound effect without clips", "data/Sound_Click.json", R"("clips":["Sfx_Click"],)", "",
     "data/Sound_Click.json: fields.clips: a sound effect without clips: it would play nothing"},
    {"sound effect with an empty clip list", "data/Sound_Click.json", R"(["Sfx_Click"])", "[]",
     "data/Sound_Click.json: fields.clips: a sound effect without clips: it would play nothing"},
    {"inverted volume range", "data/Sound_Click.json", "[0.8,0.9]", "[0.9,0.25]",
     "data/Sound_Click.json: fields.volume: inverted range [0.9, 0.25]: the minimum is above the maximum"},
    {"inverted pitch range", "data/Sound_Click.json", "[0.95,1.05]", "[1.5,0.5]",
     "data/Sound_Click.json: fields.pitch: inverted range [1.5, 0.5]: the minimum is above the maximum"},
    {"unclosed placeholder", "strings/fr.json", R"("Door"])", R"("Porte {0"])",
     "strings/fr.json: fields.values[1]: bad placeholder in the text of 'Door_Title': "},
    {"lone closing brace", "strings/fr.json", R"("Door"])", R"("Porte }"])",
     "strings/fr.json: fields.values[1]: bad placeholder in the text of 'Door_Title': lone '}' at position 6"},
    {"unknown number format", "strings/fr.json", R"("Door"])", R"("Porte {0:Q}"])",
     "strings/fr.json: fields.values[1]: bad placeholder in the text of 'Door_Title': "},
    {"placeholder only in one language", "strings/fr.json", R"("Door"])", R"("Porte {0}"])",
     "strings/fr.json: fields.values[1]: 'Door_Title' uses {0} but in 'en' it uses none"},
    {"placeholder missing in one language", "strings/en.json", R"("Door"])", R"("Door {1}"])",
     "strings/de.json: fields.values[1]: 'Door_Title' uses no placeholder but in 'en' it uses {1}"},
};

TEST_F(ContentLintTest, EachFaultIsReportedWithFileAndJsonPath)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, so the changes do not add up.
        Files files = CleanContent();
        // With at(), a misspelt file name throws; operator[] would quietly add an empty file under
        // that name.
        std::string& text = files.at(c.file);
        const size_t at = text.find(c.from);
        // Without a match there is no position to replace at, and replace() would throw on npos.
        // The ASSERT names the text that was not found instead.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const std::string report = Joined(Lint(files));
        // A search and not a comparison of the whole report, since one change can bring on further
        // problems elsewhere.
        EXPECT_NE(report.find(std::string(c.expected)), std::string::npos) << report;
    }
}

TEST_F(ContentLintTest, EveryProblemIsReportedNotOnlyTheFirst)
{
    Files files = CleanContent();
    // Three faults at different depths: two components of the same object and one in a child of
    // the next. The puzzle and the label are gone from this scene, so the hint collection and the
    // string key are no longer used, which is not reported.
    files["scenes/Room_A.json"] = R"({"name":"Room_A","objects":[
      {"name":"A","components":[{"type":"Nope.One"},{"type":"Trovask.MirelLocalization.LocalizedText","fields":{"kee":""}}]},
      {"name":"B","children":[{"name":"C","components":[{"type":"Nope.Two"}]}]}
    ]})";
    const auto lines = Lint(files);
    // The exact count comes first because the lines are indexed below; they are expected in the
    // order of the document.
    ASSERT_EQ(lines.size(), 3u) << Joined(lines);
    EXPECT_NE(lines[0].find("objects[0].components[0].type"), std::string::npos);
    EXPECT_NE(lines[1].find("objects[0].components[1].fields.kee"), std::string::npos);
    EXPECT_NE(lines[2].find("objects[1].children[0].components[0].type"), std::string::npos);
}

TEST_F(ContentLintTest, BakedLightMustReadAndMatchItsScene)
{
    Files files = CleanContent();
    std::string& catalog = files["catalog.json"];
    // The last ']' in the text closes the "assets" array, so the new entry goes in behind the
    // existing ones and needs a leading comma. The scene is extended in the same way at the end of
    // "objects".
    catalog.insert(catalog.rfind(']'), R"(,{"key":"Light_Room_A","file":"scenes/Room_A.light","type":"bytes"})");
    // References into a std::map stay valid when other entries are added, so scene can still be
    // used after the light file has been put into the map.
    std::string& scene = files["scenes/Room_A.json"];
    scene.insert(scene.rfind(']'), R"(,{"name":"Lit","components":[{"type":"Trovask.Engine.BakedLight","fields":{"asset":"Light_Room_A"}}]})");
    // Makes a light file that holds nothing but default values and the hash of the given scene
    // text. The scene has to be in its final form before this is called, otherwise the two do not
    // match.
    const auto bakedFrom = [](const std::string& text) {
        Engine::BakedLightFile f;
        f.sceneHash = Engine::BakedLightFile::SceneHash(text);
        const std::vector<uint8_t> bytes = f.Encode();
        return std::string(bytes.begin(), bytes.end());
    };
    files["scenes/Room_A.light"] = bakedFrom(scene);
    EXPECT_EQ(Joined(Lint(files)), "");

    // The first change adds a blank after the opening brace. The JSON means the same as before,
    // but the hash is taken over the text, so the light counts as stale. The second cuts the light
    // file to ten bytes, and the third removes it while the catalogue still lists it.
    const struct {
        const char* what;
        std::function<void(Files&)> change;
        const char* expected;
    } cases[] = {
        {"the scene changed since the bake",
         [](Files& f) { f["scenes/Room_A.json"].insert(1, " "); },
         "scenes/Room_A.light: baked light 'Light_Room_A': stale: baked from another version of scenes/Room_A.json"},
        {"the file is damaged", [](Files& f) { f["scenes/Room_A.light"].resize(10); },
         "scenes/Room_A.light: baked light 'Light_Room_A': not a baked light file"},
        {"the file is missing", [](Files& f) { f.erase("scenes/Room_A.light"); },
         "no file 'scenes/Room_A.light'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so each change meets the intact set of files.
        Files changed = files;
        c.change(changed);
        const std::string report = Joined(Lint(changed));
        EXPECT_NE(report.find(c.expected), std::string::npos) << report;
    }
}

TEST_F(ContentLintTest, DuplicateIdsAcrossScenes)
{
    Files files = CleanContent();
    std::string& catalog = files["catalog.json"];
    // The catalogue key is new, so the clash does not come from there. It comes from the copied
    // scene, which still calls itself Room_A and brings the same puzzle along. Both problems are
    // reported for the second file and point to the first.
    catalog.insert(catalog.rfind(']'), R"(,{"key":"Room_B","file":"scenes/Room_B.json","type":"scene"})");
    // The same scene name and the same puzzle id in a second file.
    files["scenes/Room_B.json"] = files["scenes/Room_A.json"];
    const std::string report = Joined(Lint(files));
    EXPECT_NE(report.find("scenes/Room_B.json: name: duplicate scene name 'Room_A' (also scenes/Room_A.json)"),
              std::string::npos) << report;
    EXPECT_NE(report.find("scenes/Room_B.json: objects[0].children[0].components[0]: duplicate puzzle id 'Puzzle_Door' "
                          "(also scenes/Room_A.json: objects[0].children[0].components[0])"),
              std::string::npos) << report;
}

TEST_F(ContentLintTest, HostileFilesAreReportedNotFollowed)
{
    Files files = CleanContent();
    // 200 brackets are beyond the limit of 128 levels, and as they are balanced, the depth is what
    // the parser has to stop at.
    files["scenes/Room_A.json"] = std::string(200, '[') + std::string(200, ']');
    std::string nested = R"({"name":"Room_A","objects":[)";
    std::string close;
    // 45 objects exceed the limit of 40, while the JSON stays within its own: each object adds two
    // levels, itself and its children array, which makes 90, and the scene with its "objects"
    // array adds two more. At 92 of 128 levels the parser accepts the text, so the limit for
    // objects is the one tested.
    for (int i = 0; i < 45; ++i) {
        nested += R"({"name":"N","children":[)";
        close += "]}";
    }
    // Closes the 45 objects first, then the "objects" array and the scene.
    nested += close + "]}";
    // An empty file must be reported as invalid JSON too, and in the same run as the scene nested
    // too deeply.
    files["data/Hints_Door.json"] = "";
    const std::string deep = Joined(Lint(files));
    EXPECT_NE(deep.find("scenes/Room_A.json: JSON nested deeper than 128 levels"), std::string::npos) << deep;
    EXPECT_NE(deep.find("data/Hints_Door.json: not valid JSON"), std::string::npos) << deep;

    files = CleanContent();
    files["scenes/Room_A.json"] = nested;
    const std::string objects = Joined(Lint(files));
    EXPECT_NE(objects.find("objects nested deeper than 40 levels"), std::string::npos) << objects;

    // Without files Lint creates no folder either, so the lint gets a path that does not exist and
    // has to report the catalogue as unreadable.
    EXPECT_NE(Joined(Lint({})).find("catalog.json: cannot read the file"), std::string::npos);
}

// The test room's part (test/catalog.json) is linted on top of the catalogue, and the catalogue
// alone must not lean on what only the part has.
TEST_F(ContentLintTest, TheTestPartIsLintedAndTheShippedContentStandsWithoutIt)
{
    Files files = CleanContent();
    files["test/catalog.json"] = R"({"assets":[{"key":"Room_T","file":"test/Room_T.json","type":"scene"}]})";
    files["test/Room_T.json"] = R"({"name":"Room_T","objects":[
      {"name":"Label","components":[{"type":"Trovask.MirelLocalization.LocalizedText","fields":{"key":"Nowhere"}}]}]})";
    // The whole report is compared here: the missing key in the test room is the one line. The
    // lint finds the test catalogue without an entry for it in the main one.
    EXPECT_EQ(Joined(Lint(files)), "test/Room_T.json: objects[0].components[0].fields.key: no string key 'Nowhere' in any language\n");

    files = CleanContent();
    files["test/catalog.json"] = R"({"assets":[{"key":"Hints_Test","file":"test/Hints_Test.json","type":"data"}]})";
    files["test/Hints_Test.json"] = files["data/Hints_Door.json"];
    std::string& scene = files["scenes/Room_A.json"];
    // 12 is the length of "Hints_Door" with its two quotation marks. The shipped scene now refers
    // to an asset that the test catalogue alone provides.
    scene.replace(scene.find("\"Hints_Door\""), 12, "\"Hints_Test\"");
    EXPECT_NE(Joined(Lint(files)).find("no asset 'Hints_Test' in the catalogue"), std::string::npos);

    // The part adds to the catalogue and may not define a key again, even for the same file. The
    // scene still names Hints_Test at this point, which does not matter as the duplicate line
    // alone is searched for.
    files["test/catalog.json"] = R"({"assets":[{"key":"Hints_Door","file":"data/Hints_Door.json","type":"data"}]})";
    EXPECT_NE(Joined(Lint(files)).find("test/catalog.json: assets[0].key: duplicate asset key 'Hints_Door'"), std::string::npos);
}

TEST_F(ContentLintTest, TheGamesOwnContentIsClean)
{
    // Found from the place of this source file, not from the working directory: three folders up
    // from tests/game/lint, then into content. lexically_normal removes the ".." parts by text
    // alone.
    const auto content = (Trovask::Engine::Testing::SourceFileFolder(__FILE__) / ".." / ".." / ".." / "content").lexically_normal();
    // A change to the content can fail this test without any change to the code; the message then
    // lists all the problems found.
    EXPECT_EQ(Joined(LintContent(content.string())), "");
}

} // namespace
} // namespace Trovask::Vorn::Lint
