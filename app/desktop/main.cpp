// The desktop front-end: an SDL2 window with an OpenGL ES 3 context. It feeds the engine's input
// (mouse as pointer 0, real multi-touch, Escape as the back key, window size, dpi), runs one
// engine frame per displayed frame and lets the GL backend draw the render state.
//
//   vorn [--frames N] [--screenshot FILE] [--size WxH]
// --frames N exits after N frames; with --screenshot it writes the last frame as a PNG. Runs with
// a frame count step at exactly 1/60 s, so their pictures do not depend on the machine's speed.
#include "app/demo/DemoScene.h"
#include "app/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace Trovask::Engine;

struct Options {
    int frames = 0;
    std::string screenshot;
    int width = 1280;
    int height = 720;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 64 ||
                options.height < 64 || options.width > 8192 || options.height > 8192) {
                std::fprintf(stderr, "vorn: --size wants WIDTHxHEIGHT, 64 to 8192 each\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "usage: vorn [--frames N] [--screenshot FILE] [--size WxH]\n");
            return false;
        }
    }
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return true;
}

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

// Turns SDL's window events into the engine's input feed.
class InputPump {
public:
    explicit InputPump(SDL_Window* window) : window(window) { Resize(); }

    // False once the window was closed.
    bool Poll()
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

private:
    bool Handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resize();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputFeed::Focus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            break;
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

    // The left button arrives as finger 0 (SDL_HINT_MOUSE_TOUCH_EVENTS), which presses the
    // simulated mouse; fed here too only when the game turned that simulation off.
    void MouseButton(const SDL_MouseButtonEvent& b)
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

    void Finger(const SDL_TouchFingerEvent& f, uint32_t type)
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
    int FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool create)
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

    static float Clamp(float v, float hi) { return std::min(std::max(v, 0.0f), hi); }

    Vector2 FromWindow(int x, int y) const
    {
        const float px = Clamp(static_cast<float>(x) * scaleX, static_cast<float>(width));
        const float py = Clamp(static_cast<float>(y) * scaleY, static_cast<float>(height));
        return {px, static_cast<float>(height) - py};
    }

    void Resize()
    {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &width, &height);
        width = std::max(width, 1);
        height = std::max(height, 1);
        scaleX = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
        scaleY = windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1.0f;
        InputFeed::ScreenSize(width, height);
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
            InputFeed::Dpi(dpi * scaleX);
        }
    }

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
    std::vector<FingerId> fingers = std::vector<FingerId>(1);
};

bool WriteScreenshot(const Trovask::App::GlRenderer& renderer, SDL_Window* window, const std::string& path)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    std::vector<uint8_t> pixels = renderer.ReadPixels(width, height);
    // GL's rows start at the bottom; PNG's at the top.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

int Run(const Options& options)
{
    SDL_Window* window = SDL_CreateWindow("Vorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "vorn: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::fprintf(stderr, "vorn: no OpenGL ES 3 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    // Counted runs go as fast as they can; interactive ones follow the display.
    SDL_GL_SetSwapInterval(options.frames > 0 ? 0 : 1);

    int status = 0;
    {
        Trovask::App::GlRenderer renderer;
        std::string error;
        if (!renderer.Initialise(error)) {
            std::fprintf(stderr, "vorn: %s\n", error.c_str());
            status = 1;
        } else {
            Log::Info("[Desktop] " + renderer.Describe());
            InputPump input(window);
            Trovask::Vorn::Demo::BuildDemoScene();
            RenderState::Attach(&renderer);
            uint64_t last = SDL_GetPerformanceCounter();
            const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
            for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
                if (!input.Poll()) {
                    break;
                }
                const uint64_t now = SDL_GetPerformanceCounter();
                const float delta = options.frames > 0 ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(now - last) * tick);
                last = now;
                Loop::Frame(delta);
                if (!options.screenshot.empty() && frame + 1 == options.frames) {
                    if (!WriteScreenshot(renderer, window, options.screenshot)) {
                        std::fprintf(stderr, "vorn: cannot write %s\n", options.screenshot.c_str());
                        status = 1;
                    }
                }
                SDL_GL_SwapWindow(window);
            }
            RenderState::Detach();
            Loop::ResetEngine();
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    // Mouse clicks arrive as touches as well, so touch-driven code works with a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vorn: SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int status = Run(options);
    SDL_Quit();
    return status;
}
