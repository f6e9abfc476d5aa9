#pragma once
// How the debug menu reaches the game: its types, its catalogue part and scene, the gesture that
// opens it and the drop-down its enumeration options use.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "game/debug/DebugOption.h"

#include <string>
#include <vector>

namespace Trovask::Engine {
class Button;
}

namespace Trovask::Vorn::UI {

class DebugMenu;

// The catalogue part with the menu's scene and widgets, relative to the content folder.
inline constexpr const char* DebugMenuPart = "debug/catalog.json";
// The scene holding the menu, its gesture and its own providers.
inline constexpr const char* DebugMenuScene = "DebugMenu";

// Opens (or closes) the menu: touchCount fingers held for holdSeconds, or the key pressed.
class DebugMenuOpener : public Engine::Component {
public:
    Engine::Ref<DebugMenu> menu;
    int touchCount = 3;
    float holdSeconds = 1.0f;
    // A letter "A".."Z" or "Tab"; empty for none.
    std::string key = "Tab";

    void Toggle();

protected:
    void Update() override;

private:
    float held = 0;
    bool fired = false;
};

// A drop-down as a button that steps to the next name on each click.
class DebugDropdown : public Engine::Component, public IDebugDropdown {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;

    void SetOptions(const std::vector<std::string>& names) override;
    void SetValueWithoutNotify(int index) override;
    Engine::Event<int>& ValueChanged() override { return valueChanged; }
    int Value() const { return value; }
    // What a click does: the next name, back to the first after the last.
    void Step();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowValue();

    std::vector<std::string> options;
    int value = 0;
    Engine::Event<int> valueChanged;
    Engine::Subscription clicked{};
};

// Registers the menu's component types. Idempotent.
void RegisterDebugTypes();

// For the game as played: adds the menu's catalogue part (when the content folder has it) and,
// once the scene loader runs, loads the menu's scene beside the game's scenes for good.
void InstallDebugMenu();

} // namespace Trovask::Vorn::UI
