#include "app/web/WebTestHook.h"

#include "app/autoplay/GameState.h"
#include "app/autoplay/GameSteps.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "game/exploration/ScreenCheck.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/SaveFile.h"
#include "game/tutorials/MainTutorial.h"
#include "game/tutorials/Tutorial.h"
#include "game/ui/Panel.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

namespace {

using namespace Trovask::Engine;
namespace Autoplay = Trovask::App::Autoplay;

// The page writes string arguments here (UTF-8, NUL-terminated) before a call.
constexpr int ScratchBytes = 512;
// Two slots, so that a scene name and an object path can both be held during one call.
std::array<std::array<char, ScratchBytes>, 2> scratch{};
// Numbers handed back to the page.
std::array<double, 4> results{};
// Text handed back to the page; valid until the next call.
std::string text;

// Set only on a page opened for testing (vorn.html?test); until then every query answers nothing.
bool installed = false;
bool started = false;
double bootMs = 0;
double menuReadyMs = 0;

// A null pointer becomes an empty view, since building a string_view from null is undefined.
std::string_view Argument(const char* s) { return s != nullptr ? std::string_view(s) : std::string_view(); }

// A hook never lets an exception reach the page: a failing query answers `otherwise`.
template <typename T, typename Fn>
T Guarded(T otherwise, Fn&& fn)
{
    // The result type comes from the fallback, so a query guarded with 0 has to return an int;
    // that is why the lambdas turn their conditions into 1 or 0.
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Web] test hook: ") + e.what());
        return otherwise;
    }
}

// The lower bound keeps the divisions below from dividing by zero.
double Ratio() { return std::max(0.01, emscripten_get_device_pixel_ratio()); }

// Engine pixels (bottom-left origin) to the page's CSS pixels (top-left origin), and back. The
// canvas covers the viewport from its top-left corner.
double CssX(float x) { return static_cast<double>(x) / Ratio(); }
// Flips the axis before scaling: with a height of 1600 and a ratio of 2, an engine y of 1500
// becomes 50 CSS pixels from the top.
double CssY(float y) { return (static_cast<double>(Screen::Height()) - static_cast<double>(y)) / Ratio(); }
Vector2 FromCss(double x, double y)
{
    // The reverse of CssX and CssY: at height 1600 and ratio 2, a CSS y of 50 gives 1600 - 100 =
    // 1500.
    return {static_cast<float>(x * Ratio()), static_cast<float>(static_cast<double>(Screen::Height()) - y * Ratio())};
}

// Returns null before the game has started as well as for an unknown object, so callers need only
// one check.
const SceneObject* Find(const char* scene, const char* path)
{
    return started ? Autoplay::FindObject(Argument(scene), Argument(path)) : nullptr;
}

// Reports false before the start, so a test waiting for an idle loader does not go ahead too
// early.
bool LoaderIdle() { return started && !Trovask::Vorn::SceneLoader::IsLoading(); }

std::string ActiveScene()
{
    const Scene* active = World::Get().ActiveScene();
    return started && active != nullptr ? active->Name() : std::string();
}

// The characters must outlive the call, so they move into the shared string; the returned pointer
// holds until the next call of Hand.
const char* Hand(std::string value)
{
    text = std::move(value);
    return text.c_str();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* vorn_test_scratch(int which) { return scratch[which != 0 ? 1 : 0].data(); }
EMSCRIPTEN_KEEPALIVE double* vorn_test_results() { return results.data(); }

// x, y (CSS pixels) and whether a touch there reaches the object now, into the results; 0 and
// -1, -1 when the object is missing or off screen.
EMSCRIPTEN_KEEPALIVE int vorn_screen_point(const char* scene, const char* path)
{
    // Filled in before the query, so that a missing object or an exception leaves these values and
    // not those of an earlier call.
    results = {-1, -1, 0, 0};
    return Guarded(0, [&] {
        const SceneObject* object = Find(scene, path);
        Vector2 point;
        if (object == nullptr || !Autoplay::ScreenPointOf(*object, point)) {
            return 0;
        }
        // Two conditions: the touch must land on this object, and nothing may be holding the
        // game's input off at the moment.
        const bool reaches = Autoplay::TapReaches(*object, point) && Autoplay::InputBlocker().empty();
        results = {CssX(point.x), CssY(point.y), reaches ? 1.0 : 0.0, 0};
        return 1;
    });
}

// Left, top, width, height in CSS pixels into the results.
EMSCRIPTEN_KEEPALIVE int vorn_screen_rect(const char* scene, const char* path)
{
    results = {-1, -1, 0, 0};
    return Guarded(0, [&] {
        const SceneObject* object = Find(scene, path);
        Rect rect;
        if (object == nullptr || !Autoplay::ScreenRectOf(*object, rect)) {
            return 0;
        }
        const double ratio = Ratio();
        // The top edge in engine pixels is y + height. With a screen height of 1600, a ratio of 2
        // and a rectangle at y 1400 that is 100 high, the CSS top is (1600 - 1500) / 2 = 50 and
        // the CSS height 50.
        results = {CssX(rect.x), CssY(rect.y + rect.height), rect.width / ratio, rect.height / ratio};
        return 1;
    });
}

EMSCRIPTEN_KEEPALIVE int vorn_tap_reaches(const char* scene, const char* path, double x, double y)
{
    return Guarded(0, [&] {
        const SceneObject* object = Find(scene, path);
        return object != nullptr && Autoplay::TapReaches(*object, FromCss(x, y)) ? 1 : 0;
    });
}

EMSCRIPTEN_KEEPALIVE const char* vorn_active_scene()
{
    return Guarded<const char*>("", [] { return Hand(ActiveScene()); });
}

EMSCRIPTEN_KEEPALIVE int vorn_scene_loaded(const char* scene)
{
    return Guarded(0, [&] { return started && World::Get().FindScene(Argument(scene)) != nullptr ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE int vorn_loader_idle()
{
    return Guarded(0, [] { return LoaderIdle() ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE int vorn_fade_clear()
{
    return Guarded(0, [] { return started && Autoplay::BlackFadeClear() ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE int vorn_holding(const char* item)
{
    return Guarded(0, [&] {
        // There may be no current save, in which case the answer is 0.
        const auto& save = Trovask::Vorn::SaveFile::Current();
        return started && save != nullptr && save->IsActiveItem(std::string(Argument(item))) ? 1 : 0;
    });
}

// [{"id": ..., "moving": ...}] of the open panels, as JSON.
EMSCRIPTEN_KEEPALIVE const char* vorn_open_panels()
{
    return Guarded<const char*>("[]", [] {
        nlohmann::json panels = nlohmann::json::array();
        if (started) {
            for (const Trovask::Vorn::UI::Panel* panel : Trovask::Vorn::UI::Panel::OpenPanels()) {
                panels.push_back({{"id", panel->Identifier()}, {"moving", panel->Transitioning()}});
            }
        }
        return Hand(panels.dump());
    });
}

EMSCRIPTEN_KEEPALIVE const char* vorn_input_blocker()
{
    // Before the start the text is not empty, so a test waiting for an empty blocker keeps
    // waiting.
    return Guarded<const char*>("", [] { return Hand(started ? Autoplay::InputBlocker() : std::string("not started")); });
}

// The game's state, and where the main tutorial is.
EMSCRIPTEN_KEEPALIVE const char* vorn_game_state()
{
    return Guarded<const char*>("", [] {
        if (!started) {
            return Hand("not started");
        }
        const auto* sequence = World::Get().FindComponent<Trovask::Vorn::Tutorials::MainTutorialSequence>();
        const auto* step = sequence != nullptr && sequence->IsPlaying() ? sequence->Current() : nullptr;
        return Hand(Autoplay::DescribeGameState() + "; main tutorial " + (step != nullptr ? "at " + step->Object().Name() : std::string("not playing")));
    });
}

// Where a finger touches the inventory slot showing the item, as vorn_screen_point answers.
EMSCRIPTEN_KEEPALIVE int vorn_slot_point(const char* item)
{
    results = {-1, -1, 0, 0};
    return Guarded(0, [&] {
        const SceneObject* slot = started ? Autoplay::SlotOf(std::string(Argument(item))).find() : nullptr;
        Vector2 point;
        if (slot == nullptr || !Autoplay::ScreenPointOf(*slot, point)) {
            return 0;
        }
        const bool reaches = Autoplay::TapReaches(*slot, point) && Autoplay::InputBlocker().empty();
        results = {CssX(point.x), CssY(point.y), reaches ? 1.0 : 0.0, 0};
        return 1;
    });
}

EMSCRIPTEN_KEEPALIVE int vorn_on_workbench(const char* item)
{
    return Guarded(0, [&] { return started && Autoplay::OnWorkbench(std::string(Argument(item))).holds() ? 1 : 0; });
}

// The main tutorial plays the step of that name (its object's) and shows its text: the step waits
// for the player.
EMSCRIPTEN_KEEPALIVE int vorn_tutorial_at(const char* step)
{
    return Guarded(0, [&] {
        if (!started) {
            return 0;
        }
        const std::string name(Argument(step));
        const auto is = [name](const Trovask::Vorn::Tutorials::Tutorial& t) { return t.Object().Name() == name; };
        return Autoplay::TutorialAtStep(name, is).holds() ? 1 : 0;
    });
}

// The name of the profile in play ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* vorn_profile_name()
{
    return Guarded<const char*>("", [] {
        const auto& profile = Trovask::Vorn::ProfileManager::ActiveProfile();
        return Hand(started && profile.Exists() ? std::string(profile.Name()) : std::string());
    });
}

// What the game's own screen check finds wrong on the screen as it stands, as a JSON array of
// lines (game/exploration/ScreenCheck.h); empty when all is well.
EMSCRIPTEN_KEEPALIVE const char* vorn_screen_problems()
{
    return Guarded<const char*>("[\"the screen check failed\"]", [] {
        if (!started) {
            return Hand("[\"not started\"]");
        }
        return Hand(nlohmann::json(Trovask::Vorn::ScreenCheck::Problems()).dump());
    });
}

// The text the object's Text shows, as JSON (a string), or null when it has none.
EMSCRIPTEN_KEEPALIVE const char* vorn_shown_text(const char* scene, const char* path)
{
    return Guarded<const char*>("null", [&] {
        const SceneObject* object = Find(scene, path);
        const Text* shown = object != nullptr ? object->GetComponent<Text>() : nullptr;
        return Hand(shown != nullptr ? nlohmann::json(shown->text).dump() : std::string("null"));
    });
}

// Boot, then the main menu ready, in ms since the navigation began, into the results.
EMSCRIPTEN_KEEPALIVE void vorn_milestones() { results = {bootMs, menuReadyMs, 0, 0}; }

// What the current profile's save holds, as JSON: {room, closeUp, items, tutorialDone}, or null.
EMSCRIPTEN_KEEPALIVE const char* vorn_saved_game()
{
    return Guarded<const char*>("null", [] {
        const auto& save = Trovask::Vorn::SaveFile::Current();
        if (!started || save == nullptr) {
            return Hand("null");
        }
        const nlohmann::json held = {{"room", save->CurrentRoomScene()},
                                     {"closeUp", save->CurrentCloseUp()},
                                     {"items", save->ActiveItems().Items()},
                                     {"tutorialDone", save->MainTutorialCompleted()}};
        return Hand(held.dump());
    });
}

} // extern "C"

// Module.vornTest only on a page opened for testing; 1 when it was installed.
EM_JS(int, vorn_web_install_test_hook, (), {
    try {
        if (!new URLSearchParams(location.search).has('test')) return 0;
    } catch (e) {
        return 0;
    }
    var arg = function (which, value) {
        var at = _vorn_test_scratch(which);
        stringToUTF8(String(value), at, 512);
        return at;
    };
    var result = function (i) { return HEAPF64[(_vorn_test_results() >> 3) + i]; };
    var hook = Module.vornTest = {
        screenPoint: function (scene, path) {
            if (!_vorn_screen_point(arg(0, scene), arg(1, path))) return null;
            return { x: result(0), y: result(1), tappable: result(2) !== 0 };
        },
        screenRect: function (scene, path) {
            if (!_vorn_screen_rect(arg(0, scene), arg(1, path))) return null;
            return { left: result(0), top: result(1), width: result(2), height: result(3) };
        },
        tapReaches: function (scene, path, x, y) { return _vorn_tap_reaches(arg(0, scene), arg(1, path), x, y) !== 0; },
        activeScene: function () { return UTF8ToString(_vorn_active_scene()); },
        sceneLoaded: function (scene) { return _vorn_scene_loaded(arg(0, scene)) !== 0; },
        loaderIdle: function () { return _vorn_loader_idle() !== 0; },
        fadeClear: function () { return _vorn_fade_clear() !== 0; },
        roomReady: function (room) {
            return hook.activeScene() === room && hook.loaderIdle() && hook.fadeClear();
        },
        holding: function (item) { return _vorn_holding(arg(0, item)) !== 0; },
        slotPoint: function (item) {
            if (!_vorn_slot_point(arg(0, item))) return null;
            return { x: result(0), y: result(1), tappable: result(2) !== 0 };
        },
        onWorkbench: function (item) { return _vorn_on_workbench(arg(0, item)) !== 0; },
        tutorialAt: function (step) { return _vorn_tutorial_at(arg(0, step)) !== 0; },
        profileName: function () { return UTF8ToString(_vorn_profile_name()); },
        openPanels: function () { return JSON.parse(UTF8ToString(_vorn_open_panels())); },
        inputBlocker: function () { return UTF8ToString(_vorn_input_blocker()); },
        describe: function () { return UTF8ToString(_vorn_game_state()); },
        savedGame: function () { return JSON.parse(UTF8ToString(_vorn_saved_game())); },
        screenProblems: function () { return JSON.parse(UTF8ToString(_vorn_screen_problems())); },
        shownText: function (scene, path) { return JSON.parse(UTF8ToString(_vorn_shown_text(arg(0, scene), arg(1, path)))); },
        milestones: function () {
            _vorn_milestones();
            return { boot: result(0), menuReady: result(1) };
        },
    };
    return 1;
});

namespace Trovask::App::WebTestHook {

void Install() { installed = vorn_web_install_test_hook() != 0; }

void GameStarted()
{
    if (!installed) {
        return;
    }
    started = true;
    bootMs = emscripten_get_now();
}

void AfterFrame()
{
    // Zero means not reached yet, so the time is noted once and later returns to the menu leave it
    // unchanged.
    if (started && menuReadyMs == 0 && LoaderIdle() && ActiveScene() == "MainMenu") {
        menuReadyMs = emscripten_get_now();
    }
}

} // namespace Trovask::App::WebTestHook
