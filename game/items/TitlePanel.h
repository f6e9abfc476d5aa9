#pragma once
// The selected item's title and description above the workbench. The title fades in when an item
// is selected and out when none is; while a model is shown, the model's title fade provider (the
// pinch-zoom detector or the read mode) decides, and a tutorial can keep the title hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/items/ItemUIData.h"
#include "game/items/Workbench.h"
#include "game/localization/LocalizedText.h"

#include <memory>
#include <optional>
#include <string>

namespace Trovask::Vorn {

class SaveFile;

class TitlePanelFade : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> group;
    float fadeDuration = 0.5f;
    // Authoring default: the workbench among the parents.
    Engine::Ref<Workbench> manager;

    // Set by the tutorials while the title must stay hidden.
    static bool TutorialOverride();

    // The last target state: unset before the first fade.
    const std::optional<bool>& IsEnabled() const { return isEnabled; }
    void FadeTo(float alpha);

protected:
    void OnCreated() override;
    void OnDestroyed() override { tween.Kill(); }
    void Start() override;
    void Update() override;

private:
    std::optional<bool> isEnabled;
    Engine::Tween tween;
};

class TitlePanel : public Engine::Component {
public:
    Engine::Ref<MirelLocalization::LocalizedText> titleText;
    Engine::Ref<MirelLocalization::LocalizedText> descriptionText;
    // Authoring default: the fade on the same object.
    Engine::Ref<TitlePanelFade> fade;
    // Authoring default: the workbench among the parents.
    Engine::Ref<Workbench> manager;

    // The item's title and description, faded in; none fades the panel out (texts stay).
    void Show(const ItemUIDataPtr& data);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Hide();
    void SubscribeSaveFile();
    void UnsubscribeSaveFile();

    std::weak_ptr<SaveFile> subscribedSave;
    Engine::Subscription activeChangedSub{}, replacedSub{}, initializedSub{};
};

} // namespace Trovask::Vorn
