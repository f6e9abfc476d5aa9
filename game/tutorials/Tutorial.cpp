/*
 * Plays tutorial steps one after another in a coroutine owned by the sequence, and counts the
 * playing sequences in one shared number. StartSequence checks the save key, then PlaySequence
 * awaits each step's Play, which runs the delay, effects, text, click areas and the step's own
 * wait in that order. A normal end and a skip both finish in EndSequence, which calls the end
 * hook, lowers the count and records the key. Destruction only lowers the count, so an interrupted
 * sequence leaves no record here.
 */
#include "game/tutorials/Tutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/exploration/AttentionEffect.h"
#include "game/localization/Localization.h"
#include "game/persistence/SaveKeys.h"
#include "game/ui/InputHelper.h"

namespace Trovask::Vorn::UI {

void TutorialPanel::SetPanelPosition(TutorialPanelPosition position)
{
    const auto index = static_cast<size_t>(position);
    Engine::RectTransform* body = panelTransform.Get();
    // The cast turns a negative value into a huge index, so one test covers both ends.
    // ToolTutorial is 2: with two anchors authored the body stays where it was.
    if (body == nullptr || index >= panelPositions.size() || panelPositions[index].Get() == nullptr) {
        return;
    }
    body->Object().SetParent(&panelPositions[index]->Object(), false);
}

void TutorialPanel::OnViewModelUpdated(const std::string& key)
{
    if (Engine::Text* label = text.Get()) {
        label->text = MirelLocalization::Localization::GetString(key);
    }
}

} // namespace Trovask::Vorn::UI

namespace Trovask::Vorn::Tutorials {

using namespace Engine;

namespace {
int& PlayingCount()
{
    static int count = 0;
    static const int token = Statics::RegisterReset([] { count = 0; });
    (void)token;
    return count;
}
} // namespace

// --- Step ----------------------------------------------------------------------------------

void Tutorial::Log(std::string_view message) const { Engine::Log::Info("[Tutorial] " + std::string(message)); }

void Tutorial::StartEffects()
{
    if (auto* effect = Object().GetComponent<ITutorialEffect>()) {
        effect->StartEffect();
    }
}

void Tutorial::StopEffects()
{
    if (auto* effect = Object().GetComponent<ITutorialEffect>()) {
        effect->StopEffect();
    }
}

void Tutorial::HideVisuals()
{
    // Play does not call this itself. If a step leaves its panel open, the next step's ShowText
    // closes it.
    StopEffects();
    if (UI::TutorialPanel* panel = tutorialPanel.Get(); panel != nullptr && (panel->IsOpen() || panel->Transitioning())) {
        panel->Close();
    }
}

Routine Tutorial::ExecuteStep() { co_await NextFrame(); }

Routine Tutorial::Play(UI::TutorialPanel* panel)
{
    Log("Started: " + Object().Name());
    // Stored before the first wait, so a skip during the start delay can already close the panel
    // through HideVisuals. It replaces an authored reference, even with null.
    tutorialPanel = panel;
    if (startDelay > 0.0f) {
        co_await Seconds(startDelay);
    }
    Started.Raise();
    StartEffects();
    co_await ShowText();
    // Reached only after the panel has finished opening, so the click areas come on once the text
    // is up.
    if (auto* selective = Object().GetComponent<SelectiveInput>()) {
        selective->Enable();
    }
    co_await ExecuteStep();
    EndStep();
    Log("Finished: " + Object().Name());
}

Routine Tutorial::ShowText()
{
    // The waits capture this reference by value. The panel may be destroyed while they run, hence
    // the null tests inside and after them.
    Ref<UI::TutorialPanel> panel = tutorialPanel;
    if (panel.Get() == nullptr) {
        co_return;
    }
    if (panel->IsOpen()) {
        panel->Close();
    }
    // Waits for a closing already under way as well as for the one just asked for.
    co_await Until([panel] { return panel.Get() == nullptr || !panel->Transitioning(); });
    if (panel.Get() == nullptr) {
        co_return;
    }
    // The body changes anchor while the panel is closed, so it does not jump in view of the
    // player.
    panel->SetPanelPosition(panelPosition);
    panel->Open(textKey);
    co_await Until([panel] { return panel.Get() == nullptr || !panel->Transitioning(); });
}

// --- Sequence ------------------------------------------------------------------------------

bool TutorialSequence::AnyTutorialPlaying() { return PlayingCount() > 0; }
int TutorialSequence::PlayingSequenceCount() { return PlayingCount(); }

void TutorialSequence::SetPlaying(bool value)
{
    // Makes repeated calls harmless. EndSequence and later OnDestroyed both pass false; without
    // this test the count would go 1, 0, -1.
    if (playing == value) {
        return;
    }
    playing = value;
    PlayingCount() += value ? 1 : -1;
}

void TutorialSequence::Start() { StartSequence(); }

void TutorialSequence::StartSequence()
{
    const ISaveKeys* keys = ISaveKeys::Current();
    if (keys != nullptr && keys->ContainsSaveKey(saveKey)) {
        return;
    }
    Routines::Start(*this, PlaySequence());
}

void TutorialSequence::GatherReferences()
{
    if (states.empty()) {
        std::vector<Tutorial*> found;
        Object().GetComponentsInChildren(found, true);
        for (Tutorial* step : found) {
            states.emplace_back(step);
        }
    }
    if (tutorialPanel.IsNull()) {
        tutorialPanel = World::Get().FindComponent<UI::TutorialPanel>(true);
    }
}

Routine TutorialSequence::PlaySequence()
{
    GatherReferences();
    // A copy: the list may be re-authored while a step runs.
    const std::vector<Ref<Tutorial>> steps = states;
    // Asked with the same copy the loop walks, so the index fits it. An index at or past the end,
    // or an empty list, plays nothing and still records the key.
    const size_t first = FirstStep(steps);
    SetPlaying(true);
    OnSequenceStart();
    for (size_t i = first; i < steps.size(); ++i) {
        Tutorial* step = steps[i].Get();
        if (step == nullptr) {
            continue;
        }
        current = step;
        co_await step->Play(tutorialPanel.Get());
        OnStepFinished(steps, i);
    }
    // With no current step, a SkipTutorials call made from OnSequenceEnd returns at once instead
    // of ending the sequence twice.
    current = {};
    EndSequence();
}

void TutorialSequence::EndSequence()
{
    // The hook runs while the sequence still counts as playing.
    OnSequenceEnd();
    SetPlaying(false);
    if (ISaveKeys* keys = ISaveKeys::Current()) {
        keys->RecordSaveKey(saveKey);
    }
}

void TutorialSequence::SkipTutorials()
{
    Tutorial* step = current.Get();
    if (!playing || step == nullptr) {
        return;
    }
    Engine::Log::Info("[Tutorial] Skipping all tutorials.");
    // Stopped first, so the routine cannot go on to the next step while the skip tidies up.
    Routines::StopAll(*this);
    step->HideVisuals();
    step->EndStep();
    current = {};
    // Gathers handlers from the whole hierarchy, so steps that never began are called too and must
    // cope with that.
    std::vector<ISkipHandler*> handlers;
    Object().GetComponentsInChildren(handlers, true);
    for (ISkipHandler* handler : handlers) {
        handler->OnSequenceSkip();
    }
    EndSequence();
}

void TutorialSequence::OnDestroyed() { SetPlaying(false); }

// --- Skip trigger --------------------------------------------------------------------------

void SkipTutorialTrigger::OnPointerClick(PointerEventData& data)
{
    (void)data;
    Click(Time::TimeSinceStart());
}

void SkipTutorialTrigger::Click(double time)
{
    // Clicks at 10, 12 and 15 seconds count 1, 2, 3, since a gap of exactly 3 does not restart.
    // One at 18.5 gives 1 again.
    clickCount = time - lastClickTime > RestartAfterSeconds ? 1 : clickCount + 1;
    lastClickTime = time;
}

} // namespace Trovask::Vorn::Tutorials
