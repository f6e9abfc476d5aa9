#pragma once
// What the engine knows about the device it runs on, and the life-cycle notices the front-end
// (desktop, web, headless) passes in. Front-ends call the Notify functions; game code subscribes
// to the events and may ask for the game to end with RequestQuit, which the front-end polls.
#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace Trovask::Engine {

enum class PlatformKind { Desktop, Web, Headless };

class Device {
public:
    // Lower-case language code such as "en", "de", "fr", "it" or "es". By default taken from the
    // environment on first use (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG; "de_DE.UTF-8" gives
    // "de"), falling back to "en"; on the web "en" until the front-end sets the browser's.
    static std::string SystemLanguage();
    // Keeps the primary part, lower-cased: "pt-BR" and "PT_br" both give "pt". Throws
    // std::invalid_argument unless that part is 2 or 3 letters.
    static void SetSystemLanguage(std::string_view code);

    // Web on Emscripten builds, Desktop otherwise, until a front-end says Headless.
    static PlatformKind Platform();
    static void SetPlatform(PlatformKind kind);

    // A phone or tablet: set by the web front-end when the browser says so (its user agent, or a
    // coarse pointer without hover); false elsewhere. Platform() stays Web in such a browser.
    static bool IsMobile();
    static void SetMobile(bool mobile);

    // The game asks for text entry (a profile name): the web front-end then focuses a hidden text
    // field so the on-screen keyboard appears, and hides it again on false. Typed text arrives
    // through Input::InputString() either way; the desktop always takes text.
    static void RequestTextInput(bool wanted);
    static bool TextInputRequested();

    // True unless built with NDEBUG; VORN_DEVELOPMENT forces it on in any build.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // Engine events, so Statics::ResetAll drops their handlers along with the world's.
    static Event<>& Paused();
    static Event<>& Resumed();
    static Event<>& Quitting();
    static Event<>& MemoryWarning();

    static void NotifyPause() { Paused().Raise(); }
    static void NotifyResume() { Resumed().Raise(); }
    static void NotifyQuit() { Quitting().Raise(); }
    static void NotifyMemoryWarning() { MemoryWarning().Raise(); }

    // A wish to end the game; it stays set until an engine reset (Loop::ResetEngine, which also
    // drops a text-input request but keeps language, platform, mobile and build kind) or
    // ResetForTests. The front-end polls it and then shuts down, raising Quitting through NotifyQuit.
    static void RequestQuit();
    static bool QuitRequested();

    // Back to the defaults: language from the environment again, platform and build kind as
    // compiled, not mobile, no quit or text-input request, no event handlers.
    static void ResetForTests();
};

} // namespace Trovask::Engine
