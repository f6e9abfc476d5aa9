/*
 * Drives the title's opacity from two sides. The panel reacts to events: a newly active item or a
 * replaced one fills the texts and starts a fade, and none fades out. The fade component then
 * checks the shown model's provider each frame and corrects the target where the two disagree,
 * with one static flag that overrules a provider wishing to show. Both sides go through FadeTo,
 * whose remembered target keeps the per-frame check from restarting a running tween.
 */
#include "game/items/TitlePanel.h"

#include "engine/core/Statics.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/persistence/Inventory.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

// --- Fade --------------------------------------------------------------------------------------

namespace {
// The flag lives inside the function, so it exists from the first call on, whichever caller comes
// first. The second static registers the reset once, together with it.
bool& TitleOverrideFlag()
{
    static bool flag = false;
    static const int token = Engine::Statics::RegisterReset([] { flag = false; });
    (void)token;
    return flag;
}
} // namespace

bool ITitleFadeProvider::TutorialOverride() { return TitleOverrideFlag(); }
void ITitleFadeProvider::SetTutorialOverride(bool value) { TitleOverrideFlag() = value; }

bool TitlePanelFade::TutorialOverride() { return ITitleFadeProvider::TutorialOverride(); }

void TitlePanelFade::OnCreated()
{
    if (!manager) {
        manager = Object().GetComponentInParent<Workbench>();
    }
}

// Drops a fade begun earlier, such as the one from the panel's Hide in OnCreated, and starts fully
// transparent. With the target noted as false, the first Update that finds a provider wanting the
// title fades it in from 0.
void TitlePanelFade::Start()
{
    tween.Kill();
    if (Engine::CanvasGroup* canvasGroup = group.Get()) {
        canvasGroup->alpha = 0.0f;
    }
    isEnabled = false;
}

void TitlePanelFade::FadeTo(float alpha)
{
    tween.Kill();
    // Records where the fade is heading, not the present alpha: FadeTo(1.0f) gives true at once.
    // It is set even without a group, so Update does not ask again every frame.
    isEnabled = alpha > 0.5f;
    Engine::Ref<Engine::CanvasGroup> target = group;
    if (!target) {
        return;
    }
    // The callbacks hold their own copy of the reference and check it on each use, so a canvas
    // group destroyed during the fade is skipped.
    tween = Engine::Tweens::To([target] { return target ? target->alpha : 0.0f; },
                               [target](float value) {
                                   if (target) {
                                       target->alpha = value;
                                   }
                               },
                               alpha, fadeDuration)
                .SetOwner(*this);
}

void TitlePanelFade::Update()
{
    const Workbench* workbench = manager.Get();
    const Engine::SceneObject* model = workbench != nullptr ? workbench->CurrentItemModel() : nullptr;
    // Without a model or a provider the last target stands, which leaves the title to the panel's
    // Show and Hide.
    if (model == nullptr) {
        return;
    }
    // Only the active provider counts: a model switched to read mode keeps its pinch zoom inactive.
    const ITitleFadeProvider* provider = model->GetComponentInChildren<ITitleFadeProvider>();
    if (provider == nullptr) {
        return;
    }
    // Cuts to 0 instead of fading. Because the target becomes false, clearing the override lets
    // the next Update fade the title back in if the provider wants it.
    if (TutorialOverride()) {
        tween.Kill();
        if (Engine::CanvasGroup* canvasGroup = group.Get()) {
            canvasGroup->alpha = 0.0f;
        }
        isEnabled = false;
        return;
    }
    const bool show = provider->TitleShouldShow();
    // An unset target differs from both true and false, so either answer of the provider would
    // start a fade.
    if (show && isEnabled != true) {
        FadeTo(1.0f);
    } else if (!show && isEnabled != false) {
        FadeTo(0.0f);
    }
}

// --- Panel -------------------------------------------------------------------------------------

void TitlePanel::OnCreated()
{
    // The fade has to be found before Hide below, which does nothing without one.
    if (!fade) {
        fade = Object().GetComponent<TitlePanelFade>();
    }
    Hide();
    if (!manager) {
        manager = Object().GetComponentInParent<Workbench>();
    }
    if (Workbench* workbench = manager.Get()) {
        activeChangedSub = workbench->ActiveItemChanged.Add([this](const ItemUIDataPtr& data) { Show(data); });
    }
    SubscribeSaveFile();
    // A save file that comes later has its own inventory, so the subscription moves over each time
    // one is initialized.
    initializedSub = SaveFile::Initialized.Add([this] { SubscribeSaveFile(); });
}

void TitlePanel::OnDestroyed()
{
    SaveFile::Initialized.Remove(initializedSub);
    UnsubscribeSaveFile();
    if (Workbench* workbench = manager.Get()) {
        workbench->ActiveItemChanged.Remove(activeChangedSub);
    }
}

void TitlePanel::Hide()
{
    if (TitlePanelFade* panelFade = fade.Get()) {
        panelFade->FadeTo(0.0f);
    }
}

void TitlePanel::Show(const ItemUIDataPtr& data)
{
    if (data == nullptr) {
        Hide();
        return;
    }
    if (MirelLocalization::LocalizedText* title = titleText.Get()) {
        title->Localize(data->titleKey);
    }
    if (MirelLocalization::LocalizedText* description = descriptionText.Get()) {
        description->Localize(data->descriptionKey);
    }
    if (TitlePanelFade* panelFade = fade.Get()) {
        panelFade->FadeTo(1.0f);
    }
}

void TitlePanel::SubscribeSaveFile()
{
    // Dropping the old subscription first makes repeated calls harmless: one replacement calls
    // Show once.
    UnsubscribeSaveFile();
    const auto& save = SaveFile::Current();
    if (save == nullptr) {
        return;
    }
    subscribedSave = save;
    replacedSub = save->ActiveItems().ItemReplaced.Add([this](const std::string&, const std::string& newID) {
        if (const Workbench* workbench = manager.Get()) {
            Show(workbench->ItemDataFor(newID));
        }
    });
}

void TitlePanel::UnsubscribeSaveFile()
{
    // The save is held weakly; if it is already gone, there is nothing to remove the handler from.
    if (auto save = subscribedSave.lock()) {
        save->ActiveItems().ItemReplaced.Remove(replacedSub);
    }
    subscribedSave.reset();
}

} // namespace Trovask::Vorn
