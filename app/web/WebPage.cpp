#include "app/web/WebPage.h"

#include "app/web/WebAudioBackend.h"
#include "app/web/WebStorage.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/services/Feedback.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using namespace Trovask::Engine;

constexpr double StandardGravity = 9.80665;

int backPresses = 0;
bool textShown = false;
std::array<char, Input::MaxTextPerFrame + 1> textBuffer{};

template <typename Fn>
void Feed(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Web] page event dropped: ") + e.what());
    }
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void vorn_web_back()
{
    Trovask::App::WebPage::CountBackPress();
    Feed([] {
        InputFeed::Key(KeyCode::Back, true);
        InputFeed::Key(KeyCode::Back, false);
    });
}

EMSCRIPTEN_KEEPALIVE char* vorn_web_text_buffer() { return textBuffer.data(); }

// The page wrote a NUL-terminated UTF-8 text into the buffer.
EMSCRIPTEN_KEEPALIVE void vorn_web_text()
{
    textBuffer.back() = '\0';
    Feed([] { InputFeed::Text(textBuffer.data()); });
}

} // extern "C"

EM_JS(int, vorn_web_is_mobile, (), {
    var agent = navigator.userAgentData;
    if (agent && typeof agent.mobile === 'boolean' && agent.mobile) return 1;
    var ua = navigator.userAgent || "";
    if (/Android|iPhone|iPad|iPod|Mobile|Silk|Kindle/i.test(ua)) return 1;
    // iPadOS reports itself as a Mac, but with a touch screen.
    if (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1) return 1;
    var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches && !matchMedia('(hover: hover)').matches;
    return coarse ? 1 : 0;
});

EM_JS(void, vorn_web_language, (char* out, int size), {
    stringToUTF8(String(navigator.language || 'en'), out, size);
});

// Top, right, bottom, left insets in CSS pixels.
EM_JS(void, vorn_web_safe_insets, (double* out), {
    var probe = document.getElementById('vorn-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'vorn-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    for (var i = 0; i < 4; ++i) {
        var value = parseFloat(sides[i]);
        HEAPF64[(out >> 3) + i] = isFinite(value) && value > 0 ? value : 0;
    }
});

// Android's back gesture and the browser's back button leave a pushed history entry; the page
// puts it back each time so the next back comes to the game as well.
// A submitted feedback bundle is offered as a file download: the only way it leaves the page.
EM_JS(void, vorn_web_offer_download, (const char* name, const char* bytes, int size), {
    const data = HEAPU8.slice(bytes, bytes + size);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'application/json'}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});

EM_JS(void, vorn_web_install_back, (), {
    var marker = { vornBack: true };
    history.pushState(marker, "");
    window.addEventListener('popstate', function () {
        history.pushState(marker, "");
        _vorn_web_back();
    });
});

// The name field: shown over the top of the canvas while the game asks for text, so the player
// sees what the keyboard types (the game draws no field of its own). It holds what was typed since
// the request began; each change (a key, a keyboard's word still being composed, an autocorrection)
// reaches the game as the difference: a '\b' per character taken back, then the new ones. Enter,
// and a keyboard's Go or Done, is a '\n'. It takes no touches: a tap goes to the game, and one
// while the game still asks for text focuses the field again (and so reopens the keyboard).
EM_JS(void, vorn_web_install_text_field, (), {
    var field = document.createElement('input');
    field.id = 'vorn-text';
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'words');
    field.setAttribute('autocorrect', 'off');
    field.setAttribute('enterkeyhint', 'done');
    field.spellcheck = false;
    // The longest profile name.
    field.maxLength = 30;
    // 16 px and more keeps iOS from zooming in on focus.
    field.style.cssText = 'position:fixed;left:50%;top:max(6px,env(safe-area-inset-top,0px));transform:translateX(-50%);' +
        'width:min(70vw,360px);box-sizing:border-box;padding:4px 14px;font:18px sans-serif;text-align:center;' +
        'color:#F2E8D5;caret-color:#D9A859;background:rgba(33,27,23,0.94);border:2px solid #D9A859;border-radius:10px;' +
        'outline:none;pointer-events:none;display:none;z-index:2';
    document.body.appendChild(field);
    var sent = '';
    var keyed = false;
    var send = function (text) {
        if (!text) return;
        stringToUTF8(text, _vorn_web_text_buffer(), 1025);
        _vorn_web_text();
    };
    var follow = function () {
        var was = Array.from(sent), now = Array.from(field.value);
        var same = 0;
        while (same < was.length && same < now.length && was[same] === now[same]) ++same;
        send('\b'.repeat(was.length - same) + now.slice(same).join(''));
        sent = field.value;
    };
    field.addEventListener('input', follow);
    field.addEventListener('compositionend', follow);
    field.addEventListener('keydown', function (e) {
        keyed = e.key === 'Enter';
        if (keyed && !e.repeat) { follow(); send('\n'); }
    });
    // Keyboards that send no Enter key give their Go or Done here.
    field.addEventListener('beforeinput', function (e) {
        var type = e.inputType;
        if (type === 'insertLineBreak' || type === 'insertParagraph') {
            e.preventDefault();
            if (!keyed) { follow(); send('\n'); }
            keyed = false;
        }
    });
    field.addEventListener('keypress', function (e) { if (e.key === 'Enter') e.preventDefault(); });
    Module.vornTextField = field;
    Module.vornTextFieldReset = function () { field.value = ''; sent = ''; };
});

EM_JS(void, vorn_web_show_text_field, (int show), {
    var field = Module.vornTextField;
    if (!field) return;
    if (show) {
        if (field.style.display === 'none') { Module.vornTextFieldReset(); field.style.display = 'block'; }
        if (document.activeElement !== field) field.focus({ preventScroll: true });
    } else {
        if (document.activeElement === field) field.blur();
        field.style.display = 'none';
        Module.vornTextFieldReset();
    }
});

EM_JS(int, vorn_web_text_field_focused, (), {
    return Module.vornTextField && document.activeElement === Module.vornTextField ? 1 : 0;
});

EM_JS(int, vorn_web_demo_requested, (), {
    try {
        return new URLSearchParams(location.search).has('demo') ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// iOS delivers motion only after the player allows it, asked from a gesture.
EM_JS(void, vorn_web_ask_motion_permission, (), {
    if (typeof DeviceMotionEvent === 'undefined' || typeof DeviceMotionEvent.requestPermission !== 'function') return;
    var ask = function () {
        document.removeEventListener('touchend', ask, true);
        DeviceMotionEvent.requestPermission().catch(function () {});
    };
    document.addEventListener('touchend', ask, true);
});

namespace Trovask::App::WebPage {
namespace {

// Device axes: x to the right of the screen, y up it, z out of it; gravity shows as it pulls, so
// a phone lying face up reads (0, 0, -1). Browsers report the opposite (the force holding the
// phone up), in m/s².
EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*)
{
    if ((e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY) == 0) {
        return EM_FALSE;
    }
    const Vector3 g(static_cast<float>(-e->accelerationIncludingGravityX / StandardGravity),
                    static_cast<float>(-e->accelerationIncludingGravityY / StandardGravity),
                    static_cast<float>(-e->accelerationIncludingGravityZ / StandardGravity));
    Feed([g] { InputFeed::Accelerometer(g); });
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*)
{
    const bool hidden = e->hidden != 0;
    Feed([hidden] {
        // A hidden page has no focus (its fingers are let go), whatever the window says.
        InputFeed::Focus(!hidden);
        WebAudioBackend::SetPageHidden(hidden);
        if (hidden) {
            Device::NotifyPause();
        } else {
            Device::NotifyResume();
        }
    });
    // After the game's own pause work (which may save), so that reaches IndexedDB too.
    if (hidden) {
        WebStorage::RequestSync();
    }
    return EM_FALSE;
}

} // namespace

void Install()
{
    Device::SetMobile(vorn_web_is_mobile() != 0);
    std::array<char, 64> language{};
    vorn_web_language(language.data(), static_cast<int>(language.size()));
    try {
        Device::SetSystemLanguage(language.data());
    } catch (const std::invalid_argument&) {
        Log::Warning(std::string("[Web] the browser's language '") + language.data() + "' is not understood; using " + Device::SystemLanguage());
    }
    Log::Info(std::string("[Web] ") + (Device::IsMobile() ? "mobile" : "desktop") + " browser, language " + Device::SystemLanguage());
    vorn_web_install_back();
    vorn_web_install_text_field();
    Feedback::SetOffer([](const std::string& name, const std::string& text) {
        vorn_web_offer_download(name.c_str(), text.data(), static_cast<int>(text.size()));
    });
    vorn_web_ask_motion_permission();
    emscripten_set_devicemotion_callback(nullptr, EM_TRUE, OnMotion);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
}

Rect SafeArea(int width, int height, double ratio)
{
    std::array<double, 4> insets{}; // top, right, bottom, left
    vorn_web_safe_insets(insets.data());
    const auto px = [ratio](double css) { return static_cast<float>(css * ratio); };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = std::min(px(insets[3]), w), bottom = std::min(px(insets[2]), h);
    const float right = std::min(px(insets[1]), w - left), top = std::min(px(insets[0]), h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void FollowTextRequest()
{
    const bool wanted = Device::TextInputRequested();
    // Asked again each time while wanted: the player may have closed the keyboard, and a tap
    // should bring it back.
    if (wanted || textShown) {
        vorn_web_show_text_field(wanted ? 1 : 0);
        textShown = wanted;
    }
}

bool TextFieldFocused() { return vorn_web_text_field_focused() != 0; }

bool DemoRequested() { return vorn_web_demo_requested() != 0; }

int BackPresses() { return backPresses; }
void CountBackPress() { ++backPresses; }

} // namespace Trovask::App::WebPage
