#include "engine/data/DataJson.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "game/devices/Telegraph.h"
#include "game/puzzles/InteractionElementHooks.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>
#include <utility>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

using Trovask::Audio::Sound::SoundEffect;

std::shared_ptr<TelegraphTranslationTable> Table()
{
    auto table = std::make_shared<TelegraphTranslationTable>();
    // A row without code: an empty letter must never decode to it.
    table->translationTable = {{"e", "."},   {"t", "-"},   {"a", ".-"}, {"h", "...."}, {"r", ".-."},
                               {"o", "---"}, {"w", ".--"}, {"k", "-.-"}, {" ", ""}};
    return table;
}

struct Press {
    int holdFrames;
    int pauseFrames;
};

// A key (a 2 x 2 collider at the origin) under a pointer handler, its lamp and a receiver.
class TelegraphTest : public DeviceWorld {
protected:
    TelegraphTest()
    {
        played = DeviceSound::Played.Add([this](const SoundEffect& s) { plays.push_back(s.name); });
    }
    ~TelegraphTest() override { DeviceSound::Played.Remove(played); }

    TelegraphSender& Build(bool withReceiver = true)
    {
        root = &CreateObject("Telegraph");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        SceneObject& lampObject = CreateObject("Lamp", root);
        light = &lampObject.AddComponent<TelegraphLight>();
        SceneObject& key = CreateObject("Key", root);
        key.AddComponent<BoxCollider2D>().size = {2, 2};
        sender = &key.AddComponent<TelegraphSender>();
        sender->expectedMessage = "harrow";
        sender->translationTable = Table();
        sender->telegraphLight = *light;
        if (withReceiver) {
            receiver = &lampObject.AddComponent<TelegraphReceiver>();
            receiver->incommingMessage = "who";
            receiver->translationTable = Table();
            receiver->telegraphLight = *light;
        }
        TelegraphSounds& sounds = key.AddComponent<TelegraphSounds>();
        sounds.telegraphSender = *sender;
        sounds.telegraphLight = *light;
        for (auto [sound, name] : {std::pair{&sounds.senderArmDown, "down"}, {&sounds.senderArmUp, "up"},
                                   {&sounds.morseLoop, "loop"}, {&sounds.lightOn, "light"}}) {
            auto effect = std::make_shared<SoundEffect>();
            effect->name = name;
            sound->SetEffect(effect);
        }
        root->SetActive(true);
        Step();
        return *sender;
    }

    Vector2 KeyPoint() const { return Screen({0, 0, 0}); }

    // Holds the key for holdFrames frames, then waits until pauseFrames frames of pause have
    // been counted (the release frame is the first).
    void Key(Press press)
    {
        InputFeed::TouchDown(0, KeyPoint());
        Step(press.holdFrames);
        InputFeed::TouchUp(0, KeyPoint());
        Step(press.pauseFrames);
    }

    // Keys a word: 5 frames for a dot, 25 for a dash, 5 between symbols, 60 after each letter.
    void KeyWord(const std::string& word)
    {
        for (char c : word) {
            std::vector<Morse> code;
            ASSERT_TRUE(Table()->TranslateChar(c, code)) << c;
            for (size_t i = 0; i < code.size(); ++i) {
                Key({code[i] == Morse::Short ? 5 : 25, i + 1 < code.size() ? 5 : 60});
            }
        }
    }

    int Lines(std::string_view text) const
    {
        int count = 0;
        for (const LogEntry& entry : log.Entries()) {
            count += entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    TelegraphSaveData& Record() { return *saveFile->GetInteractionElementSaveData<TelegraphSaveData>(); }

    SceneObject* root = nullptr;
    TelegraphSender* sender = nullptr;
    TelegraphLight* light = nullptr;
    TelegraphReceiver* receiver = nullptr;
    std::vector<std::string> plays;
    Subscription played{};
};

TEST_F(TelegraphTest, PressesAndPausesMakeDotsDashesAndLetters)
{
    // With the key's thresholds on whole frames the edges are exact: a press of exactly the
    // longest dot is a dot and a pause of exactly the letter pause does not end the letter yet.
    constexpr double frame = 1.0 / 64.0;
    struct Case {
        const char* what;
        double maxShort;
        double minPause;
        std::vector<Press> presses;
        std::vector<Morse> code;
        std::string text;
    };
    const Case cases[] = {
        {"a press of exactly the limit is a dot", 19 * frame, 50 * frame, {{19, 50}}, {Morse::Short}, ""},
        {"one frame longer is a dash", 19 * frame, 50 * frame, {{20, 50}}, {Morse::Long}, ""},
        {"a pause one frame over the limit ends the letter", 19 * frame, 50 * frame, {{19, 51}}, {}, "e"},
        {"short pauses keep the letter open", 19 * frame, 50 * frame, {{5, 50}, {20, 51}}, {}, "a"},
        {"letters follow each other", 19 * frame, 50 * frame, {{20, 51}, {5, 51}}, {}, "te"},
        {"a code without a row is dropped", 19 * frame, 50 * frame, {{20, 5}, {20, 5}, {20, 5}, {20, 5}, {20, 51}}, {}, ""},
        // The authored 0.3 s and 0.8 s: 19 frames (0.297 s) dot, 20 (0.3125 s) dash; a pause
        // of 51 frames (0.797 s) keeps the letter open, 52 (0.8125 s) ends it.
        {"default dot", 0.3f, 0.8f, {{19, 51}}, {Morse::Short}, ""},
        {"default dash and letter end", 0.3f, 0.8f, {{20, 52}}, {}, "t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TelegraphSender& key = Build(false);
        key.maxShortMorseDuration = c.maxShort;
        key.minPauseDuration = c.minPause;
        for (const Press& press : c.presses) {
            Key(press);
        }
        EXPECT_EQ(key.CurrentInputCode(), c.code);
        EXPECT_EQ(key.CurrentInputMessage(), c.text);
        root->Destroy();
        Step();
    }
}

TEST_F(TelegraphTest, APressThatDoesNotEndInAReleaseLeavesNoSymbol)
{
    // Each way of losing the key mid-press: the press is dropped, the arm goes up, the lamp goes
    // dark, the buzz stops, and the pause that follows decodes nothing (not even the table's
    // row without code). Then the key works as before.
    enum class Loss { SlideOff, PointerMissing, KeySwitchedOff };
    const std::pair<Loss, const char*> cases[] = {{Loss::SlideOff, "the finger slides off the key"},
                                                  {Loss::PointerMissing, "the pointer goes missing without a release"},
                                                  {Loss::KeySwitchedOff, "the key is switched off"}};
    for (const auto& [loss, what] : cases) {
        SCOPED_TRACE(what);
        TelegraphSender& key = Build(false);
        int armUps = 0;
        key.ArmUp.Add([&armUps] { ++armUps; });
        // Idle, the pause timer never decodes the empty letter.
        Step(120);
        EXPECT_EQ(key.CurrentInputMessage(), "");

        plays.clear();
        InputFeed::TouchDown(0, KeyPoint());
        Step(10);
        EXPECT_TRUE(key.Recording());
        EXPECT_TRUE(light->IsLit());
        PointerInputHandler* handler = root->GetComponent<PointerInputHandler>();
        switch (loss) {
        case Loss::SlideOff:
            InputFeed::TouchMove(0, Screen({3, 0, 0}));
            Step();
            break;
        case Loss::PointerMissing:
            handler->SetEnabled(false);
            Step();
            handler->SetEnabled(true);
            break;
        case Loss::KeySwitchedOff:
            key.SetEnabled(false);
            Step();
            key.SetEnabled(true);
            break;
        }
        EXPECT_FALSE(key.Recording());
        EXPECT_FALSE(light->IsLit());
        EXPECT_EQ(armUps, 1);
        EXPECT_EQ(plays, (std::vector<std::string>{"light", "down", "loop", "up"}));
        InputFeed::TouchUp(0, KeyPoint());
        Step(120);
        EXPECT_TRUE(key.CurrentInputCode().empty());
        EXPECT_EQ(key.CurrentInputMessage(), "");

        Key({5, 60});
        EXPECT_EQ(key.CurrentInputMessage(), "e");
        root->Destroy();
        Step();
    }
}

TEST_F(TelegraphTest, TheLampBlinksTheMessageWithLetterAndWordGapsAndLoops)
{
    TelegraphTranslationTable table = *Table();
    std::vector<Morse> code;
    // Lower-cased, split at spaces; an unknown character adds nothing but keeps its separator.
    table.Translate("Ea T?", code);
    EXPECT_EQ(code, (std::vector<Morse>{Morse::Short, Morse::CharEnd, Morse::Short, Morse::Long, Morse::WordEnd,
                                        Morse::Long, Morse::CharEnd, Morse::MessageEnd}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Telegraph Translation Table] No translation for char '?' found."));

    // A unit of 4 frames and an end pause of 32.
    auto settings = std::make_shared<TelegraphLightSettings>();
    settings->shortSymbolLength = 4.0f / 64.0f;
    settings->messageEndDelay = 32.0f / 64.0f;
    settings->Regenerate();
    SceneObject& object = CreateObject("Lamp");
    TelegraphLight& lamp = object.AddComponent<TelegraphLight>();
    lamp.settings = settings;
    Step();
    table.Translate("ea t", code);
    lamp.ReceiveMessage(code);
    std::vector<std::pair<bool, int>> runs;
    for (int frame = 0; frame < 2 * 116 + 8; ++frame) {
        Step();
        if (runs.empty() || runs.back().first != lamp.IsLit()) {
            runs.emplace_back(lamp.IsLit(), 0);
        }
        ++runs.back().second;
    }
    // e (dot), letter gap 4u, a (dot, u, dash), word gap 8u, t (dash), end pause, and again.
    const std::vector<std::pair<bool, int>> once = {{true, 4}, {false, 16}, {true, 4}, {false, 4}, {true, 12},
                                                    {false, 32}, {true, 12}, {false, 32}};
    ASSERT_GE(runs.size(), 2 * once.size());
    for (size_t i = 1; i < once.size() - 1; ++i) {
        EXPECT_EQ(runs[i], once[i]) << "run " << i;
    }
    // A frame that lands exactly on the end of a pass finishes that pass; the repeat lights up in
    // the next frame, so at the seam a run may be one frame longer or shorter.
    for (size_t i = once.size() - 1; i < 2 * once.size(); ++i) {
        const auto& expected = once[i % once.size()];
        EXPECT_EQ(runs[i].first, expected.first) << "run " << i;
        EXPECT_NEAR(runs[i].second, expected.second, 1) << "run " << i;
    }
}

TEST_F(TelegraphTest, TheAnswerSolvesOnceAndTheSolvedLampForgetsItsQuestion)
{
    TelegraphSender& key = Build();
    EXPECT_TRUE(light->HasMessage());
    EXPECT_TRUE(light->IsPlaying());
    // Other letters first: the text only has to contain the answer.
    KeyWord("teharrow");
    EXPECT_EQ(key.CurrentInputMessage(), "teharrow");
    EXPECT_TRUE(Record().Solved());
    EXPECT_EQ(Lines("[Telegraph] Solved!"), 1);
    Step();
    // The receiver made the lamp forget: keying on and waiting past the restart delay never
    // brings the question back.
    EXPECT_FALSE(light->HasMessage());
    KeyWord("harrow");
    EXPECT_EQ(Lines("[Telegraph] Solved!"), 1);
    StepSeconds(light->delayTillRestartAfterBreak + 1.0);
    EXPECT_FALSE(light->IsPlaying());
    EXPECT_FALSE(light->IsLit());
    EXPECT_FALSE(log.Contains("[Telegraph Light] Restarting last received message."));

    // Restored solved: the question is not given to the lamp at all.
    root->Destroy();
    Step();
    Build();
    EXPECT_FALSE(light->HasMessage());
    EXPECT_FALSE(light->IsPlaying());
}

TEST_F(TelegraphTest, TheLampReplaysItsQuestionFromTheStartAfterTheKeyRests)
{
    Build();
    Key({5, 1});
    EXPECT_FALSE(light->IsPlaying());
    EXPECT_TRUE(light->Restarting());
    StepSeconds(light->delayTillRestartAfterBreak - 0.1);
    EXPECT_FALSE(light->IsPlaying());
    StepSeconds(0.2);
    EXPECT_TRUE(light->IsPlaying());
    EXPECT_TRUE(log.Contains("[Telegraph Light] Restarting last received message."));
}

class RecordingCloseUps : public Component, public ICloseUpTransition {
public:
    void Backward(SceneObject* target) override { targets.push_back(target); }
    std::vector<SceneObject*> targets;
};

TEST_F(TelegraphTest, AKeyedWordUnlocksTheFirstLockedEggItContains)
{
    TelegraphSender& key = Build(false);
    SceneObject& view = CreateObject("CloseUp_Telegraph");
    auto& closeUps = view.AddComponent<RecordingCloseUps>();
    SceneObject& triggerObject = CreateObject("Eggs");
    triggerObject.SetActive(false);
    auto& trigger = triggerObject.AddComponent<TelegraphEasterEggTrigger>();
    // Authored words are lower-cased, so they match the decoded (lower-case) text.
    FieldContext context;
    ASSERT_TRUE(SetComponentFieldsFromJson(trigger, nlohmann::ordered_json::parse(R"({"easterEggs":[
        {"saveID":"Egg_Kestrel","expectedTelegraphMessage":"KEStrel"},
        {"saveID":"Egg_Kes","expectedTelegraphMessage":"kes"}]})"), context))
        << context.error;
    trigger.telegraphSender = key;
    trigger.closeUpTransition = closeUps;
    trigger.closeUpOnEasterEggUnlock = view;
    triggerObject.SetActive(true);
    Step();

    key.SetInputMessage("akestrel");
    EXPECT_TRUE(saveFile->IsEasterEggUnlocked("Egg_Kestrel"));
    EXPECT_FALSE(saveFile->IsEasterEggUnlocked("Egg_Kes")) << "one egg per change";
    EXPECT_EQ(closeUps.targets, (std::vector<SceneObject*>{&view}));
    key.SetInputMessage("akestrelk");
    EXPECT_TRUE(saveFile->IsEasterEggUnlocked("Egg_Kes"));
    key.SetInputMessage("akestrelke");
    EXPECT_EQ(closeUps.targets.size(), 2u) << "unlocked eggs are not unlocked again";
}

TEST_F(TelegraphTest, TheTickerShowsTheFirstUnitsAndTheLastCharacters)
{
    std::vector<Morse> code(13, Morse::Long);
    code[0] = Morse::Short;
    EXPECT_EQ(TelegraphDisplay::CodeText(code, 12), "\xC2\xB7 - - - - - - - - - - - ");
    EXPECT_EQ(TelegraphDisplay::MessageText("abcdefg", 5), "cdefg");
    EXPECT_EQ(TelegraphDisplay::MessageText("abc", 5), "abc");

    TelegraphSender& key = Build(false);
    SceneObject& ticker = CreateObject("Ticker");
    ticker.SetActive(false);
    auto& display = ticker.AddComponent<TelegraphDisplay>();
    display.telegraphSender = key;
    display.codeDisplay = CreateObject("Code").AddComponent<TextRenderer>();
    display.messageDisplay = CreateObject("Text").AddComponent<TextRenderer>();
    ticker.SetActive(true);
    Key({5, 5});
    Key({25, 5});
    EXPECT_EQ(display.codeDisplay.Get()->text, "\xC2\xB7 - ");
    Step(60);
    EXPECT_EQ(display.messageDisplay.Get()->text, "a");
    EXPECT_EQ(display.codeDisplay.Get()->text, "");
}

TEST_F(TelegraphTest, TheMainMenuLampFadesBetweenItsLitAndDarkLooksInMorse)
{
    SceneObject& lampObject = CreateObject("TelegraphLamp");
    lampObject.SetActive(false);
    lampObject.AddComponent<RectTransform>();
    SceneObject& glow = CreateObject("Glow", &lampObject);
    glow.AddComponent<RectTransform>();
    Image& halo = glow.AddComponent<Image>();
    halo.color.a = 0.08f;
    SceneObject& glassObject = CreateObject("Glass", &lampObject);
    glassObject.AddComponent<RectTransform>();
    Image& glass = glassObject.AddComponent<Image>();
    auto& lamp = lampObject.AddComponent<TelegraphMainMenuLight>();
    lamp.graphics = {halo, glass};
    lamp.offAlphas = {0.0f};
    lamp.reflectionTransform = glow;
    auto settings = std::make_shared<TelegraphLightSettings>();
    settings->shortSymbolLength = 0.5f;
    settings->Regenerate();
    lamp.settings = settings;
    auto& receiver = lampObject.AddComponent<TelegraphReceiverMainMenu>();
    receiver.incommingMessage = "t";
    receiver.translationTable = Table();
    receiver.telegraphLight = lamp;
    lampObject.SetActive(true);
    // The dash: lit for 1.5 s at the authored alphas and full size.
    StepSeconds(0.5);
    EXPECT_TRUE(lamp.IsLit());
    EXPECT_FLOAT_EQ(halo.color.a, 0.08f);
    EXPECT_FLOAT_EQ(glass.color.a, 1.0f);
    EXPECT_FLOAT_EQ(glow.GetTransform().localScale.x, 1.0f);
    // Then dark through the end pause: the dark alphas (0 when not given), the glow shrunk.
    StepSeconds(1.5);
    EXPECT_FALSE(lamp.IsLit());
    EXPECT_FLOAT_EQ(halo.color.a, 0.0f);
    EXPECT_FLOAT_EQ(glass.color.a, 0.0f);
    EXPECT_FLOAT_EQ(glow.GetTransform().localScale.x, lamp.minScaleX);
    EXPECT_FLOAT_EQ(glow.GetTransform().localScale.y, lamp.minScaleY);
    // And the question again after the end pause.
    StepSeconds(settings->messageEndDelay);
    EXPECT_TRUE(lamp.IsLit());
}

TEST_F(TelegraphTest, TheRecordHoldsOnlyTheSolvedFlag)
{
    TelegraphSaveData record;
    std::string error;
    ASSERT_TRUE(record.FromJson(R"({"solved":true,"keyed":"harrow"})", error)) << error;
    EXPECT_TRUE(record.Solved());
    EXPECT_EQ(record.ToJson(), R"({"solved":true})");
}

} // namespace
