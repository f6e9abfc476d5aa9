// The web front-end: Emscripten with a WebGL2 context on the page's canvas. Browser touches (with
// their identifiers), the mouse (as pointer 0, like the desktop), keys (Escape as the back key),
// focus, the canvas size in device pixels, the dpi and the safe area feed the engine; WebPage adds
// the page's other services, WebAudioBackend the sound and WebStorage the IndexedDB-backed data
// folder. Each animation frame runs one engine frame and the GL backend draws it; the game starts
// only once the data folder has been loaded.
//
// What starts: the game from its "Boot" scene when the content (packaged at /content) has one, as
// on the desktop; the demo scene when the page's address asks for it (vorn.html?demo) or the
// content has no "Boot".
//
// The page can read Module._vorn_booted(), _vorn_frame_count() and _vorn_back_presses(); with the
// demo, _vorn_tap_count() and _vorn_tap_total() (taps saved over every visit), which the document
// title shows too; with the game, the read-only Module.vornTest of WebTestHook.
#include "app/boot/Boot.h"
#include "app/demo/DemoScene.h"
#include "app/demo/DemoFeedback.h"
#include "app/gl/GlRenderer.h"
#include "app/web/WebAssetDelivery.h"
#include "app/web/WebAudioBackend.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"
#include "app/web/WebTestHook.h"
#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Graphic.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace Trovask::Engine;

constexpr const char* Canvas = "#canvas";
// Packaged beside the content by app/web/CMakeLists.txt.
constexpr const char* FontPath = "/fonts/DejaVuSans.ttf";

struct WebState {
    Trovask::App::GlRenderer* renderer = nullptr;
    int width = 1;
    int height = 1;
    double ratio = 1;
    double cssWidth = -1;
    double cssHeight = -1;
    double lastTime = 0;
    int frames = 0;
    int shownTaps = -1;
    bool booted = false;
    // The game runs (else the demo scene).
    bool game = false;
    bool quit = false;
    // The item camera's mouse mode (zoom and pan with a mouse) is held with the left Alt key, as
    // on the desktop.
    bool leftAlt = false;
    // Browser touch identifiers by our finger id (slot 0 is the mouse), and the frame count when
    // each finger went down.
    std::vector<long> fingers = std::vector<long>(1, -1);
    std::vector<int> downFrames = std::vector<int>(1, 0);
    bool mouseDown = false;
};

WebState web;

// Runs a feed call, dropping (and logging) the event if the feed refuses it.
template <typename Fn>
void Feed(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Web] input event dropped: ") + e.what());
    }
}

// CSS pixels relative to the canvas to device pixels from the bottom-left.
Vector2 ToScreen(long x, long y)
{
    const float px = static_cast<float>(static_cast<double>(x) * web.ratio);
    const float py = static_cast<float>(static_cast<double>(y) * web.ratio);
    return {std::clamp(px, 0.0f, static_cast<float>(web.width)),
            static_cast<float>(web.height) - std::clamp(py, 0.0f, static_cast<float>(web.height))};
}

// Phones lay CSS pixels out at about 160 to the inch, so their dpi follows from the pixel ratio.
// On a desktop browser the window stands for a phone screen, as in the desktop front-end: its short
// side counts as PhoneShortSideInches.
constexpr double PhoneCssDpi = 160.0;
constexpr double PhoneShortSideInches = 2.5;

float PageDpi()
{
    if (Device::IsMobile()) {
        return static_cast<float>(PhoneCssDpi * web.ratio);
    }
    return static_cast<float>(std::max(1.0, std::min(web.width, web.height) / PhoneShortSideInches));
}

// Sizes the canvas's drawing buffer to its CSS size in device pixels and tells the engine. Called
// at start, on the window's resize and orientation events, and before each frame whenever the
// canvas's CSS size or the pixel ratio changed without an event (some browsers rotate first and
// send the resize later, or not at all): a rotated phone gets a canvas of its new shape at once.
void Resize()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    web.ratio = emscripten_get_device_pixel_ratio();
    web.cssWidth = cssWidth;
    web.cssHeight = cssHeight;
    web.width = std::max(1, static_cast<int>(cssWidth * web.ratio + 0.5));
    web.height = std::max(1, static_cast<int>(cssHeight * web.ratio + 0.5));
    emscripten_set_canvas_element_size(Canvas, web.width, web.height);
    const Rect safe = Trovask::App::WebPage::SafeArea(web.width, web.height, web.ratio);
    Feed([&] {
        InputFeed::ScreenSize(web.width, web.height);
        InputFeed::Dpi(PageDpi());
        InputFeed::SafeArea(safe);
    });
}

void ResizeIfChanged()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    if (cssWidth != web.cssWidth || cssHeight != web.cssHeight || emscripten_get_device_pixel_ratio() != web.ratio) {
        Resize();
    }
}

void Frame();

int FingerSlot(long identifier, bool create)
{
    for (size_t i = 1; i < web.fingers.size(); ++i) {
        if (web.fingers[i] == identifier) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    for (size_t i = 1; i < web.fingers.size(); ++i) {
        if (web.fingers[i] == -1) {
            web.fingers[i] = identifier;
            web.downFrames[i] = web.frames;
            return static_cast<int>(i);
        }
    }
    web.fingers.push_back(identifier);
    web.downFrames.push_back(web.frames);
    return static_cast<int>(web.fingers.size() - 1);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*)
{
    // Frames the game needs to see the lifted fingers lifted: one, or two for a finger that went
    // down since the last frame (the engine keeps a finger's lifting for the frame after its
    // press).
    int framesToLift = 0;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) {
            continue;
        }
        const int id = FingerSlot(t.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
        if (id < 0) {
            continue;
        }
        const Vector2 at = ToScreen(t.targetX, t.targetY);
        Feed([&] {
            switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: InputFeed::TouchDown(id, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: InputFeed::TouchMove(id, at); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: InputFeed::TouchUp(id, at); break;
            default: InputFeed::TouchCancel(id); break;
            }
        });
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            web.fingers[static_cast<size_t>(id)] = -1;
            framesToLift = std::max(framesToLift, web.downFrames[static_cast<size_t>(id)] == web.frames ? 2 : 1);
        }
    }
    // A lifted finger ends a tap, which the game handles in its next frame: that frame runs here,
    // inside the touch handler, so when the tap asks for text (an empty profile slot) the text
    // field is focused within the gesture, the only place some phone browsers open their keyboard.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        for (int i = 0; i < framesToLift && web.booted && !web.quit; ++i) {
            Frame();
        }
    }
    // Handled: the browser then sends no imitation mouse events for these touches.
    return EM_TRUE;
}

// The left button is touch 0, as on the desktop, which drives the simulated mouse; the other
// buttons (and the left one when the game turned the simulation off) are mouse buttons.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    const Vector2 at = ToScreen(e->targetX, e->targetY);
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : std::min<int>(e->button, 4);
    Feed([&] {
        InputFeed::MouseMove(at);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            if (web.mouseDown) {
                InputFeed::TouchMove(0, at);
            }
            return;
        }
        const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        if (!down) {
            Trovask::App::WebPage::FollowTextRequest();
        }
        if (button == 0) {
            if (down != web.mouseDown) {
                web.mouseDown = down;
                down ? InputFeed::TouchDown(0, at) : InputFeed::TouchUp(0, at);
            }
            if (!Input::SimulateMouseWithTouches()) {
                InputFeed::MouseButton(0, down);
            }
        } else {
            InputFeed::MouseButton(button, down);
        }
    });
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*)
{
    Feed([&] { InputFeed::MouseWheel({static_cast<float>(-e->deltaX), static_cast<float>(-e->deltaY)}); });
    return EM_TRUE;
}

KeyCode MapKey(const char* key)
{
    if (std::strlen(key) == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        if (c == ' ') return KeyCode::Space;
        return KeyCode::None;
    }
    struct Named {
        const char* name;
        KeyCode key;
    };
    static const Named named[] = {
        {"Enter", KeyCode::Return},     {"Backspace", KeyCode::Backspace}, {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow}, {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
        {"Escape", KeyCode::Escape},    {"Tab", KeyCode::Tab},             {"GoBack", KeyCode::Back},
        {"BrowserBack", KeyCode::Back},
    };
    for (const Named& n : named) {
        if (std::strcmp(key, n.name) == 0) {
            return n.key;
        }
    }
    return KeyCode::None;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*)
{
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const KeyCode key = MapKey(e->key);
    const bool fieldFocused = Trovask::App::WebPage::TextFieldFocused();
    if (std::strcmp(e->code, "AltLeft") == 0) {
        web.leftAlt = down;
    }
    Feed([&] {
        if (key != KeyCode::None && !(down && e->repeat)) {
            InputFeed::Key(key, down);
            if (key == KeyCode::Escape) {
                InputFeed::Key(KeyCode::Back, down);
                if (down) {
                    Trovask::App::WebPage::CountBackPress();
                }
            }
        }
        // While the text field has the focus, all typed text (Enter and Backspace too) arrives
        // through the field, which shows it (WebPage).
        if (!down || fieldFocused) {
            return;
        }
        // In the typed text, Enter is a line break and Backspace a '\b', as the game reads them
        // (held Backspace repeats).
        if (key == KeyCode::Return && !e->repeat) {
            InputFeed::Text("\n");
        } else if (key == KeyCode::Backspace) {
            InputFeed::Text("\b");
        }
        // A printable key (one character, maybe several UTF-8 bytes) is text as well.
        if (!e->ctrlKey && !e->metaKey && std::strlen(e->key) > 0 && std::strlen(e->key) <= 4 &&
            (static_cast<unsigned char>(e->key[0]) >= 0x80 || std::strlen(e->key) == 1)) {
            InputFeed::Text(e->key);
        }
    });
    return key == KeyCode::Tab || (key == KeyCode::Backspace && !fieldFocused);
}

// The page's own focus only: the window's focus and blur, not an element's inside the page (the
// text field losing the focus after Enter is no page in the background, and while the engine
// sees no focus it lets go of every finger each frame). Visibility: WebPage.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* e, void*)
{
    if (std::strcmp(e->nodeName, "#window") != 0) {
        return EM_FALSE;
    }
    // A key released while the page was in the background sends no key up.
    web.leftAlt = false;
    Feed([&] { InputFeed::Focus(type == EMSCRIPTEN_EVENT_FOCUS); });
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*)
{
    Resize();
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*)
{
    Resize();
    return EM_FALSE;
}

EM_JS(void, vorn_web_show_status, (const char* text), {
    var status = document.getElementById('status');
    var message = UTF8ToString(text);
    if (!message) { if (status) status.remove(); return; }
    if (!status) {
        status = document.createElement('div');
        status.id = 'status';
        document.body.appendChild(status);
    }
    status.textContent = message;
});

// The game's start, once the data folder is in memory.
void Boot()
{
    web.booted = true;
    const bool demo = Trovask::App::WebPage::DemoRequested();
    web.game = !demo && Trovask::App::Boot::ContentHasGame();
    if (web.game) {
        Log::Info("[Web] the game from \"Boot\" in " + Assets::ContentRoot());
        Trovask::App::Boot::Settings settings;
        settings.mouseModeKeyHeld = [] { return web.leftAlt; };
        Trovask::App::Boot::StartGame(settings);
        Trovask::App::WebTestHook::GameStarted();
    } else {
        Log::Info(demo ? "[Web] the demo scene (?demo)" : "[Web] the demo scene: the content has no \"Boot\"");
        Trovask::Vorn::Demo::BuildDemoScene();
        Trovask::App::DemoFeedback::Start();
    }
    RenderState::Attach(web.renderer);
    vorn_web_show_status("");
}

// A page cannot close its tab: the game ends, its data is written out and the page says so.
void Quit()
{
    web.quit = true;
    Feed([] { Device::NotifyQuit(); });
    Trovask::App::WebStorage::RequestSync();
    emscripten_cancel_main_loop();
    vorn_web_show_status("Vorn has ended. You can close this page.");
}

void ShowDemoFeedback()
{
    Trovask::App::DemoFeedback::Update();
    const int taps = Trovask::Vorn::Demo::TapCount();
    if (taps != web.shownTaps) {
        web.shownTaps = taps;
        emscripten_set_window_title(("Vorn - taps: " + std::to_string(taps)).c_str());
    }
}

void Frame()
{
    if (!web.booted) {
        if (!Trovask::App::WebStorage::Loaded()) {
            return;
        }
        Boot();
    }
    ResizeIfChanged();
    const double now = emscripten_get_now();
    const float delta = web.lastTime > 0 ? static_cast<float>((now - web.lastTime) / 1000.0) : 1.0f / 60.0f;
    web.lastTime = now;
    try {
        Loop::Frame(delta);
    } catch (const std::exception& e) {
        Log::Error(std::string("[Web] stopped by an error: ") + e.what());
        Quit();
        return;
    }
    Trovask::App::WebPage::FollowTextRequest();
    ++web.frames;
    if (web.game) {
        Trovask::App::WebTestHook::AfterFrame();
    } else {
        ShowDemoFeedback();
    }
    if (Device::QuitRequested() && !web.quit) {
        Quit();
    }
}

bool CreateContext()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE; // UI masks clip through the stencil buffer
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0) {
        Log::Error("[Web] no WebGL2 context (" + std::to_string(context) + ")");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

void InstallCallbacks()
{
    emscripten_set_touchstart_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(Canvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    // Not in the capture phase, where every element's focus and blur pass the window too.
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
    emscripten_set_orientationchange_callback(nullptr, EM_TRUE, OnOrientation);
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE int vorn_tap_count() { return Trovask::Vorn::Demo::TapCount(); }
EMSCRIPTEN_KEEPALIVE int vorn_frame_count() { return web.frames; }
EMSCRIPTEN_KEEPALIVE int vorn_tap_total() { return Trovask::App::DemoFeedback::TapTotal(); }
EMSCRIPTEN_KEEPALIVE int vorn_back_presses() { return Trovask::App::WebPage::BackPresses(); }
EMSCRIPTEN_KEEPALIVE int vorn_booted() { return web.booted ? 1 : 0; }
}

int main()
{
    if (!CreateContext()) {
        return 1;
    }
    // Lives for the page's lifetime: the main loop never returns.
    static Trovask::App::GlRenderer renderer;
    std::string error;
    if (!renderer.Initialise(error)) {
        Log::Error("[Web] " + error);
        return 1;
    }
    Log::Info("[Web] " + renderer.Describe());
    web.renderer = &renderer;
    Trovask::App::WebPage::Install();
    Trovask::App::WebTestHook::Install();
    Font::SetDefaultPath(FontPath);
    Resize();
    InputFeed::SetTouchSupported(true);
    InstallCallbacks();
#ifdef VORN_WEB_PACKS
    // Each area's pack is fetched (or taken from IndexedDB) when the game first needs it.
    static Trovask::App::WebAssetDelivery delivery;
    Assets::SetDeliveryService(&delivery);
#endif
    static Trovask::App::WebAudioBackend audio;
    audio.Start();
    // Frames wait (drawing nothing) until the stored data is in place; then Boot runs.
    Trovask::App::WebStorage::Mount();
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
