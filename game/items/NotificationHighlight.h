#pragma once
// "New" markers: every collected item stays highlighted (a glowing icon that pulses between full
// and half alpha) until the player first selects it, and the inventory's open arrow glows while
// any item is highlighted and the inventory is closed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundEffect.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ItemUIData.h"
#include "game/items/Workbench.h"
#include "game/ui/MainUI.h"
#include "game/ui/Panel.h"

#include <memory>
#include <string>

namespace Trovask::Vorn {

class SaveFile;

struct HighlightDisplaySettings {
    float fadeInOutDuration = 0.4f;
    float pulseDuration = 0.7f;
    Audio::Sound::SoundEffectPtr soundEffect;
};

class NotificationHighlightDisplay {
public:
    Engine::Ref<Engine::Image> highlightImage;
    bool animateHighlightImageGlow = true;
    Engine::Ref<Engine::Image> simpleEnableImage;
    bool animateSimpleEnableImageGlow = true;
    std::shared_ptr<const HighlightDisplaySettings> settings;
    bool playSound = false;

    void EnableHighlight(const std::string& sprite);
    void DisableHighlight();
    void SetHighlightEnabled(bool enabled);
    bool IsEnabled() const;
    // Disables the display unless it was set up already.
    void Initialize();
    // The owner is gone: stop the tweens and the sound.
    void Destroy();
    bool IsInitialized() const { return isInitialized; }
    const Engine::Tween& PulseTween() const { return pulseTween; }

private:
    const HighlightDisplaySettings& Settings() const;
    void Fade(Engine::Image& image, bool enabled);

    bool isInitialized = false;
    bool soundPlaying = false;
    Engine::Tween fadeInTween;
    Engine::Tween pulseTween;
};

class NotificationHighlight : public Engine::Component {
public:
    NotificationHighlightDisplay display;

    static bool IsHighlighted(const std::string& itemID);
    static bool IsHighlighted(const ItemUIDataPtr& uiData) { return uiData != nullptr && IsHighlighted(uiData->ItemID()); }

    virtual bool IsHighlightedAndValid(const std::string& itemID) { return IsHighlighted(itemID); }
    virtual void RemoveHighlight(const std::string&) {}
    void Refresh(const std::string& itemID, const std::string& sprite);
    void ClearHighlight(const std::string& itemID);

protected:
    void OnCreated() override { display.Initialize(); }
    void OnDestroyed() override { display.Destroy(); }
};

class ItemSlotNotificationHighlight : public NotificationHighlight {
public:
    // Authoring default: the slot inside it.
    Engine::Ref<ItemSlot> itemSlot;
    Engine::Ref<Workbench> workbench;

    void RemoveHighlight(const std::string& itemID) override;
    void RefreshFromSlot();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnActiveItemChanged(const ItemUIDataPtr& data);
    Engine::Subscription displayChanged{}, activeChanged{};
};

// On the bag (the inventory's open button), which is not below the inventory panel: it follows
// the panel's openings and closings through the panel's events.
class InventoryArrowNotificationHighlight : public NotificationHighlight, public UI::IMainUIFadeHandler {
public:
    static constexpr const char* DefaultPanelID = "InventoryPanel";

    // Authoring default: the panel "InventoryPanel", looked up until found (it may be created
    // after the bag).
    Engine::Ref<UI::Panel> panel;

    // What the panel's opening and closing do to the glow.
    void OnPanelOpenStarted(UI::Panel& opening, bool playAnimation);
    void OnPanelCloseFinished(UI::Panel& closed);
    void OnFadeIn() override;
    void OnFadeOut() override;
    void RefreshArrow();
    bool IsHighlightedAndValid(const std::string& itemID) override;

protected:
    void OnCreated() override;
    void OnEnabled() override { ListenToPanel(); }
    void Start() override { ListenToPanel(); }
    void OnDestroyed() override;

private:
    void Subscribe();
    void ListenToPanel();
    void StopListeningToPanel();
    Engine::Ref<UI::Panel> listenedPanel;
    bool reenableOnFadeIn = false;
    std::weak_ptr<SaveFile> subscribedSave;
    Engine::Subscription highlightsChanged{}, initialized{}, panelOpening{}, panelClosed{};
};

} // namespace Trovask::Vorn
