#pragma once
// Subtitles: while a voice-over line plays, its text stands in a dimmed band, at most two lines of
// about `lineLength` characters at a time. A longer line is cut into pages at word breaks, and
// each page stays up for its share of the clip (by characters), following the clip's own play
// position, so a paused game holds the page. A new line replaces the one shown; a stopped or
// finished line takes its text away. The text is the string "Subtitle_<clip name>" in the
// player's language (a line without one shows nothing). On by default; the settings switch it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn::UI {

class SubtitleBand : public Engine::Component {
public:
    static constexpr const char* PrefsKey = "Settings.Subtitles";
    static constexpr const char* KeyPrefix = "Subtitle_";

    Engine::Ref<Engine::Text> text;
    // Shown (alpha 1) while a line is up, hidden (alpha 0) otherwise.
    Engine::Ref<Engine::CanvasGroup> group;
    int lineLength = 38;
    int linesPerPage = 2;

    static bool SettingEnabled();
    static void SetSettingEnabled(bool enabled);

    // The pages of a text: words wrapped into lines of at most lineLength characters (a longer
    // word stands alone), lines joined by '\n' in pages of at most linesPerPage.
    static std::vector<std::string> Pages(std::string_view text, int lineLength, int linesPerPage);

    bool IsShowing() const { return showing; }
    const std::string& ShownText() const;

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    void OnLineStarted(const std::string& lineName, const Engine::AudioClipHandle& clip);
    void OnLineStopped(const Engine::AudioClipHandle& clip);
    void ShowPage(size_t page);
    void Hide();

    Engine::Subscription started{};
    Engine::Subscription stopped{};
    Engine::AudioClipHandle clip;
    std::vector<std::string> pages;
    // Where each page ends, as a share of the clip.
    std::vector<float> pageEnds;
    size_t page = 0;
    bool showing = false;
};

} // namespace Trovask::Vorn::UI
