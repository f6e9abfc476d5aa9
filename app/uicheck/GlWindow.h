#pragma once
// An SDL2 window with an OpenGL ES 3 context (depth and stencil), for the render checks and the
// render benchmark; the screen size is fed to the engine. Runs under Xvfb, or through SDL's
// offscreen (EGL) driver when there is no display.
#include <string>

struct SDL_Window;

namespace Trovask::App {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // `samples` above 0 asks for a multisampled screen (antialiased edges); a display that has none
    // gets a plain one. Samples() says what the context got.
    bool Open(const char* title, int width, int height, std::string& error, int samples = 0);
    int Samples() const { return samples; }
    void Swap();
    // A new size for the window (a phone turned, a window resized), fed to the engine; false with
    // the error when the window does not take it.
    bool Resize(int width, int height, std::string& error);
    int Width() const { return width; }
    int Height() const { return height; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool sdlStarted = false;
    int width = 0;
    int height = 0;
    int samples = 0;
};

// Writes bottom-up RGBA rows as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);

} // namespace Trovask::App
