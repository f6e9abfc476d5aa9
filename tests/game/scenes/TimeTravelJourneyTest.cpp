/*
 * Plays whole journeys of a two-ring machine: turning the rings to a year's code starts one, and
 * the trace, active scene, log and input state show how it went. The fixture writes rooms whose
 * hubs each name their own year and one connected room, while BuildMachine assembles the machine
 * in code. A test makes a save file, enters a room, builds the machine and then dials, because the
 * hub and the tunnel come from loaded scenes. The tests differ in what they take away: nothing,
 * the tunnel's image, the destination room or a free loader. Each checks that the input is given
 * back.
 */
#include "game/core/ComfortSettings.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/TimeTunnel.h"
#include "tests/game/scenes/SceneFlowFixture.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using namespace Trovask::Vorn::Testing;
using S = TimeMachineSymbol;

namespace {

// Two rooms of two years joined by their hubs, the time tunnel beside the loader's fade, and a
// two-wheel machine that stays loaded (as the workbench's item does) while the rooms change.
class TimeTravelJourneyTest : public SceneFlowFixture {
protected:
    // The base constructor has already written its scenes and catalog. Loading, Room_A and Room_B
    // are written again here with a tunnel and hubs, and the catalog is rebuilt to add Room_C and
    // the two years; Boot, MainMenu and UI keep the base's text.
    TimeTravelJourneyTest()
    {
        WriteScene("Loading", R"([{"name":"Loader","components":[
            {"type":"Trovask.Vorn.SceneLoader","fields":{"DefaultTransition":"Loader#Test.FakeTransition","loadingCamera":"Loader/Camera"}},
            {"type":"Test.FakeTransition","fields":{"seconds":0.5}}],
            "children":[{"name":"Camera","components":[{"type":"Trovask.Engine.Camera","enabled":false}]},
              {"name":"Tunnel","components":[{"type":"Trovask.Engine.RectTransform"},{"type":"Trovask.Engine.Canvas"},
                {"type":"Trovask.Vorn.TimeTunnel","fields":{"timeTunnelUIImage":"Loader/Tunnel/Image","durationIn":0.5,"durationOut":0.5}}],
               "children":[{"name":"Image","components":[{"type":"Trovask.Engine.RectTransform"},{"type":"Trovask.Engine.Image","enabled":false}]}]}]}])");
        // The year and the scene at the same position in the two lists form one connection. Each
        // marker stands here once, because Fill replaces only its first occurrence.
        const char* hub = R"([{"name":"Probe","components":[{"type":"Test.Probe"}]},
            {"name":"Hub","components":[{"type":"Trovask.Vorn.TimeTravelHub","fields":{"currentYear":"%YEAR%",
              "connectionYears":["%OTHER%"],"connectionScenes":["%ROOM%"]}}]}])";
        WriteScene("Room_A", Fill(hub, "Year_2024", "Year_1921", "Room_B"));
        WriteScene("Room_B", Fill(hub, "Year_1921", "Year_2024", "Room_A"));
        // Room_C leads to a room the content does not have.
        WriteScene("Room_C", Fill(hub, "Year_2024", "Year_1921", "Room_Gone"));
        // A year has two names: hubs and the machine refer to the catalog key "Year_1921", while
        // log lines and the unlocked years use the value "1921".
        Write("data/Year_2024.json", R"({"type":"Trovask.Vorn.Year","fields":{"value":"2024"}})");
        Write("data/Year_1921.json", R"({"type":"Trovask.Vorn.Year","fields":{"value":"1921"}})");
        std::string entries;
        for (const char* name : {"Loading", "Boot", "MainMenu", "UI", "Room_A", "Room_B", "Room_C"}) {
            entries += (entries.empty() ? "" : ",") + Entry(name, std::string("scenes/") + name + ".json", "scene");
        }
        for (const char* year : {"Year_2024", "Year_1921"}) {
            entries += "," + Entry(year, std::string("data/") + year + ".json", "data");
        }
        Catalog("[" + entries + "]");
        requested = SceneLoader::RoomSceneLoadRequested.Add([this] { Trace().push_back("requested"); });
        // Records the input state at the moment of the event, since by the end of the journey the
        // input is on again and the test could no longer tell.
        entered = SceneLoader::RoomEnteredBeforeFade.Add([this] {
            Trace().push_back(std::string("entered, input ") + (PlayerInputController::InputEnabled() ? "on" : "off"));
        });
    }
    ~TimeTravelJourneyTest() override
    {
        // Both events are static and outlive the fixture; handlers left behind would add their
        // lines to the traces of later tests.
        SceneLoader::RoomSceneLoadRequested.Remove(requested);
        SceneLoader::RoomEnteredBeforeFade.Remove(entered);
    }

    // Takes the text by value, so one template serves all the rooms. A marker missing from the
    // text makes find return npos, and replace then throws std::out_of_range.
    static std::string Fill(std::string text, const std::string& year, const std::string& other, const std::string& room)
    {
        for (auto [from, to] : {std::pair<std::string, std::string>{"%YEAR%", year}, {"%OTHER%", other}, {"%ROOM%", room}}) {
            text.replace(text.find(from), from.size(), to);
        }
        return text;
    }

    TimeMachine& BuildMachine()
    {
        SceneObject& root = CreateObject("TimeMachine");
        // The root stays inactive until the wheels, year keys and codes are in place, so the
        // components do not come alive on a half-wired machine.
        root.SetActive(false);
        TimeMachine& machine = root.AddComponent<TimeMachine>();
        for (int i = 0; i < 2; ++i) {
            SceneObject& object = CreateObject("Wheel" + std::to_string(i), &root);
            RotatableRing& ring = object.AddComponent<RotatableRing>();
            TimeMachineWheel& wheel = object.AddComponent<TimeMachineWheel>();
            wheel.rotatable = ring;
            wheel.timeMachine = machine;
            // The position in this list is the ring's area: 0 is CircleSeperated, 1 is Point, 2 is
            // SemicircleUpPoint.
            wheel.symbols = {S::CircleSeperated, S::Point, S::SemicircleUpPoint};
            machine.wheels.emplace_back(wheel);
            rings.push_back(&ring);
        }
        machine.codeYearKeys = {AssetKey{"Year_2024"}, AssetKey{"Year_1921"}};
        // Row i is the code for codeYearKeys[i], one symbol per wheel. Areas 1 and 2 read Point,
        // SemicircleUpPoint, which is the second row and so Year_1921; Year_2024 would need areas
        // 2 and 0.
        machine.codeSymbols = {{S::SemicircleUpPoint, S::CircleSeperated}, {S::Point, S::SemicircleUpPoint}};
        root.SetActive(true);
        Step();
        return machine;
    }

    // Dials 1921 and steps until the machine is idle again, tracing the tunnel on the way.
    void JourneyTo1921(TimeMachine& machine)
    {
        rings[0]->SetAreaAnimated(1);
        rings[1]->SetAreaAnimated(2);
        // The pointer is read on every step of the journey, so the tunnel has to outlive the
        // change of rooms.
        TimeTunnel* tunnel = TimeTunnel::Current();
        ASSERT_NE(tunnel, nullptr);
        bool sawCover = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Strictly between 0 and 1 means the tunnel is partly drawn. Only the first such
                // step is traced; without sawCover the later steps and the reveal would add more
                // lines.
                if (!sawCover && tunnel->AppearProgress() > 0.0f && tunnel->AppearProgress() < 1.0f) {
                    sawCover = true;
                    const Image* image = tunnel->timeTunnelUIImage.Get();
                    Trace().push_back(std::string("covering ") + (image->type == ImageType::Filled ? "sweep" : "fade") +
                                      (PlayerInputController::InputEnabled() ? ", input on" : ", input off"));
                }
                // Waits for both, so that neither the machine nor the loader is still at work when
                // the test looks at the result.
                return !machine.IsTravelling() && !SceneLoader::IsLoading();
            },
            2000));
    }

    // BuildMachine appends to this list and the pointers do not own the rings, so it must be
    // cleared before a second machine is built.
    std::vector<RotatableRing*> rings;
    Subscription requested{};
    Subscription entered{};
};

TEST_F(TimeTravelJourneyTest, AJourneyLoadsTheConnectedRoomOnceBehindTheTunnel)
{
    // Both passes share one fixture; the second starts in Room_B, where the first one ended, and
    // goes back to Room_A.
    for (bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        ComfortSettings::Set(ComfortSetting::ReduceMotion, reduceMotion);
        auto save = NewSaveFile(true);
        save->SetSavePath(SaveFile::DisallowSavePath);
        ToRoom("Room_A");
        rings.clear();
        TimeMachine& machine = BuildMachine();
        // Entering Room_A has left its own request and probe lines, which must not mix with the
        // journey's.
        Trace().clear();
        JourneyTo1921(machine);
        EXPECT_EQ(ActiveSceneName(), "Room_B");
        // The order is the point: the old room is gone before the new one is created, and the room
        // is entered while the input is still held.
        const std::vector<std::string> expected = {
            "requested", "destroyed:Room_A", "created:Room_B", "entered, input off",
        };
        std::vector<std::string> steps;
        std::string covering;
        for (const std::string& line : Trace()) {
            // The covering line is checked by itself, apart from the order of the loading steps.
            // Lines that fit neither branch, such as log messages, are dropped.
            if (line.rfind("covering", 0) == 0) {
                covering = line;
            } else if (line == "requested" || line.rfind("destroyed:", 0) == 0 || line.rfind("created:", 0) == 0 ||
                       line.rfind("entered", 0) == 0) {
                steps.push_back(line);
            }
        }
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(covering, reduceMotion ? "covering fade, input off" : "covering sweep, input off");
        // "cover" is what FakeTransition writes when it starts, so zero means the tunnel took its
        // place.
        EXPECT_EQ(CountInTrace("cover"), 0) << "the loader's own fade stays unused";
        EXPECT_TRUE(PlayerInputController::InputEnabled());
        EXPECT_FALSE(TimeTunnel::Current()->ImageShown());
        EXPECT_TRUE(rings[0]->Enabled());
        EXPECT_NEAR(TimeTunnel::Current()->Duration(), reduceMotion ? 0.5f * ComfortSettings::ReducedTransitionScale : 0.5f,
                    1e-6f);
        EXPECT_EQ(machine.Record().UnlockedYears, std::vector<std::string>{"1921"});
        EXPECT_EQ(save->CurrentRoomScene(), "Room_B");
        // The machine belongs to no room and would survive into the next pass, so it is destroyed
        // here and the world stepped once.
        machine.Object().Destroy();
        Step();
    }
    // The comfort setting is static, so later tests would otherwise inherit reduced motion.
    ComfortSettings::Set(ComfortSetting::ReduceMotion, false);
}

TEST_F(TimeTravelJourneyTest, ATunnelWithoutItsImageLetsTheJourneyThroughAtOnce)
{
    // Replaces the fixture's Loading scene before the first room request. The tunnel sits on the
    // loader's own object and names no image.
    WriteScene("Loading", R"([{"name":"Loader","components":[
        {"type":"Trovask.Vorn.SceneLoader","fields":{"DefaultTransition":"Loader#Test.FakeTransition","loadingCamera":"Loader/Camera"}},
        {"type":"Test.FakeTransition","fields":{"seconds":0.5}},{"type":"Trovask.Vorn.TimeTunnel"}],
        "children":[{"name":"Camera","components":[{"type":"Trovask.Engine.Camera","enabled":false}]}]}])");
    NewSaveFile(true)->SetSavePath(SaveFile::DisallowSavePath);
    ToRoom("Room_A");
    ASSERT_NE(TimeTunnel::Current(), nullptr);
    EXPECT_FALSE(TimeTunnel::Current()->HasMaterialInstance());
    TimeMachine& machine = BuildMachine();
    JourneyTo1921(machine);
    EXPECT_EQ(ActiveSceneName(), "Room_B");
    EXPECT_TRUE(PlayerInputController::InputEnabled());
}

TEST_F(TimeTravelJourneyTest, AMissingDestinationOrABusyLoaderGivesTheMachineBack)
{
    NewSaveFile(true)->SetSavePath(SaveFile::DisallowSavePath);
    ToRoom("Room_C");
    TimeMachine& machine = BuildMachine();
    // Drops the "requested" line from entering Room_C, so the count of zero below speaks for the
    // journey alone.
    Trace().clear();
    JourneyTo1921(machine);
    EXPECT_EQ(ActiveSceneName(), "Room_C");
    EXPECT_EQ(CountInTrace("requested"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The room 'Room_Gone' of the year '1921' is not in the content; no journey."));
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_TRUE(rings[0]->Enabled());
    // Dialling the right code unlocks the year, even though the journey itself does not take
    // place.
    EXPECT_EQ(machine.Record().UnlockedYears, std::vector<std::string>{"1921"});

    // Back in a connected room, with a change already under way when the anticipation ends.
    ToRoom("Room_A");
    TimeMachineEffects& effects = machine.Object().AddComponent<TimeMachineEffects>();
    // The short effect leaves a gap between dialling and the machine's own request, in which the
    // test can slip in another one.
    effects.duration = 0.05f;
    machine.timeMachineEffects = effects;
    rings[0]->SetAreaAnimated(1);
    rings[1]->SetAreaAnimated(2);
    // No step has run since the rings were set, so the journey begins within the SetAreaAnimated
    // calls themselves.
    ASSERT_TRUE(machine.IsTravelling());
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_C")));
    ASSERT_TRUE(StepUntil([&] { return !machine.IsTravelling() && !SceneLoader::IsLoading(); }, 2000));
    // Room_A's hub sends the machine to Room_B, but the loader is already taken by the test's
    // request, so Room_C ends up active.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The scene loader is busy; no journey to 'Room_B'."));
    EXPECT_EQ(ActiveSceneName(), "Room_C");
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_TRUE(rings[0]->Enabled());
}

} // namespace
