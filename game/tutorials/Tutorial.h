#pragma once
// Tutorials: sequences of steps laid out as scene objects. Each step shows a localized text in
// the shared tutorial panel, optionally starts an attention effect and switches on selected click
// areas, then waits for the player to do what the text asks. A sequence plays its steps one
// after another, records its save key when it ends (so it never plays again for the profile) and
// can be skipped as a whole.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Panel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn::UI {

// Indexes the tutorial panel's anchor list.
enum class TutorialPanelPosition { Bottom = 0, Top = 1, ToolTutorial = 2 };

// The shared panel of the tutorials; its view model is the text key of the step.
class TutorialPanel : public ModelPanel<std::string> {
public:
    Engine::Ref<Engine::Text> text;
    // The movable body of the panel; re-parented under the anchor of the step's position.
    Engine::Ref<Engine::RectTransform> panelTransform;
    std::vector<Engine::Ref<Engine::RectTransform>> panelPositions;

    // Moves the body under the anchor, keeping its local placement. A missing anchor is ignored.
    void SetPanelPosition(TutorialPanelPosition position);
    bool PassesBackKeyOn() const override { return true; }

protected:
    void OnViewModelUpdated(const std::string& key) override;
};

} // namespace Trovask::Vorn::UI

namespace Trovask::Vorn::Tutorials {

// Steps that tidy up when their sequence is skipped.
class ISkipHandler {
public:
    virtual ~ISkipHandler() = default;
    virtual void OnSequenceSkip() = 0;
};

// The base of every step.
class Tutorial : public Engine::Component {
public:
    std::string textKey;
    UI::TutorialPanelPosition panelPosition = UI::TutorialPanelPosition::Bottom;
    float startDelay = 0.0f;
    // A sequence that keeps its progress may pick up again at this step after a reload (the main
    // tutorial does; see MainTutorialSequence).
    bool resumable = false;
    Engine::Ref<UI::TutorialPanel> tutorialPanel;

    // Raised when the step begins, after its start delay.
    Engine::Event<> Started;

    // The sequence plays each step through this routine.
    Engine::Routine Play(UI::TutorialPanel* panel);
    // The player did what was asked: stop the effect and close the panel.
    void HideVisuals();
    // "[Tutorial] " + message.
    void Log(std::string_view message) const;

    virtual void StartEffects();
    virtual void StopEffects();
    // Ends the step's subscriptions and waits; runs when the step finishes, when its sequence is
    // skipped and when the step is destroyed. Steps that subscribe override it (and call it
    // harmlessly more than once).
    virtual void EndStep() {}
    // The sequence picks up after this step without playing it: put back what the step leaves in
    // place for the steps after it.
    virtual void OnResumedPast() {}

protected:
    // What the step waits for; the base waits one frame.
    virtual Engine::Routine ExecuteStep();
    void OnDestroyed() override { EndStep(); }

private:
    Engine::Routine ShowText();
};

class TutorialSequence : public Engine::Component {
public:
    std::string saveKey;
    // Found in the loaded scenes when not authored.
    Engine::Ref<UI::TutorialPanel> tutorialPanel;
    // Every step among the descendants in hierarchy order, when not authored.
    std::vector<Engine::Ref<Tutorial>> states;

    // True while at least one sequence plays (each sequence counts once until it ends).
    static bool AnyTutorialPlaying();
    static int PlayingSequenceCount();

    Tutorial* Current() const { return current.Get(); }
    bool IsPlaying() const { return playing; }
    // Ends the sequence at once, as after its last step. Ignored unless it is playing a step.
    void SkipTutorials();

protected:
    // The first frame after activation: starts playing unless the save key is recorded.
    void Start() override;
    virtual void StartSequence();
    virtual void OnSequenceStart() {}
    virtual void OnSequenceEnd() {}
    // The index of the step to play first (the base: 0), asked before OnSequenceStart.
    virtual size_t FirstStep(const std::vector<Engine::Ref<Tutorial>>& steps)
    {
        (void)steps;
        return 0;
    }
    // After steps[index] has finished, before the next one starts.
    virtual void OnStepFinished(const std::vector<Engine::Ref<Tutorial>>& steps, size_t index)
    {
        (void)steps;
        (void)index;
    }
    // A sequence destroyed while playing (its scene left) stops counting as playing; it records
    // nothing and plays from its first step the next time.
    void OnDestroyed() override;

    Engine::Routine PlaySequence();

private:
    void GatherReferences();
    void EndSequence();
    void SetPlaying(bool value);

    Engine::Ref<Tutorial> current;
    bool playing = false;
};

// Counts clicks (restarting after 3 s of quiet); nothing reads the count yet.
class SkipTutorialTrigger : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr double RestartAfterSeconds = 3.0;
    Engine::Ref<TutorialSequence> tutorialSequence;
    int clickCount = 0;
    double lastClickTime = -1000.0;

    void OnPointerClick(Engine::PointerEventData& data) override;
    void Click(double time);
    void SkipTutorial() {}
};

} // namespace Trovask::Vorn::Tutorials
