#pragma once
// A text shown in the current language: a key, optional format arguments, and a target that is
// given the translated text whenever the key, the arguments or the language change.
//
// The target is a setter, so any label can take the text:
//   text.target = [&label](const std::string& s) { label.SetText(s); };
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/localization/CompositeFormat.h"

#include <functional>
#include <string>
#include <vector>

namespace Trovask::MirelLocalization {

class LocalizedText : public Engine::Component {
public:
    using TextTarget = std::function<void(const std::string&)>;

    // Stores key and arguments and refreshes.
    void Localize(std::string newKey, std::vector<FormatArgument> newArgs = {});
    // Stores the arguments, keeps the key, and refreshes.
    void LocalizeArgs(std::vector<FormatArgument> newArgs);
    // Writes the text of key (formatted with args when there are any) into the target; does
    // nothing without a target or while not active and enabled.
    void Refresh();

    // The last text written to the target.
    const std::string& Text() const { return text; }

    TextTarget target;
    std::string key;
    // Empty: the text is shown as it is, braces and all.
    std::vector<FormatArgument> args;

    // Raised before any localized text refreshes.
    static inline Engine::Event<> BeforeRefresh{Engine::StaticEvent};

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string text;
};

} // namespace Trovask::MirelLocalization
