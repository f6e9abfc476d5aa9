/*
 * Measures a label's text with the default font, breaking it into lines whose widths and number
 * give the preferred size that layout asks for; changing the text through SetText marks the
 * surrounding layout.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace Trovask::Engine {

RectTransform* Graphic::Rect() const { return Object().GetComponent<RectTransform>(); }

float Text::LineHeight() const { return Font::Default().LineHeight(fontSize) * lineSpacing; }

void Text::GetLines(float maxWidth, std::vector<TextLine>& lines) const
{
    Font::Default().LayOut(text, fontSize, maxWidth, wrap, lines);
}

float Text::PreferredWidth() const
{
    // With wrapping off the maximum width of 0 is ignored.
    Font::Default().LayOut(text, fontSize, 0, false, scratch);
    float widest = 0;
    for (const TextLine& line : scratch) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float Text::PreferredHeight() const
{
    const RectTransform* rect = Rect();
    // Without a rect the limit is so large that only '\n' breaks lines.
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
