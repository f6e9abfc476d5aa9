/*
 * Tests a lock that needs two things to be solved: its ring on the right symbol and the device
 * turned to a start orientation and then to one of the targets. FakeOrientation feeds the turns by
 * event to the lock the fixture builds, and the results are read from the save record, the log and
 * the lid's shader value. Without an accelerometer a notice takes the place of the turning, and
 * closing it unlocks.
 */
#include "engine/ui/Canvas.h"
#include "game/devices/locks/BriefcaseLock.h"
#include "game/devices/BrokenAccelerometerPanel.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;
using Orientation = AccelerometerOrientation;
using Symbol = BriefcaseLockSymbol;

namespace {

// An orientation source the test turns by hand.
class FakeOrientation : public Component, public IOrientationSource {
public:
    Orientation LastOrientation() const override { return last; }
    Event<Orientation>& OrientationChanged() override { return changed; }
    // Drops Undefined and repeats, and stores the new value before raising, so a handler that asks
    // LastOrientation() already gets it. From Portrait, Undefined followed by PortraitUpsideDown
    // raises one event.
    void Turn(Orientation orientation)
    {
        if (orientation != Orientation::Undefined && orientation != last) {
            last = orientation;
            changed.Raise(orientation);
        }
    }

    Orientation last = Orientation::Landscape;
    Event<Orientation> changed;
};

class BriefcaseLockTest : public DeviceWorld {
protected:
    // Sets the held orientation straight into the source, without an event, before the lock is
    // activated, since a lock may start with the first step already done. The root stays inactive
    // until every field is wired.
    BriefcaseLock& BuildBriefcase(Orientation heldAs = Orientation::Landscape)
    {
        SceneObject& sourceObject = CreateObject("Accelerometer");
        source = &sourceObject.AddComponent<FakeOrientation>();
        source->last = heldAs;
        root = &CreateObject("Briefcase");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        SceneObject& lid = CreateObject("Lid", root);
        lidRenderer = &lid.AddComponent<SpriteRenderer>();
        ShaderPropertyFloatAccessComponent& access = lid.AddComponent<ShaderPropertyFloatAccessComponent>();
        access.targetRenderer = lidRenderer;
        access.shaderPropertyName = "_Open";
        BriefcaseLock& lock = root->AddComponent<BriefcaseLock>();
        lock.startOrientation = Orientation::Portrait;
        lock.targetOrientations = {Orientation::PortraitUpsideDown, Orientation::LandscapeUpsideDown};
        lock.accelerometerInput = *source;
        lock.animationAccessPoints = {access};
        // CirclCircle and CircleCircle are two different symbols, one letter apart. The code asks
        // for the second in the ring's list, so a wheel resting on its first symbol does not
        // match.
        lock.code = {Symbol::CirclCircle};
        SceneObject& ringObject = CreateObject("Ring0", root);
        BriefcaseLockRing& ring = ringObject.AddComponent<BriefcaseLockRing>();
        ring.rotatable = ringObject.AddComponent<Rotatable1DRing>();
        ring.combinationLock = lock;
        ring.symbols = {Symbol::CircleCircle, Symbol::CirclCircle, Symbol::TriangleTriangle};
        lock.rings = {ring};
        root->SetActive(true);
        Step();
        return lock;
    }
    // Looks the record up through saveFile on each call, so it follows when a test swaps in a new
    // save.
    BriefcaseLockSaveData& Record() { return *saveFile->GetInteractionElementSaveData<BriefcaseLockSaveData>(); }
    float Lid() { return lidRenderer->material().GetFloat("_Open"); }

    FakeOrientation* source = nullptr;
    SceneObject* root = nullptr;
    SpriteRenderer* lidRenderer = nullptr;
};

TEST_F(BriefcaseLockTest, TheStartThenATargetOrientationUnlocksAndAnythingElseStartsOver)
{
    using O = Orientation;
    struct Case {
        O heldAs;
        std::vector<O> turns;
        bool unlocked;
    };
    // In the third case Landscape breaks the sequence begun by Portrait, and PortraitUpsideDown
    // alone cannot finish it; the fourth repeats Portrait after the break and succeeds.
    const Case cases[] = {
        {O::Landscape, {O::Portrait, O::PortraitUpsideDown}, true},
        {O::Landscape, {O::Portrait, O::LandscapeUpsideDown}, true},
        {O::Landscape, {O::Portrait, O::Landscape, O::PortraitUpsideDown}, false},
        {O::Landscape, {O::Portrait, O::Landscape, O::Portrait, O::PortraitUpsideDown}, true},
        {O::Landscape, {O::PortraitUpsideDown}, false},
        // Flat readings report nothing, so they break nothing.
        {O::Landscape, {O::Portrait, O::Undefined, O::PortraitUpsideDown}, true},
        // Held in the start orientation when the close-up opens: that is step one.
        {O::Portrait, {O::PortraitUpsideDown}, true},
    };
    for (const Case& c : cases) {
        // The old lock and its source must be gone before the next pair is built, and the new save
        // keeps an earlier unlock from carrying over.
        if (root != nullptr) {
            root->Destroy();
            source->Object().Destroy();
            Step();
        }
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        BriefcaseLock& lock = BuildBriefcase(c.heldAs);
        for (O turn : c.turns) {
            source->Turn(turn);
        }
        EXPECT_EQ(lock.IsOrientationUnlocked(), c.unlocked) << "case " << (&c - cases);
    }
    EXPECT_TRUE(log.Contains("[Briefcase Lock] Input PortraitUpsideDown."));
    EXPECT_TRUE(log.Contains("[Briefcase Lock] Orientation wrong, resetting sequence."));
    EXPECT_TRUE(log.Contains("[Briefcase Lock] Orientation correct, advancing sequence."));
    EXPECT_TRUE(log.Contains("[Briefcase Lock] Orientation sequence correct."));
}

TEST_F(BriefcaseLockTest, RightSymbolsWaitForTheTurnAndSolveWhenTheLidHasOpened)
{
    BriefcaseLock& lock = BuildBriefcase();
    lock.rings[0]->SetWheelAnimated(Symbol::CirclCircle);
    StepSeconds(2);
    EXPECT_FALSE(Record().Solved());

    source->Turn(Orientation::Portrait);
    source->Turn(Orientation::LandscapeUpsideDown);
    EXPECT_EQ(Record().ToJson(), R"({"solved":false,"CurrentSymbols":[15],"CorrectRotated":true})");
    // Half a second in, the lid is part way; by 1.05 s it is open and the solve is pending, and
    // another 1.05 s covers that delay. The unlock itself was saved at the turn.
    StepSeconds(0.5);
    EXPECT_GT(Lid(), 0.0f);
    EXPECT_LT(Lid(), 1.0f);
    EXPECT_FALSE(lock.SolvePending());
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Lid(), 1.0f);
    EXPECT_TRUE(lock.SolvePending());
    StepSeconds(1.05);
    EXPECT_TRUE(Record().Solved());
}

TEST_F(BriefcaseLockTest, AnUnlockedBriefcaseShowsItsLidOpenAndIgnoresTurns)
{
    // Stored before the lock is built; the lid must then stand open after the builder's single
    // step.
    Record().CorrectRotated = true;
    BriefcaseLock& lock = BuildBriefcase();
    EXPECT_FLOAT_EQ(Lid(), 1.0f);
    log.Clear();
    source->Turn(Orientation::Portrait);
    EXPECT_FALSE(log.Contains("[Briefcase Lock] Input Portrait."));
    EXPECT_FALSE(lock.OrientationAnimationPlaying());
}

TEST_F(BriefcaseLockTest, TheRemoteUnlockWorksWithAndWithoutABriefcase)
{
    BriefcaseLock::UnlockOrientationRemote();
    EXPECT_TRUE(Record().CorrectRotated);

    // The first half left CorrectRotated set, which would start the lock unlocked; a new save lets
    // the second call do the unlocking.
    saveFile = std::make_shared<SaveFile>();
    saveFile->SetSavePath(SaveFile::DisallowSavePath);
    SaveFile::SetCurrent(saveFile);
    BriefcaseLock& lock = BuildBriefcase();
    ASSERT_EQ(BriefcaseLock::Instance(), &lock);
    BriefcaseLock::UnlockOrientationRemote();
    EXPECT_TRUE(lock.IsOrientationUnlocked());
    EXPECT_TRUE(lock.OrientationAnimationPlaying());
}

// Builds no briefcase, so unlocking shows in the save record alone. The same string serves as the
// panel's identifier, the feedback's panelID and the key saved once the notice was shown.
class BriefcaseNoticeTest : public BriefcaseLockTest {
protected:
    BriefcaseNoticeTest()
    {
        InputFeed::SetAccelerometerAvailable(false);
        SceneObject& panelObject = CreateObject("BrokenAccelerometer");
        panelObject.AddComponent<Canvas>();
        panel = &panelObject.AddComponent<UI::BrokenAccelerometerPanel>();
        panel->identifier = "BrokenAccelerometer";
        feedback = &CreateObject("Feedback").AddComponent<BriefcaseNotSolveableFeedback>();
        feedback->panelID = "BrokenAccelerometer";
        Step();
    }

    UI::BrokenAccelerometerPanel* panel = nullptr;
    BriefcaseNotSolveableFeedback* feedback = nullptr;
};

TEST_F(BriefcaseNoticeTest, WithoutAnAccelerometerTheNoticeOpensOnceAndClosingItUnlocks)
{
    feedback->OnCloseUpEnter();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(saveFile->ContainsSaveKey("BrokenAccelerometer"));
    EXPECT_FALSE(Record().CorrectRotated);
    // Opening saves the key, but the unlock waits for the panel to close.
    panel->Close(false);
    Step();
    EXPECT_TRUE(Record().CorrectRotated);
    EXPECT_FALSE(panel->wasOpened);

    feedback->OnCloseUpEnter();
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(BriefcaseNoticeTest, ANoticeShownWithoutItsUnlockIsUnlockedOnEntry)
{
    // The key without CorrectRotated stands for a notice that was shown but never closed.
    saveFile->RecordSaveKey("BrokenAccelerometer");
    feedback->OnCloseUpEnter();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(Record().CorrectRotated);
}

TEST_F(BriefcaseNoticeTest, WithAnAccelerometerNoNoticeIsShown)
{
    InputFeed::SetAccelerometerAvailable(true);
    Step();
    feedback->OnCloseUpEnter();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(saveFile->ContainsSaveKey("BrokenAccelerometer"));
}

} // namespace
