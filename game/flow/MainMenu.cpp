/*
 * Runs the main menu from the choice of a profile to the load of the game. The manager selects a
 * profile, or shows the profile screen when there is none, and then opens the menu panel. The
 * start button and its text ask the same question, whether the current save file names a room: if
 * so, a press loads at once; otherwise a routine fades the menu, shows the introduction, plays its
 * timeline and then loads. The flags starting, introClosed and loadRequested carry the button's
 * state across frames, and a refused load resets them so the press can be repeated.
 */
#include "game/flow/MainMenu.h"

#include "engine/data/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/audio/MusicSystem.h"
#include "game/flow/AutoScroll.h"
#include "game/flow/CreditsPanel.h"
#include "game/flow/IntroPanel.h"
#include "game/flow/MainMenuDecor.h"
#include "game/ui/PanelFields.h"
#include "game/flow/MenuButtons.h"
#include "game/localization/Localization.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/ProfileScreen.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>

namespace Trovask::Vorn {

using Engine::Log;

namespace {

bool SaveFileNamesRoom()
{
    const auto& saveFile = SaveFile::Current();
    return saveFile != nullptr && !saveFile->CurrentRoomScene().empty();
}

void FadeMusicTo(const Engine::AssetKey& music, const Engine::AssetKey& group, float seconds)
{
    if (Audio::MusicSystem* musicSystem = Audio::MusicSystem::Current()) {
        musicSystem->FadeTo(music, group, {}, seconds);
    }
}

} // namespace

// --- Panel ----------------------------------------------------------------------------------------

void MainMenuPanel::OnCreated()
{
    // StartGameButton finds this panel through Id, so a panel without an authored identifier takes
    // it before the base class runs its own creation step.
    if (identifier.empty()) {
        identifier = Id;
    }
    Panel::OnCreated();
}

void MainMenuPanel::OnBackButtonPressed()
{
    if (!BlockBackButton) {
        Engine::Device::RequestQuit();
    }
}

// --- Manager --------------------------------------------------------------------------------------

void MainMenuManager::Start()
{
    // The delete confirmation of this menu deletes through the manager.
    std::vector<UI::ConfirmDeletePanel*> confirmations;
    Object().OwnerScene().FindComponents(confirmations, true);
    for (UI::ConfirmDeletePanel* confirmation : confirmations) {
        // The callback holds a Ref instead of a bare this, so a confirmation accepted after the
        // manager is gone does nothing.
        Engine::Ref<MainMenuManager> self(this);
        confirmation->onAccepted = [self] {
            if (MainMenuManager* manager = self.Get()) {
                manager->RequestDeleteProfile();
            }
        };
    }
    ProfileManager::LoadProfileNames();
    ProfileSelectionScreen* screen = profileSelectScreen.Get();
    // With profiles, one is selected and the menu opens. With neither profiles nor a profile
    // screen, the error is logged and the menu opens all the same. Only with a screen and no
    // profiles does the menu wait for a choice.
    if (ProfileManager::AnyProfilesExist() || screen == nullptr) {
        if (ProfileManager::AnyProfilesExist()) {
            ProfileManager::SelectActiveProfile();
        } else {
            Log::Error("[MainMenu] No profile exists and there is no profile screen to make one.");
        }
        if (MainMenuPanel* panel = mainMenu.Get()) {
            panel->Open(true);
        }
        return;
    }
    screen->IsFirstAppOpen = true;
    screen->Open(false);
    // Listens for one choice only: the handler removes itself before opening the menu, so profiles
    // chosen later do not open it from here.
    profileSelected = screen->ProfileSelected.Add([this] {
        if (ProfileSelectionScreen* s = profileSelectScreen.Get()) {
            s->ProfileSelected.Remove(profileSelected);
        }
        profileSelected = {};
        if (MainMenuPanel* panel = mainMenu.Get()) {
            panel->Open(true);
        }
    });
}

void MainMenuManager::OnDestroyed()
{
    if (ProfileSelectionScreen* screen = profileSelectScreen.Get()) {
        screen->ProfileSelected.Remove(profileSelected);
    }
}

void MainMenuManager::RequestDeleteProfile()
{
    ProfileManager::DeleteCurrentProfile();
    if (ProfileSelectionScreen* screen = profileSelectScreen.Get()) {
        screen->IsFirstAppOpen = false;
        screen->Open(true);
    }
}

// --- Start text -----------------------------------------------------------------------------------

void StartGameButtonText::OnEnabled()
{
    // The panel is remembered so that OnDisabled unsubscribes from the same one, even if the
    // object has moved since. The Refresh at the end catches up on changes missed while disabled.
    panel = Object().GetComponentInParent<UI::Panel>();
    profileChanged = ProfileManager::ActiveProfileChanged.Add([this] { Refresh(); });
    if (UI::Panel* p = panel.Get()) {
        panelOpening = p->OpenTransitionStarted.Add([this](UI::Panel&, bool) { Refresh(); });
    }
    Refresh();
}

void StartGameButtonText::OnDisabled()
{
    ProfileManager::ActiveProfileChanged.Remove(profileChanged);
    if (UI::Panel* p = panel.Get()) {
        p->OpenTransitionStarted.Remove(panelOpening);
    }
}

void StartGameButtonText::Refresh()
{
    UI::Panel::SetLocalizedText(text.Get(), SaveFileNamesRoom() ? continueKey : startKey);
}

// --- Start button ---------------------------------------------------------------------------------

void StartGameButton::OnCreated()
{
    if (button.IsNull()) {
        button = Object().GetComponent<Engine::Button>();
    }
    if (Engine::Button* b = button.Get()) {
        clicked = b->onClick.Add([this] { OnButtonPressed(); });
    }
    // A request set from code before creation wins, and the asset is then not loaded; otherwise
    // the load starts here so that the press has less to wait for.
    if (!request && !loadRequest.Empty()) {
        requestHandle = Engine::Assets::LoadAsync<SaveFileLoadRequestAsset>(loadRequest);
    }
}

void StartGameButton::OnDestroyed()
{
    if (Engine::Button* b = button.Get()) {
        b->onClick.Remove(clicked);
    }
    if (Engine::TimelinePlayer* timeline = introTimeline.Get()) {
        timeline->Finished.Remove(timelineFinished);
    }
    requestHandle.Release();
}

void StartGameButton::OnButtonPressed()
{
    if (starting) {
        return;
    }
    // Stays set until a refused load clears it, so presses during the fade, the introduction and
    // the timeline are ignored.
    starting = true;
    const bool continues = SaveFileNamesRoom();
    if (Engine::CanvasGroup* group = mainUI.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (continues) {
        FadeMusicTo({}, {}, 4.0f);
        Load();
        return;
    }
    MainMenuPanel* mainMenu = nullptr;
    if (UI::Panel::TryGet(MainMenuPanel::Id, mainMenu)) {
        // Back in the menu quits the application, which must not happen during the introduction.
        mainMenu->BlockBackButton = true;
    }
    // The introduction's music begins with the press, while the menu fades away.
    FadeMusicTo(introMusic, syncGroup, 4.0f);
    Engine::Routines::Start(*this, NewGame());
}

Engine::Routine StartGameButton::NewGame()
{
    // The menu fades away and the introduction opens.
    if (Engine::CanvasGroup* group = mainUI.Get()) {
        const float from = group->alpha;
        // The alpha falls in a straight line from its present value: from 1 with a duration of 2
        // seconds, 0.5 seconds in gives 1 * (1 - 0.25) = 0.75, and std::min holds the last step at
        // 0. The group is fetched again after each wait because it may be destroyed meanwhile.
        for (float t = 0; t < mainUIFadeOutDuration;) {
            co_await Engine::NextFrame();
            t += Engine::Time::DeltaTime();
            if (Engine::CanvasGroup* g = mainUI.Get()) {
                g->alpha = from * (1.0f - std::min(1.0f, t / std::max(mainUIFadeOutDuration, 1e-6f)));
            }
        }
    }
    UI::Panel* intro = introPanel.Get();
    Engine::Subscription closed{};
    // Without an introduction panel the flag is true at once and the wait below passes. With one,
    // the flag is cleared and the handler added before Open, so an early close is not missed.
    introClosed = intro == nullptr;
    if (intro != nullptr) {
        closed = intro->CloseTransitionFinished.Add([this](UI::Panel&) { introClosed = true; });
        intro->Open(true);
    }
    co_await Engine::Until([this] { return introClosed; });
    co_await Engine::Seconds(0.3f);
    if (UI::Panel* p = introPanel.Get()) {
        p->CloseTransitionFinished.Remove(closed);
    }
    Engine::TimelinePlayer* timeline = introTimeline.Get();
    // A player with nothing to play is treated as no player, so the load does not depend on its
    // Finished event.
    if (timeline != nullptr && timeline->Timeline() == nullptr) {
        Log::Warning("[MainMenu] The introduction timeline has no timeline; the game starts at once.");
        timeline = nullptr;
    }
    if (timeline != nullptr) {
        timelineFinished = timeline->Finished.Add([this] { OnIntroFinished(); });
        timeline->Play();
    }
    FadeMusicTo({}, {}, 6.0f);
    if (timeline == nullptr) {
        OnIntroFinished();
    }
}

void StartGameButton::OnIntroFinished()
{
    // The timeline's end and a direct call must not load twice.
    if (loadRequested) {
        return;
    }
    // Set before Load, because a refusal inside Load clears it again. Set afterwards, it would
    // stay true after a refusal, and the next new game would stop at the check above without
    // loading.
    loadRequested = true;
    Load();
}

void StartGameButton::Load()
{
    // Starts as false, so a missing or failed request asset takes the same way back as a refused
    // load.
    bool accepted = false;
    if (request) {
        accepted = request->Load();
    } else if (requestHandle.IsValid() && requestHandle.WaitForCompletion() && requestHandle.Result() != nullptr) {
        accepted = requestHandle.Result()->Load();
    } else {
        Log::Error("[MainMenu] The start button has no load request ('" + loadRequest.value + "').");
    }
    if (!accepted) {
        ResetAfterRefusal();
    }
}

void StartGameButton::ResetAfterRefusal()
{
    // The game did not start: the menu comes back as it was, and the button can be pressed again.
    Log::Warning("[MainMenu] The game could not start now; the menu is back.");
    starting = false;
    loadRequested = false;
    introClosed = false;
    if (Engine::TimelinePlayer* timeline = introTimeline.Get()) {
        // Without this, another new game after a refusal would leave two handlers on the
        // timeline's end.
        timeline->Finished.Remove(timelineFinished);
    }
    timelineFinished = {};
    if (Engine::CanvasGroup* group = mainUI.Get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    MainMenuPanel* mainMenu = nullptr;
    if (UI::Panel::TryGet(MainMenuPanel::Id, mainMenu)) {
        mainMenu->BlockBackButton = false;
    }
}

// --- Registration ---------------------------------------------------------------------------------

void RegisterMainMenuTypes()
{
    using Engine::TypeRegistry;
    PanelFields(TypeRegistry::RegisterComponent<MainMenuPanel>("Trovask.Vorn.MainMenuPanel"))
        .Field("BlockBackButton", &MainMenuPanel::BlockBackButton);
    TypeRegistry::RegisterComponent<MainMenuManager>("Trovask.Vorn.MainMenuManager")
        .Field("profileSelectScreen", &MainMenuManager::profileSelectScreen)
        .Field("mainMenu", &MainMenuManager::mainMenu);
    TypeRegistry::RegisterComponent<StartGameButtonText>("Trovask.Vorn.StartGameButtonText")
        .Field("startKey", &StartGameButtonText::startKey)
        .Field("continueKey", &StartGameButtonText::continueKey)
        .Field("text", &StartGameButtonText::text);
    TypeRegistry::RegisterComponent<StartGameButton>("Trovask.Vorn.StartGameButton")
        .Field("button", &StartGameButton::button)
        .Field("loadRequest", &StartGameButton::loadRequest)
        .Field("introTimeline", &StartGameButton::introTimeline)
        .Field("introPanel", &StartGameButton::introPanel)
        .Field("mainUI", &StartGameButton::mainUI)
        .Field("mainUIFadeOutDuration", &StartGameButton::mainUIFadeOutDuration)
        .Field("introMusic", &StartGameButton::introMusic)
        .Field("syncGroup", &StartGameButton::syncGroup);
    // Also registers the scrolling, introduction, credits, decor and menu button types, so a
    // caller needs only this one call for them.
    UI::RegisterAutoScrollTypes();
    RegisterIntroPanelTypes();
    RegisterCreditsTypes();
    RegisterMainMenuDecorTypes();
    RegisterMenuButtonTypes();
}

} // namespace Trovask::Vorn
