#pragma once
// Turns SDL's events into the engine's input feed and life-cycle notices: mouse as pointer 0
// (clicks arrive as finger 0 through SDL_HINT_MOUSE_TOUCH_EVENTS), real touches as fingers 1 up,
// Escape as the back key too, typed text, the drawable size in pixels and a phone-like dpi, and
// focus: losing it feeds Focus(false), pauses the mix and raises Device::Paused; regaining it
// undoes all three.
#include "engine/math/Vector.h"

#include <SDL.h>

#include <vector>

namespace Trovask::App {

class SdlInput {
public:
    // The short side of a phone held in landscape, in inches. The desktop reports the dpi at which
    // the window's short side is this long, so sizes given in inches or dp (tap radius, drag
    // thresholds, dp-scaled interface) take the share of the window they take on a phone screen.
    static constexpr float PhoneShortSideInches = 2.5f;
    static float PhoneDpi(int width, int height);

    explicit SdlInput(SDL_Window* window);

    // Handles every waiting event; false once the window was closed (SDL_QUIT).
    bool Poll();

    bool Focused() const { return focused; }

private:
    bool Handle(const SDL_Event& e);
    void Window(const SDL_WindowEvent& w);
    void MouseButton(const SDL_MouseButtonEvent& b);
    void Finger(const SDL_TouchFingerEvent& f, uint32_t type);
    int FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool create);
    Engine::Vector2 FromWindow(int x, int y) const;
    void Resize();
    void SetFocused(bool hasFocus);

    struct FingerId {
        bool used = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
    };

    SDL_Window* window = nullptr;
    int width = 1;
    int height = 1;
    float scaleX = 1;
    float scaleY = 1;
    bool focused = true;
    std::vector<FingerId> fingers = std::vector<FingerId>(1);
};

} // namespace Trovask::App
