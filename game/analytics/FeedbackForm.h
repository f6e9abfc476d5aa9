#pragma once
// The feedback form: a panel that four fingers on the screen open. Its fields add their sections
// to the report when the player submits it; the report then goes to the engine's feedback
// back-end (ours writes a bundle into the data folder and, in the browser, offers it as a
// download). Opening and closing the form add nothing, and nothing leaves the device unless the
// player submits.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Feedback.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Panel.h"

namespace Trovask::Vorn {

class FeedbackFormPanel;

class FeedbackForm {
public:
    // Finds the form among the loaded scenes and opens it; false when there is none.
    static bool Open();
    // The report the form's fields fill, handed to the feedback back-end; false (logged) when
    // there is no form or the back-end could not take it.
    static bool Submit(FeedbackFormPanel& form);
    static FeedbackFormPanel* Find();
};

// The form's window: the player's message, a note of what is attached, a submit and a close
// button (the back key closes it too). While it is open and the message is being written, the
// panel asks for text input (a phone's browser shows its on-screen keyboard; the desktop types);
// Enter ends the writing and a tap on the message takes it up again. Submitting keeps the window
// open with its confirmation: where the bundle was saved, or that the browser downloads it.
class FeedbackFormPanel : public UI::Panel {
public:
    static constexpr size_t MaxMessageLength = 500;

    // The player's own words, added to the report as the "Message" section. Kept when the form
    // closes unsubmitted, cleared by a successful submit.
    std::string message;
    // Filled when submitting; the last report, for the panel's confirmation and for tests.
    Engine::FeedbackReport lastReport;

    // Authored; each may be none.
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Button> messageButton;
    Engine::Ref<Engine::Button> submitButton;
    Engine::Ref<Engine::Text> statusText;
    // The message's colour and the placeholder's, shown while the message is empty.
    Engine::Color messageColor{0.95f, 0.91f, 0.84f, 1};
    Engine::Color placeholderColor{0.75f, 0.7f, 0.63f, 1};
    std::string placeholderKey = "FeedbackForm_Placeholder";

    using UI::Panel::Close;
    using UI::Panel::Open;
    void Open(bool playAnimation) override;
    void Close(bool playAnimation) override;
    bool AllowBackButton() const override { return true; }

    void SubmitForm();
    // Starts or ends writing the message; while writing, typed text goes into it.
    void SetWriting(bool writing);
    bool Writing() const { return writing; }
    // The text the status line shows (empty until a submit).
    const std::string& Status() const { return status; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void Refresh();
    void SetStatus(std::string key, std::string argument);

    bool writing = false;
    bool textRequested = false;
    // Set by a successful submit until the message changes, so one report is not saved twice.
    bool justSubmitted = false;
    std::string statusKey;
    std::string statusArgument;
    std::string status;
    // The font sizes the message and the status were last laid out at.
    float messageLaidOutAt = 0;
    float statusLaidOutAt = 0;
    Engine::Subscription messageClicked{};
    Engine::Subscription submitClicked{};
    Engine::Subscription languageChanged{};
};

// A field of the form: adds its section to the report on submit.
class FeedbackFormField : public Engine::Component {
public:
    std::string SectionTitle = "Vorn";
    int SortOrder = 0;
    Engine::Ref<FeedbackFormPanel> form;

    virtual void Collect(Engine::FeedbackReport& report) = 0;
};

// The game's data: the active scene, the current close-up and the save file as text.
class FeedbackFormVornCollector : public FeedbackFormField {
public:
    static constexpr const char* SaveFileAttachment = "SaveFile.txt";
    void Collect(Engine::FeedbackReport& report) override;
};

// Opens the form when four fingers touch the screen, once per touch; lifting one re-arms it.
class FeedbackFormTrigger : public Engine::Component {
public:
    static constexpr int FingerCount = 4;
    bool touchTriggered = false;

    // Add and remove one block of the gesture. Removing more blocks than were added leaves none
    // (with a warning), so a stray call can never arm the gesture early for later blocks.
    static void BlockTouchInput();
    static void AllowTouchInput();
    static int InputBlockRequestCount();

protected:
    void Update() override;
};

// Blocks the gesture while active.
class FeedbackFormBlocker : public Engine::Component {
protected:
    void OnEnabled() override { FeedbackFormTrigger::BlockTouchInput(); }
    void OnDisabled() override { FeedbackFormTrigger::AllowTouchInput(); }
};

} // namespace Trovask::Vorn
