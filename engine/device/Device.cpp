/*
 * Keeps process-wide device state that setters write and getters read: the language under a mutex,
 * the flags as atomics. Two resets exist with different reach. The one registered with Statics
 * drops only the quit and text input requests, while ResetForTests also restores the compiled
 * defaults, forgets the language and clears the four events.
 */
#include "engine/device/Device.h"

#include "engine/core/Statics.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace Trovask::Engine {

namespace {

constexpr PlatformKind CompiledPlatform =
#ifdef __EMSCRIPTEN__
    PlatformKind::Web;
#else
    PlatformKind::Desktop;
#endif

// Either condition is enough: a build with NDEBUG still counts as development when
// VORN_DEVELOPMENT is defined.
constexpr bool CompiledDevelopment =
#if defined(VORN_DEVELOPMENT) || !defined(NDEBUG)
    true;
#else
    false;
#endif

std::mutex languageMutex;
std::string language; // empty until first asked for or set
std::atomic<PlatformKind> platform{CompiledPlatform};
std::atomic<bool> development{CompiledDevelopment};
std::atomic<bool> quitRequested{false};
std::atomic<bool> mobile{false};
std::atomic<bool> textInputRequested{false};

// An engine reset ends the run's requests; what the front-end said about the device stays, as the
// same front-end goes on running.
const int resetToken = Statics::RegisterReset([] {
    quitRequested.store(false);
    textInputRequested.store(false);
});

// The primary part of a code ("de" of "de_DE.UTF-8"), lower-cased; empty unless 2 or 3 letters.
std::string PrimaryLanguage(std::string_view code) {
    std::string primary;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        // A digit or other symbol before the first separator rejects the whole code, not just that
        // character.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return {};
        }
        // Setting bit 0x20 lower-cases an ASCII letter ('D' 0x44 becomes 'd' 0x64) whatever the C
        // locale; the check above guarantees a letter.
        primary += static_cast<char>(c | 0x20);
    }
    // The length test also turns away the locale names "C" (1 letter) and "POSIX" (5).
    return primary.size() == 2 || primary.size() == 3 ? primary : std::string();
}

std::string LanguageFromEnvironment() {
#ifndef __EMSCRIPTEN__
    // LANGUAGE is a colon-separated preference list; its first entry counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            continue;
        }
        std::string_view text(value);
        // Without a colon, find gives npos and the whole text is used. An unusable value falls
        // through to the next variable: with LANGUAGE unset, LC_ALL=C and LANG=fr_FR.UTF-8 the
        // result is "fr".
        std::string primary = PrimaryLanguage(text.substr(0, text.find(':')));
        if (!primary.empty()) {
            return primary;
        }
    }
#endif
    // Must not be empty, since SystemLanguage takes an empty string to mean not looked up yet.
    return "en";
}

} // namespace

std::string Device::SystemLanguage() {
    // Held across both the lookup and the copy into the return value, so a concurrent
    // SetSystemLanguage cannot be overwritten by the environment's answer.
    std::lock_guard<std::mutex> lock(languageMutex);
    if (language.empty()) {
        language = LanguageFromEnvironment();
    }
    return language;
}

void Device::SetSystemLanguage(std::string_view code) {
    // Parsed before anything is stored, so a rejected code leaves the current language in place.
    std::string primary = PrimaryLanguage(code);
    if (primary.empty()) {
        throw std::invalid_argument("Device: '" + std::string(code.substr(0, 32)) + "' is not a language code");
    }
    std::lock_guard<std::mutex> lock(languageMutex);
    language = primary;
}

PlatformKind Device::Platform() { return platform.load(); }
void Device::SetPlatform(PlatformKind kind) { platform.store(kind); }

bool Device::IsMobile() { return mobile.load(); }
void Device::SetMobile(bool isMobile) { mobile.store(isMobile); }

void Device::RequestTextInput(bool wanted) { textInputRequested.store(wanted); }
bool Device::TextInputRequested() { return textInputRequested.load(); }

bool Device::IsDevelopmentBuild() { return development.load(); }
void Device::SetDevelopmentBuild(bool isDevelopment) { development.store(isDevelopment); }

Event<>& Device::Paused() {
    // Built on the first call, so code running during static initialisation can already use it.
    static Event<> event{StaticEvent};
    return event;
}
Event<>& Device::Resumed() {
    static Event<> event{StaticEvent};
    return event;
}
Event<>& Device::Quitting() {
    static Event<> event{StaticEvent};
    return event;
}
Event<>& Device::MemoryWarning() {
    static Event<> event{StaticEvent};
    return event;
}

// Only raises a flag, which stays up until a reset; acting on it is left to whoever polls
// QuitRequested.
void Device::RequestQuit() { quitRequested.store(true); }
bool Device::QuitRequested() { return quitRequested.load(); }

void Device::ResetForTests() {
    {
        std::lock_guard<std::mutex> lock(languageMutex);
        // The next SystemLanguage call reads the environment again.
        language.clear();
    }
    platform.store(CompiledPlatform);
    development.store(CompiledDevelopment);
    quitRequested.store(false);
    mobile.store(false);
    textInputRequested.store(false);
    Paused().Clear();
    Resumed().Clear();
    Quitting().Clear();
    MemoryWarning().Clear();
}

} // namespace Trovask::Engine
