// The feedback form as authored in the UI scene, in the placeholder room Room_Test: four fingers
// open it, a typed message goes into a bundle in the data folder with the player's position and
// the save file, closing unsubmitted writes nothing, and its controls are big enough for a finger
// and its texts fit their boxes in every language, also at the player's larger text.
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/GameTypes.h"
#include "game/analytics/FeedbackForm.h"
#include "game/core/ComfortSettings.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/localization/StringTableLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileTool.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {
namespace {

using namespace Trovask::Engine;

constexpr const char* Form = "Reporting/FeedbackForm";
// Ends in a slash so that a control's name can be appended directly, as in Window + "Submit".
constexpr const char* Window = "Reporting/FeedbackForm/Window/";

// Tests call EnterTestRoom first, which fills save, ui and form. After that they act through
// touches and typed text, and read the form's objects, the log and the data folder.
class FeedbackFormContentTest : public Engine::Testing::TestWorld {
protected:
    FeedbackFormContentTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Device::SetSystemLanguage("en");
        // Text heights and line widths depend on the font's metrics, so the checks that texts fit
        // hold for this font.
        Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        Engine::Testing::UseRepositoryContentWithTestRoom();
    }
    ~FeedbackFormContentTest() override
    {
        // Console logging and the content root are global settings, so they are put back for the
        // tests that follow.
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }

    static bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }

    // Boot, the menu, then Room_Test with a profile past the main tutorial that carries an item.
    void EnterTestRoom()
    {
        SceneLoading::LoadSceneAsync("Boot");
        // Waits for the loader to be idle as well as for the scene, because a room is requested
        // next.
        ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); }, 2000));
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        save->SetMainTutorialCompleted(true);
        // Gives the profile something recognisable, which the submission test looks for in the
        // attached save.
        save->ActiveItems().AddItem("Item_TestBox");
        SaveFile::SetCurrent(save);
        ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
        ASSERT_TRUE(StepUntil([] { return Loaded("Room_Test") && !SceneLoader::IsLoading(); }, 2000));
        StepSeconds(1.0);
        ui = World::Get().FindScene("UI");
        ASSERT_NE(ui, nullptr);
        // The cast to the concrete panel gives the tests access to its message, status and writing
        // state.
        form = dynamic_cast<FeedbackFormPanel*>(FeedbackForm::Find());
        ASSERT_NE(form, nullptr);
        ASSERT_FALSE(form->IsOpen());
    }

    // Throws after recording the failure, since a reference has to be returned and there is no
    // object to refer to.
    SceneObject& UiObject(const std::string& path) const
    {
        SceneObject* found = ui->Find(path);
        if (found == nullptr) {
            ADD_FAILURE() << "no " << path << " in UI";
            throw std::runtime_error("no " + path);
        }
        return *found;
    }
    // The centre of the world rectangle is used directly as a touch point by Tap.
    Vector2 CentreOf(const std::string& path) const
    {
        return UiObject(path).GetComponent<RectTransform>()->WorldRect().Center();
    }
    const Text& TextOf(const std::string& path) const { return *UiObject(path).GetComponent<Text>(); }
    void Tap(Vector2 point)
    {
        // The half second afterwards gives the form time to react before a test looks at it.
        input.Tap(point);
        StepSeconds(0.5);
    }
    // Four fingers on the room, held for half a second, then lifted.
    void FourFingers()
    {
        // The fingers land at x = 400, 520, 640 and 760 on one height, each with its own id. They
        // are lifted at the same points, so none of them drags.
        for (int finger = 0; finger < 4; ++finger) {
            InputFeed::TouchDown(finger, {400.0f + 120 * finger, 200});
        }
        StepSeconds(0.5);
        for (int finger = 0; finger < 4; ++finger) {
            InputFeed::TouchUp(finger, {400.0f + 120 * finger, 200});
        }
        StepSeconds(0.5);
    }
    // Looks only at the top level of the data folder. The order of the result is unspecified, so
    // tests rely on its size or on a single entry.
    std::vector<std::filesystem::path> Bundles() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (entry.path().filename().string().starts_with("feedback-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Whether a graphic is shown on screen: its canvas on and its groups not faded out.
    static bool Shown(const Graphic& graphic)
    {
        const auto* canvas = graphic.Object().GetComponentInParent<Canvas>();
        // An active graphic can still be invisible through a disabled canvas or a faded group, so
        // all three are checked. The limit of 0.95 accepts a fade that has all but finished.
        return graphic.IsActiveAndEnabled() && canvas != nullptr && canvas->Enabled() &&
               CanvasGroup::EffectiveAlpha(graphic.Object()) > 0.95f;
    }

    Engine::Testing::TestInput input{*this};
    std::shared_ptr<SaveFile> save;
    // Null until EnterTestRoom has run, as is the form below.
    Scene* ui = nullptr;
    FeedbackFormPanel* form = nullptr;
};

TEST_F(FeedbackFormContentTest, FourFingersOpenTheFormAndASubmittedMessageBecomesABundleWithThePositionAndTheSave)
{
    // A failed assertion inside a helper only leaves the helper. This wrapper ends the test too,
    // before it uses pointers that were never set.
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    // Gives the bundle's "Game" section its second line, the close-up next to the scene.
    save->SetCurrentCloseUp("Room_Test_CloseUp_Sign");
    FourFingers();
    ASSERT_TRUE(form->IsOpen());
    EXPECT_TRUE(Shown(TextOf(std::string(Window) + "Title")));
    EXPECT_EQ(TextOf(std::string(Window) + "Title").text, "Your feedback");
    EXPECT_TRUE(Device::TextInputRequested()) << "the phone's keyboard is asked for at once";
    EXPECT_TRUE(Bundles().empty()) << "opening writes nothing";

    // The backspace removes the mistyped x, leaving "ligh", and the next call completes it to
    // "light."
    input.TypeText("The lamp will not lighx\b");
    input.TypeText("t.");
    Step(1);
    EXPECT_EQ(form->message, "The lamp will not light.");
    // While the player writes, the box shows a cursor bar after the text. The bar is not part of
    // the message itself.
    EXPECT_EQ(TextOf(std::string(Window) + "Message/Text").text, "The lamp will not light.|");

    Tap(CentreOf(std::string(Window) + "Submit"));
    const std::vector<std::filesystem::path> bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    std::string text;
    ASSERT_TRUE(Files::ReadAll(bundles[0].string(), text, 1 << 22));
    const nlohmann::json bundle = nlohmann::json::parse(text);
    ASSERT_EQ(bundle["sections"].size(), 2u);
    EXPECT_EQ(bundle["sections"][0]["title"], "Message");
    EXPECT_EQ(bundle["sections"][0]["lines"], nlohmann::json::array({"The lamp will not light."}));
    EXPECT_EQ(bundle["sections"][1]["title"], "Game");
    EXPECT_EQ(bundle["sections"][1]["lines"],
              nlohmann::json::array({"Scene: Room_Test", "CloseUp: Room_Test_CloseUp_Sign"}));
    ASSERT_EQ(bundle["attachments"].size(), 1u);
    EXPECT_EQ(bundle["attachments"][0]["name"], "SaveFile.txt");
    // The persisted fields, as the save tool writes them.
    EXPECT_EQ(bundle["attachments"][0]["text"], SaveFileTool::ToJson(*save));
    // Comparing with the save tool's output alone would not show that the item is in there, so it
    // is searched for by name.
    EXPECT_NE(bundle["attachments"][0]["text"].get<std::string>().find("Item_TestBox"), std::string::npos);

    // The window stays with its confirmation; the same report is not saved twice.
    ASSERT_TRUE(form->IsOpen());
    EXPECT_EQ(TextOf(std::string(Window) + "Status").text, "Thank you! Your report was saved to " + bundles[0].string());
    EXPECT_FALSE(Device::TextInputRequested());
    // A submission empties the message, so the second tap on the button has nothing to send and
    // the count stays at one.
    EXPECT_TRUE(form->message.empty());
    Tap(CentreOf(std::string(Window) + "Submit"));
    EXPECT_EQ(Bundles().size(), 1u);
    input.PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(form->IsOpen());
    // Goes through the log of the whole test, so an error while entering the room fails it as
    // well.
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
    }
}

TEST_F(FeedbackFormContentTest, ClosingWithoutSubmittingWritesNothingAndKeepsTheDraft)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    const struct {
        const char* how;
        bool backKey;
    } closings[] = {{"the close button", false}, {"the back key", true}};
    // Both ways of closing run in one session and the draft carries over: the first round leaves
    // "x", the second makes it "xx".
    for (const auto& closing : closings) {
        ASSERT_TRUE(FeedbackForm::Open());
        StepSeconds(0.5);
        input.TypeText("x");
        Step(1);
        if (closing.backKey) {
            input.PressBack();
            StepSeconds(0.5);
        } else {
            Tap(CentreOf(std::string(Window) + "CloseButton"));
        }
        EXPECT_FALSE(form->IsOpen()) << closing.how;
        EXPECT_FALSE(Device::TextInputRequested()) << closing.how << ": the keyboard goes with the form";
        EXPECT_TRUE(Bundles().empty()) << closing.how;
    }
    // Typing goes nowhere while the form is closed; reopened, it shows the draft.
    input.TypeText("y");
    Step(1);
    ASSERT_TRUE(FeedbackForm::Open());
    StepSeconds(0.5);
    // Two letters from the two rounds, and no "y", because that was typed while the form was
    // closed.
    EXPECT_EQ(form->message, "xx");
}

TEST_F(FeedbackFormContentTest, EnterEndsTheWritingAndATapOnTheMessageTakesItUp)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    ASSERT_TRUE(FeedbackForm::Open());
    StepSeconds(0.5);
    const Text& shown = TextOf(std::string(Window) + "Message/Text");
    // The placeholder stands in for an empty message even while the form is already taking input.
    EXPECT_EQ(shown.text, "Write here what happened, what puzzled you or what you enjoyed.");
    EXPECT_TRUE(form->Writing());
    // The line break ends the writing and is not added to the message, which is still empty below.
    input.TypeText("\n");
    Step(1);
    EXPECT_FALSE(form->Writing());
    EXPECT_FALSE(Device::TextInputRequested());
    input.TypeText("lost");
    Step(1);
    EXPECT_TRUE(form->message.empty());

    Tap(CentreOf(std::string(Window) + "Message"));
    EXPECT_TRUE(form->Writing());
    EXPECT_TRUE(Device::TextInputRequested());
    // A message longer than the box shows its end, and never grows past its limit.
    const std::string sentence = "The second drawer of the desk sticks every time I try it. ";
    // The sentence has 58 characters, so twelve of them make 696. The limit must lie below that
    // for this to show any cutting off.
    for (int i = 0; i < 12; ++i) {
        input.TypeText(sentence);
    }
    Step(1);
    EXPECT_EQ(form->message.size(), FeedbackFormPanel::MaxMessageLength);
    // The ellipsis marks the part cut off at the start, and the bar at the end shows that the
    // latest words stay visible.
    EXPECT_TRUE(shown.text.starts_with("\u2026"));
    EXPECT_TRUE(shown.text.ends_with("|"));
    EXPECT_LE(shown.PreferredHeight(), shown.Object().GetComponent<RectTransform>()->Size().y);
}

TEST_F(FeedbackFormContentTest, ControlsAreAtLeast48DpApartAndTextsFitInEveryLanguage)
{
    ASSERT_NO_FATAL_FAILURE(EnterTestRoom());
    ASSERT_TRUE(FeedbackForm::Open());
    StepSeconds(0.5);
    const float scale = UiObject(Form).GetComponent<Canvas>()->ScaleFactor();
    ASSERT_GT(scale, 0.0f);
    std::vector<Button*> buttons;
    UiObject(Form).GetComponentsInChildren(buttons, true);
    // A fixed count keeps the loop below from passing on an empty list. Adding a button to the
    // form means changing it.
    ASSERT_EQ(buttons.size(), 3u);
    const Rect screen(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    for (const Button* button : buttons) {
        const Rect r = button->Object().GetComponent<RectTransform>()->WorldRect();
        // World sizes are in pixels, so dividing by the canvas scale gives canvas units: 192
        // pixels at a scale of 2 are 96 units and just pass.
        EXPECT_GE(r.width / scale, 96.0f) << button->Object().Path();
        EXPECT_GE(r.height / scale, 96.0f) << button->Object().Path();
        EXPECT_TRUE(r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= screen.XMax() && r.YMax() <= screen.YMax())
            << button->Object().Path();
        for (const Button* other : buttons) {
            // Every button is compared with every other one, leaving out itself, since a rectangle
            // would overlap with itself.
            EXPECT_TRUE(other == button || !r.Overlaps(other->Object().GetComponent<RectTransform>()->WorldRect()))
                << button->Object().Path() << " / " << other->Object().Path();
        }
    }

    // The longest texts: the note, the placeholder, and the confirmation naming a desktop's folder.
    const std::string folder = DataFolder() + "/home/a-player-with-a-long-name/.local/share/vorn";
    // The folder is created before it becomes the data folder, and lies inside the test's own one.
    std::filesystem::create_directories(folder);
    Files::SetDataFolder(folder);
    // Two text sizes in five languages make ten rounds, all in the same open form.
    for (const bool large : {false, true}) {
        for (const char* language : {"en", "de", "fr", "it", "es"}) {
            ComfortSettings::Set(ComfortSetting::LargeText, large);
            MirelLocalization::StringTableLoader::SetCurrentLanguage(language);
            input.TypeText("x");
            Step(1);
            form->SubmitForm();
            StepSeconds(0.2);
            // Makes sure that the long confirmation is what gets measured below, and not a shorter
            // status text.
            ASSERT_TRUE(form->Status().find(folder) != std::string::npos) << language;
            if (large) {
                EXPECT_NEAR(TextOf(std::string(Window) + "Status").fontSize, 26.0f, 0.01f) << "the form's texts grow too";
            }
            std::vector<Text*> texts;
            UiObject(Form).GetComponentsInChildren(texts, true);
            for (const Text* text : texts) {
                const Vector2 size = text->Object().GetComponent<RectTransform>()->Size();
                const std::string where = std::string(language) + (large ? " large " : " ") + text->Object().Path();
                EXPECT_FALSE(text->text.empty()) << where;
                EXPECT_LE(text->PreferredHeight(), size.y) << where << ": " << text->text;
                std::vector<TextLine> lines;
                text->GetLines(size.x, lines);
                // The height alone is not enough: a single word wider than the box cannot wrap, so
                // each line's width is checked too.
                for (const TextLine& line : lines) {
                    EXPECT_LE(line.width, size.x) << where << ": " << text->text;
                }
            }
        }
    }
}

} // namespace
} // namespace Trovask::Vorn::Testing
