// The 1921 foyer's devices as the game ships them: the Morse table, the telegraph's template
// asking its question, and the safe's template opening on the telegram's directions.
#include "tests/support/RepositoryContent.h"
#include "engine/assets/Assets.h"
#include "game/GameTypes.h"
#include "game/devices/Safe.h"
#include "game/devices/Telegraph.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {
namespace {

using namespace Engine;

// Each test starts with a fresh save file set as the current one, so what the devices record can
// be read back from it.
class Foyer1921DevicesTest : public Engine::Testing::TestWorld {
protected:
    Foyer1921DevicesTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Engine::Testing::UseRepositoryContentWithTestRoom();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
    }
    ~Foyer1921DevicesTest() override
    {
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }

    // Loads a template, puts a copy into the test scene and steps once, so that its components
    // have run before a test uses them.
    SceneObject* Place(const char* key)
    {
        auto handle = Assets::LoadAsync<SceneTemplate>(key);
        EXPECT_TRUE(handle.WaitForCompletion()) << key;
        SceneObject* root = Assets::Instantiate(handle, TestScene());
        // The handle is released only after the copy has been made from it.
        handle.Release();
        Step();
        return root;
    }

    std::shared_ptr<SaveFile> save;
};

TEST_F(Foyer1921DevicesTest, TheMorseTableReadsBackEveryLetterAndDigit)
{
    auto table = TelegraphTranslationTable::Load(AssetKey{"TelegraphTranslationTable"});
    ASSERT_NE(table, nullptr);
    // Translates each of the 36 characters to code and back. Two characters sharing one code would
    // fail here, because a code reads back as a single character.
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) {
        std::vector<Morse> code;
        ASSERT_TRUE(table->TranslateChar(c, code)) << c;
        char back = 0;
        EXPECT_TRUE(table->TranslateChar(code, back)) << c;
        EXPECT_EQ(back, c);
    }
    auto settings = TelegraphLightSettings::Load(AssetKey{"TelegraphLightSettings"});
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->GetMorseDuration(Morse::WordEnd), 7 * settings->SymbolDelay());
}

TEST_F(Foyer1921DevicesTest, TheTelegraphAsksItsQuestionAndTheSafeOpensOnTheDirections)
{
    SceneObject* telegraph = Place("Template_Telegraph");
    ASSERT_NE(telegraph, nullptr);
    auto* sender = telegraph->GetComponentInChildren<TelegraphSender>();
    auto* light = telegraph->GetComponentInChildren<TelegraphOnOffLight>();
    auto* receiver = telegraph->GetComponentInChildren<TelegraphReceiver>();
    ASSERT_TRUE(sender != nullptr && light != nullptr && receiver != nullptr);
    EXPECT_EQ(sender->expectedMessage, "harrow");
    auto* eggs = telegraph->GetComponentInChildren<TelegraphEasterEggTrigger>();
    ASSERT_NE(eggs, nullptr);
    ASSERT_EQ(eggs->easterEggs.size(), 1U);
    // This is not the expected answer "harrow" but the word of the one easter egg. It must unlock
    // the egg in the current save and also set the light playing.
    sender->SetInputMessage("kestrel");
    EXPECT_TRUE(save->IsEasterEggUnlocked("Egg_Kestrel"));
    EXPECT_TRUE(light->IsPlaying());
    // "who dug the tunnel": w is dot dash dash; four words, so three word gaps.
    ASSERT_GE(receiver->codeMessage.size(), 3U);
    EXPECT_EQ(std::vector<Morse>(receiver->codeMessage.begin(), receiver->codeMessage.begin() + 3),
              (std::vector<Morse>{Morse::Short, Morse::Long, Morse::Long}));
    // Gaps stand between words only, with none after the last, so four words give three.
    EXPECT_EQ(std::count(receiver->codeMessage.begin(), receiver->codeMessage.end(), Morse::WordEnd), 3);

    SceneObject* safeObject = Place("Template_Safe");
    ASSERT_NE(safeObject, nullptr);
    auto* safe = safeObject->GetComponentInChildren<Safe>();
    ASSERT_TRUE(safe != nullptr && safe->dial.Get() != nullptr && safe->dial.Get()->rotatable.Get() != nullptr);
    EXPECT_EQ(safe->dial.Get()->rotatable.Get()->areaCount, 100);
    EXPECT_EQ(safe->CodeText(), "20 (Whatever), 65 (Counterclockwise), 40 (Clockwise)");
    NumberDial& dial = *safe->dial.Get();
    // The safe is fed by hand in the order of its code. The first number, 20, is accepted from
    // either direction, so no passed numbers are reported before it.
    safe->ReportNumberInput(dial, 20);
    // Rising numbers count as counterclockwise. All 45 from 21 to 65 are reported, the target
    // included, before 65 is entered.
    for (int n = 21; n <= 65; ++n) {
        safe->ReportNumberPassed(dial, n);
    }
    safe->ReportNumberInput(dial, 65);
    // The way back is clockwise with falling numbers, 25 of them from 64 down to 40, and entering
    // 40 then solves the safe.
    for (int n = 64; n >= 40; --n) {
        safe->ReportNumberPassed(dial, n);
    }
    safe->ReportNumberInput(dial, 40);
    EXPECT_TRUE(safe->Record().Solved());
}

} // namespace
} // namespace Trovask::Vorn::Testing
