/*
 * Creates an SDL window with a double-buffered OpenGL ES 3.0 context and reports its drawable size
 * to the engine. Open must have succeeded before Swap or Resize is called, as both use the window
 * without checking it. Open cleans up nothing when it fails; the destructor releases whatever
 * stage was reached.
 */
#include "app/uicheck/GlWindow.h"

#include "engine/input/Input.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <string>

namespace Trovask::App {

// Goes in reverse order of creation: the context needs its window, and both need SDL running.
GlWindow::~GlWindow()
{
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (sdlStarted) {
        SDL_Quit();
    }
}

bool GlWindow::Open(const char* title, int w, int h, std::string& error, int wantedSamples)
{
    // A driver chosen through the environment wins. The hint only works if set before SDL_Init.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Without this SDL turns Ctrl+C into a quit event, which Swap would throw away.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, wantedSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, wantedSamples > 0 ? wantedSamples : 0);
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL);
    if (window == nullptr && wantedSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL);
    }
    if (window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
        return false;
    }
    // No waiting for the display's refresh, so frame times aren't tied to it.
    SDL_GL_SetSwapInterval(0);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    SDL_GL_GetDrawableSize(window, &width, &height);
    Trovask::Engine::InputFeed::ScreenSize(width, height);
    return true;
}

bool GlWindow::Resize(int w, int h, std::string& error)
{
    SDL_SetWindowSize(window, w, h);
    // Pumps events and presents once, so the new size can take effect before it is measured.
    // Width, height and the engine are updated even when the result is false.
    Swap();
    SDL_GL_GetDrawableSize(window, &width, &height);
    Trovask::Engine::InputFeed::ScreenSize(width, height);
    if (width != w || height != h) {
        error = "the window is " + std::to_string(width) + " x " + std::to_string(height) + ", not " + std::to_string(w) +
                " x " + std::to_string(h);
        return false;
    }
    return true;
}

void GlWindow::Swap()
{
    SDL_Event event;
    // Events are dropped unread; polling just keeps the window system served.
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_GL_SwapWindow(window);
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba)
{
    // GL's rows start at the bottom; PNG's at the top.
    stbi_flip_vertically_on_write(1);
    // The flip setting is global to stb_image_write and stays on afterwards. Rows are tightly
    // packed, 4 bytes a pixel.
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

} // namespace Trovask::App
