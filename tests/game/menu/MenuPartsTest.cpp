// The main menu's smaller pieces on scenes built in code: the introduction's scroll settings, the
// telegraph lamp's Morse timing, the title glow, the step after the ending, and the copies the
// credits make of their templates.
#include "engine/data/DataJson.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/LegacyAnimation.h"
#include "game/GameTypes.h"
#include "game/flow/AutoScroll.h"
#include "game/flow/CreditsPanel.h"
#include "game/flow/MainMenuDecor.h"
#include "game/flow/MenuButtons.h"
#include "game/core/ObjectCopy.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/SaveFile.h"
#include "tests/game/ui/UiGameFixture.h"

#include <filesystem>

namespace Trovask::Vorn {
namespace {

using namespace Engine;

class MenuPartsTest : public Testing::GameUiTest {
protected:
    MenuPartsTest()
    {
        RegisterGameTypes();
        Prefs::ResetForTests();
    }
    ~MenuPartsTest() override { Prefs::ResetForTests(); }
};

TEST_F(MenuPartsTest, ScrollSettingsFallBackToTheFirstLanguageAndNeverRunBackwards)
{
    UI::AutoScrollSettings settings;
    FieldContext context;
    // The German entry is negative in both fields, so it must read back as zero. The English one
    // differs from the built-in 13.5 and 0.015, which tells a fallback to the first entry from a
    // fallback to the defaults.
    const auto json = nlohmann::ordered_json::parse(R"({"settingsPerLanguage": [
        {"LanguageCode": "en", "Delay": 10, "Speed": 0.02},
        {"LanguageCode": "de", "Delay": -4, "Speed": -0.5}]})");
    // The type is found by its registered name, so renaming it there breaks this lookup. A failed
    // parse stops the test here, with the reason the loader left in the context.
    ASSERT_TRUE(SetFieldsFromJson(*TypeRegistry::Find("Trovask.Vorn.UI.AutoScrollSettings"), &settings, json, context))
        << context.error;
    EXPECT_FLOAT_EQ(settings.SettingForLanguage("de").Delay, 0.0f);
    EXPECT_FLOAT_EQ(settings.SettingForLanguage("de").Speed, 0.0f);
    // No entry exists for "pt", so the first in the list answers: 10 from "en", not 13.5.
    EXPECT_FLOAT_EQ(settings.SettingForLanguage("pt").Delay, 10.0f);
    // Without entries: the defaults.
    settings.settingsPerLanguage.clear();
    EXPECT_FLOAT_EQ(settings.SettingForLanguage("en").Delay, 13.5f);
    EXPECT_FLOAT_EQ(settings.SettingForLanguage("en").Speed, 0.015f);
    // The shipped defaults know English and German.
    EXPECT_EQ(UI::AutoScrollSettings{}.SettingForLanguage("de").LanguageCode, "de");
}

TEST_F(MenuPartsTest, TheTitleGlowStartsLateAndHoldsWhileAModalPanelIsOpen)
{
    UI::SharedClickBlocker* blocker = nullptr;
    Authored("Blocker", [&](SceneObject& o) {
        o.AddComponent<RectTransform>();
        o.AddComponent<CanvasGroup>();
        blocker = &o.AddComponent<UI::SharedClickBlocker>();
    });
    UI::Panel* modal = nullptr;
    Authored("Panel_Profiles", [&](SceneObject& o) {
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>();
        o.AddComponent<CanvasGroup>();
        modal = &o.AddComponent<UI::Panel>();
        // The panel and the glow below are given the same blocker. That shared object is their
        // link: the glow has no pointer to the panel.
        modal->clickBlocker = blocker;
    });
    Text* title = nullptr;
    LegacyAnimation* animation = nullptr;
    MainMenuGlowAnimation* glow = nullptr;
    Authored("Title", [&](SceneObject& o) {
        o.AddComponent<RectTransform>();
        title = &o.AddComponent<Text>();
        animation = &o.AddComponent<LegacyAnimation>();
        AnimationClip clip;
        clip.name = "Glow";
        clip.length = 2;
        clip.loop = true;
        // The curve climbs from 0.5 to 1.0 in two seconds, or 0.25 per second. The glow's starting
        // alpha of 0.3 lies below that whole range, so an alpha above 0.5 can only come from the
        // running clip.
        clip.tracks.push_back({"", "Trovask.Vorn.MainMenuGlowAnimation", "alphaValue",
                               AnimationCurve::Linear(0, 0.5f, 2, 1.0f)});
        animation->AddClip(clip);
        animation->clip = "Glow";
        glow = &o.AddComponent<MainMenuGlowAnimation>();
        glow->text = title;
        glow->alphaValue = 0.3f;
        glow->clickBlocker = blocker;
    });
    Step();
    // The test never sets animationTarget, so the glow must have found the animation on its own
    // object.
    EXPECT_EQ(glow->animationTarget.Get(), animation);
    EXPECT_FLOAT_EQ(title->color.a, 0.3f);
    StepSeconds(0.9);
    EXPECT_FALSE(animation->IsPlaying());
    StepSeconds(0.2);
    ASSERT_TRUE(animation->IsPlaying());
    StepSeconds(0.5);
    // About 0.6 seconds into the clip the alpha should be near 0.5 + 0.6 * 0.25 = 0.65.
    EXPECT_GT(title->color.a, 0.5f);

    modal->OpenInstant();
    Step();
    EXPECT_TRUE(glow->isPaused);
    // Taken one step after the opening, when the pause has already set in, so the value must then
    // hold exactly.
    const float held = title->color.a;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(title->color.a, held);
    modal->CloseInstant();
    StepSeconds(0.5);
    EXPECT_FALSE(glow->isPaused);
    EXPECT_NE(title->color.a, held);
}

TEST_F(MenuPartsTest, AfterTheEndingTheSaveFileIsWrittenAndReleasedThenThePanelOpens)
{
    ProfileManager::LoadProfileNames();
    ProfileManager::CreateProfile(0, "Mira");
    ProfileManager::SelectProfile(0);
    // Selecting the profile is what leaves a current save file for the ending to write and
    // release.
    ASSERT_NE(SaveFile::Current(), nullptr);
    // At the ending the main tutorial is long done, so the file may be written.
    SaveFile::Current()->SetMainTutorialCompleted(true);
    // Path and name are copied now because the current save file is gone by the time they are
    // compared.
    const std::string path = SaveFile::Current()->SavePath();
    const std::string name = SaveFile::Current()->Name();
    // Clears the way for the check at the end: a file found there must have been written by the
    // step under test. Removing a file that does not exist is no error.
    std::filesystem::remove(path);

    UI::Panel* rating = nullptr;
    Authored("Panel_Rating", [&](SceneObject& o) {
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>();
        o.AddComponent<CanvasGroup>();
        rating = &o.AddComponent<UI::Panel>();
    });
    // The panel is named by identifier only, "Rating" for the object "Panel_Rating", with no
    // pointer handed over.
    Authored("AfterEnding", [&](SceneObject& o) { o.AddComponent<OpenPanelAfterBlackfade>().panelIdentifier = "Rating"; });
    StepSeconds(0.9);
    EXPECT_NE(SaveFile::Current(), nullptr);
    EXPECT_FALSE(rating->IsOpen());
    StepSeconds(0.2);
    EXPECT_EQ(SaveFile::Current(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "New safe file created: " + name));
    EXPECT_TRUE(rating->IsOpen());
}

TEST_F(MenuPartsTest, ACopyPointsIntoItselfAndKeepsReferencesOutside)
{
    Image* outside = nullptr;
    Authored("Icons", [&](SceneObject& o) {
        o.AddComponent<RectTransform>();
        outside = &o.AddComponent<Image>();
    });
    SceneObject& list = Create("List");
    SceneObject& row = Create("Row", &list);
    // The row stays inactive as a template, so its copy starts inactive too and its display is not
    // created until the copy is switched on.
    row.SetActive(false);
    row.AddComponent<RectTransform>().sizeDelta = {300, 40};
    auto& display = row.AddComponent<DepartmentDisplay>();
    SceneObject& name = Create("Name", &row);
    name.AddComponent<RectTransform>();
    Text& nameText = name.AddComponent<Text>();
    nameText.fontSize = 31;
    SceneObject& entry = Create("Entry", &row);
    entry.SetActive(false);
    entry.AddComponent<RectTransform>();
    // These two references point inside the row and must be redirected to the copy's own children.
    // The icon points outside it and must stay shared.
    display.departmentNameLabel = &nameText;
    display.contributorNameTemplate = &entry.AddComponent<Text>();
    display.iconDisplay = outside;

    SceneObject& copy = CopyObject(row, &list, "Row_1");
    EXPECT_EQ(copy.Parent(), &list);
    // The template is child 0, so the copy is added behind it as child 1.
    EXPECT_EQ(&list.Child(1), &copy);
    EXPECT_FALSE(copy.ActiveSelf());
    auto* copied = copy.GetComponent<DepartmentDisplay>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsCreated());
    // Compares objects rather than texts: a label still pointing into the template would look the
    // same but fail here.
    EXPECT_EQ(&copied->departmentNameLabel->Object(), copy.FindChild("Name"));
    EXPECT_FLOAT_EQ(copied->departmentNameLabel->fontSize, 31.0f);
    EXPECT_FALSE(copy.FindChild("Entry")->ActiveSelf());
    EXPECT_EQ(copied->iconDisplay.Get(), outside);
    EXPECT_FLOAT_EQ(copy.GetComponent<RectTransform>()->sizeDelta.x, 300.0f);

    copy.SetActive(true);
    EXPECT_TRUE(copied->IsCreated());
    Department department;
    department.DepartmentNameKey = "Credits_Sound";
    // The flag marks a contributor whose name is a key to look up. The first name is shown as it
    // stands.
    department.Contributors2 = {{"Oren Blackwood", false}, {"Credits_Sound", true}};
    copied->Display(department);
    copied->Display(department); // again: replaces, never adds
    ASSERT_EQ(copied->ContributorTexts().size(), 2u);
    EXPECT_EQ(copied->ContributorTexts()[0]->text, "Oren Blackwood");
    EXPECT_EQ(copied->ContributorTexts()[1]->text, "Credits_Sound"); // no tables: the key
    EXPECT_FALSE(outside->IsActiveAndEnabled()); // no icon sprite: hidden
    EXPECT_EQ(nameText.text, ""); // the template itself is untouched
}

} // namespace
} // namespace Trovask::Vorn
