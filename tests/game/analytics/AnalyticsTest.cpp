/*
 * Checks that gameplay turns into the right analytics events, store review requests and feedback
 * bundles. Each fixture builds on a test world and puts something observable in place of the
 * outside service: a backend that records events as text, a logged review backend, or a callback
 * that receives the name of the written bundle. The tests then create components, raise the game's
 * static events, feed touches or step frames, and compare what came out with exact expected
 * values. Time in the analytics tests is a number they advance by hand, so durations are exact.
 */
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/Feedback.h"
#include "engine/services/StoreReview.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/FeedbackForm.h"
#include "game/analytics/InAppRating.h"
#include "game/items/ItemCollector.h"
#include "game/puzzles/HintMenu.h"
#include "game/puzzles/RecordTypeReference.h"
#include "game/tutorials/MainTutorial.h"
#include "tests/game/puzzles/PuzzleWorld.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace Trovask::Vorn::Testing {
namespace {

using Engine::AnalyticsParameters;
using Engine::AnalyticsValue;
using Engine::LogLevel;

// Every event as "Name: param=value, ..." (floats with two decimals).
class CapturedAnalytics : public Engine::IAnalyticsBackend {
public:
    // Keeps references only, so the vector and the flag must outlive the backend or be detached
    // from it first.
    explicit CapturedAnalytics(std::vector<std::string>& lines, bool& accept) : lines(lines), accept(accept) {}
    // Records the event before answering, so a refused event appears in the lines just like an
    // accepted one. Tests that count lines are therefore counting attempts.
    bool Send(std::string_view eventName, const AnalyticsParameters& parameters) override
    {
        std::ostringstream line;
        line << eventName << ":";
        const char* separator = " ";
        for (const auto& [name, value] : parameters.Entries()) {
            line << separator << name << "=";
            separator = ", ";
            std::visit(
                [&line](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // Bool needs its own branch because a stream would print it as 1 or 0. Doubles
                    // get a fixed two decimals, so 1.5 becomes "1.50" and the expected strings can
                    // be compared exactly.
                    if constexpr (std::is_same_v<V, bool>) {
                        line << (v ? "true" : "false");
                    } else if constexpr (std::is_same_v<V, double>) {
                        char text[32];
                        std::snprintf(text, sizeof text, "%.2f", v);
                        line << text;
                    } else {
                        line << v;
                    }
                },
                value);
        }
        lines.push_back(line.str());
        return accept;
    }
    // Standard events carry no parameters here and are recorded as the bare name, for example
    // "tutorial_begin", without the colon that Send adds.
    bool SendStandard(Engine::StandardAnalyticsEvent event) override
    {
        lines.push_back(std::string(Engine::StandardAnalyticsEventName(event)));
        return accept;
    }

private:
    std::vector<std::string>& lines;
    bool& accept;
};

// The two lists are paired by position, not by similar names: solving record 0, SafeSaveData, is
// expected to solve puzzle 0, Puzzle_Lobby. Reordering one list alone changes which puzzle a
// record belongs to.
const std::vector<std::string> Ids = {"Puzzle_Lobby", "Puzzle_Room_Puzzle_Safe"};
const std::vector<std::string> Records = {"SafeSaveData", "PianoSaveData"};

class AnalyticsTest : public PuzzleWorld {
protected:
    AnalyticsTest()
    {
        WriteHints(Ids);
        Engine::Analytics::SetBackend(std::make_unique<CapturedAnalytics>(sent, accept));
        // The source reads the member at every call, so adding to now moves the game's clock at
        // once. Stepping frames does not change it.
        Engine::Time::SetUtcSource([this] { return now; });
    }
    ~AnalyticsTest() override
    {
        // The world outlives these members: what it sends while shutting down goes to the play log.
        Engine::Analytics::SetBackend(nullptr);
        // The clock source captures this, so it has to be removed before the fixture's members are
        // gone.
        Engine::Time::SetUtcSource(nullptr);
    }

    // The object is inactive while the reporter is added, so puzzleManager is already set when
    // SetActive(true) enables it and the first events go out. A null manager is a valid case that
    // some tests use on purpose.
    AnalyticsManager& BuildReporter(PuzzleManager* manager)
    {
        Engine::SceneObject& object = CreateObject("Analytics");
        object.SetActive(false);
        AnalyticsManager& reporter = object.AddComponent<AnalyticsManager>();
        reporter.puzzleManager = manager;
        object.SetActive(true);
        return reporter;
    }
    // The index selects from Records. The resolved type is dereferenced unchecked, so the names
    // there must be ones ResolveRecordType knows.
    void SolveDevice(size_t index)
    {
        saveFile->GetInteractionElementSaveData(*ResolveRecordType(Records[index]))->SetSolved(true);
    }

    std::vector<std::string> sent;
    bool accept = true;
    // In milliseconds: adding 60'000 shows up as a duration of 1.00 minutes.
    int64_t now = 1'000'000;
};

TEST_F(AnalyticsTest, DisplayNamesLoseEveryOccurrenceOfTheirPrefix)
{
    const struct {
        std::string (*name)(std::string_view);
        const char* id;
        const char* shown;
    } cases[] = {
        {AnalyticsManager::PuzzleDisplayName, "Puzzle_Lobby", "Lobby"},
        {AnalyticsManager::PuzzleDisplayName, "Puzzle_Room_Puzzle_Safe", "Room_Safe"},
        {AnalyticsManager::PuzzleDisplayName, "Lobby", "Lobby"},
        {AnalyticsManager::ItemDisplayName, "Item_Key_Item_Brass", "Key_Brass"},
        {AnalyticsManager::RoomDisplayName, "Room_Foyer_CloseUp_Desk", "Foyer_CloseUp_Desk"},
        {AnalyticsManager::CloseUpDisplayName, "Room_Foyer_CloseUp_Desk", "Foyer_Desk"},
        {AnalyticsManager::CloseUpDisplayName, "CloseUp_Room_Bar_CloseUp_Shelf", "Bar_Shelf"},
        // Removing "Room_" can join a new "CloseUp_", which then goes too.
        {AnalyticsManager::CloseUpDisplayName, "CloseRoom_Up_Desk", "Desk"},
        {AnalyticsManager::CloseUpDisplayName, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name(c.id), c.shown) << c.id;
    }
}

// The hint comes 60 s into the first puzzle (1.00 minutes) and the solve at 90 s (1.50). The
// ending is reached 12 s later, yet the expected total playtime stays at 1.50, so the time on the
// still unsolved second puzzle is not part of it.
TEST_F(AnalyticsTest, EveryEventCarriesItsParametersInOrder)
{
    saveFile->SetCurrentRoomScene("Room_Foyer");
    saveFile->SetCurrentCloseUp("Room_Foyer_CloseUp_Desk");
    PuzzleManager& manager = BuildManager(Ids, Records);
    BuildReporter(&manager);
    Step(6);
    Tutorials::MainTutorialSequence::MainTutorialStarted.Raise();
    Tutorials::MainTutorialSequence::MainTutorialCompleted.Raise();
    now += 60'000;
    // The saved count and the event are set separately. Hint Number follows the event's argument,
    // as the later test that raises 2 without saving a count shows, so both are kept at 1 here.
    saveFile->SetUsedHintCount("Puzzle_Lobby", 1);
    UI::HintMenu::HintUsed.Raise(1);
    now += 30'000;
    ItemCollector::ItemCollected.Raise("Item_Brass_Key");
    SolveDevice(0);
    Step(6);
    now += 12'000;
    Engine::World::Get().FindComponent<AnalyticsManager>()->OnEndingReached("Ending_Clock");
    Engine::World::Get().FindComponent<AnalyticsManager>()->Object().SetActive(false);

    const std::vector<std::string> expected = {
        "Hardware Supported: Accelerometer=false, Gyroscope=false, Location Service=false, Vibration=false",
        "Puzzle Started: Puzzle ID=Lobby",
        "Session Start: Puzzle ID=Lobby, Room ID=Foyer, Close Up ID=Foyer_Desk",
        "tutorial_begin",
        "tutorial_complete",
        "Hint Used: Puzzle ID=Lobby, Hint Number=1, Duration in Minutes=1.00, Owning Required Items=true",
        "Collected: Item ID=Brass_Key",
        "Puzzle Solved: Puzzle ID=Lobby, Hints=1, Duration in Minutes=1.50",
        "Puzzle Started: Puzzle ID=Room_Safe",
        "Ending Reached: Ending ID=Ending_Clock, Total Playtime=1.50",
        "Session End: Puzzle ID=Room_Safe, Room ID=Foyer, Close Up ID=Foyer_Desk",
    };
    // Comparing the whole list makes a missing, extra or reordered event fail. Session Start is
    // expected after Puzzle Started and names the puzzle that was just started.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Engine::Prefs::GetInt(AnalyticsManager::HardwareSentKey), 1);
}

// The reporter is enabled three times and no frame is stepped. The first hardware event is
// refused, the second accepted, and the third enabling sends none, which gives two attempts. The
// two deactivations give the two Session End lines, with empty IDs because nothing set a position.
TEST_F(AnalyticsTest, TheHardwareEventIsSentOncePerInstallationAndRetriedWhenRefused)
{
    accept = false;
    AnalyticsManager& reporter = BuildReporter(nullptr);
    reporter.Object().SetActive(false);
    accept = true;
    reporter.Object().SetActive(true);
    reporter.Object().SetActive(false);
    reporter.Object().SetActive(true);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("Hardware"); }), 2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Session End: Puzzle ID=, Room ID=, Close Up ID="), 2);
}

TEST_F(AnalyticsTest, AHintWithoutAPuzzleManagerOwnsNothingAndSaysWhy)
{
    saveFile->SetCurrentPuzzle("Puzzle_Lobby");
    BuildReporter(nullptr);
    UI::HintMenu::HintUsed.Raise(2);
    EXPECT_EQ(sent.back(), "Hint Used: Puzzle ID=Lobby, Hint Number=2, Duration in Minutes=0.00, Owning Required Items=false");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Analytics] No puzzle manager"));
}

// A quit ends the play period while the save file still tells where the player is, and its time
// reaches the file before the last write.
TEST_F(AnalyticsTest, AQuitEndsThePeriodOnceWithThePlayersPosition)
{
    // The reporter is deactivated after the quit, which would normally end the period too. A count
    // of one, with Session End still the last line, shows that the second ending sends nothing.
    saveFile->SetCurrentRoomScene("Room_Bar");
    PuzzleManager& manager = BuildManager(Ids, Records);
    AnalyticsManager& reporter = BuildReporter(&manager);
    Step(6);
    now += 30'000;
    Engine::Device::NotifyQuit();
    reporter.Object().SetActive(false);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("Session End"); }), 1);
    EXPECT_EQ(sent.back(), "Session End: Puzzle ID=Lobby, Room ID=Bar, Close Up ID=");
    EXPECT_EQ(saveFile->GetPuzzleDuration("Puzzle_Lobby"), TimeSpan::FromSeconds(30));
}

// StoreReview owns the backend. The raw pointer is taken before the move and is usable only while
// that backend stays installed.
class ReviewTest : public Engine::Testing::TestWorld {
protected:
    ReviewTest()
    {
        auto review = std::make_unique<Engine::LoggedStoreReview>();
        logged = review.get();
        Engine::StoreReview::SetBackend(std::move(review));
    }
    Engine::LoggedStoreReview* logged = nullptr;
};

// Each added start component counts one app start as soon as it is added, without a frame step.
// Starts 1 and 2 launch nothing and start 3 launches the review. Start 4 asks again, but the
// manager ignores it with a warning, so the launch count stays at 1 while AppStartCount reaches 4.
TEST_F(ReviewTest, TheThirdStartAsksForAReviewAndEveryLaterOneAgainAtMostOncePerRun)
{
    InAppRatingManager::RequestRating();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[In App Rating Manager] No instance available, ignoring request."));
    CreateObject("Rating").AddComponent<InAppRatingManager>();
    std::vector<int> launches;
    for (int start = 1; start <= 4; ++start) {
        CreateObject("Start").AddComponent<InAppRatingRequestAppStart>();
        launches.push_back(logged->LaunchCount());
    }
    EXPECT_EQ(launches, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(Engine::Prefs::GetInt("AppStartCount"), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[In App Rating Manager] Ignoring request"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[In App Rating Manager] Launch flow operation completed."));
}

// The same request component is added before and after the completion is saved. Only the second
// one launches, so the order of these lines is the point of the test.
TEST_F(ReviewTest, CompletingTheGameAndChosenPuzzlesAskForAReview)
{
    CreateObject("Rating").AddComponent<InAppRatingManager>();
    CreateObject("Completed").AddComponent<InAppRatingRequestGameCompleted>();
    EXPECT_EQ(logged->LaunchCount(), 0);
    CreateObject("Save").AddComponent<InAppRatingSaveGameCompleted>();
    CreateObject("Completed").AddComponent<InAppRatingRequestGameCompleted>();
    EXPECT_EQ(logged->LaunchCount(), 1);
}

class FeedbackTest : public PuzzleWorld {
protected:
    // The collector sits on a child of the form's object, and its title becomes that of the
    // bundle's second section, after the message.
    FeedbackFormPanel& BuildForm()
    {
        Engine::SceneObject& object = CreateObject("FeedbackForm");
        FeedbackFormPanel& form = object.AddComponent<FeedbackFormPanel>();
        form.identifier = "FeedbackForm";
        CreateObject("Collector", &object).AddComponent<FeedbackFormVornCollector>().SectionTitle = "Game";
        return form;
    }
    // Brings the number of touching fingers to count, from 0 to 5, and runs one frame so the game
    // sees it. Only differences from the previous call are fed: going from 4 to 3 lifts just the
    // last finger, and repeating 4 sends nothing, which makes it a held touch.
    void Fingers(int count)
    {
        for (int finger = 0; finger < 5; ++finger) {
            if (finger < count && !down[finger]) {
                Engine::InputFeed::TouchDown(finger, {100.0f + 50 * finger, 100});
            } else if (finger >= count && down[finger]) {
                Engine::InputFeed::TouchUp(finger, {100.0f + 50 * finger, 100});
            }
            down[finger] = finger < count;
        }
        Step(1);
    }
    bool down[5] = {};
};

// The form opens when the count rises to four, not while it stays there. Holding four or adding a
// fifth opens nothing new, even though the form has been closed in between; dropping to three and
// returning to four does. Four fingers placed during a block do not count, and a fresh touch after
// it does.
TEST_F(FeedbackTest, FourFingersOpenTheFormOncePerTouchUnlessBlocked)
{
    FeedbackFormPanel& form = BuildForm();
    CreateObject("Trigger").AddComponent<FeedbackFormTrigger>();
    int opened = 0;
    const struct {
        int fingers;
        bool block;
        int openedAfter;
    } steps[] = {
        {3, false, 0}, {4, false, 1}, {4, false, 1}, {5, false, 1}, {3, false, 1},
        {4, false, 2}, {0, true, 2},  {4, true, 2},  {0, false, 2}, {4, false, 3},
    };
    for (const auto& step : steps) {
        // Block requests are counted, so a call is made only when the wanted state differs.
        // Blocking on every step would pile up requests that a single allow could not clear.
        if (step.block != (FeedbackFormTrigger::InputBlockRequestCount() > 0)) {
            step.block ? FeedbackFormTrigger::BlockTouchInput() : FeedbackFormTrigger::AllowTouchInput();
        }
        const bool wasOpen = form.IsOpen();
        Fingers(step.fingers);
        if (form.IsOpen() && !wasOpen) {
            ++opened;
        }
        // Closing after every step lets the next one detect a new opening as a change from closed
        // to open.
        form.CloseInstant();
        EXPECT_EQ(opened, step.openedAfter) << step.fingers << " fingers";
    }
}

TEST_F(FeedbackTest, TheBlockCountNeverGoesBelowZero)
{
    FeedbackFormPanel& form = BuildForm();
    CreateObject("Trigger").AddComponent<FeedbackFormTrigger>();
    FeedbackFormTrigger::AllowTouchInput();
    EXPECT_EQ(FeedbackFormTrigger::InputBlockRequestCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Feedback] The four-finger gesture was allowed more often"));
    // A blocker that comes and goes after the stray call still blocks while it is there.
    Engine::SceneObject& blocker = CreateObject("Blocker");
    // If the stray call had left the count at -1, this blocker would only raise it to 0 and the
    // gesture would still open the form.
    blocker.AddComponent<FeedbackFormBlocker>();
    Fingers(4);
    EXPECT_FALSE(form.IsOpen());
    // All fingers must lift first, since a touch that is merely held does not open the form once
    // the block ends.
    Fingers(0);
    blocker.SetActive(false);
    Fingers(4);
    EXPECT_TRUE(form.IsOpen());
}

TEST_F(FeedbackTest, SubmittingWritesABundleWithThePositionAndTheSaveFile)
{
    EXPECT_FALSE(FeedbackForm::Open()) << "no form loaded: nothing happens";
    FeedbackFormPanel& form = BuildForm();
    saveFile->SetCurrentCloseUp("Room_Foyer_CloseUp_Desk");
    saveFile->SetCurrentPuzzle("Puzzle_Lobby");
    std::string offered;
    Engine::Feedback::SetOffer([&](const std::string& name, const std::string&) { offered = name; });
    ASSERT_TRUE(FeedbackForm::Open());
    auto bundles = [this] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            count += entry.path().filename().string().starts_with("feedback-");
        }
        return count;
    };
    EXPECT_EQ(bundles(), 0) << "opening writes nothing";
    form.message = "The clock will not stop.";
    form.SubmitForm();
    // The callback writes to the local variable offered, so it is removed before that goes out of
    // scope.
    Engine::Feedback::SetOffer({});
    EXPECT_TRUE(form.IsOpen()) << "the form stays with its confirmation";
    EXPECT_TRUE(form.message.empty());

    // Stops the test here if no name was offered, as the path read below is built from it.
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(bundles(), 1);
    std::string text;
    ASSERT_TRUE(Engine::Files::ReadAll(Engine::Files::Combine(DataFolder(), offered), text, 1 << 22));
    const nlohmann::json bundle = nlohmann::json::parse(text);
    ASSERT_EQ(bundle["sections"].size(), 2u);
    EXPECT_EQ(bundle["sections"][0]["title"], "Message");
    EXPECT_EQ(bundle["sections"][1]["title"], "Game");
    EXPECT_EQ(bundle["sections"][1]["lines"],
              nlohmann::json::array({"Scene: " + TestScene().Name(), "CloseUp: Room_Foyer_CloseUp_Desk"}));
    ASSERT_EQ(bundle["attachments"].size(), 1u);
    EXPECT_EQ(bundle["attachments"][0]["name"], "SaveFile.txt");
    // The attachment holds the save file as a string, so its JSON needs a second parse. The search
    // covers the whole dump and does not depend on which field stores the puzzle.
    const nlohmann::json save = nlohmann::json::parse(bundle["attachments"][0]["text"].get<std::string>());
    EXPECT_EQ(save.dump().find("Puzzle_Lobby") != std::string::npos, true);
}

} // namespace
} // namespace Trovask::Vorn::Testing
