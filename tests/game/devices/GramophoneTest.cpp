/*
 * Plays the gramophone puzzle with real pointer drags and with stacks written straight into the
 * save data. The saved record holds the stack as record indices, bottom first, and the angle of
 * each record; the device restores itself from it when switched on and compares it with the wanted
 * order when asked to check. A right stack blocks input and hides the menu bar while the arm comes
 * down, then counts as solved, and the menu bar follows half a second later. Leaving at any of the
 * moments tried must not leave the player locked out.
 */
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "game/devices/gramophone/Gramophone.h"
#include "game/ui/MainUI.h"
#include "game/ui/PlayerInputController.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// A gramophone at the origin of the plane z = 0 with a 2 x 2 platter; three records of 1 x 1 on
// the table at y = -3 (Dusk, Midnight, Dawn, wanted bottom first at 90, 180 and 270 degrees,
// 15 either way); the arm takes 4 s. The whole device sits in a holder that may be turned.
class GramophoneTest : public DeviceWorld {
protected:
    GramophoneTest()
    {
        CreateObject("Input").AddComponent<PlayerInputController>();
        SceneObject& ui = CreateObject("MainUI");
        menuBar = &CreateObject("MenuBar", &ui).AddComponent<CanvasGroup>();
        mainUI = &ui.AddComponent<UI::MainUI>();
        mainUI->menuBarUI = *menuBar;
        // Kept far below the half second that the interface waits, so that a check shortly after
        // its return finds the menu bar fully shown.
        mainUI->fadeDuration = 0.1f;
    }

    // Wires the device while its root is inactive and switches it on last, which is when it
    // restores the saved stack and angles. Anything a test wants restored must therefore be in the
    // save data before this call. It appends to the records list, so a test that builds twice
    // clears the list in between.
    GramophoneInteractionElement& Build(float holderDegrees = 0, size_t solutionLength = 3)
    {
        holder = &CreateObject("Holder");
        holder->GetTransform().localRotation = Quaternion::Euler(0, 0, holderDegrees);
        root = &CreateObject("Gramophone", holder);
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        element = &root->AddComponent<GramophoneInteractionElement>();
        SceneObject& platter = CreateObject("Platter", root);
        // The camera looks along +z, so a larger z lies farther away: the platter stays behind the
        // records stacked on it.
        platter.GetTransform().localPosition = {0, 0, 0.2f};
        BoxCollider2D& area = platter.AddComponent<BoxCollider2D>();
        area.size = {2, 2};
        element->dropArea = area;
        SceneObject& armObject = CreateObject("Arm", root);
        element->arm = armObject.AddComponent<GramophoneArm>();
        // Each record a little nearer the camera than the one below it.
        element->stackOffset = {0, 0, -0.05f};
        SceneObject& sortingObject = CreateObject("Sorting", root);
        GramophoneRecordSortingManager& sorting = sortingObject.AddComponent<GramophoneRecordSortingManager>();
        const char* names[] = {"Record_Dusk", "Record_Midnight", "Record_Dawn"};
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = CreateObject(names[i], root);
            object.GetTransform().localPosition = {-3.0f + 3.0f * static_cast<float>(i), -3, 0};
            object.AddComponent<BoxCollider2D>().size = {1, 1};
            object.AddComponent<Dragable>();
            object.AddComponent<DragableAnimation>();
            object.AddComponent<GramophoneRecordRotator>();
            GramophoneRecordSolution& solution = object.AddComponent<GramophoneRecordSolution>();
            // The wanted angle grows with the index: 90 for record 0, 180 for record 1 and 270 for
            // record 2.
            solution.zRotations = {90.0f * static_cast<float>(i + 1)};
            solution.rotationTolerance = 15;
            GramophoneRecord& record = object.AddComponent<GramophoneRecord>();
            record.sortingManager = sorting;
            element->records.emplace_back(record);
            // A shorter solution leaves the later records usable but unwanted, which gives a stack
            // that can be longer than the solution.
            if (static_cast<size_t>(i) < solutionLength) {
                element->solutionRecordOrder.emplace_back(record);
            }
            sorting.records.emplace_back(record);
            records.push_back(&record);
        }
        root->SetActive(true);
        Step();
        return *element;
    }
    // Reads through the saveFile member, so a test that swaps in a new save file must change this
    // member as well as the current one.
    GramophoneSaveData& Record() { return *saveFile->GetInteractionElementSaveData<GramophoneSaveData>(); }
    void SetAngle(int record, float degrees)
    {
        // Local rotation, so that the angle means the same however far the holder is turned.
        records[static_cast<size_t>(record)]->Object().GetTransform().localRotation = Quaternion::Euler(0, 0, degrees);
    }
    void Drag(int record, Vector3 to)
    {
        input.Drag(Screen(records[static_cast<size_t>(record)]->Object().GetTransform().Position()), Screen(to), 10);
        // Gives a record time to settle in its place, on the platter or back on the table, before
        // a test reads its position.
        Step(50);
    }

    SceneObject* holder = nullptr;
    SceneObject* root = nullptr;
    GramophoneInteractionElement* element = nullptr;
    std::vector<GramophoneRecord*> records;
    CanvasGroup* menuBar = nullptr;
    UI::MainUI* mainUI = nullptr;
};

TEST_F(GramophoneTest, TheStackSolvesInOrderWithEveryRecordWithinItsTolerance)
{
    struct Case {
        const char* what;
        std::vector<int> stack;
        std::vector<float> angles;
        bool solved;
        float holderDegrees = 0;
        size_t solutionLength = 3;
    };
    // With 15 degrees of tolerance, 105, 165 and 285 are the limits themselves and still pass,
    // while 195.5 misses 180 by half a degree too much. Angles are compared round the circle: -270
    // is the same as 90, and -90 the same as 270. The holder's 40 degrees must not enter the sum.
    const Case cases[] = {
        {"as wanted", {0, 1, 2}, {90, 180, 270}, true},
        {"at the edges of the tolerance", {0, 1, 2}, {105, 165, 285}, true},
        {"the other way round", {0, 1, 2}, {-270, 180, -90}, true},
        {"just outside on one", {0, 1, 2}, {90, 195.5f, 270}, false},
        {"two swapped", {1, 0, 2}, {90, 180, 270}, false},
        {"one missing", {0, 1}, {90, 180, 270}, false},
        {"in a turned holder", {0, 1, 2}, {90, 180, 270}, true, 40},
        {"more records than the solution", {0, 1, 2}, {90, 180, 270}, false, 0, 2},
    };
    for (const Case& c : cases) {
        // A fresh save file for each case, as a solved record left from the case before would
        // decide the next one.
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        records.clear();
        Build(c.holderDegrees, c.solutionLength);
        for (int i = 0; i < 3; ++i) {
            SetAngle(i, c.angles[static_cast<size_t>(i)]);
        }
        Record().RecordsOnGramophone = c.stack;
        element->CheckForSolution();
        // The solve is recorded only when the arm is down after 4 s, so an earlier look would read
        // false even for a right stack.
        StepSeconds(4.2);
        EXPECT_EQ(Record().Solved(), c.solved) << c.what;
        holder->Destroy();
        Step();
    }
}

TEST_F(GramophoneTest, RecordsDroppedOnThePlatterStackAndATapSendsOneBack)
{
    Build();
    // Other colliders crowding the platter do not hide it from the drop.
    for (int i = 0; i < 12; ++i) {
        // Each box is larger than the platter and centred on it, so every drop on the platter also
        // hits all twelve of these.
        CreateObject("Crowd" + std::to_string(i), root).AddComponent<BoxCollider2D>().size = {3, 3};
    }
    // The platter reaches 1 unit from its centre, so a drop at 2.5 misses it and the record goes
    // back to its table place at y = -3.
    Drag(1, {2.5f, 2.5f, 0});
    EXPECT_TRUE(Record().RecordsOnGramophone.empty());
    EXPECT_NEAR(records[1]->Object().GetTransform().Position().y, -3, 1e-3f);
    Drag(0, {0.3f, 0.2f, 0});
    Drag(1, {-0.2f, 0.1f, 0});
    EXPECT_EQ(Record().RecordsOnGramophone, (std::vector<int>{0, 1}));
    // The record was let go at x = -0.2; reading 0 shows that it snaps to the middle of the stack.
    EXPECT_NEAR(records[1]->Object().GetTransform().Position().x, 0, 1e-3f);

    // Turning the top record stores its own angles; a tap on the bottom one takes it off.
    SceneObject& top = records[1]->Object();
    // Both points lie 0.45 from the centre, inside the record's half width of 0.5. Going from the
    // top to the left is a quarter turn counterclockwise, hence +90 degrees. Record 1 lies on top
    // and so takes the drag.
    input.Drag(Screen({0, 0.45f, 0}), Screen({-0.45f, 0, 0}), 10);
    Step();
    EXPECT_NEAR(Record().RecordRotations[1].z, 90, 2) << "turned a quarter to the left";
    EXPECT_NEAR(top.GetTransform().localRotation.EulerAngles().z, Record().RecordRotations[1].z, 1e-3f);
    // The request is raised directly, because the record on top covers the bottom one from the
    // pointer.
    records[0]->RemoveRecordRequested.Raise(*records[0]);
    Step(50);
    EXPECT_EQ(Record().RecordsOnGramophone, (std::vector<int>{1}));
    EXPECT_NEAR(records[0]->Object().GetTransform().Position().y, -3, 1e-3f);
}

TEST_F(GramophoneTest, RestoreTakesLocalAnglesAndSkipsUnknownAndRepeatedRecords)
{
    Record().RecordRotations = {{0, 0, 90}, {0, 0, 180}, {0, 0, 270}};
    // Of these five entries 7 and -1 name no record and the second 0 repeats the first. Those
    // three are dropped with one error each, and 0 and 1 remain in their order.
    Record().RecordsOnGramophone = {0, 7, 0, -1, 1};
    // In a holder turned by 30 degrees, angles restored as world angles would come out 30 degrees
    // off in the check below.
    Build(30);
    EXPECT_EQ(Record().RecordsOnGramophone, (std::vector<int>{0, 1}));
    int unknown = 0;
    for (const LogEntry& entry : log.Entries()) {
        unknown += entry.level == LogLevel::Error && entry.message.find("[Gramophone] Unknown record: ") != std::string::npos;
    }
    EXPECT_EQ(unknown, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(records[static_cast<size_t>(i)]->Object().GetTransform().localRotation.EulerAngles().z,
                    90.0f * static_cast<float>(i + 1), 1e-3f);
    }
    // The two restored records sit on the platter, the third on the table.
    EXPECT_NEAR(records[1]->Object().GetTransform().localPosition.y, 0, 1e-3f);
    EXPECT_NEAR(records[2]->Object().GetTransform().localPosition.y, -3, 1e-3f);
}

TEST_F(GramophoneTest, LeavingWhileTheArmComesDownEndsTheSolveWithoutASoftLock)
{
    struct Case {
        const char* what;
        double leaveAfter;
    };
    // The first moment falls within the arm's 4 s. The second comes after the arm is down but
    // before the half second that the interface still waits, when the menu bar is hidden though
    // the puzzle is solved.
    const Case cases[] = {{"during the arm", 1.0}, {"before the interface returns", 4.2}};
    for (const Case& c : cases) {
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        records.clear();
        Build();
        SetAngle(0, 90);
        SetAngle(1, 180);
        SetAngle(2, 270);
        Record().RecordsOnGramophone = {0, 1, 2};
        element->CheckForSolution();
        Step(10);
        ASSERT_FALSE(PlayerInputController::InputEnabled()) << c.what;
        StepSeconds(c.leaveAfter);
        // Switching the device off stands for the player leaving. The 0.3 s that follow leave room
        // for the menu bar's 0.1 s fade.
        root->SetActive(false);
        StepSeconds(0.3);
        EXPECT_TRUE(PlayerInputController::InputEnabled()) << c.what;
        EXPECT_NEAR(menuBar->alpha, 1, 1e-3f) << c.what;
        // Leaving early does not cost the player the solve: it is recorded even when the arm had
        // not finished.
        EXPECT_TRUE(Record().Solved()) << c.what;
        // Shown again: frozen, the top record spinning, and nothing is held.
        root->SetActive(true);
        Step();
        // A solved device comes back with its records disabled, and its restart must not block
        // input a second time.
        EXPECT_FALSE(records[0]->Enabled()) << c.what;
        EXPECT_TRUE(PlayerInputController::InputEnabled()) << c.what;
        holder->Destroy();
        Step();
    }
}

TEST_F(GramophoneTest, TheSolveBlocksInputForTheArmAndTheInterfaceReturnsHalfASecondLater)
{
    Build();
    SetAngle(0, 90);
    SetAngle(1, 180);
    SetAngle(2, 270);
    Record().RecordsOnGramophone = {0, 1, 2};
    element->CheckForSolution();
    StepSeconds(3.9);
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    EXPECT_FALSE(Record().Solved());
    EXPECT_NEAR(menuBar->alpha, 0, 1e-3f);
    // 4.1 s in all: the arm is down, input is back and the solve stands, but the menu bar is still
    // hidden.
    StepSeconds(0.2);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_TRUE(Record().Solved());
    EXPECT_NEAR(menuBar->alpha, 0, 1e-3f);
    // 4.7 s in all: the wait ends at about 4.5 s and the fade needs 0.1 s more.
    StepSeconds(0.6);
    EXPECT_NEAR(menuBar->alpha, 1, 1e-3f);

    // The proxy shows the stack: the bottom two hidden, the top one on the platter.
    SceneObject& proxyObject = CreateObject("Proxy");
    proxyObject.SetActive(false);
    GramophoneProxy& proxy = proxyObject.AddComponent<GramophoneProxy>();
    std::vector<SceneObject*> onTable, onPlatter;
    for (int i = 0; i < 3; ++i) {
        onTable.push_back(&CreateObject("Table" + std::to_string(i), &proxyObject));
        onPlatter.push_back(&CreateObject("Platter" + std::to_string(i), &proxyObject));
        proxy.recordsOnTable.emplace_back(*onTable.back());
        proxy.recordsOnGramophone.emplace_back(*onPlatter.back());
    }
    // Record 2 is on top, so it alone shows on the platter. Record 0 lies beneath it and shows in
    // neither place, and record 1, which is not in the stack, stays on the table. The stack is set
    // before the proxy is switched on, since it takes its look from the save data then.
    Record().RecordsOnGramophone = {0, 2};
    proxyObject.SetActive(true);
    EXPECT_FALSE(onTable[0]->ActiveSelf());
    EXPECT_FALSE(onPlatter[0]->ActiveSelf());
    EXPECT_TRUE(onTable[1]->ActiveSelf());
    EXPECT_FALSE(onPlatter[1]->ActiveSelf());
    EXPECT_TRUE(onPlatter[2]->ActiveSelf());
}

} // namespace
