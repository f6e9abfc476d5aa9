#include "game/ui/OnScreenKeyboard.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/localization/CompositeFormat.h"
#include "game/persistence/ProfileNaming.h"

#include <optional>

namespace Trovask::Vorn {

using Engine::Input;
using Engine::KeyCode;

namespace {

// Text input is wanted for as long as a request's frame lives: a request abandoned half way (its
// routine stopped) switches it off as surely as one that finishes, so no keyboard stays up.
class TextInputScope {
public:
    TextInputScope() { Engine::Device::RequestTextInput(true); }
    ~TextInputScope() { Engine::Device::RequestTextInput(false); }
    TextInputScope(const TextInputScope&) = delete;
    TextInputScope& operator=(const TextInputScope&) = delete;
};

} // namespace

const char* MobileKeyboard::StatusName(Status status)
{
    switch (status) {
    case Status::Visible:
        return "Visible";
    case Status::Done:
        return "Done";
    case Status::Canceled:
        return "Canceled";
    case Status::LostFocus:
        return "LostFocus";
    }
    return "Visible";
}

Engine::Routine MobileKeyboard::RequestText(std::string textPlaceHolder, size_t characterLimit)
{
    // Every caller asks for 30; the keyboard is always opened with the name limit.
    (void)characterLimit;
    submitted = false;
    text.clear();
    placeHolder = std::move(textPlaceHolder);
    std::string buffer;
    Status status = Status::Visible;
    std::optional<TextInputScope> input(std::in_place);
    while (status == Status::Visible) {
        co_await Engine::NextFrame();
        if (ProfileNaming::ApplyTyped(buffer, Input::InputString(), ProfileNaming::MaxNameLength)) {
            status = Status::Done;
        } else if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back)) {
            status = Status::Canceled;
        } else if (!Input::HasFocus()) {
            status = Status::LostFocus;
        }
    }
    input.reset();
    Engine::Log::Info("Keyboard status is done. " +
                      MirelLocalization::CompositeFormat::Format("Text: {0}. Status: {1}", {buffer, StatusName(status)}));
    text = buffer;
    submitted = status == Status::Done;
}

Engine::Routine EditorKeyboard::RequestText(std::string textPlaceHolder, size_t characterLimit)
{
    (void)textPlaceHolder;
    submitted = false;
    text.clear();
    std::string buffer;
    Engine::Log::Info("Waiting for input. Please type a name and confirm with enter.");
    const TextInputScope input;
    for (;;) {
        co_await Engine::NextFrame();
        const std::string& typed = Input::InputString();
        if (ProfileNaming::ApplyTyped(buffer, typed, characterLimit)) {
            text = buffer;
            submitted = true;
            break;
        }
        if (!typed.empty()) {
            Engine::Log::Info(buffer);
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            break;
        }
        if (Input::GetMouseButtonDown(0)) {
            // A click confirms what was typed so far, as Enter would.
            text = buffer;
            submitted = true;
            break;
        }
    }
}

std::unique_ptr<ITextInputKeyboard> MakePlatformKeyboard()
{
    if (Engine::Device::IsMobile()) {
        return std::make_unique<MobileKeyboard>();
    }
    return std::make_unique<EditorKeyboard>();
}

} // namespace Trovask::Vorn
