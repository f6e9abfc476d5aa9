/*
 * Moves scroll views by changing their normalized vertical position frame by frame, 1 being the
 * top and 0 the bottom. AutoScroll is armed by BeginScrolling, which copies the settings of the
 * current language; LateUpdate then counts down the delay before it moves the text. AutoScroller
 * works from two flags: autoScroll lets it move, and bottomReached marks the wait at the end,
 * timed by elapsedTime. Both use the position helpers, which accept a null view.
 * ScrollContentFitter supplies the height that such a list scrolls through.
 */
#include "game/flow/AutoScroll.h"

#include "engine/core/SceneObject.h"
#include "engine/data/DataJson.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "game/localization/StringTableLoader.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

// A settings entry in data is an object of its three authored members; the authoring check
// raises negative values to 0.
static bool Read(DataValue v, ScrollSettings& out, FieldContext& c)
{
    // Starting from the defaults drops whatever out held before. With 0.0f as the first argument,
    // std::max also turns a NaN into 0.
    out = ScrollSettings{};
    if (!ReadNestedRecord(v, out, c)) {
        return false;
    }
    out.Delay = std::max(0.0f, out.Delay);
    out.Speed = std::max(0.0f, out.Speed);
    return true;
}

static void Write(DataOut o, const ScrollSettings& value) { WriteNestedRecord(o, value); }

// --- Helpers -------------------------------------------------------------------------------------

float VerticalPosition(const ScrollRect* view) { return view != nullptr ? view->VerticalNormalizedPosition() : 1.0f; }

void SetVerticalPosition(ScrollRect* view, float position)
{
    if (view != nullptr) {
        // The clamp lets callers subtract a step without checking for the end: 0.004 minus a step
        // of 0.01 lands on 0. The horizontal position is passed back as it was.
        view->SetNormalizedPosition(Vector2(view->HorizontalNormalizedPosition(), std::clamp(position, 0.0f, 1.0f)));
    }
}

// --- Settings -----------------------------------------------------------------------------------

const ScrollSettings& AutoScrollSettings::SettingForLanguage(std::string_view languageCode) const
{
    // Static because the method returns a reference, which has to outlive the call when the list
    // is empty.
    static const ScrollSettings defaults{};
    for (const ScrollSettings& entry : settingsPerLanguage) {
        if (entry.LanguageCode == languageCode) {
            return entry;
        }
    }
    return settingsPerLanguage.empty() ? defaults : settingsPerLanguage.front();
}

// --- Introduction scrolling -----------------------------------------------------------------------

void AutoScroll::OnCreated()
{
    if (Button* button = scrollButton.Get()) {
        clicked = button->onClick.Add([this] { StopScrolling(); });
    }
    // The load starts here so that the asset can be ready by the first BeginScrolling; Settings
    // waits for it if it is not.
    if (!settings && !scrollSettings.Empty()) {
        settingsHandle = Assets::LoadAsync<AutoScrollSettings>(scrollSettings);
    }
}

void AutoScroll::OnDestroyed()
{
    if (Button* button = scrollButton.Get()) {
        button->onClick.Remove(clicked);
    }
    settingsHandle.Release();
}

const AutoScrollSettings& AutoScroll::Settings()
{
    static const AutoScrollSettings defaults{};
    if (settings) {
        return *settings;
    }
    if (settingsHandle.IsValid() && settingsHandle.WaitForCompletion() && settingsHandle.Result() != nullptr) {
        return *settingsHandle.Result();
    }
    return defaults;
}

void AutoScroll::BeginScrolling()
{
    allowScrolling = true;
    // This is a copy, so a running scroll does not depend on the asset staying loaded.
    currentSettings = Settings().SettingForLanguage(MirelLocalization::StringTableLoader::CurrentLanguage());
    timer = currentSettings.Delay;
}

void AutoScroll::LateUpdate()
{
    if (!allowScrolling) {
        return;
    }
    ScrollRect* view = scrollRect.Get();
    if (view != nullptr && view->IsDragging()) {
        // A drag begun on the view hands the text to the player.
        StopScrolling();
        return;
    }
    const float step = Time::DeltaTime();
    timer -= step;
    // With a delay of 13.5 and a speed of 0.015 the text rests for 13.5 seconds, then needs 1 /
    // 0.015, about 67 seconds, from top to bottom. The timer keeps falling below zero, which keeps
    // the movement on; at the bottom the clamp holds the position.
    if (timer <= 0.0f) {
        SetVerticalPosition(view, VerticalPosition(view) - currentSettings.Speed * step);
    }
}

// --- Credits scrolling ----------------------------------------------------------------------------

void AutoScroller::ResetScroll()
{
    if (ScrollRect* view = target.Get()) {
        view->StopMovement();
        SetVerticalPosition(view, 1.0f);
    }
    autoScroll = false;
    bottomReached = false;
    elapsedTime = 0.0f;
}

void AutoScroller::Update()
{
    // Clearing bottomReached makes the first free frame at the bottom set elapsedTime to the full
    // delay again.
    if (Input::GetMouseButton(0) || Input::TouchCount() > 0) {
        // The player holds or drags the list.
        bottomReached = false;
        return;
    }
    if (!autoScroll) {
        return;
    }
    const float step = Time::DeltaTime();
    ScrollRect* view = target.Get();
    // scrollSpeed is a percentage, hence the division by 100: a speed of 2 moves 0.02 per second
    // and takes 50 seconds for the whole range.
    const float position = std::clamp(VerticalPosition(view) - scrollSpeed / 100.0f * step, 0.0f, 1.0f);
    SetVerticalPosition(view, position);
    // The position is read back from the view, with a small tolerance instead of an exact test for
    // 0. Without a view VerticalPosition gives 1, so the end is not reached and the event stays
    // silent.
    if (std::fabs(VerticalPosition(view)) <= 1e-4f && !bottomReached) {
        bottomReached = true;
        elapsedTime = delayAfterScrollEnd;
    }
    if (bottomReached) {
        elapsedTime -= step;
        if (elapsedTime <= 0.0f) {
            // Switched off before the event, so a listener that calls ResetScroll and StartScroll
            // keeps the list running.
            autoScroll = false;
            ScrollEndReached.Raise();
        }
    }
}

// --- Content height --------------------------------------------------------------------------------

void ScrollContentFitter::OnCreated()
{
    if (layout.IsNull()) {
        layout = Object().GetComponent<LayoutGroup>();
    }
}

void ScrollContentFitter::LateUpdate()
{
    LayoutGroup* group = layout.Get();
    RectTransform* rect = Object().GetComponent<RectTransform>();
    if (group == nullptr || rect == nullptr) {
        return;
    }
    const float wanted = group->PreferredSize(1);
    const float change = wanted - rect->Size().y;
    // Half a unit of slack avoids asking for a new layout over rounding differences: 400.3 against
    // 400 is left alone, while 420 against 400 adds 20.
    if (std::fabs(change) > 0.5f) {
        rect->sizeDelta.y += change;
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// --- Registration ----------------------------------------------------------------------------------

void RegisterAutoScrollTypes()
{
    DescribeNestedRecord<ScrollSettings>("ScrollSettings")
        .Field("LanguageCode", &ScrollSettings::LanguageCode)
        .Field("Delay", &ScrollSettings::Delay)
        .Field("Speed", &ScrollSettings::Speed);
    TypeRegistry::RegisterAsset<AutoScrollSettings>("Trovask.Vorn.UI.AutoScrollSettings")
        .Field("settingsPerLanguage", &AutoScrollSettings::settingsPerLanguage);
    TypeRegistry::RegisterComponent<AutoScroll>("Trovask.Vorn.UI.AutoScroll")
        .Field("scrollRect", &AutoScroll::scrollRect)
        .Field("scrollButton", &AutoScroll::scrollButton)
        .Field("scrollSettings", &AutoScroll::scrollSettings)
        .Field("allowScrolling", &AutoScroll::allowScrolling)
        .Field("timer", &AutoScroll::timer)
        .Field("currentSettings", &AutoScroll::currentSettings);
    TypeRegistry::RegisterComponent<AutoScroller>("Trovask.Vorn.UI.AutoScroller")
        .Field("scrollSpeed", &AutoScroller::scrollSpeed)
        .Field("target", &AutoScroller::target)
        .Field("delayAfterScrollEnd", &AutoScroller::delayAfterScrollEnd)
        .Field("autoScroll", &AutoScroller::autoScroll)
        .Field("bottomReached", &AutoScroller::bottomReached)
        .Field("elapsedTime", &AutoScroller::elapsedTime);
    TypeRegistry::RegisterComponent<ScrollContentFitter>("Trovask.Vorn.UI.ScrollContentFitter")
        .Field("layout", &ScrollContentFitter::layout);
}

} // namespace Trovask::Vorn::UI
