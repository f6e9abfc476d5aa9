// Attention effects that persist in the save file until the player does what they point at, and
// the glow picture of an interface effect.
#include "engine/ui/Graphic.h"
#include "game/items/AttentionEffectItem.h"
#include "game/items/ItemCollector.h"
#include "game/ui/Panel.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;

class AttentionEffectTest : public ItemFixture {
protected:
    // A UI effect and a persistent state of the given kind, built inactive and then activated.
    template <typename State>
    State& Persistent(const std::string& key, const std::function<void(State&)>& author = nullptr)
    {
        SceneObject& o = CreateObject("Effect");
        o.SetActive(false);
        auto& effect = o.AddComponent<AttentionEffectUI>();
        effect.crossSceneIdentifier = "Glow_" + key;
        effect.uiParticleSystem = &o.AddComponent<Engine::Image>();
        State& state = o.AddComponent<State>();
        state.saveKey = key;
        state.attentionEffect = &effect;
        if (author) {
            author(state);
        }
        o.SetActive(true);
        return state;
    }
};

TEST_F(AttentionEffectTest, APersistentEffectGlowsAfterARestartUntilItsCloseUpOpens)
{
    auto& first = Persistent<AttentionEffectSaveStateCloseUp>(
        "Hint_Box", [](AttentionEffectSaveStateCloseUp& s) { s.triggerTarget = "CloseUp_Box"; });
    first.PlayAndSave();
    EXPECT_TRUE(save->ContainsSaveKey("Hint_Box"));
    first.Object().Destroy();
    Step();

    // The room is entered again (as after a restart): the key alone brings the glow back.
    auto& again = Persistent<AttentionEffectSaveStateCloseUp>(
        "Hint_Box", [](AttentionEffectSaveStateCloseUp& s) { s.triggerTarget = "CloseUp_Box"; });
    auto* effect = AttentionEffectUI::FindInstance("Glow_Hint_Box");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    StepSeconds(0.3);
    EXPECT_NEAR(effect->uiParticleSystem->color.a, 1.0f, 1e-3f);

    AttentionEffectSaveStateCloseUp::CloseUpTransitionStarted.Raise("CloseUp_Other");
    EXPECT_TRUE(save->ContainsSaveKey("Hint_Box"));
    AttentionEffectSaveStateCloseUp::CloseUpTransitionStarted.Raise("CloseUp_Box");
    EXPECT_FALSE(save->ContainsSaveKey("Hint_Box"));
    EXPECT_FALSE(effect->IsPlaying());
    (void)again;
}

TEST_F(AttentionEffectTest, ASolvedPuzzleEndsTheEffectAndCollectingEndsAnItemEffect)
{
    save->RecordSaveKey("Hint_Solved");
    save->ReportPuzzleSolved("Puzzle_Done");
    Persistent<AttentionEffectSaveStateCloseUp>("Hint_Solved",
                                                [](AttentionEffectSaveStateCloseUp& s) { s.puzzle = "Puzzle_Done"; });
    EXPECT_FALSE(save->ContainsSaveKey("Hint_Solved"));

    SceneObject& key = CreateObject("Item_Key");
    auto& state = Persistent<AttentionEffectSaveStateItem>("Hint_Key", [&key](AttentionEffectSaveStateItem& s) { s.item = &key; });
    state.PlayAndSave();
    ItemCollector::AddToInventory("Item_Key");
    EXPECT_FALSE(save->ContainsSaveKey("Hint_Key"));

    AttentionEffectTrigger_UI trigger;
    trigger.id = "Glow_Nowhere";
    trigger.StartEffect();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to play AttentionEffectUI: Glow_Nowhere"));
}

TEST_F(AttentionEffectTest, AGlowIsClearUntilPlayedThenTakesItsAuthoredColourAndEndsClearEvenWhenHidden)
{
    SceneObject& o = CreateObject("Button");
    o.SetActive(false);
    auto& effect = o.AddComponent<AttentionEffectUI>();
    effect.crossSceneIdentifier = "Glow_Button";
    auto& glow = CreateObject("Glow", &o).AddComponent<Engine::Image>();
    glow.color = Engine::Color(1.0f, 0.8f, 0.5f, 0.6f);
    effect.uiParticleSystem = &glow;
    o.SetActive(true);
    EXPECT_NEAR(glow.color.a, 0.0f, 1e-6f);

    ASSERT_TRUE(AttentionEffectUI::PlayByID("Glow_Button"));
    StepSeconds(0.5);
    EXPECT_NEAR(glow.color.a, 0.6f, 1e-3f);
    EXPECT_NEAR(glow.color.g, 0.8f, 1e-6f);
    // Stopped and hidden halfway through its fade (the menu bar hides its open button), it is
    // clear when it shows again.
    effect.Stop();
    Step(2);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_NEAR(glow.color.a, 0.0f, 1e-6f);
    EXPECT_FALSE(AttentionEffectUI::PlayByID("Glow_Nowhere"));
}

TEST_F(AttentionEffectTest, APanelEffectPlayedByIdLastsUntilItsPanelOpensWhereverItIs)
{
    auto& state = Persistent<AttentionEffectSaveStatePanel>("Hint_Bag", [](AttentionEffectSaveStatePanel& s) {
        s.panelID = "InventoryPanel";
    });
    // Played before the panel exists; then the effect's object is hidden while the panel opens.
    ASSERT_TRUE(AttentionEffectUI::PlayByID("Glow_Hint_Bag"));
    EXPECT_TRUE(save->ContainsSaveKey("Hint_Bag"));
    SceneObject& panelObject = CreateObject("Inventory");
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<UI::Panel>();
    panel.identifier = "InventoryPanel";
    panelObject.SetActive(true);
    Step(2);
    state.Object().SetActive(false);
    panel.OpenInstant();
    EXPECT_FALSE(save->ContainsSaveKey("Hint_Bag"));
    state.Object().SetActive(true);
    EXPECT_FALSE(state.attentionEffect->IsPlaying());
}

} // namespace
} // namespace Trovask::Vorn::Testing
