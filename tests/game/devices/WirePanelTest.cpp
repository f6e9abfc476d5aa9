/*
 * Plays a cable box with simulated touches: plugs are dragged onto sockets, and the save record,
 * the sockets and the powered state of two buttons are compared with what the drags should give.
 * The record holds one colour number per socket, 0 for an empty one, and a button has power when
 * that list equals its wiring. Build creates the scene, OnCloseUpEnter then puts the stored plugs
 * back, and drags come after that. The restoring test therefore writes the record before Build.
 */
#include "engine/physics2d/Physics2D.h"
#include "game/devices/Elevator.h"
#include "game/devices/WirePanel.h"
#include "tests/game/devices/DeviceWorld.h"

#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

using C = WireColor;

// Counts the power changes a button tells the parts below it.
class PowerChanges : public Component, public IElevatorButtonPowerChangedHandler {
public:
    // Counts calls whatever value they carry, so a repeated report of the same state would show
    // too.
    void OnElevatorButtonPowerStateChanged(bool) override { ++count; }
    int count = 0;
};

// A cable box on the plane z = 0: wires hanging at y = 2 with their plugs resting at y = 1, one
// column per wire; sockets of 0.6 x 0.6 along y = -1.5 at the same columns, just behind; two buttons, "L" and
// "1", with the house's wirings.
class WirePanelTest : public DeviceWorld {
protected:
    // Wire i and socket i share column i, and the fixture's vectors are filled in the same order
    // as the panel's lists. Tests rely on this: an index into wires or sockets is also the index
    // the panel uses, and a socket's index is its place in the stored state.
    void Build(std::vector<C> colors = {C::Purple, C::Blue, C::Green, C::Red, C::Yellow})
    {
        root = &CreateObject("CableBox");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        panel = &root->AddComponent<WirePanel>();
        for (size_t i = 0; i < colors.size(); ++i) {
            const float x = Column(i);
            SceneObject& wireObject = CreateObject("Wire" + std::to_string(i), root);
            wireObject.GetTransform().localPosition = {x, 2, 0};
            BezierCurve& curve = wireObject.AddComponent<BezierCurve>();
            // The curve ends at (0, -1, 0), exactly where the plug rests below it.
            curve.points = {{0, 0, 0}, {0, -0.3f, 0}, {0, -0.6f, 0}, {0, -1, 0}};
            CurveShapeBehaviour& shape = wireObject.AddComponent<CurveShapeBehaviour>();
            shape.curve = curve;
            SceneObject& plug = CreateObject("Plug", &wireObject);
            plug.GetTransform().localPosition = {0, -1, 0};
            plug.AddComponent<BoxCollider2D>().size = {0.4f, 0.4f};
            Wire& wire = wireObject.AddComponent<Wire>();
            wire.wireColor = colors[i];
            wire.wireShape = shape;
            wire.dragable = plug.AddComponent<Dragable>();
            panel->wire.emplace_back(wire);
            wires.push_back(&wire);

            SceneObject& socketObject = CreateObject("Socket" + std::to_string(i), root);
            // Behind the plugs, so a plugged plug takes the finger.
            socketObject.GetTransform().localPosition = {x, -1.5f, 0.1f};
            socketObject.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
            WireTarget& socket = socketObject.AddComponent<WireTarget>();
            panel->wireTargets.emplace_back(socket);
            sockets.push_back(&socket);
        }
        buttonL = &AddButton("L", {C::Blue, C::Yellow, C::None, C::None, C::Red});
        button1 = &AddButton("1", {C::Red, C::None, C::Green, C::Purple, C::None});
        // Attached before the root is switched on, so a report sent during start-up would be
        // counted as well.
        powerChanges = &button1->Object().AddComponent<PowerChanges>();
        root->SetActive(true);
        Step();
    }
    // The wiring has one colour per socket, in socket order, with None where the socket must stay
    // empty. Call it before the root becomes active.
    ElevatorButton& AddButton(const std::string& name, std::vector<C> wiring)
    {
        SceneObject& object = CreateObject("Button" + name, root);
        ElevatorButton& button = object.AddComponent<ElevatorButton>();
        button.saveKey = "ElevatorButton_" + name;
        WireButtonMapping& mapping = CreateObject("Wiring" + name, root).AddComponent<WireButtonMapping>();
        mapping.elevatorButton = button;
        mapping.wireConnection = std::move(wiring);
        panel->buttonMappings.emplace_back(mapping);
        return button;
    }
    // Columns 0 to 4 lie at x = -3, -1.5, 0, 1.5 and 3.
    static float Column(size_t i) { return -3.0f + 1.5f * static_cast<float>(i); }
    Vector3 PlugPosition(size_t wire) const { return wires[wire]->Plug()->GetTransform().Position(); }

    // Drags the plug of `wire` to the world point.
    void DragPlug(size_t wire, Vector3 to)
    {
        const Vector2 from = Screen(PlugPosition(wire));
        InputFeed::TouchDown(0, from);
        Step();
        InputFeed::TouchMove(0, Screen(to));
        Step(2);
        InputFeed::TouchUp(0, Screen(to));
        Step();
    }
    void PlugInto(size_t wire, size_t socket) { DragPlug(wire, {Column(socket), -1.5f, 0}); }
    WirePanelSaveData& Record() { return *saveFile->GetInteractionElementSaveData<WirePanelSaveData>(); }
    // Returns a copy, so the value does not change with later drags.
    std::vector<int> State() { return Record().CurrentConnectionState; }

    SceneObject* root = nullptr;
    WirePanel* panel = nullptr;
    std::vector<Wire*> wires;
    std::vector<WireTarget*> sockets;
    ElevatorButton* buttonL = nullptr;
    ElevatorButton* button1 = nullptr;
    PowerChanges* powerChanges = nullptr;
};

// Button 1 wants {Red, None, Green, Purple, None}, stored as {4, 0, 3, 1, 0}. The plugs go in one
// at a time, so the test also sees two of the three wires in place without power.
TEST_F(WirePanelTest, PlugsDraggedIntoSocketsAreStoredAndPowerOnlyTheButtonWhoseWiringTheyEqual)
{
    Build();
    panel->OnCloseUpEnter();
    EXPECT_EQ(State(), (std::vector<int>{0, 0, 0, 0, 0}));

    // Button 1: red, -, green, purple, - (wires: 0 purple, 2 green, 3 red).
    PlugInto(3, 0);
    PlugInto(2, 2);
    EXPECT_EQ(State(), (std::vector<int>{4, 0, 3, 0, 0}));
    EXPECT_FALSE(button1->Powered());
    PlugInto(0, 3);
    EXPECT_EQ(State(), (std::vector<int>{4, 0, 3, 1, 0}));
    EXPECT_TRUE(button1->Powered());
    EXPECT_FALSE(buttonL->Powered());
    EXPECT_EQ(wires[0]->CurrentTarget(), sockets[3]);
    EXPECT_NEAR(PlugPosition(0).x, Column(3), 1e-3f);

    // One wire more than the wiring powers nothing.
    PlugInto(4, 4);
    EXPECT_FALSE(button1->Powered());
    // Picking it up again frees its socket and the wiring powers the button once more.
    DragPlug(4, {0, 0.5f, 0});
    EXPECT_EQ(State(), (std::vector<int>{4, 0, 3, 1, 0}));
    EXPECT_TRUE(button1->Powered());
    EXPECT_TRUE(sockets[4]->IsConnectable());
    // Unplugging a wire of the powered wiring unpowers the button at once.
    DragPlug(3, {0, 0.5f, 0});
    EXPECT_EQ(State(), (std::vector<int>{0, 0, 3, 1, 0}));
    EXPECT_FALSE(button1->Powered());
}

TEST_F(WirePanelTest, APlugDroppedAwayFromAFreeSocketReturnsToRest)
{
    Build();
    panel->OnCloseUpEnter();
    PlugInto(1, 1);
    // Taken before the first drag, as the position both failed drops must come back to.
    const Vector3 rest = PlugPosition(0);
    // Onto the taken socket, then onto empty board.
    for (Vector3 to : {Vector3{Column(1), -1.5f, 0}, Vector3{0.7f, -0.2f, 0}}) {
        DragPlug(0, to);
        EXPECT_EQ(wires[0]->CurrentTarget(), nullptr);
        EXPECT_TRUE(wires[0]->IsReturning());
        // Long enough for the flight to end. The next round grabs the plug at its resting place,
        // so it needs this too.
        StepSeconds(0.6);
        EXPECT_NEAR(PlugPosition(0).x, rest.x, 1e-3f);
        EXPECT_NEAR(PlugPosition(0).y, rest.y, 1e-3f);
    }
    EXPECT_EQ(sockets[1]->CurrentWire(), wires[1]);
    // Only the blue wire, number 2, is stored; the failed drops left no trace in the record.
    EXPECT_EQ(State(), (std::vector<int>{0, 2, 0, 0, 0}));
}

TEST_F(WirePanelTest, EnteringRestoresThePlugsFromTheRecordWithoutReporting)
{
    struct Case {
        const char* name;
        std::vector<C> wires;
        std::vector<int> stored;
        // The wire index plugged into each socket (-1: none) and the record afterwards.
        std::vector<int> plugged;
        std::vector<int> after;
        const char* logged;
    };
    // A stored number picks a wire by colour. In the first case 4 is red, wire 3; 3 is green, wire
    // 2; 1 is purple, wire 0; hence plugged is {3, -1, 2, 0, -1}. An entry that cannot be met
    // becomes 0 and the others stay: {9, 2, -4, 0, 0} keeps just the blue wire in socket 1. A list
    // of the wrong length is dropped whole, even though its three entries name real colours.
    const std::vector<Case> cases = {
        {"the house's wiring", {C::Purple, C::Blue, C::Green, C::Red, C::Yellow}, {4, 0, 3, 1, 0}, {3, -1, 2, 0, -1},
         {4, 0, 3, 1, 0}, nullptr},
        // Two wires of one colour go into two sockets, never one wire twice.
        {"two red wires", {C::Red, C::Red, C::Green, C::Blue, C::Yellow}, {4, 4, 0, 0, 3}, {0, 1, -1, -1, 2},
         {4, 4, 0, 0, 3}, nullptr},
        {"one green wire asked for twice", {C::Purple, C::Blue, C::Green, C::Red, C::Yellow}, {3, 3, 0, 0, 0},
         {2, -1, -1, -1, -1}, {3, 0, 0, 0, 0}, "[Wire Panel] No wire for color 'Green' found. Skipping it."},
        {"a damaged colour number", {C::Purple, C::Blue, C::Green, C::Red, C::Yellow}, {9, 2, -4, 0, 0},
         {-1, 1, -1, -1, -1}, {0, 2, 0, 0, 0}, "[Wire Panel] Socket 0 holds no colour (9). Skipping it."},
        {"the wrong length", {C::Purple, C::Blue, C::Green, C::Red, C::Yellow}, {4, 0, 3}, {-1, -1, -1, -1, -1},
         {0, 0, 0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These pointers belong to the scene about to be destroyed, and Build appends to the
        // vectors without clearing them.
        wires.clear();
        sockets.clear();
        if (root != nullptr) {
            root->Destroy();
            Step();
        }
        // The cases share one save file, so the list is overwritten here. It must happen before
        // Build, since button 1 takes its power from the record as it starts.
        Record().CurrentConnectionState = c.stored;
        Build(c.wires);
        // Drops what start-up logged, so a message found below comes from restoring the plugs.
        log.Clear();
        panel->OnCloseUpEnter();
        for (size_t s = 0; s < sockets.size(); ++s) {
            Wire* expected = c.plugged[s] < 0 ? nullptr : wires[static_cast<size_t>(c.plugged[s])];
            EXPECT_EQ(sockets[s]->CurrentWire(), expected) << "socket " << s;
            if (expected != nullptr) {
                EXPECT_EQ(expected->CurrentTarget(), sockets[s]);
                EXPECT_NEAR(PlugPosition(static_cast<size_t>(c.plugged[s])).x, Column(s), 1e-3f);
            }
        }
        EXPECT_EQ(State(), c.after);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        // Restoring reported nothing: the button's power comes from its initialisation alone.
        EXPECT_EQ(powerChanges->count, 0);
        // True for the first case alone, the one list that equals button 1's wiring.
        EXPECT_EQ(button1->Powered(), c.after == std::vector<int>({4, 0, 3, 1, 0}));
    }
}

TEST_F(WirePanelTest, TheRecordKeepsItsSocketsThroughTheSaveFile)
{
    WirePanelSaveData record;
    record.CurrentConnectionState = {4, 0, 3, 1, 0};
    record.SetSolved(true);
    const std::string json = record.ToJson();
    // Fixes the member names, their order and the plain numbers of the stored text, which existing
    // saves must keep matching.
    EXPECT_EQ(json, R"({"solved":true,"CurrentConnectionState":[4,0,3,1,0]})");
    WirePanelSaveData read;
    std::string error;
    ASSERT_TRUE(read.FromJson(json, error)) << error;
    EXPECT_EQ(read.CurrentConnectionState, record.CurrentConnectionState);
    EXPECT_TRUE(read.Solved());
    // A member of the wrong type leaves the sockets as they were.
    ASSERT_TRUE(read.FromJson(R"({"CurrentConnectionState":"red"})", error));
    // Reading still reports success here. The list read in the step before stays, so a bad member
    // does not empty the sockets.
    EXPECT_EQ(read.CurrentConnectionState, record.CurrentConnectionState);
}

} // namespace
