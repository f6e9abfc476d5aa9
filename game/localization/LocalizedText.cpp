#include "game/localization/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRenderer.h"
#include "game/localization/Localization.h"

namespace Trovask::MirelLocalization {

void LocalizedText::Localize(std::string newKey, std::vector<FormatArgument> newArgs)
{
    key = std::move(newKey);
    args = std::move(newArgs);
    Refresh();
}

void LocalizedText::LocalizeArgs(std::vector<FormatArgument> newArgs)
{
    args = std::move(newArgs);
    Refresh();
}

void LocalizedText::Refresh()
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Without a key the labels keep what they were authored with (code may give the key later).
    // The labels are the first UI Text on the object or among its children (inactive ones too),
    // and the object's TextRenderer, or a child's when there is no UI Text.
    Engine::Text* label = nullptr;
    Engine::TextRenderer* world = nullptr;
    if (!key.empty()) {
        label = Object().GetComponentInChildren<Engine::Text>(true);
        world = Object().GetComponent<Engine::TextRenderer>();
        if (label == nullptr && world == nullptr) {
            world = Object().GetComponentInChildren<Engine::TextRenderer>(true);
        }
    }
    if (!target && label == nullptr && world == nullptr) {
        return;
    }
    BeforeRefresh.Raise();
    std::string value = Localization::GetString(key);
    text = args.empty() ? std::move(value) : CompositeFormat::Format(value, args);
    if (label != nullptr) {
        label->SetText(text);
    }
    if (world != nullptr) {
        world->SetText(text);
    }
    if (target) {
        target(text);
    }
}

void LocalizedText::OnEnabled()
{
    Localization::Changed.Add(this, &LocalizedText::Refresh);
    Refresh();
}

void LocalizedText::OnDisabled() { Localization::Changed.Remove(this, &LocalizedText::Refresh); }

} // namespace Trovask::MirelLocalization
