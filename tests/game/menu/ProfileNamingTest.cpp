// The profile name rules, the two keyboards, and that a name never reaches a file path.
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "game/ui/OnScreenKeyboard.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/ProfileNaming.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <filesystem>

namespace Trovask::Vorn {
namespace {

using namespace Engine;

// Each row gives the typed text and the name that comes out of it. Text with nothing visible in it
// falls back to the second argument, while spaces around real letters stay.
TEST(ProfileNamingTest, ChosenNames)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    const std::string thirty(30, 'a');
    const Case cases[] = {
        {"Anna", "Anna"},
        {"", "Player 2"},
        {"   \t ", "Player 2"},
        {"\xC2\xA0\xC2\xA0", "Player 2"},       // no-break spaces of a phone keyboard
        {"An\nna\x1B", "Anna"},                   // control characters dropped
        {"  Anna  ", "  Anna  "},                 // a real name is kept as typed
        {"../../etc/passwd", "../../etc/passwd"}, // only ever text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileNaming::ChooseName(c.typed, "Player 2"), c.expected) << c.typed;
    }
    // 33 characters go in and the first thirty come out: a long name is shortened, not swapped for
    // the fallback "x".
    EXPECT_EQ(ProfileNaming::ChooseName(thirty + "bcd", "x"), thirty);
    // Thirty characters, not bytes: "é" is two bytes and is never cut in half.
    std::string accents;
    // 31 accents make 62 bytes and thirty of them make 60, so the first 60 bytes must survive. A
    // limit counted in bytes would leave 15 letters.
    for (int i = 0; i < 31; ++i) {
        accents += "\xC3\xA9";
    }
    EXPECT_EQ(ProfileNaming::ChooseName(accents, "x"), accents.substr(0, 60));
}

// ApplyTyped edits the buffer in place and returns true once it meets a line end. In "\nmore" the
// text after the line end is dropped, so the finished name stays "Anna".
TEST(ProfileNamingTest, TypingIntoTheBuffer)
{
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
        bool finished;
    };
    // Characters apply in order: "Ann" with "\bna" first shrinks to "An", then gains "na".
    // Backspace on an empty buffer does nothing.
    const Case cases[] = {
        {"", "Anna", "Anna", false},
        {"Ann", "\bna", "Anna", false},
        {"", "\b\b", "", false},
        {"J\xC3\xB6", "\b", "J", false}, // a whole character, not a byte
        {"Anna", "\nmore", "Anna", true},
        {"Anna", "\r", "Anna", true},
        {"", "a\tb", "ab", false},
    };
    for (const Case& c : cases) {
        std::string buffer = c.before;
        EXPECT_EQ(ProfileNaming::ApplyTyped(buffer, c.typed), c.finished) << c.typed;
        EXPECT_EQ(buffer, c.after) << c.typed;
    }
    // 29 letters leave room for one character. The first é takes it, making 31 bytes, and the
    // second é and the z are dropped.
    std::string full(29, 'a');
    ProfileNaming::ApplyTyped(full, "\xC3\xA9\xC3\xA9z");
    EXPECT_EQ(full, std::string(29, 'a') + "\xC3\xA9");
}

class KeyboardTest : public Testing::TestWorld {
protected:
    // Runs the keyboard's request on an owner component; returns whether it is still running.
    RoutineHandle Run(ITextInputKeyboard& keyboard)
    {
        owner = &CreateObject("Owner").AddComponent<Component>();
        return Routines::Start(*owner, keyboard.RequestText("Player 1", 30));
    }

    Component* owner = nullptr;
    Testing::TestInput input{*this};
};

TEST_F(KeyboardTest, DesktopTypingSubmitsOnEnterAndCancelsOnEscape)
{
    EditorKeyboard keyboard;
    RoutineHandle running = Run(keyboard);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Waiting for input. Please type a name and confirm with enter."));
    input.TypeText("Annx");
    // The backspace comes in a later batch than the x it removes, so the keyboard must keep its
    // text between batches.
    input.TypeText("\ba\n");
    EXPECT_FALSE(Routines::IsRunning(running));
    EXPECT_TRUE(keyboard.Submitted());
    EXPECT_EQ(keyboard.Text(), "Anna");

    // The same keyboard is used again, so a cancelled request must leave neither the earlier
    // "Anna" nor the half-typed "Bo".
    running = Run(keyboard);
    input.TypeText("Bo");
    InputFeed::Key(KeyCode::Escape, true);
    Step();
    EXPECT_FALSE(Routines::IsRunning(running));
    EXPECT_FALSE(keyboard.Submitted());
    EXPECT_EQ(keyboard.Text(), "");
}

TEST_F(KeyboardTest, OnScreenKeyboardIsShownForTheRequestAndReportsItsStatus)
{
    MobileKeyboard keyboard;
    RoutineHandle running = Run(keyboard);
    EXPECT_TRUE(Device::TextInputRequested());
    EXPECT_EQ(keyboard.PlaceHolder(), "Player 1");
    input.TypeText("Mira\n");
    EXPECT_FALSE(Routines::IsRunning(running));
    EXPECT_FALSE(Device::TextInputRequested());
    EXPECT_TRUE(keyboard.Submitted());
    EXPECT_EQ(keyboard.Text(), "Mira");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Keyboard status is done. Text: Mira. Status: Done"));

    running = Run(keyboard);
    // Back cancels here as Escape does on the desktop, and the logged text must be empty, not the
    // earlier "Mira".
    InputFeed::Key(KeyCode::Back, true);
    Step();
    EXPECT_FALSE(keyboard.Submitted());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Keyboard status is done. Text: . Status: Canceled"));
}

class ProfileFilesTest : public Testing::TestWorld {
protected:
    // Prefs outlive a single test, so they are reset on both sides: old values cannot reach this
    // test, nor its profiles the next.
    ProfileFilesTest() { Prefs::ResetForTests(); }
    ~ProfileFilesTest() override { Prefs::ResetForTests(); }
};

TEST_F(ProfileFilesTest, ANameNeverFormsAPath)
{
    ProfileManager::LoadProfileNames();
    // The typed text has 31 characters, so the thirty-character limit drops its last letter. The
    // later check therefore compares with this result, not with the literal.
    const std::string hostile = ProfileNaming::ChooseName("../../outside/\\..\\0_secret.vorn", "x");
    ProfileManager::CreateProfile(1, hostile);
    ProfileManager::SelectProfile(1);
    ASSERT_NE(SaveFile::Current(), nullptr);
    SaveFile::Current()->Save(true);
    EXPECT_EQ(ProfileManager::GetProfile(1).Name(), hostile);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        files.push_back(std::filesystem::relative(entry.path(), DataFolder()).generic_string());
    }
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(files.begin(), files.end());
    // The profile's index, 1, leads the save's file name. Comparing the whole list also catches a
    // stray file or folder made from the name inside the data folder.
    EXPECT_EQ(files, (std::vector<std::string>{"1_secret.vorn", "prefs.json"}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(DataFolder()) / ".." / "outside"));
}

} // namespace
} // namespace Trovask::Vorn
