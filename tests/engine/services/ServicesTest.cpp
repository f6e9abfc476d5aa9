/*
 * Checks the services that report out of the game: analytics events written to the play log,
 * feedback reports saved as bundles, and the store review flow. Events go in through Analytics or
 * straight into a PlayLog, and the tests read the file back and parse its lines, so writer and
 * parser are held to the same format. The damage cases cover malformed text, a failed write, a
 * blocked path and values over the limits. The test clock's time appears literally in the expected
 * lines and in the bundle's file name, so these texts depend on it standing still.
 */
#include "engine/files/Files.h"
#include "engine/services/Analytics.h"
#include "engine/services/Feedback.h"
#include "engine/services/PlayLog.h"
#include "engine/services/StoreReview.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace Trovask::Engine {
namespace {

// Gives tests a play log in its default place. Tests use it to send directly and to learn the path
// of the file, which is also where events sent through Analytics end up.
class ServicesTest : public Testing::TestWorld {
protected:
    PlayLog playLog;

    // Splits a file into lines without their newlines; the newline that closes the last line adds
    // no empty entry. A failed read marks the test as failed but does not stop it, so callers that
    // index the result check its size first or rely on earlier sends.
    std::vector<std::string> Lines(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(Files::ReadAll(path, text, 1 << 22)) << path;
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

// Pins the exact text of a log line, then parses it back. The second half matters as much as the
// first: integer, real, text and boolean must each return as the type that was sent.
TEST_F(ServicesTest, AnEventIsOneLineWithItsParametersInOrderAndTypes)
{
    AnalyticsParameters parameters;
    parameters.Set("Puzzle ID", "Lobby");
    parameters.Set("Hints", int32_t{2});
    parameters.Set("Duration in Minutes", 1.5);
    parameters.Set("Owning Required Items", false);
    // Four names are set and one of them twice, so the entry holds four parameters, with Hints
    // second and at 3.
    parameters.Set("Hints", int32_t{3}); // a name set again keeps its place
    ASSERT_TRUE(Analytics::Send("Puzzle Solved", parameters));
    ASSERT_TRUE(Analytics::SendStandard(StandardAnalyticsEvent::TutorialStart));

    const std::vector<std::string> lines = Lines(playLog.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":1767225600000,"event":"Puzzle Solved","parameters":{"Puzzle ID":"Lobby","Hints":3,)"
                        R"("Duration in Minutes":1.5,"Owning Required Items":false}})");
    // A standard event is written under its own fixed name with a standard mark, and without a
    // parameters object when it has none.
    EXPECT_EQ(lines[1], R"({"time":1767225600000,"event":"tutorial_begin","standard":true})");

    PlayLogEntry entry;
    std::string error;
    ASSERT_TRUE(PlayLog::ParseLine(lines[0], entry, error)) << error;
    EXPECT_EQ(entry.event, "Puzzle Solved");
    ASSERT_EQ(entry.parameters.Entries().size(), 4u);
    EXPECT_EQ(*entry.parameters.Find("Puzzle ID"), AnalyticsValue(std::string("Lobby")));
    EXPECT_EQ(*entry.parameters.Find("Hints"), AnalyticsValue(int32_t{3}));
    EXPECT_EQ(*entry.parameters.Find("Duration in Minutes"), AnalyticsValue(1.5));
    EXPECT_EQ(*entry.parameters.Find("Owning Required Items"), AnalyticsValue(false));
    // A whole number of minutes stays a real number through the log.
    parameters.Clear();
    // JSON has a single number type, so only the way the number is written can tell 2.0 from the
    // integer 2. Read back as an integer, it would not equal the value sent.
    parameters.Set("Duration in Minutes", 2.0);
    ASSERT_TRUE(Analytics::Send("Hint Used", parameters));
    // The log is appended to, so the newest event is the last line, here the third.
    ASSERT_TRUE(PlayLog::ParseLine(Lines(playLog.Path()).back(), entry, error)) << error;
    EXPECT_EQ(*entry.parameters.Find("Duration in Minutes"), AnalyticsValue(2.0));
}

// Feeds the parser one kind of damage at a time and expects a refusal that names the cause. A
// refused line must also leave the caller's entry as it was.
TEST_F(ServicesTest, ADamagedLineIsRefusedWithAReason)
{
    // One byte over each limit, the smallest size that has to be refused.
    const std::string longName(PlayLog::MaxNameBytes + 1, 'x');
    const std::string longText(PlayLog::MaxTextBytes + 1, 'x');
    // Some cases sit right at a border. 18446744073709551615 is an integer but does not fit a
    // signed 64-bit time, so it is out of range and not missing. 2147483648 and -2147483649 are
    // one past either end of int32_t. The last case is blank, yet the reason expected is its
    // length, so the length has to be checked before the JSON is parsed.
    const struct {
        std::string line;
        const char* reason;
    } cases[] = {
        {"", "not a JSON object"},
        {R"({"time":1,"event":"A")", "not a JSON object"},
        {R"([1,2])", "not a JSON object"},
        {R"({"time":1,"event":"A"} trailing)", "not a JSON object"},
        {"{\"time\":1,\"event\":\"\xff\"}", "not a JSON object"},
        {R"({"event":"A"})", "no integer \"time\""},
        {R"({"time":"1","event":"A"})", "no integer \"time\""},
        {R"({"time":1.5,"event":"A"})", "no integer \"time\""},
        {R"({"time":18446744073709551615,"event":"A"})", "\"time\" out of range"},
        {R"({"time":1,"event":""})", "no \"event\" name"},
        {R"({"time":1,"event":7})", "no \"event\" name"},
        {R"({"time":1,"event":")" + longName + R"("})", "no \"event\" name"},
        {R"({"time":1,"event":"A","standard":1})", "\"standard\" is not a boolean"},
        {R"({"time":1,"event":"A","parameters":[1]})", "\"parameters\" is not an object"},
        {R"({"time":1,"event":"A","parameters":{"H":null}})", "is not a text, number or boolean"},
        {R"({"time":1,"event":"A","parameters":{"H":{"a":1}}})", "is not a text, number or boolean"},
        {R"({"time":1,"event":"A","parameters":{"H":2147483648}})", "out of range"},
        {R"({"time":1,"event":"A","parameters":{"H":-2147483649}})", "out of range"},
        {R"({"time":1,"event":"A","parameters":{"H":")" + longText + R"("}})", "too long"},
        {R"({"time":1,"event":"A","parameters":{"":1}})", "parameter name"},
        {std::string(PlayLog::MaxLineBytes + 1, ' '), "longer than"},
    };
    for (const auto& c : cases) {
        // Names the failing case, cut to 80 characters because some lines are built to exceed the
        // size limits.
        SCOPED_TRACE(c.line.substr(0, 80));
        PlayLogEntry entry;
        // A marker to show that a failed parse writes nothing into the entry.
        entry.event = "untouched";
        std::string error;
        EXPECT_FALSE(PlayLog::ParseLine(c.line, entry, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(entry.event, "untouched");
    }
    PlayLogEntry entry;
    std::string error;
    // What the parser must put up with: a negative time, an unknown field, the lowest int32_t
    // value and a carriage return left at the end of the line.
    EXPECT_TRUE(PlayLog::ParseLine("{\"time\":-5,\"event\":\"A\",\"extra\":[],\"parameters\":{\"H\":-2147483648}}\r",
                                   entry, error))
        << error;
}

// Sends more than two files can hold, then checks by their running numbers which events were kept.
TEST_F(ServicesTest, TheLogIsBoundedByRotatingOutTheOldEntries)
{
    AnalyticsParameters parameters;
    parameters.Set("Item ID", std::string(200, 'k'));
    // A line here takes about 280 bytes, more than the 250 reckoned with, so the events come to
    // over two and a half times MaxBytes. The log and its rotated file hold at most twice that
    // limit, so some events must drop out.
    const int events = static_cast<int>(PlayLog::MaxBytes * 5 / 2 / 250);
    for (int i = 0; i < events; ++i) {
        parameters.Set("Number", int32_t{i});
        ASSERT_TRUE(playLog.Send("Collected", parameters)) << i;
        // Checked after each send, so the limit may not be passed even for a moment before a
        // rotation.
        ASSERT_LE(Files::SizeOf(playLog.Path()), PlayLog::MaxBytes) << i;
    }
    ASSERT_TRUE(Files::Exists(playLog.RotatedPath()));
    EXPECT_LE(Files::SizeOf(playLog.RotatedPath()), PlayLog::MaxBytes);
    // The two files hold the newest events, in order and without a gap; the oldest are gone.
    std::vector<std::string> lines = Lines(playLog.RotatedPath());
    // The rotated file holds the older events, so its lines come first and the current log's
    // follow.
    for (const std::string& line : Lines(playLog.Path())) {
        lines.push_back(line);
    }
    // The first number kept follows from the count: with 10 events sent and 6 lines left it would
    // be 4, and the lines must then run from 4 to 9.
    int expected = events - static_cast<int>(lines.size());
    EXPECT_GT(expected, 0);
    for (const std::string& line : lines) {
        PlayLogEntry entry;
        std::string error;
        ASSERT_TRUE(PlayLog::ParseLine(line, entry, error)) << error;
        EXPECT_EQ(*entry.parameters.Find("Number"), AnalyticsValue(int32_t{expected++}));
    }
    EXPECT_EQ(expected, events);
}

// Goes through the ways a write can fail, in an order that matters: the line count at the end
// relies on the three lines left by the first part.
TEST_F(ServicesTest, ATornLineCostsOnlyItselfAndAnUnwritableLogOnlyAWarning)
{
    AnalyticsParameters parameters;
    parameters.Set("Puzzle ID", "Lobby");
    ASSERT_TRUE(playLog.Send("Puzzle Started", parameters));
    // The fault hits the next send, which reports failure but leaves part of its line in the file.
    // The send after that goes through again.
    Files::InjectFault(FileFault::Write);
    EXPECT_FALSE(playLog.Send("Puzzle Solved", parameters));
    // A new run (a fresh back-end) finds the torn line too.
    PlayLog nextRun;
    ASSERT_TRUE(nextRun.Send("Session Start", parameters));
    const std::vector<std::string> lines = Lines(playLog.Path());
    // The new event has to start on a line of its own. Joined to the torn text, it would be lost
    // as well and the file would have two lines.
    ASSERT_EQ(lines.size(), 3u);
    PlayLogEntry entry;
    std::string error;
    EXPECT_TRUE(PlayLog::ParseLine(lines[0], entry, error));
    EXPECT_FALSE(PlayLog::ParseLine(lines[1], entry, error));
    ASSERT_TRUE(PlayLog::ParseLine(lines[2], entry, error)) << error;
    EXPECT_EQ(entry.event, "Session Start");

    // A folder where the log should be: the event is refused, nothing breaks.
    const std::string folder = Files::Combine(DataFolder(), "blocked");
    // A directory with the log's own file name makes opening it for appending fail.
    std::filesystem::create_directories(Files::Combine(folder, PlayLog::FileName));
    PlayLog blocked(folder);
    EXPECT_FALSE(blocked.Send("Collected", parameters));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Play Log] Cannot append to the play log"));
    // An event over the limits is refused before anything is written.
    parameters.Set("Puzzle ID", std::string(PlayLog::MaxTextBytes + 1, 'x'));
    EXPECT_FALSE(playLog.Send("Collected", parameters));
    // Setting the name again replaces the long text with a number, so this refusal is due to the
    // value alone. JSON has no way to write NaN.
    parameters.Set("Puzzle ID", std::nan(""));
    EXPECT_FALSE(playLog.Send("Collected", parameters));
    EXPECT_EQ(Lines(playLog.Path()).size(), 3u);
}

// Follows a report from its sections to the file on disk and to the offer callback, which must
// receive the same name and the same text.
TEST_F(ServicesTest, ASubmittedReportBecomesABundleInTheDataFolderAndIsOffered)
{
    std::string offeredName;
    std::string offeredText;
    Feedback::SetOffer([&](const std::string& name, const std::string& text) {
        offeredName = name;
        offeredText = text;
    });
    FeedbackReport report;
    // The byte \xff is not valid UTF-8 and could not stand in a JSON text. The bundle is expected
    // to hold the replacement character, EF BF BD, in its place.
    report.AddSection("Message", 10).lines.push_back("The lamp \xff flickers.");
    // Added second but with the lower order, 0 against 10, so this section comes first in the
    // bundle.
    report.AddSection("Vorn", 0).lines.push_back("Scene: Room_Lobby");
    report.AddSection("Vorn", 99).lines.push_back("CloseUp: None"); // the same section, its order kept
    report.Attach("SaveFile.txt", "{\n  \"Version\": 2\n}");
    ASSERT_TRUE(Feedback::Submit(report));
    // The callback refers to this test's local strings, so it is taken out before they go away.
    Feedback::SetOffer({});

    EXPECT_EQ(offeredName, "feedback-1767225600000.json");
    std::string written;
    ASSERT_TRUE(Files::ReadAll(Files::Combine(DataFolder(), offeredName), written, 1 << 20));
    EXPECT_EQ(written, offeredText);
    const nlohmann::json bundle = nlohmann::json::parse(written);
    EXPECT_EQ(bundle["format"], "vorn-feedback");
    EXPECT_EQ(bundle["sections"][0]["title"], "Vorn");
    EXPECT_EQ(bundle["sections"][0]["lines"], nlohmann::json::array({"Scene: Room_Lobby", "CloseUp: None"}));
    EXPECT_EQ(bundle["sections"][1]["lines"][0], "The lamp \xEF\xBF\xBD flickers.");
    EXPECT_EQ(bundle["attachments"][0]["name"], "SaveFile.txt");
    EXPECT_EQ(bundle["attachments"][0]["text"], "{\n  \"Version\": 2\n}");
}

// Runs the two review steps as a game would, launching the flow from inside the answer to the info
// request. The back-end has to allow that nested call.
TEST_F(ServicesTest, TheLoggedReviewFlowSucceedsAndShowsNothing)
{
    auto review = std::make_unique<LoggedStoreReview>();
    // Ownership passes to StoreReview below; this reference still reaches the object to read its
    // count, and holds only while that back-end stays set.
    LoggedStoreReview& logged = *review;
    StoreReview::SetBackend(std::move(review));
    std::vector<std::string> steps;
    StoreReview::Backend().RequestReviewInfo([&](const std::string& error) {
        steps.push_back("info:" + error);
        StoreReview::Backend().LaunchReviewFlow([&](const std::string& e) { steps.push_back("launch:" + e); });
    });
    // Checked without running a frame, so both callbacks must have been called before the outer
    // request returned. Neither brings an error text.
    EXPECT_EQ(steps, (std::vector<std::string>{"info:", "launch:"}));
    EXPECT_EQ(logged.LaunchCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Store Review] A review would be asked for now"));
}

} // namespace
} // namespace Trovask::Engine
