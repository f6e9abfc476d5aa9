/*
 * Checks that the vase and the fortune cookie hold through two taps, break on the third and stay
 * broken for a model built later. Each test puts the whole item into the save file, builds a model
 * and drives it with OnTapped and stepped time. The builders assemble the model under an inactive
 * root, fill in its fields, then activate the root and step. Results are read from the save and
 * from the object pointers the builders leave in the fixture.
 */
#include "game/devices/Vase.h"
#include "tests/game/devices/DeviceWorld.h"

#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// The vase and the fortune cookie as bare models: no camera or fitting, only the parts that break.
class BreakableItemsTest : public DeviceWorld {
protected:
    // Appends to shards but overwrites button, so clear shards before building a second vase.
    Vase& BuildVase()
    {
        SceneObject& root = CreateObject("Model_Vase");
        root.SetActive(false);
        SceneObject& body = CreateObject("Body", &root);
        body.AddComponent<VaseBurstSimulation>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& shard = CreateObject("Shard" + std::to_string(i), &body);
            // Places the shards in a rectangle: 0 and 1 above at x -0.2 and 0.2, 2 and 3 below at
            // the same x.
            shard.GetTransform().localPosition = {i % 2 == 0 ? -0.2f : 0.2f, i < 2 ? 0.3f : -0.3f, 0};
            shards.push_back(&shard.AddComponent<VasePiece>());
        }
        button = &CreateObject("Button", &root);
        Vase& vase = root.AddComponent<Vase>();
        vase.defaultItemID = "Item_Vase";
        vase.changedItemID = "Item_ElevatorButton_B";
        vase.anticipationPhaseCount = 2;
        vase.elevatorButton = *button;
        root.SetActive(true);
        Step();
        return vase;
    }
    ZodiacCookie& BuildCookie()
    {
        SceneObject& root = CreateObject("Model_FortuneCookie");
        root.SetActive(false);
        ZodiacCookie& cookie = root.AddComponent<ZodiacCookie>();
        cookie.defaultItemID = "Item_FortuneCookie";
        cookie.changedItemID = "Item_FortuneSlip";
        cookie.anticipationPhaseCount = 2;
        whole = &CreateObject("Whole", &root);
        slip = &CreateObject("Slip", &root);
        cookie.wholeVisuals = *whole;
        cookie.openVisuals = *slip;
        root.SetActive(true);
        Step();
        return cookie;
    }
    int VisibleShards() const
    {
        int count = 0;
        for (const VasePiece* shard : shards) {
            count += shard->Object().ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    std::vector<VasePiece*> shards;
    SceneObject* button = nullptr;
    SceneObject* whole = nullptr;
    SceneObject* slip = nullptr;
};

TEST_F(BreakableItemsTest, TheVaseShiversTwiceThenBurstsAndIsSavedAsTheButtonItHeld)
{
    saveFile->ActiveItems().AddItem("Item_Tea");
    saveFile->ActiveItems().AddItem("Item_Vase");
    Vase& vase = BuildVase();
    EXPECT_FALSE(button->ActiveSelf());
    std::vector<int> phases;
    vase.Anticipation.Add([&phases](int phase) { phases.push_back(phase); });
    const Vector3 rest = shards[0]->Object().GetTransform().localPosition;

    vase.OnTapped();
    StepSeconds(0.1f);
    // Each tap before the burst leaves the shards 0.015 smaller: 0.985 after one, 0.97 after two.
    EXPECT_NEAR(shards[0]->Object().GetTransform().localScale.x, 0.985f, 1e-4f);
    vase.OnTapped();
    StepSeconds(0.1f);
    EXPECT_NEAR(shards[0]->Object().GetTransform().localScale.x, 0.97f, 1e-4f);
    EXPECT_FALSE(vase.IsChanged);
    EXPECT_EQ(saveFile->ActiveItems().Items(), (std::vector<std::string>{"Item_Tea", "Item_Vase"}));

    vase.OnTapped();
    // The third tap goes past the anticipationPhaseCount of 2, so it bursts the vase and raises no
    // phase of its own. The save and the button change within the tap, with no step in between.
    EXPECT_EQ(phases, (std::vector<int>{0, 1}));
    EXPECT_TRUE(vase.IsChanged);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(saveFile->ActiveItems().Items(), (std::vector<std::string>{"Item_Tea", "Item_ElevatorButton_B"}));
    EXPECT_TRUE(saveFile->IsArchivedItem("Item_Vase"));
    StepSeconds(0.5f);
    EXPECT_GT(Vector3::Distance(shards[0]->Object().GetTransform().localPosition, rest), 1e-4f) << "the shards fly";
    EXPECT_EQ(VisibleShards(), 4);
    StepSeconds(2.0f);
    EXPECT_EQ(VisibleShards(), 0);
    vase.OnTapped();
    EXPECT_EQ(phases.size(), 2u);

    // A model made later starts broken: the button shown, no shards.
    vase.Object().Destroy();
    Step();
    // These pointers belong to the destroyed model, so they go before the rebuild. The save still
    // holds the button item and not the vase.
    shards.clear();
    BuildVase();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(VisibleShards(), 0);
}

TEST_F(BreakableItemsTest, TheCookieCracksOnTheThirdTapIntoTheSlipWhichStaysOpen)
{
    saveFile->ActiveItems().AddItem("Item_FortuneCookie");
    ZodiacCookie& cookie = BuildCookie();
    EXPECT_TRUE(whole->ActiveSelf());
    EXPECT_FALSE(slip->ActiveSelf());
    cookie.OnTapped();
    cookie.OnTapped();
    EXPECT_FALSE(slip->ActiveSelf());
    cookie.OnTapped();
    EXPECT_TRUE(slip->ActiveSelf());
    EXPECT_FALSE(whole->ActiveSelf());
    EXPECT_EQ(saveFile->ActiveItems().Items(), (std::vector<std::string>{"Item_FortuneSlip"}));
    EXPECT_EQ(saveFile->ActiveWorkbenchItem(), "Item_FortuneSlip");

    // The save now holds the slip in place of the cookie, so the second model comes up open
    // without a tap.
    cookie.Object().Destroy();
    Step();
    ZodiacCookie& again = BuildCookie();
    EXPECT_TRUE(again.IsChanged);
    EXPECT_TRUE(slip->ActiveSelf());
}

} // namespace
