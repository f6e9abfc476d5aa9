/*
 * Inspects the running game's screen and returns its layout faults as readable lines. Problems
 * first decides whether the screen is upright: if so, it looks for the turn card and checks only
 * that card's texts; otherwise it checks focus points against the safe area and remark windows,
 * then the texts of the whole world. The helpers append to one shared list, so the lines come out
 * in the order of the checks. Nothing in the scene is changed.
 */
#include "game/exploration/ScreenCheck.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/exploration/RoomFitter.h"
#include "game/localization/Localization.h"
#include "game/ui/PortraitPrompt.h"

#include <algorithm>
#include <sstream>

namespace Trovask::Vorn::ScreenCheck {

using namespace Engine;

namespace {

constexpr const char* TurnCardKey = "Screen_TurnPhone";
// Canvas units a text may reach past its box (rounding in the layout).
constexpr float Slack = 1.0f;

// An object can be active and still invisible through its canvas groups; one faded to 0.01 or less
// counts as hidden.
bool Shown(const SceneObject& object) { return object.ActiveInHierarchy() && CanvasGroup::EffectiveAlpha(object) > 0.01f; }

// Whole pixels for the message only: the casts cut the fraction off, so 12.9 reads as 12.
std::string At(Vector3 p)
{
    std::ostringstream out;
    out << "(" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ")";
    return out.str();
}

// Every shown text below `root` (the whole world when null).
void CheckTexts(const SceneObject* root, std::vector<std::string>& problems)
{
    std::vector<Text*> texts;
    if (root != nullptr) {
        root->GetComponentsInChildren(texts, false);
    } else {
        World::Get().FindComponents(texts);
    }
    std::vector<TextLine> lines;
    for (const Text* text : texts) {
        const RectTransform* rect = text->Object().GetComponent<RectTransform>();
        if (text->text.empty() || rect == nullptr || !text->Enabled() || !Shown(text->Object())) {
            continue;
        }
        const Vector2 size = rect->Size();
        float widest = 0.0f;
        // Wrapped text is broken at the box's width, so its trouble is mostly height or a single
        // word that is too long. Text that does not wrap gets a practically endless width, so its
        // lines show their full length.
        text->GetLines(text->wrap ? size.x : 1e9f, lines);
        for (const TextLine& line : lines) {
            widest = std::max(widest, line.width);
        }
        const float height = text->PreferredHeight();
        // In a box 200 wide, a line of 200.8 passes and one of 201.5 is reported.
        if (height > size.y + Slack || widest > size.x + Slack) {
            std::ostringstream out;
            out << "the text " << text->Object().Path() << " (\"" << text->text.substr(0, 60) << "\") needs " << widest
                << " x " << height << " in a box of " << size.x << " x " << size.y;
            problems.push_back(out.str());
        }
    }
}

// The shown remark windows (KeepClearOfFocus) in screen pixels.
std::vector<std::pair<std::string, Rect>> RemarkWindows()
{
    std::vector<std::pair<std::string, Rect>> windows;
    std::vector<KeepClearOfFocus*> keepers;
    World::Get().FindComponents(keepers);
    for (KeepClearOfFocus* keeper : keepers) {
        // The same fallback as in KeepClearOfFocus::Apply, needed because a keeper that has not
        // yet run Apply still has no window set.
        const RectTransform* rect = keeper->window.IsNull() ? keeper->Object().GetComponent<RectTransform>() : keeper->window.Get();
        if (rect != nullptr && Shown(rect->Object())) {
            windows.emplace_back(rect->Object().Path(), rect->WorldRect());
        }
    }
    return windows;
}

void CheckFocus(std::vector<std::string>& problems)
{
    const Camera* camera = Camera::Main();
    // Without a main camera the points cannot be projected, so no focus fault is reported.
    if (camera == nullptr) {
        return;
    }
    const Rect safe = Screen::SafeArea();
    const auto windows = RemarkWindows();
    std::vector<FramingFocus*> focus;
    World::Get().FindComponents(focus);
    for (const FramingFocus* f : focus) {
        if (!f->Object().ActiveInHierarchy()) {
            continue;
        }
        for (const Vector3& p : f->ScreenPoints(*camera)) {
            const std::string what = "the focus point of " + f->Object().Path() + " at " + At(p);
            // A point at or behind the camera has no meaningful x and y, so it counts as outside
            // whatever they say.
            if (p.z <= 0 || !safe.Contains(Vector2(p.x, p.y))) {
                problems.push_back(what + " lies outside the safe area");
                // One fault is enough for such a point; the windows are compared only with points
                // inside the safe area. There, a point under two windows gives two lines.
                continue;
            }
            for (const auto& [name, window] : windows) {
                if (window.Contains(Vector2(p.x, p.y))) {
                    problems.push_back(what + " is covered by " + name);
                }
            }
        }
    }
}

// The card, or null when it does not show.
const SceneObject* CheckTurnCard(std::vector<std::string>& problems)
{
    std::vector<UI::PortraitPrompt*> prompts;
    World::Get().FindComponents(prompts);
    const SceneObject* card = nullptr;
    for (const UI::PortraitPrompt* prompt : prompts) {
        if (!prompt->prompt.IsNull() && prompt->prompt->ActiveInHierarchy()) {
            card = prompt->prompt.Get();
        }
    }
    // Null tells Problems to skip the text check, as there is no card whose texts could be
    // measured.
    if (card == nullptr) {
        problems.push_back("the screen is upright and no card asks to turn the phone");
        return nullptr;
    }
    std::vector<Text*> texts;
    card->GetComponentsInChildren(texts, false);
    const std::string wanted = MirelLocalization::Localization::GetString(TurnCardKey);
    bool said = false;
    for (const Text* text : texts) {
        // One text must match the localized string exactly. An empty string or the bare key does
        // not count, so a lookup that yields either is reported even when the card shows that same
        // string.
        said = said || (text->text == wanted && wanted != TurnCardKey && !wanted.empty());
    }
    if (!said) {
        problems.push_back("the card asking to turn the phone does not read \"" + wanted + "\"");
    }
    // The card is returned even when its wording is wrong, so its texts are still measured against
    // their boxes.
    return card;
}

} // namespace

std::vector<std::string> Problems()
{
    std::vector<std::string> problems;
    // Upright, the card covers everything: only its texts show.
    if (UI::PortraitPrompt::IsPortrait(Screen::Width(), Screen::Height())) {
        if (const SceneObject* card = CheckTurnCard(problems); card != nullptr) {
            CheckTexts(card, problems);
        }
    } else {
        CheckFocus(problems);
        CheckTexts(nullptr, problems);
    }
    return problems;
}

} // namespace Trovask::Vorn::ScreenCheck
