// The texts of the string tables. A text is shown through the composite format whenever code
// passes it arguments, so any text with a brace must be a valid format; and since code passes the
// same arguments whatever the language, a key's texts must use the same placeholders in each.
#include "tools/lint/LintInternal.h"

#include "game/localization/CompositeFormat.h"

#include <map>
#include <set>

namespace Trovask::Vorn::Lint {
namespace {

using MirelLocalization::CompositeFormat;
using MirelLocalization::FormatArgument;

// As many whole-number arguments as a placeholder can index: every format accepts a whole number.
const std::vector<FormatArgument>& AnyArguments()
{
    static const std::vector<FormatArgument> args(1000, FormatArgument(1));
    return args;
}

// The argument indices a valid format uses.
std::set<int> Placeholders(const std::string& text)
{
    std::set<int> indices;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{' && text[i] != '}') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == text[i]) {
            ++i; // an escaped brace
            continue;
        }
        if (text[i] == '{') {
            int index = 0;
            size_t at = i + 1;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                index = index * 10 + (text[at++] - '0');
            }
            indices.insert(index);
            i = text.find('}', at);
            if (i == std::string::npos) {
                break;
            }
        }
    }
    return indices;
}

std::string IndexList(const std::set<int>& indices)
{
    if (indices.empty()) {
        return "none";
    }
    std::string list;
    for (int index : indices) {
        list += (list.empty() ? "{" : ", {") + std::to_string(index) + "}";
    }
    return list;
}

} // namespace

void CheckTexts(const std::vector<StringTable>& tables, Report& report)
{
    struct First {
        std::string language;
        std::set<int> indices;
    };
    std::map<std::string, First> firstOf; // key -> the placeholders of its first valid text
    for (const StringTable& table : tables) {
        for (size_t i = 0; i < table.keys.size() && i < table.values.size(); ++i) {
            const std::string& text = table.values[i];
            const std::string path = "fields.values[" + std::to_string(i) + "]";
            if (text.find_first_of("{}") == std::string::npos) {
                if (auto found = firstOf.find(table.keys[i]); found != firstOf.end() && !found->second.indices.empty()) {
                    report.Add(table.file, path,
                               "'" + table.keys[i] + "' uses no placeholder but in '" + found->second.language +
                                   "' it uses " + IndexList(found->second.indices));
                }
                firstOf.emplace(table.keys[i], First{table.language, {}});
                continue;
            }
            std::string out;
            std::string problem;
            if (!CompositeFormat::TryFormat(text, AnyArguments(), out, problem)) {
                report.Add(table.file, path, "bad placeholder in the text of '" + table.keys[i] + "': " + problem);
                continue;
            }
            const std::set<int> indices = Placeholders(text);
            auto [found, added] = firstOf.emplace(table.keys[i], First{table.language, indices});
            if (!added && found->second.indices != indices) {
                report.Add(table.file, path,
                           "'" + table.keys[i] + "' uses " + IndexList(indices) + " but in '" + found->second.language +
                               "' it uses " + IndexList(found->second.indices));
            }
        }
    }
}

} // namespace Trovask::Vorn::Lint
