#pragma once
// The hint menu tests: a save file, two puzzles' hint collections, and a menu of three cards side
// by side, each with a fill bar and a scroll view whose placeholder content the card replaces
// with its hint. The hints are small templates in a content folder of the test: a column whose
// one line prefers a height of ContentHeight.
#include "engine/assets/Assets.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/ui/EngineTypes.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/persistence/SaveFile.h"
#include "game/puzzles/HintMenu.h"
#include "tests/game/ui/UiGameFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Trovask::Vorn::UI::Testing {

using namespace Engine;

class HintMenuTest : public Vorn::Testing::GameUiTest {
protected:
    static constexpr float CardWidth = 200.0f;
    static constexpr float ContentHeight = 400.0f;

    HintMenuTest()
    {
        WriteHintContent({"Hint_A_1", "Hint_A_2", "Hint_A_3", "Hint_B_1", "Hint_B_2"});
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
        collection.hintContents = {{"Hint_A_1"}, {"Hint_A_2"}, {"Hint_A_3"}};
        collection.SetPuzzleID("Puzzle_A");
        other.hintContents = {{"Hint_B_1"}, {"Hint_B_2"}, {""}};
        other.SetPuzzleID("Puzzle_B");
        used = HintMenu::HintUsed.Add([this](int count) { usedEvents.push_back(count); });

        Canvas& canvas = MakeCanvas("HintCanvas");
        Authored("Panel_HintMenu", [&](SceneObject& o) {
            RectTransform& full = o.AddComponent<RectTransform>();
            full.anchorMin = {0, 0};
            full.anchorMax = {1, 1};
            full.sizeDelta = {0, 0};
            o.AddComponent<CanvasGroup>();
            for (int i = 0; i < 3; ++i) {
                Image& image = MakeImage(o, "Card" + std::to_string(i), Rect(CardWidth * i + 10, 100, 180, 300));
                image.Object().AddComponent<CanvasGroup>();
                auto& fill = image.Object().AddComponent<HintBackgroundFill>();
                fill.left = &MakeImage(image.Object(), "Left", Rect(0, 0, 90, 10));
                fill.right = &MakeImage(image.Object(), "Right", Rect(90, 0, 90, 10));
                auto& card = image.Object().AddComponent<HintDisplay>();
                card.backgroundFill = &fill;
                card.scrollRect = &MakeScrollView(image.Object());
                // Opened cards move aside, clear of the closed ones.
                card.open = {{700, 0}, 612};
                card.animationDuration = 0.2f;
                cards.push_back(&card);
            }
            menu = &o.AddComponent<HintMenu>();
            for (HintDisplay* card : cards) {
                menu->hintDisplays.emplace_back(card);
            }
        }, &canvas.Object());
    }
    ~HintMenuTest() override
    {
        HintMenu::HintUsed.Remove(used);
        Assets::SetContentRoot("");
    }

    // The hint templates of the keys, and further catalogue entries (their files written by the caller).
    void WriteHintContent(const std::vector<std::string>& keys, const std::string& extraEntries = "")
    {
        RegisterEngineTypes();
        const std::string root = Files::Combine(DataFolder(), "content");
        std::filesystem::create_directories(root + "/hints");
        std::string catalog;
        for (const std::string& key : keys) {
            const std::string hint = R"({"name":"Hint","components":[
                {"type":"Trovask.Engine.RectTransform","fields":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,50]}},
                {"type":"Trovask.Engine.VerticalLayoutGroup","fields":{"childControlHeight":true,"childForceExpandHeight":false}}],
              "children":[{"name":"Line","components":[{"type":"Trovask.Engine.RectTransform"},
                {"type":"Trovask.Engine.LayoutElement","fields":{"preferredHeight":)" +
                                     std::to_string(static_cast<int>(ContentHeight)) + "}}]}]}";
            ASSERT_TRUE(Files::WriteAtomic(root + "/hints/" + key + ".json", hint).ok);
            catalog += std::string(catalog.empty() ? "" : ",") + R"({"key":")" + key + R"(","file":"hints/)" + key +
                       R"(.json","type":"template"})";
        }
        if (!extraEntries.empty()) {
            catalog += "," + extraEntries;
        }
        ASSERT_TRUE(Files::WriteAtomic(root + "/catalog.json", "{\"assets\":[" + catalog + "]}").ok);
        Assets::SetContentRoot(root);
    }

    // Scroll view > viewport > placeholder content, covering the card.
    ScrollRect& MakeScrollView(SceneObject& card)
    {
        RectTransform& view = MakeRect(card, "Scroll", Rect(0, 0, 180, 300));
        auto& scroll = view.Object().AddComponent<ScrollRect>();
        scroll.viewport = &MakeRect(view.Object(), "Viewport", Rect(0, 0, 180, 300));
        scroll.content = &MakeRect(scroll.viewport->Object(), "Placeholder", Rect(0, 0, 180, 600));
        return scroll;
    }
    SceneObject& Viewport(int card) const { return cards[static_cast<size_t>(card)]->scrollRect->viewport->Object(); }

    Vector2 CardCenter(int i) const { return {CardWidth * i + 100, 250}; }
    static Vector2 OpenCardCenter() { return {790, 300}; }
    // A tap on the open card closes it; the card is back in its place 0.2 s later.
    void TapOpenCard()
    {
        input.Tap(OpenCardCenter());
        StepSeconds(0.3);
    }
    HintDisplayController& Controller(int i) { return *menu->Controller(i); }
    std::vector<HintState> States()
    {
        return {Controller(0).State(), Controller(1).State(), Controller(2).State()};
    }
    void Press(int card)
    {
        InputFeed::TouchDown(0, CardCenter(card));
        Step();
    }
    void Release(int card)
    {
        InputFeed::TouchUp(0, CardCenter(card));
        Step();
    }
    // Holds a card to a full bar and waits until it has opened.
    void TakeHint(int card)
    {
        input.Hold(CardCenter(card), 2.1);
        StepSeconds(0.5);
    }

    std::shared_ptr<SaveFile> save;
    HintCollection collection;
    HintCollection other;
    std::vector<HintDisplay*> cards;
    HintMenu* menu = nullptr;
    std::vector<int> usedEvents;
    Subscription used{};
};

} // namespace Trovask::Vorn::UI::Testing
