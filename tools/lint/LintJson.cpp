// Parsing content files for the lint: the JSON library keeps one of two members of the same name
// without a word, so the parse callback tracks the path and reports every duplicate.
#include "tools/lint/LintInternal.h"

#include "engine/files/Files.h"

#include <set>
#include <stdexcept>

namespace Trovask::Vorn::Lint {
namespace {

// Thrown out of the parse callback to abandon a parse. It does not derive from Json::exception, so
// ParseJson can tell excessive nesting from malformed text.
struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("too deep") {}
};

// Where the parser is: one frame per open object or array.
struct Frame {
    bool object = false;
    std::set<std::string> keys;
    // The member name read last in an object; it stays set while the member's value is parsed,
    // which is what lets PathOf name the open branch.
    std::string key;
    size_t count = 0; // elements begun, for arrays
};

// Joins the open frames into a path: an object at "objects", an array with three elements begun
// and an object at "name" give "objects[2].name". Frames without a key or element yet add nothing.
std::string PathOf(const std::vector<Frame>& frames)
{
    std::string path;
    for (const Frame& frame : frames) {
        // Appended piece by piece: g++ 12 warns (-Wrestrict) about "literal" + temporary at -O2.
        if (frame.object && !frame.key.empty()) {
            if (!path.empty()) {
                path += '.';
            }
            path += frame.key;
        } else if (!frame.object && frame.count > 0) {
            path += '[';
            path += std::to_string(frame.count - 1);
            path += ']';
        }
    }
    return path;
}

} // namespace

bool ParseJson(const std::string& text, const std::string& file, Json& out, Report& report)
{
    std::vector<Frame> frames;
    std::vector<std::pair<std::string, std::string>> duplicates;
    auto callback = [&frames, &duplicates](int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (depth > MaxJsonDepth) {
            throw TooDeep();
        }
        const bool begins = event == Event::object_start || event == Event::array_start || event == Event::value;
        // Counted before the push below, so a nested object or array counts as an element of the
        // array around it, not of itself.
        if (begins && !frames.empty() && !frames.back().object) {
            ++frames.back().count;
        }
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames.push_back(Frame{event == Event::object_start, {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames.empty()) {
                frames.pop_back();
            }
            break;
        case Event::key:
            if (!frames.empty() && parsed.is_string()) {
                Frame& frame = frames.back();
                frame.key = parsed.get<std::string>();
                // The key is stored in the frame first, so the path ends in the repeated name:
                // {"a":{"b":1,"b":2}} is reported at "a.b".
                if (!frame.keys.insert(frame.key).second) {
                    duplicates.emplace_back(PathOf(frames), frame.key);
                }
            }
            break;
        case Event::value:
            break;
        }
        // True keeps every value; the callback observes the parse and does not filter it.
        return true;
    };
    try {
        out = Json::parse(text, callback);
    } catch (const TooDeep&) {
        report.Add(file, "", "JSON nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return false;
    } catch (const Json::exception& e) {
        report.Add(file, "", std::string("not valid JSON: ") + e.what());
        return false;
    }
    // Duplicates do not fail the parse: the document stays usable, and the later checks see the
    // one member the library kept.
    for (const auto& [path, key] : duplicates) {
        report.Add(file, path, "duplicate member '" + key + "'");
    }
    return true;
}

bool ReadJsonFile(const std::string& folder, const std::string& file, Json& out, Report& report)
{
    std::string text;
    const Engine::FileResult result = Engine::Files::ReadAll(folder + "/" + file, text, MaxFileBytes);
    if (!result) {
        report.Add(file, "", "cannot read the file: " + result.error);
        return false;
    }
    return ParseJson(text, file, out, report);
}

} // namespace Trovask::Vorn::Lint
