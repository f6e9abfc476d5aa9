/*
 * Runs the choice, naming, switching and deletion of player profiles, with ProfileManager holding
 * the profiles themselves. Clicking a slot that holds a profile activates it at once, while an
 * empty slot starts a routine that waits for the keyboard, creates the profile and then joins the
 * same final step. The management hub leads to the selection screen and the delete confirmation,
 * and backing out of either normally leads to the hub again. The confirmation deletes nothing
 * itself but calls onAccepted. The name label polls the active profile instead of listening for
 * changes.
 */
#include "game/ui/ProfileScreen.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/localization/Localization.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/ProfileNaming.h"

namespace Trovask::Vorn {

using Engine::Log;
using MirelLocalization::Localization;

// --- Selection --------------------------------------------------------------------------------

void ProfileSelectionScreen::OnCreated()
{
    // A keyboard set through SetKeyboard before creation is kept; the platform's own only fills
    // the gap.
    if (!keyboard) {
        keyboard = MakePlatformKeyboard();
    }
    for (size_t i = 0; i < slotButtons.size(); ++i) {
        if (Engine::Button* button = slotButtons[i].Get()) {
            // Captured by value, so each handler keeps its own slot number after the loop has
            // moved on.
            const int index = static_cast<int>(i);
            slotClicks.push_back(button->onClick.Add([this, index] { SelectProfile(index); }));
        }
    }
    if (Engine::Button* button = closeButton.Get()) {
        closeClicked = button->onClick.Add([this] {
            // Open sets the button's visibility just once, so the condition is tested again at the
            // click, when the active profile may have changed.
            if (AllowBackButton()) {
                OnBackButtonPressed();
            }
        });
    }
    Panel::OnCreated();
}

void ProfileSelectionScreen::OnDestroyed()
{
    if (Engine::Button* button = closeButton.Get()) {
        button->onClick.Remove(closeClicked);
    }
    for (size_t i = 0; i < slotButtons.size() && i < slotClicks.size(); ++i) {
        if (Engine::Button* button = slotButtons[i].Get()) {
            button->onClick.Remove(slotClicks[i]);
        }
    }
    slotClicks.clear();
    Panel::OnDestroyed();
}

void ProfileSelectionScreen::Open(bool playAnimation)
{
    Panel::Open(playAnimation);
    RefreshSlots();
    if (Engine::Button* button = closeButton.Get()) {
        button->Object().SetActive(AllowBackButton());
    }
}

bool ProfileSelectionScreen::AllowBackButton() const
{
    try {
        return ProfileManager::ActiveProfile().Exists();
    } catch (const std::out_of_range&) {
        // No active profile counts as nothing to go back to, the same answer as for an active slot
        // that holds no profile.
        return false;
    }
}

void ProfileSelectionScreen::OnBackButtonPressed()
{
    // A naming left behind must not create a profile later, nor keep the keyboard up.
    Engine::Routines::Stop(naming);
    naming = {};
    // With no profile yet there is no hub to return to, so back asks to quit and leaves this
    // screen open.
    if (IsFirstAppOpen) {
        Engine::Device::RequestQuit();
        return;
    }
    Close(true);
    Panel* management = nullptr;
    if (TryGet(ManagementPanelId, management)) {
        management->Open(true);
    }
}

void ProfileSelectionScreen::RefreshSlots()
{
    if (slotTexts.size() != SlotCount) {
        Log::Error("Invalid slot count.");
    }
    // A wrong number of texts is logged but does not stop the refresh: with two texts slots 0 and
    // 1 are labelled, with five the last two stay untouched.
    for (size_t i = 0; i < slotTexts.size() && i < SlotCount; ++i) {
        IPlayerProfile& profile = ProfileManager::GetProfile(static_cast<int>(i));
        SetText(slotTexts[i].Get(), profile.Exists() ? profile.Name() : Localization::GetString(emptyProfileNameKey));
    }
}

bool ProfileSelectionScreen::IsNaming() const { return Engine::Routines::IsRunning(naming); }

void ProfileSelectionScreen::SelectProfile(int index)
{
    // Checked before the running naming is stopped, so a bad index throws without disturbing it.
    if (index < 0 || index >= SlotCount) {
        throw std::out_of_range("ProfileSelectionScreen::SelectProfile: slot " + std::to_string(index));
    }
    // A slot chosen while another is being named abandons that naming.
    Engine::Routines::Stop(naming);
    naming = {};
    if (ProfileManager::GetProfile(index).Exists()) {
        SelectProfileAndClose(index);
        return;
    }
    naming = Engine::Routines::Start(*this, NamingRoutine(index));
}

Engine::Routine ProfileSelectionScreen::NamingRoutine(int index)
{
    Log::Info("Requested keyboard.");
    // Serves twice: offered to the player as the initial text, and handed to ChooseName along with
    // what was typed.
    const std::string suggested = ProfileNaming::SuggestedName(defaultProfileNameKey, index);
    // Named, not a temporary of the co_await expression: g++ 12 mishandles those.
    Engine::Routine request = keyboard->RequestText(suggested, ProfileNaming::MaxNameLength);
    co_await std::move(request);
    // A cancelled entry creates nothing and leaves the screen open, so a slot can be clicked
    // again.
    if (!keyboard->Submitted()) {
        Log::Info("Keyboard was cancelled.");
        co_return;
    }
    ProfileManager::CreateProfile(index, ProfileNaming::ChooseName(keyboard->Text(), suggested));
    SelectProfileAndClose(index);
}

void ProfileSelectionScreen::SelectProfileAndClose(int index)
{
    // The profile must exist by now: callers have either checked that or just created it. It
    // becomes active before ProfileSelected is raised, so listeners already find the new one.
    ProfileManager::SelectProfile(index);
    Close(true);
    ProfileSelected.Raise();
}

// --- Management -------------------------------------------------------------------------------

void ProfileManagementScreen::OnCreated()
{
    if (Engine::Button* button = switchButton.Get()) {
        switchClicked = button->onClick.Add([this] {
            if (ProfileSelectionScreen* screen = selectionScreen.Get()) {
                // Coming from the hub, back must return there; a flag left over from the first
                // start would make it quit the game.
                screen->IsFirstAppOpen = false;
                CloseWithFollowUp(*screen);
            }
        });
    }
    if (Engine::Button* button = deleteButton.Get()) {
        deleteClicked = button->onClick.Add([this] {
            if (UI::Panel* panel = confirmDeletePanel.Get()) {
                CloseWithFollowUp(*panel);
            }
        });
    }
    Panel::OnCreated();
}

void ProfileManagementScreen::OnDestroyed()
{
    if (Engine::Button* button = switchButton.Get()) {
        button->onClick.Remove(switchClicked);
    }
    if (Engine::Button* button = deleteButton.Get()) {
        button->onClick.Remove(deleteClicked);
    }
    Panel::OnDestroyed();
}

// --- Active profile label -----------------------------------------------------------------------

void ActiveProfileText::Update()
{
    Engine::Text* text = nameText.Get();
    if (text == nullptr) {
        return;
    }
    IPlayerProfile* active = nullptr;
    try {
        active = &ProfileManager::ActiveProfile();
    } catch (const std::out_of_range&) {
        active = nullptr;
    }
    if (active == nullptr || !active->Exists()) {
        if (!text->text.empty()) {
            text->SetText({});
        }
        // Forgetting the name lets the next profile show even if it is called the same. If "Ana"
        // is deleted and a new "Ana" becomes active, the comparison below would otherwise find no
        // change and leave the label empty.
        previousProfileName.clear();
        return;
    }
    // Comparing names rather than slots catches a switch and a rename alike, and the text is set
    // only when the name differs.
    if (active->Name() != previousProfileName) {
        previousProfileName = active->Name();
        text->SetText(previousProfileName);
    }
}

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

void ConfirmDeletePanel::OnCreated()
{
    if (Engine::Button* button = acceptButton.Get()) {
        acceptClicked = button->onClick.Add([this] { Accept(); });
    }
    if (Engine::Button* button = cancelButton.Get()) {
        cancelClicked = button->onClick.Add([this] { OnBackButtonPressed(); });
    }
    Panel::OnCreated();
}

void ConfirmDeletePanel::OnDestroyed()
{
    if (Engine::Button* button = acceptButton.Get()) {
        button->onClick.Remove(acceptClicked);
    }
    if (Engine::Button* button = cancelButton.Get()) {
        button->onClick.Remove(cancelClicked);
    }
    Panel::OnDestroyed();
}

void ConfirmDeletePanel::Open(bool playAnimation)
{
    std::string name;
    try {
        name = ProfileManager::ActiveProfile().Name();
    } catch (const std::out_of_range&) {
        name.clear();
    }
    // Built anew at each opening, before the panel shows, because the active profile may have
    // changed; without one, {0} is filled with an empty name.
    SetText(questionText.Get(), MirelLocalization::Localization::GetString(questionKey, name));
    Panel::Open(playAnimation);
}

void ConfirmDeletePanel::OnBackButtonPressed()
{
    Close(true);
    Panel* management = nullptr;
    if (TryGet(ManagementPanelId, management)) {
        management->Open(true);
    }
}

void ConfirmDeletePanel::Accept()
{
    // Closing comes first and happens even when no callback is set; in that case the profile stays
    // and only an error is logged.
    Close(true);
    if (onAccepted) {
        onAccepted();
    } else {
        Engine::Log::Error("[Profiles] The delete confirmation has no main menu to delete through.");
    }
}

} // namespace Trovask::Vorn::UI
