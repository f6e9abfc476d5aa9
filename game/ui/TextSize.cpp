#include "game/ui/TextSize.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

void TextSize::OnEnabled()
{
    Apply(ComfortSettings::TextScale());
    if (!subscription) {
        subscription = ComfortSettings::Changed.Add(this, &TextSize::OnSettingChanged);
    }
}

void TextSize::OnDisabled()
{
    ComfortSettings::Changed.Remove(subscription);
    subscription = {};
}

void TextSize::OnSettingChanged(ComfortSetting setting)
{
    if (setting == ComfortSetting::LargeText) {
        Apply(ComfortSettings::TextScale());
    }
}

void TextSize::LateUpdate()
{
    if (scale != 1.0f) {
        Apply(scale);
    }
}

float TextSize::AuthoredSize(const Text& text) const
{
    const HandleId id = text.Handle();
    for (const Authored& entry : authored) {
        if (entry.text == id) {
            return entry.size;
        }
    }
    // First seen: a text new below us still has its authored size.
    return text.fontSize;
}

void TextSize::Apply(float value)
{
    scratch.clear();
    Object().GetComponentsInChildren(scratch, true);
    // Only the texts seen now are kept, so destroyed ones leave the list; both lists keep their
    // capacity, so a scan allocates nothing once warm.
    seen.clear();
    for (Text* text : scratch) {
        const float size = AuthoredSize(*text);
        seen.push_back({text->Handle(), size});
        const float target = size * value;
        if (text->fontSize != target) {
            text->fontSize = target;
            text->SetText(text->text);
        }
    }
    authored.swap(seen);
    scale = value;
}

void RegisterTextSizeTypes() { TypeRegistry::RegisterComponent<TextSize>("Trovask.Vorn.UI.TextSize"); }

} // namespace Trovask::Vorn::UI
