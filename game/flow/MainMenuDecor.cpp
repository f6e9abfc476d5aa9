/*
 * Animates two menu decorations by writing the alpha of UI graphics. The glow receives its alpha
 * from a clip through SetAnimatedFloat and hands it straight to the text, while a routine delays
 * the clip's start and Update sets its speed when the click blocker appears or goes. The lamp
 * turns its message into lit and dark marks once, at creation; each frame then moves a clock
 * inside one period and looks up the mark it falls in.
 */
#include "game/flow/MainMenuDecor.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

// --- Title glow -----------------------------------------------------------------------------------

void MainMenuGlowAnimation::OnCreated()
{
    if (animationTarget.IsNull()) {
        animationTarget = Object().GetComponent<LegacyAnimation>();
    }
}

void MainMenuGlowAnimation::Start()
{
    // The text shows the authored alpha during the delay, before the clip has written a value.
    ApplyAlpha();
    if (LegacyAnimation* animation = animationTarget.Get()) {
        // Scheduled here, not played at once by the animation itself.
        animation->Stop();
        Routines::Start(*this, PlayAfterDelay());
    }
}

Routine MainMenuGlowAnimation::PlayAfterDelay()
{
    co_await Seconds(delay);
    // Resolved again after the wait, because the animation can be destroyed in the meantime.
    if (LegacyAnimation* animation = animationTarget.Get()) {
        animation->Play();
    }
}

void MainMenuGlowAnimation::Update()
{
    const UI::SharedClickBlocker* blocker = clickBlocker.Get();
    const bool paused = blocker != nullptr && blocker->Shown();
    // Speed is written only when the blocker's state changes. Speed 0 freezes the clip in place,
    // so the glow goes on from the same point afterwards.
    if (paused == isPaused) {
        return;
    }
    isPaused = paused;
    if (LegacyAnimation* animation = animationTarget.Get()) {
        animation->speed = paused ? 0.0f : 1.0f;
    }
}

bool MainMenuGlowAnimation::SetAnimatedFloat(std::string_view property, float value)
{
    if (property != "alphaValue") {
        return false;
    }
    // Update does not apply the alpha, so a value written by the clip has to reach the text here.
    alphaValue = value;
    ApplyAlpha();
    return true;
}

void MainMenuGlowAnimation::ApplyAlpha()
{
    if (Text* label = text.Get()) {
        label->color.a = alphaValue;
    }
}

// --- Morse ----------------------------------------------------------------------------------------

namespace {

// International Morse code of the letters a..z and the digits 0..9.
constexpr const char* LetterCodes[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                         ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                         "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
constexpr const char* DigitCodes[10] = {"-----", ".----", "..---", "...--", "....-",
                                        ".....", "-....", "--...", "---..", "----."};

const char* CodeOf(char c)
{
    // std::isalpha and std::isdigit are undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
        return LetterCodes[std::tolower(u) - 'a'];
    }
    if (std::isdigit(u)) {
        return DigitCodes[u - '0'];
    }
    return nullptr;
}

// Adjoining gaps merge into the longer one instead of adding up: in "a b" the space gives 7, and
// the 3 asked for before b leaves it at 7. A gap before the first mark is dropped, so the message
// starts lit.
void AddDark(std::vector<MorseMark>& marks, int units)
{
    if (!marks.empty() && !marks.back().lit) {
        marks.back().units = std::max(marks.back().units, units);
    } else if (!marks.empty()) {
        marks.push_back({false, units});
    }
}

} // namespace

// For example, "et" gives lit 1, dark 3, lit 3, dark 7: 14 units in all.
std::vector<MorseMark> MorseTiming(std::string_view message)
{
    std::vector<MorseMark> marks;
    for (const char c : message) {
        const char* code = CodeOf(c);
        if (code == nullptr) {
            AddDark(marks, 7);
            continue;
        }
        AddDark(marks, 3);
        for (const char* mark = code; *mark != '\0'; ++mark) {
            if (mark != code) {
                marks.push_back({false, 1});
            }
            marks.push_back({true, *mark == '-' ? 3 : 1});
        }
    }
    AddDark(marks, 7);
    return marks;
}

// --- Lamp -----------------------------------------------------------------------------------------

void TelegraphLamp::OnCreated()
{
    if (graphics.empty()) {
        if (auto* own = Object().GetComponent<Graphic>()) {
            graphics.emplace_back(own);
        }
    }
    marks = MorseTiming(message);
    Apply();
}

float TelegraphLamp::Period() const
{
    // The default message "check in" has 76 units, so at 0.18 s each one pass takes 13.68 s.
    int units = 0;
    for (const MorseMark& mark : marks) {
        units += mark.units;
    }
    return static_cast<float>(units) * unitDuration;
}

void TelegraphLamp::Update()
{
    const float period = Period();
    // Reached without marks or with a unitDuration of zero or less. A zero period would make
    // std::fmod return NaN, and time would never recover from it.
    if (period <= 0.0f) {
        return;
    }
    time = std::fmod(time + Time::DeltaTime(), static_cast<double>(period));
    Apply();
}

void TelegraphLamp::Apply()
{
    lit = false;
    double start = 0.0;
    for (const MorseMark& mark : marks) {
        const double end = start + mark.units * static_cast<double>(unitDuration);
        // A mark includes its start but not its end, so a time equal to end belongs to the next
        // mark. Past the last end the lamp is dark, like the closing gap.
        if (time < end) {
            lit = mark.lit;
            break;
        }
        start = end;
    }
    for (const Ref<Graphic>& graphic : graphics) {
        if (Graphic* g = graphic.Get()) {
            g->color.a = lit ? onAlpha : offAlpha;
        }
    }
}

void RegisterMainMenuDecorTypes()
{
    TypeRegistry::RegisterComponent<MainMenuGlowAnimation>("Trovask.Vorn.MainMenuGlowAnimation")
        .Field("text", &MainMenuGlowAnimation::text)
        .Field("alphaValue", &MainMenuGlowAnimation::alphaValue)
        .Field("animationTarget", &MainMenuGlowAnimation::animationTarget)
        .Field("delay", &MainMenuGlowAnimation::delay)
        .Field("clickBlocker", &MainMenuGlowAnimation::clickBlocker)
        .Field("isPaused", &MainMenuGlowAnimation::isPaused);
    TypeRegistry::RegisterComponent<TelegraphLamp>("Trovask.Vorn.TelegraphLamp")
        .Field("message", &TelegraphLamp::message)
        .Field("unitDuration", &TelegraphLamp::unitDuration)
        .Field("onAlpha", &TelegraphLamp::onAlpha)
        .Field("offAlpha", &TelegraphLamp::offAlpha)
        .Field("graphics", &TelegraphLamp::graphics);
}

} // namespace Trovask::Vorn
