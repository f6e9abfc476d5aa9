#pragma once
// A text shown in the current language: a key, optional format arguments, and where it goes: the
// first UI Text on its object or among its children (inactive ones included), the world
// TextRenderer on its object (or a child's, when there is no UI Text), and a target setter when
// one is set. They are given the translated text whenever the key, the arguments or the language
// change.
//
// The target lets any other label take the text:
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
    // Writes the text of key (formatted with args when there are any) into the target and, when
    // the key is not empty, the object's Text and TextRenderer; does nothing with none of them or
    // while not active and enabled.
    void Refresh();

    // The last text written.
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
