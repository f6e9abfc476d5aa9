/*
 * Connects the debug menu to the game: the opener gesture, the stepping drop-down, the type
 * registrations and the hook that brings in the menu's scene. InstallDebugMenu adds the catalogue
 * part when its file exists and puts a DebugSceneHook on the loop's Update phase, and the hook
 * starts the scene load once the loading scene is there. After that a DebugMenuOpener polls keys
 * and touches each Update and toggles the menu. RegisterDebugTypes lists the components with the
 * field names under which their members are registered.
 */
#include "game/debugmenu/DebugMenuSetup.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Statics.h"
#include "engine/data/TypeRegistry.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/ui/Selectable.h"
#include "game/debugmenu/ClickAreaDebug.h"
#include "game/debugmenu/DebugCheats.h"
#include "game/debugmenu/DebugMenu.h"
#include "game/debugmenu/PerformanceCheats.h"
#include "game/loading/SceneLoader.h"
#include "game/ui/PanelFields.h"

#include <algorithm>
#include <optional>

namespace Trovask::Vorn::UI {

namespace {

// Accepts exactly "Tab" or one capital letter; a lower-case "a", a longer name or an empty one
// gives nullopt, so no key is polled. Letters are offsets from KeyCode::A, so "D" becomes A + 3,
// which needs the letter codes to be consecutive.
std::optional<Engine::KeyCode> KeyNamed(const std::string& name)
{
    if (name == "Tab") {
        return Engine::KeyCode::Tab;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<Engine::KeyCode>(static_cast<int>(Engine::KeyCode::A) + (name[0] - 'A'));
    }
    return std::nullopt;
}

} // namespace

// --- DebugMenuOpener ----------------------------------------------------------------------

void DebugMenuOpener::Toggle()
{
    // The authored reference wins. A menu found by search is not stored, so the search runs again
    // on the next toggle.
    DebugMenu* shown = menu.Get() != nullptr ? menu.Get() : FindDebugMenu();
    if (shown == nullptr) {
        return;
    }
    if (shown->IsOpen()) {
        shown->Close(true);
    } else {
        shown->Open(true);
    }
}

void DebugMenuOpener::Update()
{
    // The key is tested before the touch count, whose early return would otherwise skip it
    // whenever no fingers are down.
    if (const std::optional<Engine::KeyCode> code = KeyNamed(key); code && Engine::Input::GetKeyDown(*code)) {
        Toggle();
    }
    // Exactly that many, so the feedback form's own gesture (more fingers) never opens the menu too.
    if (touchCount <= 0 || Engine::Input::TouchCount() != touchCount) {
        // Any change of finger count restarts the hold and re-arms the gesture.
        held = 0;
        fired = false;
        return;
    }
    // Unscaled time lets the hold complete while game time is slowed or stopped.
    held += Engine::Time::UnscaledDeltaTime();
    // With holdSeconds 1 and frames of 0.4 s, held reaches 0.4, 0.8, then 1.2 and toggles on the
    // third frame. The flag then blocks further toggles until the finger count changes.
    if (!fired && held >= holdSeconds) {
        fired = true;
        Toggle();
    }
}

// --- DebugDropdown ------------------------------------------------------------------------

void DebugDropdown::SetOptions(const std::vector<std::string>& names)
{
    options = names;
    // The selection is kept where it still fits: value 4 with three names becomes 2. The inner max
    // keeps the upper bound at 0 for an empty list. Listeners are not told.
    value = std::clamp(value, 0, std::max(0, static_cast<int>(options.size()) - 1));
    ShowValue();
}

void DebugDropdown::SetValueWithoutNotify(int index)
{
    // Empty is handled first because std::clamp with an upper bound of -1 below 0 is undefined.
    value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    ShowValue();
}

void DebugDropdown::Step()
{
    if (options.empty()) {
        return;
    }
    // With three names, 2 steps to 3 % 3 = 0. The empty check above also prevents a modulo by
    // zero.
    value = (value + 1) % static_cast<int>(options.size());
    ShowValue();
    // Raised last, so listeners find the new value and label in place.
    valueChanged.Raise(value);
}

void DebugDropdown::ShowValue()
{
    if (Engine::Text* shown = label.Get()) {
        shown->text = options.empty() ? std::string() : options[static_cast<size_t>(value)];
    }
}

void DebugDropdown::OnCreated()
{
    if (Engine::Button* pressed = button.Get() != nullptr ? button.Get() : Object().GetComponent<Engine::Button>()) {
        // Keeps a button found on the same object, so OnDestroyed unsubscribes from the one
        // subscribed to here.
        button = pressed;
        clicked = pressed->onClick.Add([this] { Step(); });
    }
}

void DebugDropdown::OnDestroyed()
{
    // The handler captures this and must not outlive the drop-down.
    if (Engine::Button* pressed = button.Get()) {
        pressed->onClick.Remove(clicked);
    }
}

// --- Registration -------------------------------------------------------------------------

void RegisterDebugTypes()
{
    using Engine::TypeRegistry;
    PanelFields(TypeRegistry::RegisterComponent<DebugMenu>("Trovask.Vorn.UI.DebugMenu"))
        .Field("optionDisplayTemplate", &DebugMenu::optionDisplayTemplate)
        .Field("tabPageContainer", &DebugMenu::tabPageContainer)
        .Field("tabButtonContainer", &DebugMenu::tabButtonContainer);
    TypeRegistry::RegisterComponent<DebugOptionDisplay>("Trovask.Vorn.UI.DebugOptionDisplay")
        .Field("label", &DebugOptionDisplay::label)
        .Field("iconContainer", &DebugOptionDisplay::iconContainer)
        .Field("widgetContainer", &DebugOptionDisplay::widgetContainer);
    TypeRegistry::RegisterComponent<DebugMenuOpener>("Trovask.Vorn.UI.DebugMenuOpener")
        .Field("menu", &DebugMenuOpener::menu)
        .Field("touchCount", &DebugMenuOpener::touchCount)
        .Field("holdSeconds", &DebugMenuOpener::holdSeconds)
        .Field("key", &DebugMenuOpener::key);
    TypeRegistry::RegisterComponent<DebugDropdown>("Trovask.Vorn.UI.DebugDropdown")
        .Field("button", &DebugDropdown::button)
        .Field("label", &DebugDropdown::label);
    TypeRegistry::RegisterComponent<SaveFileCheats>("Trovask.Vorn.UI.SaveFileCheats");
    TypeRegistry::RegisterComponent<RoomCheats>("Trovask.Vorn.UI.RoomCheats");
    TypeRegistry::RegisterComponent<ItemCheats>("Trovask.Vorn.UI.ItemCheats")
        .Field("items", &ItemCheats::items)
        .Field("icons", &ItemCheats::icons);
    TypeRegistry::RegisterComponent<FeedbackFormCheats>("Trovask.Vorn.UI.FeedbackFormCheats");
    TypeRegistry::RegisterComponent<ToggleFPSDisplay>("Trovask.Vorn.UI.ToggleFPSDisplay")
        .Field("text", &ToggleFPSDisplay::text);
    TypeRegistry::RegisterComponent<ProfilerDisplay>("Trovask.Vorn.UI.ProfilerDisplay")
        .Field("text", &ProfilerDisplay::text);
    TypeRegistry::RegisterComponent<PerformanceCheats>("Trovask.Vorn.UI.PerformanceCheats");
    TypeRegistry::RegisterComponent<ClickAreaDebug>("Trovask.Vorn.UI.ClickAreaDebug")
        .Field("overlay", &ClickAreaDebug::overlay)
        .Field("outlineColor", &ClickAreaDebug::outlineColor)
        .Field("fillColor", &ClickAreaDebug::fillColor)
        .Field("outlineWidth", &ClickAreaDebug::outlineWidth)
        .Field("outlineSortingOrder", &ClickAreaDebug::outlineSortingOrder);
}

namespace {

// Loads the menu's scene once the game's own loader has started (so never in a bare test
// world), and again after an engine reset.
class DebugSceneHook : public Engine::IFrameHook {
public:
    void RunPhase(Engine::FramePhase) override
    {
        if (SceneLoadingUtility::IsNameLoaded(DebugMenuScene)) {
            return;
        }
        if (handle.IsValid() && !handle.IsDone()) {
            return;
        }
        // A load that finished without the scene being present is not retried, since its handle
        // stays valid until an engine reset clears it.
        if (handle.IsValid() || !SceneLoadingUtility::IsNameLoaded(SceneLoader::LoadingSceneName) ||
            !Engine::Assets::Contains(DebugMenuScene)) {
            return;
        }
        handle = Engine::SceneLoading::LoadSceneAsync(DebugMenuScene);
    }

    Engine::SceneHandle handle;
    // The reset callback captures this; the hook is a static in InstallDebugMenu, so it stays
    // alive for later resets.
    int resetToken = Engine::Statics::RegisterReset([this] { handle = {}; });
};

} // namespace

void InstallDebugMenu()
{
    // A repeated call would otherwise add the same hook to the loop again.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    const std::string root = Engine::Assets::ContentRoot();
    if (Engine::Files::Exists(Engine::Files::Combine(root, DebugMenuPart))) {
        Engine::Assets::SetContentRoot(root, {DebugMenuPart});
    }
    static DebugSceneHook hook;
    Engine::Loop::AddHook(Engine::FramePhase::Update, 1000, &hook);
}

} // namespace Trovask::Vorn::UI
