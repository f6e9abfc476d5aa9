#include "game/localization/LocalizedText.h"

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
    if (!target || !IsActiveAndEnabled()) {
        return;
    }
    BeforeRefresh.Raise();
    std::string value = Localization::GetString(key);
    text = args.empty() ? std::move(value) : CompositeFormat::Format(value, args);
    target(text);
}

void LocalizedText::OnEnabled()
{
    Localization::Changed.Add(this, &LocalizedText::Refresh);
    Refresh();
}

void LocalizedText::OnDisabled() { Localization::Changed.Remove(this, &LocalizedText::Refresh); }

} // namespace Trovask::MirelLocalization
