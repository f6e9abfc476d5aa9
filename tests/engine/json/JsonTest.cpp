/*
 * Checks the JSON writer, the tolerant reader and the bounded document parser, mostly by writing
 * text, comparing it exactly and reading it back. Reading follows two rules throughout: a member
 * that is missing or has the wrong type gives the fallback or leaves the output untouched, while a
 * text that does not parse empties the reader and reports an error. The limits on size and nesting
 * are tested right at their edges. Random values use a fixed seed, so a failure can be repeated.
 */
#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

// Uses EXPECT because ASSERT can only be used in functions returning void. After a failed parse
// the caller carries on with an empty reader, so its later checks fail as well.
JsonReader ParseOk(std::string_view text) {
    JsonReader reader;
    std::string error;
    EXPECT_TRUE(JsonReader::Parse(text, reader, error)) << error << " in " << text;
    return reader;
}

TEST(JsonWriter, WritesCompactObjectInFieldOrder) {
    JsonWriter inner;
    inner.Field("x", 1);
    JsonWriter writer;
    writer.Field("solved", false)
        .Field("CurrentSymbols", std::vector<int>{1, 2})
        .Field("big", int64_t{-9007199254740993})
        .Field("name", "Door \"A\"")
        .Field("weights", std::vector<float>{0.5f, 2.0f})
        .Field("tags", std::vector<std::string>{"a", ""})
        .Field("flags", std::vector<bool>{true, false})
        .Field("empty", std::vector<int>{})
        .Field("inner", inner);
    // -9007199254740993 is one past 2^53 in size, which a double cannot hold, so it shows that
    // integers are not written by way of a double. Whole reals keep their ".0" and so stay
    // distinct from integers.
    EXPECT_EQ(writer.Str(), "{\"solved\":false,\"CurrentSymbols\":[1,2],\"big\":-9007199254740993,"
                            "\"name\":\"Door \\\"A\\\"\",\"weights\":[0.5,2.0],\"tags\":[\"a\",\"\"],"
                            "\"flags\":[true,false],\"empty\":[],\"inner\":{\"x\":1}}");
    EXPECT_EQ(JsonWriter().Str(), "{}");
}

TEST(JsonWriter, RealsUseShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The table marks where the notation changes: 1e14 is written out in full and 1e15 with an
    // exponent, 0.00001 in full and 1.5e-7 with an exponent. JSON has no NaN or infinity, so both
    // become null.
    const Case floats[] = {
        {0.5f, "0.5"},          {1.0f, "1.0"},           {-2.0f, "-2.0"},      {0.1f, "0.1"},
        {0.0f, "0.0"},          {-0.0f, "-0.0"},         {100000.0f, "100000.0"},
        {16777216.0f, "16777216.0"}, {1e14f, "100000000000000.0"}, {1e15f, "1e+15"},
        {0.00001f, "0.00001"},  {1.5e-7f, "1.5e-07"},    {3.4028235e38f, "3.4028235e+38"},
        {1.4e-45f, "1e-45"},    {123.456f, "123.456"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : floats) {
        EXPECT_EQ(JsonWriter().Field("v", c.value).Str(), std::string("{\"v\":") + c.text + "}") << c.value;
    }
    EXPECT_EQ(JsonWriter().Field("v", 0.1).Str(), "{\"v\":0.1}");
    // A double keeps its own precision, here sixteen digits, where the same value as a float would
    // end at 0.33333334.
    EXPECT_EQ(JsonWriter().Field("v", 1.0 / 3.0).Str(), "{\"v\":0.3333333333333333}");
    EXPECT_EQ(JsonWriter().Field("v", 1e300).Str(), "{\"v\":1e+300}");
}

// Every finite float and a spread of doubles read back bit for bit.
TEST(JsonWriter, RealsRoundTripThroughReader) {
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i) {
        // Raw random bits reach both signs, tiny subnormals and huge exponents, which a uniform
        // range of values would hardly ever hit.
        uint32_t floatBits = random();
        uint64_t doubleBits = (uint64_t{random()} << 32) | random();
        float f = 0;
        double d = 0;
        std::memcpy(&f, &floatBits, sizeof f);
        std::memcpy(&d, &doubleBits, sizeof d);
        // Random bits can also form NaN or infinity. These are written as null and cannot come
        // back, so the pair is skipped if either value is one.
        if (!std::isfinite(f) || !std::isfinite(d)) {
            continue;
        }
        std::string text = JsonWriter().Field("f", f).Field("d", d).Str();
        JsonReader reader = ParseOk(text);
        // NaN as the fallback equals nothing, not even itself, so a member that was lost or could
        // not be read always fails the comparison.
        EXPECT_EQ(reader.GetFloat("f", NAN), f) << text;
        EXPECT_EQ(reader.GetDouble("d", NAN), d) << text;
    }
}

TEST(JsonWriter, EscapesControlsAndReplacesInvalidUtf8) {
    struct Case {
        std::string input;
        std::string written;
    };
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string bad = "\xEF\xBF\xBD";
    // Each invalid byte gets its own replacement, not each broken sequence: the two bytes of a
    // cut-off "\xE2\x82" become two marks, and a four-byte sequence past the range becomes four.
    // The explicit length of 8 carries the string past its embedded zero.
    const Case cases[] = {
        {"tab\there\nq\"b\\s/", "tab\\there\\nq\\\"b\\\\s/"},
        {std::string("nul\0x\x01\x1f\x7f", 8), "nul\\u0000x\\u0001\\u001f\x7f"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + bad + "b"},
        {"\xC0\xAF", bad + bad},                // overlong '/'
        {"\xED\xA0\x80", bad + bad + bad},      // surrogate half
        {"\xF4\x90\x80\x80", bad + bad + bad + bad}, // past U+10FFFF
        {"end\xE2\x82", "end" + bad + bad},     // cut short
    };
    for (const Case& c : cases) {
        // The same text serves as name and value, so both go through the escaping.
        std::string text = JsonWriter().Field(c.input, c.input).Str();
        EXPECT_EQ(text, "{\"" + c.written + "\":\"" + c.written + "\"}");
        JsonReader reader = ParseOk(text);
        EXPECT_EQ(reader.Names().size(), 1u);
    }
    // Escaped texts read back unchanged.
    std::string original = std::string("line\nq\"\\\0\x1f", 10);
    EXPECT_EQ(ParseOk(JsonWriter().Field("s", original).Str()).GetString("s", ""), original);
}

TEST(JsonReader, ToleratesMissingExtraAndMistypedMembers) {
    JsonReader reader = ParseOk(R"({"solved":true,"count":3,"whole":3.0,"half":3.5,"huge":2147483648,
        "name":"ok","list":[1,2,3],"mixed":[1,"two"],"reals":[1,2.5],"words":["a","b"],
        "bits":[true,false],"nested":{"inner":7},"nothing":null,"future":{"x":[1]}})");
    EXPECT_TRUE(reader.GetBool("solved", false));
    EXPECT_EQ(reader.GetInt("count", -1), 3);
    // A real counts as an integer when it is whole, so 3.0 reads as 3 while 3.5 gives the
    // fallback.
    EXPECT_EQ(reader.GetInt("whole", -1), 3);
    EXPECT_EQ(reader.GetInt("half", -1), -1);
    // 2147483648 is one above the largest int, so it gives the fallback instead of wrapping, and
    // only the 64-bit getter returns it.
    EXPECT_EQ(reader.GetInt("huge", -1), -1);
    EXPECT_EQ(reader.GetInt64("huge", -1), 2147483648);
    EXPECT_EQ(reader.GetFloat("count", 0), 3.0f);
    EXPECT_EQ(reader.GetString("name", "x"), "ok");
    EXPECT_EQ(reader.GetIntArray("list"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reader.GetFloatArray("reals"), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(reader.GetStringArray("words"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.GetBoolArray("bits"), (std::vector<bool>{true, false}));

    // Wrong type or missing: fallback, and TryGet leaves the output alone.
    EXPECT_EQ(reader.GetString("count", "fallback"), "fallback");
    EXPECT_FALSE(reader.GetBool("name", false));
    EXPECT_EQ(reader.GetFloat("nothing", 1.5f), 1.5f);
    EXPECT_EQ(reader.GetInt("absent", 9), 9);
    std::vector<int> kept = {42};
    // Arrays are all or nothing: "mixed" fails on its string and "reals" on 2.5, though both begin
    // with a valid integer.
    EXPECT_FALSE(reader.TryGetIntArray("mixed", kept));
    EXPECT_FALSE(reader.TryGetIntArray("reals", kept));
    EXPECT_FALSE(reader.TryGetIntArray("name", kept));
    EXPECT_EQ(kept, std::vector<int>{42});
    int value = 5;
    EXPECT_FALSE(reader.TryGetInt("name", value));
    EXPECT_EQ(value, 5);

    // A null member is present to Has, although the typed getters treat it as missing and return
    // the fallback.
    EXPECT_TRUE(reader.Has("nothing"));
    EXPECT_FALSE(reader.Has("absent"));
    ASSERT_GE(reader.Names().size(), 2u);
    EXPECT_EQ(reader.Names()[0], "solved");
    EXPECT_EQ(reader.Names()[1], "count");

    JsonReader nested;
    ASSERT_TRUE(reader.TryGetObject("nested", nested));
    EXPECT_EQ(nested.GetInt("inner", 0), 7);
    // The reader still holds the object from the successful call above, which shows that a failed
    // call does not clear it.
    EXPECT_FALSE(reader.TryGetObject("list", nested));
    EXPECT_EQ(nested.GetInt("inner", 0), 7);
    EXPECT_FALSE(JsonReader().Has("anything")) << "an unparsed reader is empty";
}

TEST(JsonReader, ReadsArraysOfObjectsOnlyWhenEveryElementIsAnObject) {
    // The second row is left without fields, so it has to appear as an empty object and not be
    // dropped.
    std::vector<JsonWriter> rows(2);
    rows[0].Field("a", 1);
    const std::string text = JsonWriter().Field("rows", rows).Str();
    EXPECT_EQ(text, R"({"rows":[{"a":1},{}]})");
    std::vector<JsonReader> read;
    ASSERT_TRUE(ParseOk(text).TryGetObjectArray("rows", read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].GetInt("a", 0), 1);
    EXPECT_EQ(read[1].GetInt("a", 0), 0);
    // A stray element, or no array, leaves the output as it was.
    EXPECT_FALSE(ParseOk(R"({"rows":[{"a":1},2]})").TryGetObjectArray("rows", read));
    EXPECT_FALSE(ParseOk(R"({"rows":{"a":1}})").TryGetObjectArray("rows", read));
    EXPECT_EQ(read.size(), 2u);
}

TEST(JsonReader, RejectsMalformedAndOversizeInputWithClearError) {
    struct Case {
        std::string text;
        const char* errorPart;
    };
    // The last two cases are well-formed JSON and fail only on the limits: 70 arrays inside one
    // another, and a string of 2 MiB.
    const Case cases[] = {
        {"", "malformed"},
        {"{", "malformed"},
        {"{\"a\":1}x", "malformed"},
        {"{'a':1}", "malformed"},
        {"{\"a\":1,}", "malformed"},
        {"{\"a\":\"\xFF\"}", "malformed"},
        {"[1,2]", "not an object"},
        {"\"text\"", "not an object"},
        {"{\"a\":" + std::string(70, '[') + std::string(70, ']') + "}", "nesting"},
        {"{\"a\":\"" + std::string(2 << 20, 'x') + "\"}", "limit"},
    };
    for (const Case& c : cases) {
        // The reader starts out with a member "a", so the check at the end of the loop can tell a
        // cleared reader from one left alone.
        JsonReader reader = ParseOk(R"({"a":1})");
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, reader, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u) << "errors stay short even for huge inputs";
        EXPECT_FALSE(reader.Has("a")) << "a failed parse empties the reader";
    }
}

TEST(JsonDocument, EnforcesDepthAndSizeLimitsExactly) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    nlohmann::ordered_json doc;
    std::string error;
    // The last two arguments are the largest size in bytes and the deepest nesting. Five levels
    // take ten characters, well under 100, so here only the depth decides.
    EXPECT_TRUE(ParseJsonDocument(nested(5), doc, error, 100, 5)) << error;
    EXPECT_FALSE(ParseJsonDocument(nested(6), doc, error, 100, 5));
    // The parse before this one succeeded and filled the document, so a null here means the
    // failure reset it.
    EXPECT_TRUE(doc.is_null());
    // Both limits are inclusive: "[]" is exactly two bytes and one level deep, and a single space
    // more goes over the size.
    EXPECT_TRUE(ParseJsonDocument("[]", doc, error, 2, 1));
    EXPECT_FALSE(ParseJsonDocument("[ ]", doc, error, 2, 1));
    EXPECT_TRUE(ParseJsonDocument("7", doc, error, 10, 0)) << "scalars have no depth";

    // A hostile nest far past the limit fails fast instead of exhausting the stack.
    EXPECT_FALSE(ParseJsonDocument(nested(500000), doc, error, 1 << 20, 64));
    EXPECT_NE(error.find("64"), std::string::npos) << error;

    ASSERT_TRUE(ParseJsonDocument(R"({"z":1,"a":{"m":[1,2]}})", doc, error));
    // Sorted members would put "a" first, so "z" in front shows that the order of the text
    // survives.
    EXPECT_EQ(doc.begin().key(), "z") << "member order is kept";
    EXPECT_EQ(doc["a"]["m"][1], 2);
}

TEST(JsonReader, ArraysOfObjectsRoundTripAllOrNothing) {
    JsonWriter first;
    first.Field("x", 1);
    JsonWriter second;
    second.Field("x", 2).Field("y", 3);
    JsonWriter writer;
    writer.Field("list", std::vector<JsonWriter>{first, second}).Field("empty", std::vector<JsonWriter>{});
    EXPECT_EQ(writer.Str(), R"({"list":[{"x":1},{"x":2,"y":3}],"empty":[]})");

    JsonReader reader = ParseOk(writer.Str());
    std::vector<JsonReader> items;
    ASSERT_TRUE(reader.TryGetObjectArray("list", items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].GetInt("y", 0), 3);
    // An empty array is a success that replaces the two items read before, unlike a missing one,
    // which changes nothing.
    EXPECT_TRUE(reader.TryGetObjectArray("empty", items));
    EXPECT_TRUE(items.empty());

    // One element that is no object leaves the output as it was.
    JsonReader mixed = ParseOk(R"({"list":[{"x":1},2]})");
    // Leaves one item in place, so the failed calls below would show if they cleared the list or
    // added to it.
    items.resize(1);
    EXPECT_FALSE(mixed.TryGetObjectArray("list", items));
    EXPECT_FALSE(mixed.TryGetObjectArray("absent", items));
    EXPECT_EQ(items.size(), 1u);
}

} // namespace
} // namespace Trovask::Engine
