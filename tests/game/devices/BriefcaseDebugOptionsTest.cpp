/*
 * Drives the briefcase lock through its debug options instead of turning a device. The fixture
 * builds a lock with one ring, and the tests pick a button out of the lock's options by name and
 * click it. They check that the latch opens after its animation, that the button is then no longer
 * offered, and that a button still held does nothing once the latch is open or the lock is gone.
 */
#include "game/devices/locks/BriefcaseLock.h"
#include "tests/game/devices/DeviceWorld.h"

#include <memory>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;
using Symbol = BriefcaseLockSymbol;

namespace {

// A briefcase without an accelerometer, whose symbol is already right: only the latch is left.
class BriefcaseDebugOptionsTest : public DeviceWorld {
protected:
    // Lock and ring refer to each other, so the root stays inactive until both are filled in. The
    // step after activation lets them start before a test uses them.
    BriefcaseLock& BuildBriefcase()
    {
        root = &CreateObject("Briefcase");
        root->SetActive(false);
        BriefcaseLock& lock = root->AddComponent<BriefcaseLock>();
        lock.code = {Symbol::CircleCircle};
        lock.openAnimationDuration = 0.5f;
        SceneObject& ringObject = CreateObject("Ring0", root);
        BriefcaseLockRing& ring = ringObject.AddComponent<BriefcaseLockRing>();
        ring.rotatable = ringObject.AddComponent<Rotatable1DRing>();
        ring.combinationLock = lock;
        // The ring begins at its first symbol, which is the whole code here.
        ring.symbols = {Symbol::CircleCircle, Symbol::PentagonCircle};
        lock.rings = {ring};
        root->SetActive(true);
        Step();
        return lock;
    }
    // Gives the first button with exactly this name, or null. Options of another kind fail the
    // cast and are skipped, so null also means that the lock does not offer the button.
    static std::shared_ptr<UI::ButtonOption> Button(const std::vector<std::shared_ptr<IDebugOption>>& options,
                                                    const std::string& name)
    {
        for (const std::shared_ptr<IDebugOption>& option : options) {
            auto button = std::dynamic_pointer_cast<UI::ButtonOption>(option);
            if (button != nullptr && button->ButtonName == name) {
                return button;
            }
        }
        return nullptr;
    }

    SceneObject* root = nullptr;
};

TEST_F(BriefcaseDebugOptionsTest, OpenLatchCompletesTheTurningSequenceAndThenDisappears)
{
    BriefcaseLock& lock = BuildBriefcase();
    std::vector<std::shared_ptr<IDebugOption>> options = lock.Options();
    std::shared_ptr<UI::ButtonOption> latch = Button(options, "Open Latch");
    ASSERT_NE(latch, nullptr);
    EXPECT_EQ(latch->PrefixLabel(), "[Briefcase Lock] ");
    EXPECT_NE(Button(options, "Solve"), nullptr);
    bool codeShown = false;
    for (const std::shared_ptr<IDebugOption>& option : options) {
        if (auto text = std::dynamic_pointer_cast<UI::TextOption>(option)) {
            codeShown = text->DefaultValue() == "CircleCircle";
        }
    }
    EXPECT_TRUE(codeShown);

    latch->Click();
    EXPECT_TRUE(lock.IsOrientationUnlocked());
    EXPECT_TRUE(log.Contains("[Briefcase Lock] Orientation sequence correct."));
    // The latch opens with its animation; the lock checks for solved when it ends.
    EXPECT_FALSE(lock.SolvePending());
    // Just longer than the 0.5 seconds set as the opening time.
    StepSeconds(0.6);
    EXPECT_TRUE(lock.SolvePending());

    EXPECT_EQ(Button(lock.Options(), "Open Latch"), nullptr);
    // A button kept from an earlier menu does nothing a second time.
    log.Clear();
    latch->Click();
    EXPECT_FALSE(log.Contains("[Briefcase Lock] Orientation sequence correct."));
}

TEST_F(BriefcaseDebugOptionsTest, AButtonOutlivingItsBriefcaseDoesNothing)
{
    // The shared pointer keeps the button alive after the list, and later the lock, are gone.
    std::shared_ptr<UI::ButtonOption> latch = Button(BuildBriefcase().Options(), "Open Latch");
    ASSERT_NE(latch, nullptr);
    root->Destroy();
    // Lets the destruction take effect before the click.
    Step();
    latch->Click();
    EXPECT_FALSE(log.Contains("[Briefcase Lock] Orientation sequence correct."));
}

} // namespace
