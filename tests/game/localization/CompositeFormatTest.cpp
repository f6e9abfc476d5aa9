/*
 * Runs a table of composite format strings through CompositeFormat::Format and checks both the
 * returned text and the log. A row with an expected text must match exactly and log no warning. A
 * row with nullptr must give back its format unchanged and log a warning that quotes it, so a bad
 * text still shows something on screen instead of throwing.
 */
#include "game/localization/CompositeFormat.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::MirelLocalization;
using Trovask::Engine::Testing::TestWorld;

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArgument> args;
    const char* expected; // nullptr: a bad format
};

// The table is built on the first call and then kept, so the returned reference stays valid for
// the whole run.
const std::vector<FormatCase>& Cases()
{
    // In the row with three widths, a positive width pads on the left and a negative one on the
    // right: "ab" at 5 becomes "   ab" and "c" at -4 becomes "c   ". The number format applies
    // before the width, so 7 with D2 is "07" and then " 07" at width 3.
    static const std::vector<FormatCase> cases = {
        {"Found {0} of {1}", {3, 7}, "Found 3 of 7"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{0:F1} m", {3.14159}, "3.1 m"},
        {"{0:F1}", {3}, "3.0"},
        {"{0:f3}", {-0.5f}, "-0.500"},
        {"{0:F}", {2.5}, "2.50"},
        {"{0:F0} %", {99.7}, "100 %"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0:N1}", {999.0}, "999.0"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0}", {2.5}, "2.5"},
        {"{0}", {1e21}, "1E+21"},
        {"{0}", {-42}, "-42"},
        {"{0}", {true}, "True"},
        {"{0:F2}", {"text"}, "text"}, // texts ignore the format
        {"{{{0}}}", {5}, "{5}"},
        {"{{0}} and }}", {}, "{0} and }"},
        {"no placeholders", {}, "no placeholders"},
        {"[{0,5}|{1,-4}|{2, 3 :D2}]", {"ab", "c", 7}, "[   ab|c   | 07]"},
        {"{0,4}", {"Öl"}, "  Öl"}, // width counts characters, not bytes
        {"{0,1}", {"long"}, "long"},
        {"{0", {1}, nullptr},
        {"{}", {1}, nullptr},
        {"{x}", {1}, nullptr},
        {"{-1}", {1}, nullptr},
        {"{1}", {1}, nullptr},
        {"{0}", {}, nullptr},
        {"a } b", {}, nullptr},
        {"{0:Q}", {1}, nullptr},
        {"{0:F1x}", {1}, nullptr},
        {"{0:F100}", {1}, nullptr},
        {"{0:D}", {2.5}, nullptr},
        {"{0:X}", {0.5}, nullptr},
        {"{0,2000}", {1}, nullptr},
        {"{0,}", {1}, nullptr},
        {"{0:F1{1}}", {1, 2}, nullptr},
        {"{99999999999}", {1}, nullptr},
    };
    return cases;
}

class CompositeFormatTest : public TestWorld {};

TEST_F(CompositeFormatTest, GoodFormatsFillAndBadOnesShowTheRawTextWithAWarning)
{
    for (const FormatCase& c : Cases()) {
        // Without this, a warning from an earlier bad row would fail the next good one.
        log.Clear();
        const std::string result = CompositeFormat::Format(c.format, c.args);
        if (c.expected != nullptr) {
            EXPECT_EQ(result, c.expected) << c.format;
            EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.format;
        } else {
            EXPECT_EQ(result, c.format);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("[Localization] Bad format '") + c.format + "'"))
                << c.format;
        }
    }
}

} // namespace
