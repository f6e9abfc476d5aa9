/*
 * Turns voice-over start and stop events into paged text on a label. A started line is looked up,
 * wrapped into pages and given an end share for each page; Update then picks the page from the
 * clip's play position. The pages, their ends and the clip count only while `showing` is true,
 * which Hide ends. The subscriptions last from OnEnabled to OnDisabled.
 */
#include "game/ui/SubtitleBand.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/VoiceOver.h"
#include "game/localization/Localization.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

using Audio::Sound::VoiceOverSource;

namespace {
// ShownText returns a reference, so its empty result needs storage that outlives the call.
const std::string Empty;
}

bool SubtitleBand::SettingEnabled() { return Engine::Prefs::GetInt(PrefsKey, 1) != 0; }

// The setting is read when a line starts, so switching it off leaves text already shown in place
// until that line ends.
void SubtitleBand::SetSettingEnabled(bool enabled)
{
    Engine::Prefs::SetInt(PrefsKey, enabled ? 1 : 0);
    Engine::Prefs::Save();
}

// Fills lines greedily. With a width of 10, "the quick brown fox" gives "the quick" (9
// characters), since adding "brown" would make 9 + 1 + 5 = 15, and then "brown fox".
std::vector<std::string> SubtitleBand::Pages(std::string_view text, int lineLength, int linesPerPage)
{
    const size_t width = static_cast<size_t>(std::max(1, lineLength));
    // At least 1, because the page loop below steps by this value and would never end with 0.
    const size_t perPage = static_cast<size_t>(std::max(1, linesPerPage));
    // Characters, not bytes: a UTF-8 continuation byte adds nothing to a line's length.
    auto length = [](std::string_view s) {
        return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    std::vector<std::string> lines;
    std::string line;
    size_t lineChars = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) {
            ++i;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t') {
            ++end;
        }
        // Only reached with nothing but whitespace left, so no empty word is added.
        if (end == i) {
            break;
        }
        const std::string_view word = text.substr(i, end - i);
        const size_t wordChars = length(word);
        // The 1 is the joining space. The check for an empty line lets an overlong word take a
        // line without pushing a blank one before it.
        if (!line.empty() && lineChars + 1 + wordChars > width) {
            lines.push_back(std::move(line));
            line.clear();
            lineChars = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++lineChars;
        }
        line += word;
        lineChars += wordChars;
        i = end;
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    std::vector<std::string> pages;
    for (size_t l = 0; l < lines.size(); l += perPage) {
        std::string pageText = lines[l];
        // The last page may be short: 5 lines at 2 per page give pages of 2, 2 and 1.
        for (size_t k = l + 1; k < std::min(lines.size(), l + perPage); ++k) {
            pageText += '\n';
            pageText += lines[k];
        }
        pages.push_back(std::move(pageText));
    }
    return pages;
}

const std::string& SubtitleBand::ShownText() const
{
    return showing && page < pages.size() ? pages[page] : Empty;
}

void SubtitleBand::OnEnabled()
{
    started = VoiceOverSource::LineStarted.Add(
        [this](const std::string& name, const Engine::AudioClipHandle& line) { OnLineStarted(name, line); });
    stopped = VoiceOverSource::LineStopped.Add([this](const Engine::AudioClipHandle& line) { OnLineStopped(line); });
    Hide();
}

void SubtitleBand::OnDisabled()
{
    // The handlers capture `this`, so they must not stay subscribed beyond the band's life.
    VoiceOverSource::LineStarted.Remove(started);
    VoiceOverSource::LineStopped.Remove(stopped);
    started = {};
    stopped = {};
    Hide();
}

void SubtitleBand::OnLineStarted(const std::string& lineName, const Engine::AudioClipHandle& line)
{
    // Comes before the checks, so a line without text still clears the previous one.
    Hide();
    if (lineName.empty() || !line || !SettingEnabled()) {
        return;
    }
    const std::string key = KeyPrefix + lineName;
    const std::string words = MirelLocalization::Localization::GetString(key);
    if (words == key) {
        return; // no text for this line
    }
    pages = Pages(words, lineLength, linesPerPage);
    if (pages.empty()) {
        return;
    }
    // Page shares are weighted by size in bytes, unlike the line lengths in Pages. Pages of 60 and
    // 20 bytes end at 0.75 and 1.0.
    size_t total = 0;
    for (const std::string& p : pages) {
        total += p.size();
    }
    pageEnds.clear();
    size_t sum = 0;
    for (const std::string& p : pages) {
        sum += p.size();
        pageEnds.push_back(static_cast<float>(sum) / static_cast<float>(std::max<size_t>(1, total)));
    }
    clip = line;
    showing = true;
    ShowPage(0);
}

void SubtitleBand::OnLineStopped(const Engine::AudioClipHandle& line)
{
    // A stop for an earlier clip, arriving after another has started, must not hide the newer
    // text.
    if (showing && line == clip) {
        Hide();
    }
}

void SubtitleBand::Update()
{
    if (!showing) {
        return;
    }
    const Engine::AudioSource* source = VoiceOverSource::Source();
    if (source == nullptr || !source->IsPlaying() || source->clip != clip) {
        Hide(); // finished, or taken away without a stop
        return;
    }
    const float length = clip->Length();
    // A clip of zero length keeps the first page.
    const float share = length > 0 ? source->Time() / length : 0.0f;
    size_t wanted = 0;
    // Searching from the first page each time also follows a position that moves backwards. With
    // ends 0.75 and 1.0, a share of 0.8 gives page 1; the bound keeps the last page up even at a
    // share of 1.
    while (wanted + 1 < pageEnds.size() && share >= pageEnds[wanted]) {
        ++wanted;
    }
    if (wanted != page) {
        ShowPage(wanted);
    }
}

// The index must be below pages.size(); both callers ensure it, as pageEnds has one entry per
// page.
void SubtitleBand::ShowPage(size_t index)
{
    page = index;
    if (Engine::Text* label = text.Get()) {
        label->text = pages[index];
    }
    if (Engine::CanvasGroup* g = group.Get()) {
        g->alpha = 1.0f;
    }
}

void SubtitleBand::Hide()
{
    showing = false;
    clip = nullptr;
    page = 0;
    if (Engine::Text* label = text.Get()) {
        label->text.clear();
    }
    if (Engine::CanvasGroup* g = group.Get()) {
        g->alpha = 0.0f;
    }
}

void SubtitleBand::RegisterType()
{
    Engine::TypeRegistry::RegisterComponent<SubtitleBand>("Trovask.Vorn.UI.SubtitleBand")
        .Field("text", &SubtitleBand::text)
        .Field("group", &SubtitleBand::group)
        .Field("lineLength", &SubtitleBand::lineLength)
        .Field("linesPerPage", &SubtitleBand::linesPerPage);
}

} // namespace Trovask::Vorn::UI
