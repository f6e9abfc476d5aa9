/*
 * Drives the bar of year buttons and decides when the machine's wheels may be turned.
 * ShowUnlockedYears pairs button i with years[i]: a year unlocked in the save gets its look from
 * the hub, a callback into the machine and a fade-in, and the other buttons fade out and are
 * deactivated. A press runs from the UI button through Click to that callback, which dials the
 * wheels instead of starting a journey itself. The tool manager works apart from the bar: its
 * hooks on the wheels take and free the shared active tool, and Update compares that tool and the
 * tutorial state with what it last told the machine.
 */
#include "game/devices/TimeMachineButtons.h"

#include "engine/log/Log.h"

namespace Trovask::Vorn {

using namespace Engine;

// ---- TimeMachineButton ----

void TimeMachineButton::OnCreated()
{
    if (Button* b = button.Get()) {
        clicked = b->onClick.Add([this] { Click(); });
    }
}

void TimeMachineButton::OnDestroyed()
{
    if (Button* b = button.Get()) {
        b->onClick.Remove(clicked);
    }
    tween.Kill();
}

void TimeMachineButton::SetYear(const Year& shown, const TimeTravelHub* hub)
{
    year = shown;
    if (Text* label = text.Get()) {
        label->text = shown.value;
    }
    const std::optional<Year>* current = hub != nullptr ? &hub->CurrentYear() : nullptr;
    // A current year with an empty value counts as no year, so a button whose own value is empty
    // does not light up by matching it.
    on = current != nullptr && current->has_value() && !(*current)->value.empty() && **current == shown;
    if (Image* image = background.Get()) {
        image->sprite = on ? backgroundOn : backgroundOff;
    }
    if (Text* label = text.Get()) {
        label->color = on ? textColorOn : textColorOff;
    }
    if (Image* image = symbols.Get()) {
        image->sprite = on ? shown.symbolGraphicOn : shown.symbolGraphicOff;
    }
    if (Button* b = button.Get()) {
        b->transition = on ? Engine::Transition::None : Engine::Transition::ColorTint;
        b->interactable = !on;
    }
}

void TimeMachineButton::Show(bool instant)
{
    Object().SetActive(true);
    // A hide may still be running; its completion would deactivate the button that was just
    // activated.
    tween.Kill();
    CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    if (instant) {
        group->alpha = 1.0f;
        return;
    }
    // The tween functions hold references and test them at each step, so a group destroyed during
    // the fade is skipped and the getter reports the target value instead.
    Ref<CanvasGroup> g(group);
    tween = Tweens::To([g] { return g ? g->alpha : 1.0f; }, [g](float a) {
                if (g) {
                    g->alpha = a;
                }
            }, 1.0f, fadeTime)
                .SetOwner(*this);
}

void TimeMachineButton::Hide(bool instant)
{
    tween.Kill();
    CanvasGroup* group = canvasGroup.Get();
    // Without a group there is nothing to fade, so the button goes away at once even when instant
    // is false.
    if (instant || group == nullptr) {
        if (group != nullptr) {
            group->alpha = 0.0f;
        }
        Object().SetActive(false);
        return;
    }
    Ref<CanvasGroup> g(group);
    Ref<TimeMachineButton> self(this);
    tween = Tweens::To([g] { return g ? g->alpha : 0.0f; }, [g](float a) {
                if (g) {
                    g->alpha = a;
                }
            }, 0.0f, fadeTime)
                .OnComplete([self] {
                    // Deactivation waits for the end of the fade, since an inactive button would
                    // vanish before its alpha reached 0.
                    if (self) {
                        self->Object().SetActive(false);
                    }
                })
                .SetOwner(*this);
}

void TimeMachineButton::Click()
{
    // The test of on repeats the button's interactable flag because Click is public and can be
    // called without the UI button.
    if (year && Callback && !on) {
        Callback(*year);
    }
}

// ---- TimeMachineButtons ----

void TimeMachineButtons::OnCreated()
{
    if (years.empty()) {
        for (const AssetKey& key : yearKeys) {
            // A key that fails to load still adds an entry, with an empty value, so that years[i]
            // stays paired with buttons[i].
            years.push_back(Year::Load(key).value_or(Year::Of(key.value, "")));
        }
    }
}

void TimeMachineButtons::OnEnabled()
{
    instance = this;
    for (const Ref<TimeMachineButton>& button : buttons) {
        if (TimeMachineButton* b = button.Get()) {
            // The instant hide gives every button the same dark start, from which the unlocked
            // ones fade in below.
            b->Hide(true);
        }
    }
    ShowUnlockedYears();
    if (CanvasGroup* group = canvasGroup.Get()) {
        // An earlier FadeOut may have left the bar at alpha 0 or still be lowering it, so it is
        // stopped before the alpha is restored.
        fade.Kill();
        group->alpha = 1.0f;
    }
}

void TimeMachineButtons::OnDestroyed()
{
    fade.Kill();
    // Another bar may have been enabled since and taken over the instance; that one must stay
    // registered.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void TimeMachineButtons::ShowUnlockedYears()
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    const std::shared_ptr<TimeMachineSaveData> record = save ? save->GetInteractionElementSaveData<TimeMachineSaveData>() : nullptr;
    const TimeTravelHub* hub = TimeTravelHub::Current();
    for (size_t i = 0; i < buttons.size(); ++i) {
        TimeMachineButton* button = buttons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // Without a save record, or for a button beyond the end of years, the condition fails and
        // the button is hidden.
        if (i < years.size() && record != nullptr && record->IsUnlocked(years[i].value)) {
            button->SetYear(years[i], hub);
            Ref<TimeMachine> machine = timeMachine;
            button->Callback = [machine](const Year& year) {
                if (TimeMachine* m = machine.Get()) {
                    m->SetTimeMachineToYear(year);
                }
            };
            button->Show();
        } else {
            button->Hide();
        }
    }
}

void TimeMachineButtons::FadeOut()
{
    TimeMachineButtons* bar = instance.Get();
    CanvasGroup* group = bar != nullptr ? bar->canvasGroup.Get() : nullptr;
    // A group can only come from an existing bar, so bar needs no test of its own below.
    if (group == nullptr) {
        return;
    }
    Ref<CanvasGroup> g(group);
    bar->fade.Kill();
    bar->fade = Tweens::To([g] { return g ? g->alpha : 0.0f; }, [g](float a) {
                    if (g) {
                        g->alpha = a;
                    }
                }, 0.0f, 0.5f)
                    .SetOwner(*bar);
}

// ---- TimeMachineToolManager ----

void TimeMachineToolManager::OnEnabled()
{
    if (timeMachine.IsNull()) {
        timeMachine = Object().GetComponent<TimeMachine>();
    }
    std::vector<Rotatable*> rotatables;
    Object().GetComponentsInChildren(rotatables, true);
    for (Rotatable* rotatable : rotatables) {
        Hooked h;
        h.rotatable = rotatable;
        // The subscriptions are kept with their ring so that OnDisabled can remove exactly these;
        // otherwise each new enabling would add another set of handlers.
        h.received = rotatable->InputReceived.Add([this](Rotatable&) { SetActiveTool(this); });
        h.confirmed = rotatable->InputConfirmed.Add([this](int) { Release(); });
        hooked.push_back(std::move(h));
    }
    wheelsEnabled = true;
}

void TimeMachineToolManager::OnDisabled()
{
    for (Hooked& h : hooked) {
        if (Rotatable* rotatable = h.rotatable.Get()) {
            rotatable->InputReceived.Remove(h.received);
            rotatable->InputConfirmed.Remove(h.confirmed);
        }
    }
    hooked.clear();
    // With the hooks gone no confirmed turn can free the hand any more, so it is freed here.
    Release();
}

void TimeMachineToolManager::Release()
{
    if (ActiveTool() == this) {
        SetActiveTool(nullptr);
    }
}

void TimeMachineToolManager::Update()
{
    ToolBehaviour* active = ActiveTool();
    // The manager itself as active tool does not count as another tool, or taking a wheel would
    // switch off the very wheel being turned.
    const bool otherTool = active != nullptr && active != this;
    const bool tutorial = TutorialPlaying && TutorialPlaying();
    const bool enable = !otherTool && !tutorial;
    TimeMachine* machine = timeMachine.Get();
    // A journey switches the wheels off and on itself, so this method stays out of it until the
    // machine has arrived or failed.
    if (machine == nullptr || machine->IsTravelling()) {
        return;
    }
    if (enable != wheelsEnabled) {
        wheelsEnabled = enable;
        if (enable) {
            machine->EnableTimeMachine();
        } else {
            // A wheel being turned when the wheels go off is let go: the hand is free again.
            machine->DisableTimeMachine();
            Release();
        }
    }
}

} // namespace Trovask::Vorn
