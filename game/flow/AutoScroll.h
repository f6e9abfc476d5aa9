#pragma once
// Scroll views that move by themselves: the introduction's text (AutoScroll: waits, then creeps
// down at a speed chosen per language, until the player takes over) and the credits
// (AutoScroller: rolls to the end, pauses while a finger holds the list, and says when it has
// rested at the end), plus the content fitter that keeps a scroll list as tall as its rows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn::UI {

struct ScrollSettings {
    std::string LanguageCode;
    // Seconds before the text starts to move.
    float Delay = 13.5f;
    // Share of the scroll range per second.
    float Speed = 0.015f;
};

// Data asset "Trovask.Vorn.UI.AutoScrollSettings"; negative delays and speeds read as 0.
class AutoScrollSettings {
public:
    std::vector<ScrollSettings> settingsPerLanguage{{"en"}, {"de"}};

    // The first entry of the language, else the first entry (the defaults when there is none).
    const ScrollSettings& SettingForLanguage(std::string_view languageCode) const;
};

class AutoScroll : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollRect> scrollRect;
    // Optional: a click on it stops the scrolling for good.
    Engine::Ref<Engine::Button> scrollButton;
    // A "Trovask.Vorn.UI.AutoScrollSettings"; the defaults without one.
    Engine::AssetKey scrollSettings;
    bool allowScrolling = false;
    float timer = 0.0f;
    ScrollSettings currentSettings;

    // Used instead of the authored asset when set (tests, tools).
    std::shared_ptr<const AutoScrollSettings> settings;

    // From the top again, after the delay of the current language.
    void BeginScrolling();
    // The player took over: no more automatic movement until the next BeginScrolling.
    void StopScrolling() { allowScrolling = false; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void LateUpdate() override;

private:
    const AutoScrollSettings& Settings();

    Engine::AssetHandle<AutoScrollSettings> settingsHandle;
    Engine::Subscription clicked{};
};

// Rolls its scroll view down at scrollSpeed percent of the range per second while autoScroll is
// on; delayAfterScrollEnd seconds after reaching the end it stops and raises ScrollEndReached.
// A held pointer (a finger on the list) pauses it and restarts the wait at the end.
class AutoScroller : public Engine::Component {
public:
    Engine::Event<> ScrollEndReached;

    float scrollSpeed = 2.0f;
    Engine::Ref<Engine::ScrollRect> target;
    float delayAfterScrollEnd = 3.0f;
    bool autoScroll = false;
    bool bottomReached = false;
    float elapsedTime = 0.0f;

    // To the top, stopped, the end not reached.
    void ResetScroll();
    void StartScroll() { autoScroll = true; }
    void StopScroll() { autoScroll = false; }

protected:
    void Update() override;
};

// Sets its rect's height to what its layout group needs, so a scroll list grows with its rows.
// The rect is meant to be anchored to the top of its viewport.
class ScrollContentFitter : public Engine::Component {
public:
    // Authoring default: the layout group on the same object.
    Engine::Ref<Engine::LayoutGroup> layout;

protected:
    void OnCreated() override;
    void LateUpdate() override;
};

// The vertical position of a scroll view (1 = top, 0 = bottom); 1 without one.
float VerticalPosition(const Engine::ScrollRect* view);
void SetVerticalPosition(Engine::ScrollRect* view, float position);

void RegisterAutoScrollTypes();

} // namespace Trovask::Vorn::UI
