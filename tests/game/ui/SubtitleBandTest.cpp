// Subtitles: the voice-over's words in pages of two short lines, following the line's start,
// its replacement by another, its stop, its end, and the player's switch.
#include "tests/game/audio/AudioTestSupport.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/audio/VoiceOver.h"
#include "game/localization/Localization.h"
#include "game/localization/StringTableAsset.h"
#include "game/ui/SubtitleBand.h"

namespace {

using namespace Trovask;
using Audio::Sound::VoiceOverSource;
using Vorn::UI::SubtitleBand;

TEST(SubtitlePages, WrapAtWordsIntoPagesOfTwoLines)
{
    struct Case {
        const char* text;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"", {}},
        {"Tap on anything.", {"Tap on anything."}},
        // 38 characters fit on a line; the 39th word character moves the word down.
        {"Tap on anything that catches your eye to take a closer look.",
         {"Tap on anything that catches your eye\nto take a closer look."}},
        {"What you find goes into your bag. Open it to turn an item over in your hands.",
         {"What you find goes into your bag. Open\nit to turn an item over in your hands."}},
        // Umlauts count once; a third line starts the next page; a word longer than a line stands alone.
        {"Öffne sie, öffne sie, öffne sie, öffne sie, öffne sie, öffne sie, öffne sie, öffne sie, öffne sie.",
         {"Öffne sie, öffne sie, öffne sie, öffne\nsie, öffne sie, öffne sie, öffne sie,", "öffne sie, öffne sie."}},
        {"a Donaudampfschifffahrtsgesellschaftskapitänsmütze b",
         {"a\nDonaudampfschifffahrtsgesellschaftskapitänsmütze", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubtitleBand::Pages(c.text, 38, 2), c.pages) << c.text;
    }
}

class SubtitleBandTest : public Audio::Testing::AudioWorld {
public:
    SubtitleBandTest()
    {
        table.SetArrays({"Subtitle_VO_Long", "Subtitle_VO_Short"},
                         {"One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
                          "sixteen seventeen eighteen nineteen twenty.",
                          "Short line."});
        MirelLocalization::Localization::AddTable(table);
        Engine::SceneObject& root = CreateObject("Subtitles");
        root.SetActive(false);
        Engine::SceneObject& bandObject = CreateObject("Band", &root);
        group = &bandObject.AddComponent<Engine::CanvasGroup>();
        label = &CreateObject("Text", &bandObject).AddComponent<Engine::Text>();
        band = &root.AddComponent<SubtitleBand>();
        band->text = Engine::Ref<Engine::Text>(label);
        band->group = Engine::Ref<Engine::CanvasGroup>(group);
        root.SetActive(true);
        Step();
    }
    ~SubtitleBandTest() override { MirelLocalization::Localization::ClearTables(); }

    MirelLocalization::StringTableAsset table;
    Engine::CanvasGroup* group = nullptr;
    Engine::Text* label = nullptr;
    SubtitleBand* band = nullptr;
    Engine::AudioClipHandle longClip = Audio::Testing::Tone("VO_Long_en", 4.0f);
    Engine::AudioClipHandle shortClip = Audio::Testing::Tone("VO_Short_en", 2.0f);
};

TEST_F(SubtitleBandTest, ALineShowsPageByPageWithItsClipAndGoesWhenItEnds)
{
    EXPECT_EQ(group->alpha, 0.0f);
    VoiceOverSource::Play(longClip, "", {}, "VO_Long");
    Run(2);
    const auto pages = SubtitleBand::Pages(
        MirelLocalization::Localization::GetString("Subtitle_VO_Long"), band->lineLength, band->linesPerPage);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(label->text, pages[0]);
    EXPECT_EQ(group->alpha, 1.0f);
    // Each page holds for its share of the four seconds, by characters.
    RunSeconds(1.4);
    EXPECT_EQ(label->text, pages[0]);
    RunSeconds(1.2);
    EXPECT_EQ(label->text, pages[1]);
    RunSeconds(1.6);
    EXPECT_FALSE(band->IsShowing());
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(SubtitleBandTest, ANewLineReplacesTheShownOneAndAStopTakesItAway)
{
    VoiceOverSource::Play(longClip, "", {}, "VO_Long");
    Run(2);
    VoiceOverSource::Play(shortClip, "", {}, "VO_Short");
    Run(2);
    EXPECT_EQ(label->text, "Short line.");
    // Stopping the replaced line is no stop of the one heard.
    EXPECT_FALSE(VoiceOverSource::Stop(longClip, nullptr, 0.5f));
    Run(2);
    EXPECT_EQ(label->text, "Short line.");
    // The stop of the line heard clears the band as its fade begins.
    EXPECT_TRUE(VoiceOverSource::Stop(shortClip, nullptr, 0.5f));
    Run(1);
    EXPECT_FALSE(band->IsShowing());
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(SubtitleBandTest, NothingShowsWhenSwitchedOffOrWithoutAText)
{
    VoiceOverSource::Play(shortClip, "", {}, "VO_Unwritten");
    Run(2);
    EXPECT_FALSE(band->IsShowing());
    VoiceOverSource::Play(shortClip, "", {}, "");
    Run(2);
    EXPECT_FALSE(band->IsShowing());

    EXPECT_TRUE(SubtitleBand::SettingEnabled());
    SubtitleBand::SetSettingEnabled(false);
    Engine::Prefs::ResetForTests(); // as a restart: the switch was written
    EXPECT_FALSE(SubtitleBand::SettingEnabled());
    VoiceOverSource::Play(longClip, "", {}, "VO_Long");
    Run(2);
    EXPECT_FALSE(band->IsShowing());
    SubtitleBand::SetSettingEnabled(true);
    VoiceOverSource::Play(shortClip, "", {}, "VO_Short");
    Run(2);
    EXPECT_EQ(label->text, "Short line.");
}

} // namespace
