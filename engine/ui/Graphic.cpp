#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace Trovask::Engine {

RectTransform* Graphic::Rect() const { return Object().GetComponent<RectTransform>(); }

float Text::LineHeight() const { return Font::Default().LineHeight(fontSize) * lineSpacing; }

void Text::GetLines(float maxWidth, std::vector<TextLine>& lines) const { LayOut(maxWidth, wrap, lines); }

void Text::LayOut(float maxWidth, bool wrapping, std::vector<TextLine>& lines) const
{
    lines.clear();
    if (text.empty()) {
        return;
    }
    const Font& font = Font::Default();
    const std::string_view all(text);
    size_t lineStart = 0;
    while (lineStart <= all.size()) {
        size_t lineEnd = all.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = all.size();
        }
        // Greedy wrapping at spaces inside [lineStart, lineEnd).
        size_t begin = lineStart;
        while (true) {
            const std::string_view rest = all.substr(begin, lineEnd - begin);
            const float full = font.MeasureWidth(rest, fontSize);
            if (!wrapping || full <= maxWidth) {
                lines.push_back({begin, lineEnd, full});
                break;
            }
            size_t cut = std::string_view::npos;
            for (size_t space = rest.find(' '); space != std::string_view::npos; space = rest.find(' ', space + 1)) {
                if (font.MeasureWidth(rest.substr(0, space), fontSize) > maxWidth) {
                    break;
                }
                cut = space;
            }
            if (cut == std::string_view::npos) {
                // The first word is wider than the line: it stays whole.
                cut = rest.find(' ');
                if (cut == std::string_view::npos) {
                    lines.push_back({begin, lineEnd, full});
                    break;
                }
            }
            lines.push_back({begin, begin + cut, font.MeasureWidth(rest.substr(0, cut), fontSize)});
            begin += cut + 1;
        }
        lineStart = lineEnd + 1;
    }
}

float Text::PreferredWidth() const
{
    LayOut(0, false, scratch);
    float widest = 0;
    for (const TextLine& line : scratch) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float Text::PreferredHeight() const
{
    const RectTransform* rect = Rect();
    const float width = rect != nullptr ? rect->LocalRect().width : 1e30f;
    GetLines(width, scratch);
    return LineHeight() * static_cast<float>(scratch.size());
}

void Text::SetText(std::string value)
{
    text = std::move(value);
    if (RectTransform* rect = Rect()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

} // namespace Trovask::Engine
