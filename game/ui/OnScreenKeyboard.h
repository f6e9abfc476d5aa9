#pragma once
// Text input for naming a profile. On touch devices the platform's on-screen keyboard
// (Device::RequestTextInput shows it in a phone's browser); on the desktop plain typing. Both
// read the characters the engine collects in Input::InputString(), frame by frame.
#include "engine/routine/Routine.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Trovask::Vorn {

class ITextInputKeyboard {
public:
    virtual ~ITextInputKeyboard() = default;
    // The text of the last finished input.
    virtual const std::string& Text() const = 0;
    // True when the last input was confirmed, false when it was cancelled.
    virtual bool Submitted() const = 0;
    // Runs until the input is finished; Text and Submitted then hold its outcome. The platform's
    // text input is switched off when it ends, also when its routine is stopped half way.
    virtual Engine::Routine RequestText(std::string textPlaceHolder, size_t characterLimit) = 0;
};

// The on-screen keyboard. It is shown for the whole request and hidden at its end. Enter
// finishes as done, Escape or the back key as cancelled, losing focus as lost focus; only done
// counts as submitted. The limit is always 30 characters.
class MobileKeyboard : public ITextInputKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    const std::string& Text() const override { return text; }
    bool Submitted() const override { return submitted; }
    Engine::Routine RequestText(std::string textPlaceHolder, size_t characterLimit) override;

    // The placeholder of the running (or last) request, for the keyboard's empty field.
    const std::string& PlaceHolder() const { return placeHolder; }
    static const char* StatusName(Status status);

private:
    std::string text;
    std::string placeHolder;
    bool submitted = false;
};

// Typing on the desktop: backspace removes, Enter submits, Escape cancels, and a click of the
// primary mouse button submits what was typed so far (nothing typed: the suggestion).
class EditorKeyboard : public ITextInputKeyboard {
public:
    const std::string& Text() const override { return text; }
    bool Submitted() const override { return submitted; }
    Engine::Routine RequestText(std::string textPlaceHolder, size_t characterLimit) override;

private:
    std::string text;
    bool submitted = false;
};

// The keyboard a profile screen takes: on-screen on mobile devices, typing elsewhere.
std::unique_ptr<ITextInputKeyboard> MakePlatformKeyboard();

} // namespace Trovask::Vorn
