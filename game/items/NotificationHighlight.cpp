/*
 * Shows and hides the glow that marks highlighted items, on inventory slots and on the inventory
 * arrow. The display part switches the images, runs their fade and pulse tweens and handles the
 * sound. The highlight components decide when it is on: they listen to slot, workbench, save and
 * panel events, ask the inventory whether something is highlighted, and pass the answer to the
 * display through Refresh. Handlers capture the component itself, so what is added on creation has
 * to be removed on destruction.
 */
#include "game/items/NotificationHighlight.h"

#include "game/audio/SfxManager.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/Workbench.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

// --- Display -------------------------------------------------------------------------------------

const HighlightDisplaySettings& NotificationHighlightDisplay::Settings() const
{
    // The defaults live until the program ends, so the returned reference stays valid when no
    // settings are assigned.
    static const HighlightDisplaySettings defaults;
    return settings ? *settings : defaults;
}

// Both tweens are killed first, because an old pulse would go on writing the alpha against the new
// fade. The fade starts from the image's current alpha, so a change halfway through doesn't jump.
void NotificationHighlightDisplay::Fade(Engine::Image& image, bool enabled)
{
    fadeInTween.Kill();
    pulseTween.Kill();
    const HighlightDisplaySettings& tuning = Settings();
    Engine::Ref<Engine::Image> ref(&image);
    auto setAlpha = [ref](float alpha) {
        if (ref) {
            ref->color.a = alpha;
        }
    };
    const float pulse = tuning.pulseDuration;
    // The completion handler stores the pulse through this raw pointer, so the display must stay
    // at the same address while a fade is running.
    Engine::Tween* pulseSlot = &pulseTween;
    fadeInTween = Engine::Tweens::Float(image.color.a, enabled ? 1.0f : 0.0f, tuning.fadeInOutDuration, setAlpha);
    if (enabled) {
        fadeInTween.OnComplete([pulseSlot, setAlpha, pulse] {
            // The pulse starts once the fade has reached 1, then goes down to 0.5 and back.
            // Keeping it in pulseTween lets the next Fade or Destroy stop it.
            Engine::Sequence sequence = Engine::Tweens::NewSequence();
            sequence.Append(Engine::Tweens::Float(1.0f, 0.5f, pulse, setAlpha).SetEase(Engine::Ease::Linear));
            sequence.Append(Engine::Tweens::Float(0.5f, 1.0f, pulse, setAlpha).SetEase(Engine::Ease::Linear));
            sequence.SetLoops(-1);
            *pulseSlot = sequence;
        });
    }
}

void NotificationHighlightDisplay::SetHighlightEnabled(bool enabled)
{
    const std::pair<Engine::Image*, bool> images[] = {{highlightImage.Get(), animateHighlightImageGlow},
                                                      {simpleEnableImage.Get(), animateSimpleEnableImageGlow}};
    for (const auto& entry : images) {
        if (entry.first == nullptr) {
            continue;
        }
        entry.first->SetEnabled(enabled);
        if (entry.second) {
            Fade(*entry.first, enabled);
        }
    }
    if (playSound && Settings().soundEffect) {
        // Repeated refreshes may enable a highlight that is already on. The flag keeps the sound
        // from starting again until the highlight has been switched off.
        if (enabled && !soundPlaying) {
            Audio::Sound::SfxManager::RequestPlay(Settings().soundEffect);
            soundPlaying = true;
        } else if (!enabled) {
            Audio::Sound::SfxManager::Stop(Settings().soundEffect.get());
            soundPlaying = false;
        }
    }
    isInitialized = true;
}

// An empty sprite keeps the current picture. The inventory arrow relies on this, since it has no
// item of its own to take one from.
void NotificationHighlightDisplay::EnableHighlight(const std::string& sprite)
{
    if (Engine::Image* image = highlightImage.Get(); image != nullptr && !sprite.empty()) {
        image->sprite = sprite;
    }
    SetHighlightEnabled(true);
}

void NotificationHighlightDisplay::DisableHighlight() { SetHighlightEnabled(false); }

// highlightImage decides when it is set, and simpleEnableImage is asked only in its absence. With
// neither, the result is false.
bool NotificationHighlightDisplay::IsEnabled() const
{
    const Engine::Image* image = highlightImage.Get();
    if (image == nullptr) {
        image = simpleEnableImage.Get();
    }
    return image != nullptr && image->Enabled();
}

// Switches the highlight off unless it has already been set one way or the other, so a highlight
// enabled earlier stays on.
void NotificationHighlightDisplay::Initialize()
{
    if (!isInitialized) {
        DisableHighlight();
    }
}

// Killing the fade also keeps its completion handler from writing into a display that is going
// away.
void NotificationHighlightDisplay::Destroy()
{
    fadeInTween.Kill();
    pulseTween.Kill();
    if (soundPlaying && Settings().soundEffect) {
        Audio::Sound::SfxManager::Stop(Settings().soundEffect.get());
    }
    soundPlaying = false;
}

// --- Highlights --------------------------------------------------------------------------------

bool NotificationHighlight::IsHighlighted(const std::string& itemID)
{
    // With no inventory nothing counts as highlighted.
    const Inventory* items = Workbench::inventory();
    return items != nullptr && items->IsHighlighted(itemID);
}

// The test is IsHighlightedAndValid, which the inventory arrow replaces with its own rule.
void NotificationHighlight::Refresh(const std::string& itemID, const std::string& sprite)
{
    if (IsHighlightedAndValid(itemID)) {
        display.EnableHighlight(sprite);
    } else {
        display.DisableHighlight();
    }
}

void NotificationHighlight::ClearHighlight(const std::string& itemID)
{
    RemoveHighlight(itemID);
    display.DisableHighlight();
}

void ItemSlotNotificationHighlight::OnCreated()
{
    NotificationHighlight::OnCreated();
    // An authored slot is kept, and the search is just the fallback. The handles returned by Add
    // are stored because OnDestroyed needs them to unsubscribe.
    if (!itemSlot) {
        itemSlot = Object().GetComponentInChildren<ItemSlot>(true);
    }
    if (!workbench) {
        workbench = Workbench::Instance();
    }
    if (ItemSlot* slot = itemSlot.Get()) {
        displayChanged = slot->DisplayChanged.Add([this](const ItemUIDataPtr&) { RefreshFromSlot(); });
    }
    if (Workbench* bench = workbench.Get()) {
        activeChanged = bench->ActiveItemChanged.Add([this](const ItemUIDataPtr& data) { OnActiveItemChanged(data); });
    }
}

void ItemSlotNotificationHighlight::OnDestroyed()
{
    if (ItemSlot* slot = itemSlot.Get()) {
        slot->DisplayChanged.Remove(displayChanged);
    }
    if (Workbench* bench = workbench.Get()) {
        bench->ActiveItemChanged.Remove(activeChanged);
    }
    NotificationHighlight::OnDestroyed();
}

void ItemSlotNotificationHighlight::RefreshFromSlot()
{
    const ItemSlot* slot = itemSlot.Get();
    // An empty slot shows no highlight, whatever it showed before.
    if (slot == nullptr || slot->UIData() == nullptr) {
        display.DisableHighlight();
        return;
    }
    Refresh(slot->UIData()->ItemID(), slot->UIData()->iconHighlight);
}

// Putting an item on the workbench clears its highlight, in the inventory as well as on screen.
// The ids are compared because the event also reaches the slots of other items, and null data is
// ignored.
void ItemSlotNotificationHighlight::OnActiveItemChanged(const ItemUIDataPtr& data)
{
    const ItemSlot* slot = itemSlot.Get();
    if (data != nullptr && slot != nullptr && slot->UIData() != nullptr && slot->UIData()->ItemID() == data->ItemID()) {
        ClearHighlight(data->ItemID());
    }
}

void ItemSlotNotificationHighlight::RemoveHighlight(const std::string& itemID)
{
    if (Inventory* items = Workbench::inventory()) {
        items->RemoveHighlight(itemID);
    }
}

// --- Inventory arrow ---------------------------------------------------------------------------

void InventoryArrowNotificationHighlight::OnCreated()
{
    NotificationHighlight::OnCreated();
    Subscribe();
    // A newly initialised save brings its own highlight event, so the subscription has to move to
    // it.
    initialized = SaveFile::Initialized.Add([this] { Subscribe(); });
    ListenToPanel();
}

void InventoryArrowNotificationHighlight::Subscribe()
{
    // The old save is held weakly. If it is already gone, lock returns null and there is nothing
    // to remove.
    if (auto previous = subscribedSave.lock()) {
        previous->AnyHighlightChanged().Remove(highlightsChanged);
    }
    subscribedSave.reset();
    if (const auto& save = SaveFile::Current()) {
        subscribedSave = save;
        highlightsChanged = save->AnyHighlightChanged().Add([this] { RefreshArrow(); });
    }
    RefreshArrow();
}

void InventoryArrowNotificationHighlight::ListenToPanel()
{
    // Returning early while the listened panel is alive prevents a second pair of handlers on it.
    if (listenedPanel.IsAlive()) {
        return;
    }
    UI::Panel* target = panel.Get();
    if (target == nullptr && !UI::Panel::TryGet(DefaultPanelID, target)) {
        return;
    }
    StopListeningToPanel();
    panel = target;
    listenedPanel = target;
    panelOpening = target->OpenTransitionStarted.Add([this](UI::Panel& p, bool animate) { OnPanelOpenStarted(p, animate); });
    panelClosed = target->CloseTransitionFinished.Add([this](UI::Panel& p) { OnPanelCloseFinished(p); });
    RefreshArrow();
}

void InventoryArrowNotificationHighlight::StopListeningToPanel()
{
    // If the panel no longer exists there is nothing to remove from it, but the handles are still
    // cleared.
    if (UI::Panel* listened = listenedPanel.Get()) {
        listened->OpenTransitionStarted.Remove(panelOpening);
        listened->CloseTransitionFinished.Remove(panelClosed);
    }
    listenedPanel.Reset();
    panelOpening = panelClosed = {};
}

void InventoryArrowNotificationHighlight::OnDestroyed()
{
    SaveFile::Initialized.Remove(initialized);
    if (auto save = subscribedSave.lock()) {
        save->AnyHighlightChanged().Remove(highlightsChanged);
    }
    StopListeningToPanel();
    NotificationHighlight::OnDestroyed();
}

// The item id is ignored: one highlighted item anywhere is enough. An open panel hides the arrow's
// highlight, and a missing panel counts as closed.
bool InventoryArrowNotificationHighlight::IsHighlightedAndValid(const std::string&)
{
    const Inventory* items = Workbench::inventory();
    const UI::Panel* seen = panel.Get();
    return items != nullptr && items->IsAnyHighlighted() && (seen == nullptr || !seen->IsOpen());
}

void InventoryArrowNotificationHighlight::RefreshArrow() { Refresh({}, {}); }

// Hides the arrow's highlight as soon as the panel starts to open, while the check for its return
// waits until closing has finished.
void InventoryArrowNotificationHighlight::OnPanelOpenStarted(UI::Panel&, bool) { display.DisableHighlight(); }

void InventoryArrowNotificationHighlight::OnPanelCloseFinished(UI::Panel&) { RefreshArrow(); }

void InventoryArrowNotificationHighlight::OnFadeOut()
{
    // The state is recorded before the highlight is switched off, as IsEnabled would report false
    // afterwards. OnFadeIn uses it to bring the highlight back.
    reenableOnFadeIn = display.IsEnabled();
    display.DisableHighlight();
}

void InventoryArrowNotificationHighlight::OnFadeIn()
{
    if (reenableOnFadeIn) {
        display.EnableHighlight({});
    }
}

} // namespace Trovask::Vorn
