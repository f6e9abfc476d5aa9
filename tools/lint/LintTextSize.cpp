// Larger text: players may grow every interface text by 30 %, so each string of each language must
// still fit its text box at that size. A box is measured at the 1280 x 720 reference with the
// game's font: wrapped at the box's width (a word wider than the line does not fit), its lines
// stacked at the font's line height, the whole no taller than the box (unless it scrolls).
//
// Boxes are the texts of scenes that show a string-table key (a LocalizedText beside the Text),
// and the boxes code fills with keys of a kind (remarks, tutorial steps, item names), listed below.
#include "tools/lint/LintInternal.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ComfortSettings.h"
#include "game/localization/LocalizedText.h"

#include <cstdio>
#include <vector>

namespace Trovask::Vorn::Lint {
namespace {

// The game's font (the front-ends load the same file).
constexpr const char* GameFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct KindOfKeys {
    const char* scene;
    const char* box;
    const char* prefix;
    const char* suffix;
};

// Boxes that code fills: every key of the kind is shown in the box.
const KindOfKeys DynamicBoxes[] = {
    {"UI", "MainUI/EnvironmentFeedback/SafeArea/Window/Text", "Feedback_", ""},
    {"UI", "MainUI/EnvironmentFeedback/SafeArea/Window/Text", "RoomIntro_", ""},
    {"UI", "MainUI/EnvironmentFeedback/SafeArea/Window/Text", "SaveProblem_", ""},
    {"UI", "MainUI/TutorialPanel/SafeArea/Anchors/Bottom/Body/Text", "Tutorial_", ""},
    {"UI", "MainUI/ItemPopup/SafeArea/Window/Title", "Item_", "_Title"},
    {"UI", "MainUI/ItemPopup/SafeArea/Window/Description", "Item_", "_Description"},
    {"UI", "MainUI/InventoryPanel/Workbench/SafeArea/TitlePanel/Title", "Item_", "_Title"},
};

bool Matches(const std::string& key, const KindOfKeys& kind)
{
    const std::string prefix = kind.prefix;
    const std::string suffix = kind.suffix;
    return key.size() >= prefix.size() + suffix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
           key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TextBox BoxOf(const Engine::Text& text, const std::string& file, std::string key)
{
    TextBox box;
    box.file = file;
    box.path = text.Object().Path();
    box.key = std::move(key);
    const auto* rect = text.Object().GetComponent<Engine::RectTransform>();
    const Engine::Vector2 size = rect != nullptr ? rect->Size() : Engine::Vector2();
    box.width = size.x;
    box.height = size.y;
    box.fontSize = text.fontSize;
    box.lineSpacing = text.lineSpacing;
    box.wrap = text.wrap;
    // A text in a scrolling list may be as tall as it likes: only its width is measured.
    for (const Engine::SceneObject* o = text.Object().Parent(); o != nullptr; o = o->Parent()) {
        if (o->GetComponent<Engine::ScrollRect>() != nullptr) {
            box.scrolls = true;
        }
    }
    return box;
}

} // namespace

void CollectTextBoxes(const Engine::Scene& scene, const std::string& file, Collected& collected)
{
    std::vector<Engine::Text*> texts;
    scene.FindComponents(texts, true);
    for (const Engine::Text* text : texts) {
        const auto* localized = text->Object().GetComponent<MirelLocalization::LocalizedText>();
        if (localized != nullptr && !localized->key.empty()) {
            collected.textBoxes.push_back(BoxOf(*text, file, localized->key));
        }
        for (const KindOfKeys& kind : DynamicBoxes) {
            if (scene.Name() == kind.scene && text->Object().Path() == kind.box) {
                TextBox box = BoxOf(*text, file, "");
                box.prefix = kind.prefix;
                box.suffix = kind.suffix;
                collected.textBoxes.push_back(std::move(box));
            }
        }
    }
}

void CheckTextSize(const Collected& collected, Report& report)
{
    const std::string before = Engine::Font::DefaultPath();
    Engine::Font::SetDefaultPath(GameFont);
    const Engine::Font& font = Engine::Font::Default();
    if (font.IsFallback()) {
        // Without the font nothing can be measured honestly: say so once instead of guessing.
        report.Add(GameFont, "", "the game's font cannot be read, so text sizes are not checked");
        Engine::Font::SetDefaultPath(before);
        return;
    }
    std::vector<Engine::TextLine> lines;
    auto check = [&](const TextBox& box, const StringTable& table, size_t index) {
        const std::string& value = table.values[index];
        const float size = box.fontSize * ComfortSettings::LargeTextScale;
        font.LayOut(value, size, box.width, box.wrap, lines);
        float widest = 0;
        for (const Engine::TextLine& line : lines) {
            widest = std::max(widest, line.width);
        }
        const float height = static_cast<float>(lines.size()) * font.LineHeight(size) * box.lineSpacing;
        if (widest > box.width + 0.5f || (!box.scrolls && height > box.height + 0.5f)) {
            char measured[160];
            std::snprintf(measured, sizeof measured, "%.0f x %.0f in a box of %.0f x %.0f", static_cast<double>(widest),
                          static_cast<double>(height), static_cast<double>(box.width), static_cast<double>(box.height));
            report.Add(box.file, box.path,
                       "'" + table.keys[index] + "' in '" + table.language + "' runs out of its box at 130 % text size (" +
                           measured + ")");
        }
    };
    for (const TextBox& box : collected.textBoxes) {
        for (const StringTable& table : collected.stringTables) {
            for (size_t i = 0; i < table.keys.size() && i < table.values.size(); ++i) {
                const bool shown = box.key.empty() ? Matches(table.keys[i], {"", "", box.prefix.c_str(), box.suffix.c_str()})
                                                   : table.keys[i] == box.key;
                if (shown && !table.values[i].empty()) {
                    check(box, table, i);
                }
            }
        }
    }
    Engine::Font::SetDefaultPath(before);
}

} // namespace Trovask::Vorn::Lint
