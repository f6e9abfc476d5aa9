/*
 * Connects button clicks to the scene loader and to the registered panels, and releases the save
 * file after the ending. Both button components follow one pattern: OnCreated finds the button and
 * subscribes, OnDestroyed unsubscribes. The step after the ending is a routine begun in Start,
 * which waits, destroys the current save file and only then opens its panel.
 */
#include "game/flow/MenuButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/Panel.h"

#include <memory>

namespace Trovask::Vorn {

using Engine::Log;

namespace {

// Writes the button it finds back through the reference, so that OnDestroyed later unsubscribes
// from the same one. With no button to be had the result is null and the caller subscribes to
// nothing.
Engine::Button* DefaultButton(Engine::Component& owner, Engine::Ref<Engine::Button>& button)
{
    if (button.IsNull()) {
        button = owner.Object().GetComponent<Engine::Button>();
    }
    return button.Get();
}

} // namespace

// --- Back to the menu -----------------------------------------------------------------------------

void ReturnToMenuButton::OnCreated()
{
    if (Engine::Button* b = DefaultButton(*this, button)) {
        clicked = b->onClick.Add([this] { ReturnToMenu(); });
    }
}

void ReturnToMenuButton::OnDestroyed()
{
    // The handler captures this, so it has to go before the component does. The button may be gone
    // already, hence the check.
    if (Engine::Button* b = button.Get()) {
        b->onClick.Remove(clicked);
    }
}

bool ReturnToMenuButton::ReturnToMenu()
{
    return SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>(MainMenuScene));
}

// --- Opening a panel ------------------------------------------------------------------------------

void OpenPanelButton::OnCreated()
{
    if (Engine::Button* b = DefaultButton(*this, button)) {
        clicked = b->onClick.Add([this] { OpenPanel(); });
    }
}

void OpenPanelButton::OnDestroyed()
{
    if (Engine::Button* b = button.Get()) {
        b->onClick.Remove(clicked);
    }
}

void OpenPanelButton::OpenPanel()
{
    UI::Panel* panel = nullptr;
    if (UI::Panel::TryGet(panelIdentifier, panel)) {
        panel->Open(true);
    } else {
        Log::Warning("[MainMenu] No panel '" + panelIdentifier + "' to open.");
    }
}

// --- After the ending -----------------------------------------------------------------------------

void OpenPanelAfterBlackfade::Start() { Engine::Routines::Start(*this, Run()); }

Engine::Routine OpenPanelAfterBlackfade::Run()
{
    co_await Engine::Seconds(Delay);
    // Holding the shared pointer keeps the object alive through Destroy, so its name can still be
    // read for the log. Without a current file the panel opens all the same.
    const std::shared_ptr<SaveFile> released = SaveFile::Current();
    if (released) {
        released->Destroy();
    }
    Log::Info("New safe file created: " + (released ? released->Name() : std::string("None")));
    UI::Panel* panel = nullptr;
    if (UI::Panel::TryGet(panelIdentifier, panel)) {
        panel->Open(true);
    }
}

void RegisterMenuButtonTypes()
{
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<ReturnToMenuButton>("Trovask.Vorn.ReturnToMenuButton")
        .Field("button", &ReturnToMenuButton::button);
    TypeRegistry::RegisterComponent<OpenPanelButton>("Trovask.Vorn.OpenPanelButton")
        .Field("button", &OpenPanelButton::button)
        .Field("panelIdentifier", &OpenPanelButton::panelIdentifier);
    TypeRegistry::RegisterComponent<OpenPanelAfterBlackfade>("Trovask.Vorn.OpenPanelAfterBlackfade")
        .Field("panelIdentifier", &OpenPanelAfterBlackfade::panelIdentifier);
}

} // namespace Trovask::Vorn
