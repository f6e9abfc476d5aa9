#pragma once
// The main menu's profile screens: choosing one of the three slots (naming an empty one with the
// keyboard), the management hub ("ProfileManagement"), the delete confirmation and the label of
// the active profile's name.
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/OnScreenKeyboard.h"
#include "game/ui/Panel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class ProfileSelectionScreen : public UI::Panel {
public:
    static constexpr int SlotCount = 3;
    static constexpr const char* ManagementPanelId = "ProfileManagement";

    Engine::Event<> ProfileSelected;
    // True when the screen was opened because no profile existed yet.
    bool IsFirstAppOpen = false;

    // Authored: one text per slot (exactly three), and optionally the slots' buttons, which
    // choose slot 0, 1, 2 when clicked.
    std::vector<Engine::Ref<Engine::Text>> slotTexts;
    std::vector<Engine::Ref<Engine::Button>> slotButtons;
    // Optional: leaves the screen as the back key does. Shown only while leaving is allowed.
    Engine::Ref<Engine::Button> closeButton;
    std::string emptyProfileNameKey = "Profile_EmptySlot";
    // Its text holds {0} for the slot number counted from 1.
    std::string defaultProfileNameKey = "Profile_NewProfile";

    using Panel::Open;
    void Open(bool playAnimation) override;
    // An existing slot is selected at once; an empty one asks for a name first.
    void SelectProfile(int index);
    // Leaving without choosing needs a profile to go back to.
    bool AllowBackButton() const override;
    // Back to "ProfileManagement" (quits when the screen was opened for the first profile).
    void OnBackButtonPressed() override;

    ITextInputKeyboard* Keyboard() const { return keyboard.get(); }
    // Replaces the platform's keyboard (tests, tools); takes effect for the next request.
    void SetKeyboard(std::unique_ptr<ITextInputKeyboard> value) { keyboard = std::move(value); }
    bool IsNaming() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Routine NamingRoutine(int index);
    void SelectProfileAndClose(int index);
    void RefreshSlots();

    std::unique_ptr<ITextInputKeyboard> keyboard;
    Engine::RoutineHandle naming{};
    std::vector<Engine::Subscription> slotClicks;
    Engine::Subscription closeClicked{};
};

// The hub the other profile screens return to. Its buttons are authored; these optional ones
// are wired here: switch opens the selection screen, delete the confirmation.
class ProfileManagementScreen : public UI::Panel {
public:
    Engine::Ref<Engine::Button> switchButton;
    Engine::Ref<Engine::Button> deleteButton;
    Engine::Ref<ProfileSelectionScreen> selectionScreen;
    Engine::Ref<UI::Panel> confirmDeletePanel;

    bool AllowBackButton() const override { return true; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription switchClicked{};
    Engine::Subscription deleteClicked{};
};

// Shows the active profile's name; updated in the first frame after it changes.
class ActiveProfileText : public Engine::Component {
public:
    Engine::Ref<Engine::Text> nameText;
    std::string previousProfileName;

protected:
    void Update() override;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

// "Delete the profile “{0}”?": accepting hands the choice back through `onAccepted` (the main
// menu sets it to delete the active profile); back (or cancel) returns to "ProfileManagement".
class ConfirmDeletePanel : public Panel {
public:
    static constexpr const char* ManagementPanelId = "ProfileManagement";

    Engine::Ref<Engine::Text> questionText;
    std::string questionKey = "Profile_DeleteQuestion";
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Button> cancelButton;
    std::function<void()> onAccepted;

    using Panel::Open;
    void Open(bool playAnimation) override;
    bool AllowBackButton() const override { return true; }
    void OnBackButtonPressed() override;
    void Accept();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription acceptClicked{};
    Engine::Subscription cancelClicked{};
};

} // namespace Trovask::Vorn::UI
