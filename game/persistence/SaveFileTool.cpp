/*
 * Turns save files into JSON and back. Dump loads a binary file into a SaveFile and walks its
 * fields into JSON; Create fills a new SaveFile from JSON and writes it with SaveImpl; Check stops
 * after the load. The two field walks sit side by side in SaveFileContentAccess and must agree on
 * member names, so a new stored field needs a line in both. The helpers throw on bad input, and
 * the public functions turn that into false and a reason text.
 */
#include "game/persistence/SaveFileTool.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "game/persistence/BinaryIO.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

using Json = nlohmann::ordered_json;

namespace {

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits; a short last group is filled up with zero bits
// and '='. The single byte 0x4D makes the group 0x4D0000, whose first two sextets are 19 and 16,
// so the text is "TQ==".
std::string Base64Encode(const std::vector<uint8_t>& bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += Base64Alphabet[group >> 18 & 63];
        text += Base64Alphabet[group >> 12 & 63];
        text += i + 1 < bytes.size() ? Base64Alphabet[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? Base64Alphabet[group & 63] : '=';
    }
    return text;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Also the answer for '=', which the decoder has to recognise as padding before it asks here.
    return -1;
}

std::vector<uint8_t> Base64Decode(const std::string& text)
{
    // The loop below reads four characters at a time without a further bounds check, so this must
    // come first. Empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) {
        throw std::invalid_argument("base64 text of a length that is not a multiple of 4");
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            const bool last = i + 4 == text.size();
            // Padding counts only in the last group, as its fourth character or as its third and
            // fourth together. "TQ==" and "TWE=" pass; in "TQ=A" the '=' falls through to
            // Base64Value, gets -1 and is refused.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                v[k] = 0;
                ++padding;
            } else if ((v[k] = Base64Value(c)) < 0 || padding > 0) {
                throw std::invalid_argument("invalid base64 text");
            }
        }
        const uint32_t group = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        // Each '=' stands for one byte that was not there: "TQ==" has padding 2 and yields just
        // 0x4D, one '=' yields two bytes.
        if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

template <typename TKey, typename TValue>
Json TableJson(const LookupTable<TKey, TValue>& table)
{
    Json values = Json::array();
    for (const auto& value : table.Values()) {
        // The cast hands the JSON library a real TValue even where iterating yields a proxy
        // object, as std::vector<bool> does.
        values.push_back(static_cast<TValue>(value));
    }
    return Json{{"keys", table.Keys()}, {"values", values}};
}

// A JSON number as a stored 32-bit integer; anything that would change on the way (out of range,
// a fraction, not a number) is refused, naming the field.
int32_t CheckedInt32(const Json& value, const std::string& field)
{
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // The parser stores a whole number without a minus sign as unsigned and a negative one as
    // signed, so both branches are needed. 2147483648 fails the comparison here and ends at the
    // range error at the bottom.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(highest)) {
            return static_cast<int32_t>(value.get<uint64_t>());
        }
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= lowest && number <= highest) {
            return static_cast<int32_t>(number);
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // Both limits are exact as doubles, so the comparison is exact too. 3e2 is parsed as a
        // float and accepted as 300, while 1.5 gets the separate "not a whole number" message.
        if (std::isfinite(number) && std::trunc(number) == number && number >= static_cast<double>(lowest) &&
            number <= static_cast<double>(highest)) {
            return static_cast<int32_t>(number);
        }
        if (std::isfinite(number) && std::trunc(number) != number) {
            throw std::invalid_argument("\"" + field + "\" is " + value.dump() + ", not a whole number");
        }
    } else {
        throw std::invalid_argument("\"" + field + "\" is " + value.dump().substr(0, 40) + ", not a number");
    }
    throw std::invalid_argument("\"" + field + "\" is " + value.dump() + ", outside " + std::to_string(lowest) +
                                ".." + std::to_string(highest));
}

const Json& Member(const Json& object, const char* name)
{
    // Static because a reference to it is returned. It is a JSON null, so callers treat an absent
    // member and an explicit null alike, and asking it for a list or a string throws a type error.
    static const Json missing;
    auto it = object.find(name);
    return it == object.end() ? missing : *it;
}

} // namespace

// The tool reads and fills every stored field, private ones included.
class SaveFileContentAccess {
public:
    static Json ToJson(const SaveFile& s)
    {
        Json records = Json::array();
        for (const auto& record : s.interactionElementDatas) {
            // A type without a registered name still shows up in the dump, under the name the type
            // itself reports. The record's own JSON text is parsed so that it nests as a value
            // instead of becoming one long quoted string.
            const std::string* type = RecordTypeRegistry::NameOf(record->Type());
            records.push_back(Json{{"type", type ? *type : std::string(record->Type().name())},
                                   {"data", Json::parse(record->ToJson())}});
        }
        Json markerValues = Json::array();
        // Values are written in table order, one list of base64 textures per state, because keys
        // and values are matched by position.
        for (const MarkerToolSaveState& state : s.markerToolSaveStates.Values()) {
            Json textures = Json::array();
            for (const MarkerToolTexture& texture : state.MarkerToolTextures) {
                textures.push_back(Base64Encode(texture.PaintedTexture));
            }
            markerValues.push_back(textures);
        }
        // ordered_json keeps insertion order, so the members appear in the dump in the order of
        // these assignments.
        Json j;
        j["version"] = SaveFile::Version;
        j["saveKeys"] = s.saveKeys;
        j["currentCloseUp"] = s.currentCloseUp;
        j["currentRoomScene"] = s.currentRoomScene;
        j["previousRoomScene"] = s.previousRoomScene;
        j["soundVolume"] = s.soundVolume;
        j["unlockedDoors"] = s.unlockedDoors;
        j["mainTutorialCompleted"] = s.mainTutorialCompleted;
        j["activeWorkbenchItem"] = s.activeWorkbenchItem;
        j["activeItems"] = Json{{"items", s.activeItems.Items()}, {"highlightedItems", s.activeItems.HighlightedItems()}};
        j["archivedItems"] = s.archivedItems;
        j["interactionElementDatas"] = records;
        j["compassDirection"] = s.compassDirection;
        j["elevatorButtons"] = s.elevatorButtons;
        j["currentPuzzle"] = s.currentPuzzle;
        j["usedHints"] = TableJson(s.usedHints);
        j["puzzleSolvedLookUp"] = TableJson(s.puzzleSolvedLookUp);
        j["puzzleDurationLookUp"] = TableJson(s.puzzleDurationLookUp);
        j["markerToolSaveStates"] = Json{{"keys", s.markerToolSaveStates.Keys()}, {"values", markerValues}};
        j["markerToolColorIndex"] = s.markerToolColorIndex;
        j["currentNotebookPage"] = s.currentNotebookPage;
        j["lastActiveNotebookInstance"] = s.lastActiveNotebookInstance;
        j["unlockedEasterEggs"] = s.unlockedEasterEggs;
        return j;
    }

    // Throws (nlohmann type errors, std::invalid_argument) on JSON not of the dump's form.
    static void FromJson(const Json& j, SaveFile& s)
    {
        if (!j.is_object()) {
            throw std::invalid_argument("the top level is not a JSON object");
        }
        // Checked before any field is touched, so a wrong version leaves the save file unchanged.
        // A missing version is accepted.
        if (const Json& version = Member(j, "version");
            !version.is_null() && CheckedInt32(version, "version") != SaveFile::Version) {
            throw std::invalid_argument("version " + version.dump() + " is not " + std::to_string(SaveFile::Version));
        }
        // An absent or null member leaves the field as it was, so partial JSON yields the defaults
        // of a new save file for the rest.
        auto read = [&](const char* name, auto& field) {
            if (const Json& value = Member(j, name); !value.is_null()) {
                // Plain get_to would convert silently, turning 1.5 into 1, so 32-bit integers take
                // the checked path.
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int32_t>) {
                    field = CheckedInt32(value, name);
                } else {
                    value.get_to(field);
                }
            }
        };
        read("saveKeys", s.saveKeys);
        read("currentCloseUp", s.currentCloseUp);
        read("currentRoomScene", s.currentRoomScene);
        read("previousRoomScene", s.previousRoomScene);
        read("soundVolume", s.soundVolume);
        read("unlockedDoors", s.unlockedDoors);
        read("mainTutorialCompleted", s.mainTutorialCompleted);
        read("activeWorkbenchItem", s.activeWorkbenchItem);
        // The whole member may be absent, but once it is there both lists are required: a missing
        // one is null and fails the conversion.
        if (const Json& items = Member(j, "activeItems"); !items.is_null()) {
            s.activeItems.SetLists(Member(items, "items").get<std::vector<std::string>>(),
                                   Member(items, "highlightedItems").get<std::vector<std::string>>());
        }
        read("archivedItems", s.archivedItems);
        // Records are appended to whatever the save file holds, which is why the caller has to
        // pass one in its new state.
        for (const Json& entry : Member(j, "interactionElementDatas").is_null() ? Json::array()
                                                                               : Member(j, "interactionElementDatas")) {
            const std::string type = Member(entry, "type").get<std::string>();
            std::shared_ptr<InteractionElementSaveData> record = RecordTypeRegistry::Create(type);
            if (!record) {
                throw std::invalid_argument("unknown record type '" + type + "'");
            }
            std::string error;
            // The record parses its own data from text, the reverse of the nesting in ToJson. An
            // entry without "data" hands it the text "null".
            if (!record->FromJson(Member(entry, "data").dump(), error)) {
                throw std::invalid_argument("record of type '" + type + "': " + error);
            }
            s.interactionElementDatas.push_back(std::move(record));
        }
        read("compassDirection", s.compassDirection);
        read("elevatorButtons", s.elevatorButtons);
        read("currentPuzzle", s.currentPuzzle);
        ReadTable(Member(j, "usedHints"), "usedHints", s.usedHints);
        ReadTable(Member(j, "puzzleSolvedLookUp"), "puzzleSolvedLookUp", s.puzzleSolvedLookUp);
        ReadTable(Member(j, "puzzleDurationLookUp"), "puzzleDurationLookUp", s.puzzleDurationLookUp);
        if (const Json& markers = Member(j, "markerToolSaveStates"); !markers.is_null()) {
            std::vector<MarkerToolSaveState> states;
            // Iterating a null runs no rounds, so missing "values" give no states, whereas missing
            // "keys" throw further down.
            for (const Json& textures : Member(markers, "values")) {
                MarkerToolSaveState& state = states.emplace_back();
                for (const Json& texture : textures) {
                    state.MarkerToolTextures.push_back({Base64Decode(texture.get<std::string>())});
                }
            }
            s.markerToolSaveStates.SetArrays(Member(markers, "keys").get<std::vector<std::string>>(), std::move(states));
        }
        // Goes through the setter instead of the field, after the same integer check that read
        // applies.
        if (const Json& color = Member(j, "markerToolColorIndex"); !color.is_null()) {
            s.SetMarkerToolColorIndex(CheckedInt32(color, "markerToolColorIndex"));
        }
        read("currentNotebookPage", s.currentNotebookPage);
        read("lastActiveNotebookInstance", s.lastActiveNotebookInstance);
        read("unlockedEasterEggs", s.unlockedEasterEggs);
    }

private:
    template <typename TKey, typename TValue>
    static void ReadTable(const Json& table, const std::string& name, LookupTable<TKey, TValue>& into)
    {
        if (table.is_null()) {
            return;
        }
        auto keys = Member(table, "keys").get<std::vector<TKey>>();
        std::vector<TValue> values;
        // Integers are converted one at a time so that an error can name the exact entry, such as
        // "usedHints.values[2]".
        if constexpr (std::is_same_v<TValue, int32_t>) {
            const Json& list = Member(table, "values");
            if (!list.is_array()) {
                throw std::invalid_argument("\"" + name + "\" values are not a list");
            }
            for (size_t i = 0; i < list.size(); ++i) {
                values.push_back(CheckedInt32(list[i], name + ".values[" + std::to_string(i) + "]"));
            }
        } else {
            values = Member(table, "values").get<std::vector<TValue>>();
        }
        // Keys and values pair up by index, so lists of different length have no meaning as a
        // table.
        if (keys.size() != values.size()) {
            throw std::invalid_argument("a table with " + std::to_string(keys.size()) + " keys and " +
                                        std::to_string(values.size()) + " values");
        }
        into.SetArrays(std::move(keys), std::move(values));
    }
};

// Invalid UTF-8 in a stored text is replaced by U+FFFD instead of making the dump throw.
std::string SaveFileTool::ToJson(const SaveFile& saveFile)
{
    // ASCII-only output: every other character is \u-escaped, so any text survives a terminal.
    return SaveFileContentAccess::ToJson(saveFile).dump(2, ' ', true, Json::error_handler_t::replace) + "\n";
}

bool SaveFileTool::FromJson(std::string_view json, SaveFile& saveFile, std::string& error)
{
    try {
        // Fields are filled as they are read, so after a failure the save file may hold part of
        // the JSON. Create drops its object in that case; other callers should do the same.
        const Json parsed = Json::parse(json.begin(), json.end());
        SaveFileContentAccess::FromJson(parsed, saveFile);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

namespace {

// Reads the file into `saveFile` as the game does: bounded, then every check of the format.
bool Load(const std::string& path, SaveFile& saveFile, std::string& error)
{
    std::vector<uint8_t> bytes;
    // The size limit applies while reading, before any of the content is interpreted.
    if (Engine::FileResult read = Engine::Files::ReadAllBytes(path, bytes, SaveFile::MaxFileBytes); !read) {
        error = read.error;
        return false;
    }
    try {
        saveFile.Deserialize(bytes.data(), bytes.size());
    } catch (const SaveFileLoadError& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace

bool SaveFileTool::Dump(const std::string& path, std::string& json, std::string& error)
{
    SaveFile saveFile;
    if (!Load(path, saveFile, error)) {
        return false;
    }
    // Assigned only after a successful load, so the caller's text is untouched on failure.
    json = ToJson(saveFile);
    return true;
}

namespace {

// Keeps the last error line logged while alive, to hand it back as the reason.
class LastError : public Engine::ILogSink {
public:
    LastError() { Engine::Log::AddSink(this, true); }
    ~LastError() override { Engine::Log::RemoveSink(this); }
    // The log is given this object's address, and the destructor removes that address; a copy
    // would remove a sink that was never added.
    LastError(const LastError&) = delete;
    LastError& operator=(const LastError&) = delete;
    void Write(Engine::LogLevel level, std::string_view message) override
    {
        // A later error replaces an earlier one, and the view is copied because the text is read
        // after the call.
        if (level >= Engine::LogLevel::Error) {
            text = message;
        }
    }
    std::string text;
};

} // namespace

bool SaveFileTool::Create(std::string_view json, const std::string& path, std::string& error)
{
    SaveFile saveFile;
    // The JSON is converted completely before anything is written, so bad JSON leaves an existing
    // file at the path alone.
    if (!FromJson(json, saveFile, error)) {
        return false;
    }
    // Through the save file's own write: the same limits, the same crash-safe replacement.
    LastError lastError;
    // SaveImpl answers only true or false, so the reason comes from what it logged. The sink is
    // created just before the call to leave out earlier errors, and the reason is empty if nothing
    // was logged at that level.
    if (!saveFile.SaveImpl(path)) {
        error = lastError.text;
        return false;
    }
    return true;
}

// Reads the file as the game does, without building its JSON form.
bool SaveFileTool::Check(const std::string& path, std::string& error)
{
    SaveFile saveFile;
    return Load(path, saveFile, error);
}

} // namespace Trovask::Vorn
