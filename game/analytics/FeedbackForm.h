#pragma once
// The feedback form: a panel that four fingers on the screen open. Its fields add their sections
// to the report when the player submits it; the report then goes to the engine's feedback
// back-end (ours writes a bundle into the data folder and, in the browser, offers it as a
// download). Opening and closing the form add nothing, and nothing leaves the device unless the
// player submits.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Feedback.h"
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

class FeedbackFormPanel : public UI::Panel {
public:
    // The player's own words, added to the report as the "Message" section.
    std::string message;
    // Filled when submitting; the last report, for the panel's confirmation and for tests.
    Engine::FeedbackReport lastReport;

    void SubmitForm();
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
