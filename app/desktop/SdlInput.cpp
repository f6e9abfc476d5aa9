#include "app/desktop/SdlInput.h"

#include "engine/audio/AudioEngine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Trovask::App {
namespace {

using namespace Trovask::Engine;

KeyCode MapKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_AC_BACK: return KeyCode::Back;
    default: return KeyCode::None;
    }
}

float Clamp(float v, float hi) { return std::min(std::max(v, 0.0f), hi); }

} // namespace

float SdlInput::PhoneDpi(int width, int height)
{
    return std::max(1.0f, static_cast<float>(std::min(width, height)) / PhoneShortSideInches);
}

SdlInput::SdlInput(SDL_Window* window) : window(window)
{
    Resize();
    // A desktop always has a keyboard at hand, so text is taken whether or not the game asked.
    SDL_StartTextInput();
}

bool SdlInput::Poll()
{
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        try {
            if (!Handle(e)) {
                return false;
            }
        } catch (const std::exception& error) {
            Log::Warning(std::string("[Desktop] input event dropped: ") + error.what());
        }
    }
    return true;
}

bool SdlInput::Handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT: Window(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat == 0) {
            const bool down = e.type == SDL_KEYDOWN;
            if (const KeyCode key = MapKey(e.key.keysym.sym); key != KeyCode::None) {
                InputFeed::Key(key, down);
                // Escape is the desktop's back key as well.
                if (key == KeyCode::Escape) {
                    InputFeed::Key(KeyCode::Back, down);
                }
            }
            // Typed text carries Enter and Backspace as "\n" and "\b" (SDL's text events do not),
            // which is how the game's keyboards confirm and erase; repeats erase on, as typing does.
        }
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            e.key.repeat == 0) {
            InputFeed::Text("\n");
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) {
            InputFeed::Text("\b");
        }
        break;
    case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            InputFeed::MouseMove(FromWindow(e.motion.x, e.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: MouseButton(e.button); break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            InputFeed::MouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(e.tfinger, e.type); break;
    default: break;
    }
    return true;
}

void SdlInput::Window(const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Resize(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
    default: break;
    }
}

// Window managers repeat focus events; the game hears each change once.
void SdlInput::SetFocused(bool hasFocus)
{
    InputFeed::Focus(hasFocus);
    if (hasFocus == focused) {
        return;
    }
    focused = hasFocus;
    AudioEngine::Get().SetPaused(!hasFocus);
    if (hasFocus) {
        Device::NotifyResume();
    } else {
        Device::NotifyPause();
    }
}

// The left button arrives as finger 0 (SDL_HINT_MOUSE_TOUCH_EVENTS), which presses the
// simulated mouse; fed here too only when the game turned that simulation off.
void SdlInput::MouseButton(const SDL_MouseButtonEvent& b)
{
    if (b.which == SDL_TOUCH_MOUSEID) {
        return; // a real touch, already fed as a finger
    }
    const int button = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1
                     : b.button == SDL_BUTTON_MIDDLE ? 2 : b.button == SDL_BUTTON_X1 ? 3 : 4;
    InputFeed::MouseMove(FromWindow(b.x, b.y));
    if (button != 0 || !Input::SimulateMouseWithTouches()) {
        InputFeed::MouseButton(button, b.type == SDL_MOUSEBUTTONDOWN);
    }
}

void SdlInput::Finger(const SDL_TouchFingerEvent& f, uint32_t type)
{
    const Vector2 at(Clamp(f.x, 1.0f) * static_cast<float>(width), (1.0f - Clamp(f.y, 1.0f)) * static_cast<float>(height));
    const bool fromMouse = f.touchId == SDL_MOUSE_TOUCHID;
    const int id = fromMouse ? 0 : FingerSlot(f.touchId, f.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) {
        return;
    }
    if (type == SDL_FINGERDOWN) {
        InputFeed::TouchDown(id, at, f.pressure > 0 ? f.pressure : 1.0f);
    } else if (type == SDL_FINGERMOTION) {
        InputFeed::TouchMove(id, at, f.pressure > 0 ? f.pressure : 1.0f);
    } else {
        InputFeed::TouchUp(id, at);
        if (!fromMouse) {
            fingers[static_cast<size_t>(id)] = {};
        }
    }
}

// Small finger ids from 1 up for SDL's 64-bit ones; 0 is the mouse.
int SdlInput::FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool create)
{
    for (size_t i = 1; i < fingers.size(); ++i) {
        if (fingers[i].used && fingers[i].touch == touch && fingers[i].finger == finger) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    for (size_t i = 1; i < fingers.size(); ++i) {
        if (!fingers[i].used) {
            fingers[i] = {true, touch, finger};
            return static_cast<int>(i);
        }
    }
    fingers.push_back({true, touch, finger});
    return static_cast<int>(fingers.size() - 1);
}

Vector2 SdlInput::FromWindow(int x, int y) const
{
    const float px = Clamp(static_cast<float>(x) * scaleX, static_cast<float>(width));
    const float py = Clamp(static_cast<float>(y) * scaleY, static_cast<float>(height));
    return {px, static_cast<float>(height) - py};
}

// Window coordinates (mouse events) are in screen units; the drawable, the engine's screen and
// touches are in pixels, which differ on high-DPI displays.
void SdlInput::Resize()
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    scaleX = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
    scaleY = windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1.0f;
    InputFeed::ScreenSize(width, height);
    InputFeed::Dpi(PhoneDpi(width, height));
}

} // namespace Trovask::App
