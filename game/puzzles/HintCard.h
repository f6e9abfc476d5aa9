#pragma once
// One hint card of the hint menu and the logic behind it. A card is taken by pressing and holding
// it until its fill bar is full; a taken card opens in place and can be closed and reopened with
// taps. Only the first hint not yet taken can be taken.
//
// HintDisplayController is the per-card logic, free of any scene object so the rules can be
// driven directly; HintDisplay is the card on screen (IHintDisplayVisuals) and forwards the
// pointer to its controller.
//
// An opened card shows its hint: the content template (a "template" asset) is loaded and built
// into the viewport of the card's scroll view, where it becomes the scroll content. The content
// goes (instance destroyed, load released) once the card has finished closing, when the menu
// closes, and when the menu shows another puzzle's hints.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/SoundEffect.h"
#include "game/ui/UiSound.h"

#include <string>
#include <vector>

namespace Trovask::Vorn::UI {

class HintMenu;

enum class HintState { Locked = 0, Usable = 1, Used = 2 };

class IHintDisplayVisuals {
public:
    virtual ~IHintDisplayVisuals() = default;
    virtual void ShowState(HintState state) = 0;
    virtual void ShowOpenProgress(float progress) = 0;
    virtual void ShowOpen(bool open, bool playSound, bool instant) = 0;
    virtual void SetOpenDelay(float seconds) = 0;
};

// What the controller asks of its menu.
class IHintControllerOwner {
public:
    virtual ~IHintControllerOwner() = default;
    // True while a hint is open (or a card is on its way to open): no other card may fill then.
    virtual bool AnyHintOpen() const = 0;
};

class HintDisplayController {
public:
    static constexpr float cancelTime = 0.1f;
    // Delay between a full bar and the card opening.
    static constexpr float openDelayAfterFill = 0.4f;
    static constexpr float drainFactor = 3.0f;

    HintDisplayController(IHintDisplayVisuals& visuals, int index, IHintControllerOwner* owner = nullptr)
        : visuals(&visuals), owner(owner), index(index)
    {
    }

    // The controller that owns the pointer right now, or none.
    static HintDisplayController* HotController();
    static void ClearHotController();

    int Index() const { return index; }
    HintState State() const { return state; }
    bool IsOpen() const { return isOpen; }
    bool IsOpening() const { return isOpening; }
    float OpenProgress() const { return openProgress; }

    void SetState(HintState newState);
    // Sets the open flag and shows it (with sound unless instant).
    void SetOpen(bool open, bool playSound, bool instant);
    // Without sound, as for a new collection: the flag drops and the card closes.
    void CloseSilently();
    // Drops a hold in progress: the bar empties at once and the pointer is released.
    void CancelHold();
    void ResetProgress();

    // Pointer handling. pointerId is the finger (or the mouse's id) that pressed the card; the
    // returned flag tells whether the press may count as a click.
    bool PointerDown(int pointerId);
    void PointerUp(bool dragging);
    // delta = frame time x fill speed.
    void Tick(float delta, float frameTime);

    // Is the finger that started the hold still on the screen? Replaceable for tools and tests.
    static bool PointerStillDown(int pointerId);

private:
    IHintDisplayVisuals* visuals = nullptr;
    IHintControllerOwner* owner = nullptr;
    int index = 0;
    bool isOpen = false;
    HintState state = HintState::Locked;
    bool isOpening = false;
    float openProgress = 0.0f;
    bool validToggleClickStarted = false;
    float cancelTimer = cancelTime;
    int holdingPointer = 0;
};

// The fill bar: grows from both sides, each half filled to progress / 2.
class HintBackgroundFill : public Engine::Component {
public:
    Engine::Ref<Engine::Image> left;
    Engine::Ref<Engine::Image> right;

    void SetFill(float progress);
};

class HintDisplay : public Engine::Component,
                    public IHintDisplayVisuals,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IPointerClickHandler {
public:
    // Where an open card goes: its anchored position and height.
    struct AnimationTarget {
        Engine::Vector2 position;
        float panelHeight = 612.0f;
    };

    Engine::AssetKey ContentTemplate;
    HintDisplayController* Controller = nullptr;

    Engine::Ref<Engine::Image> border;
    Engine::Ref<Engine::Image> diamond;
    Engine::Ref<Engine::Text> lockedNumber;
    Engine::Color disabledColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Engine::Color disabledColorBorder = Engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    Engine::Color enabledColor = Engine::Color::White();
    Engine::Color darkEnabledColor = Engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    // The card's scroll view: the hint content is built into its viewport (the scroll view's own
    // object when it has none) and becomes its content. Whatever content it holds when the card
    // is created is a placeholder and is removed.
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    AnimationTarget open;
    float animationDuration = 1.0f;
    Engine::Ease easeCurve = Engine::Ease::InOutQuad;
    // Set by code; when unset, the sounds authored by key below are loaded.
    Audio::Sound::SoundEffectPtr openSound;
    Audio::Sound::SoundEffectPtr closeSound;
    Engine::AssetKey openSoundKey;
    Engine::AssetKey closeSoundKey;
    std::string diamond_Empty;
    std::string diamond_Filled;
    Engine::Ref<HintBackgroundFill> backgroundFill;
    // Authoring default: the menu among the parents.
    Engine::Ref<HintMenu> hintMenu;

    int HintIndex() const { return hintIndex; }
    void SetHintIndex(int index);
    bool IsOpen() const { return isOpen; }
    float OpenDelay() const { return openDelay; }
    const AnimationTarget& ClosedTarget() const { return closed; }
    // The content template the card shows or is loading (empty while it shows none).
    const Engine::AssetKey& ShownContent() const { return shownContent; }
    // The built content, once its template has loaded; nullptr otherwise.
    Engine::SceneObject* ContentInstance() const { return contentInstance.Get(); }
    // Destroys the content and releases its template.
    void ReleaseContent();

    // IHintDisplayVisuals
    void ShowState(HintState state) override;
    void ShowOpenProgress(float progress) override;
    void ShowOpen(bool open, bool playSound, bool instant) override;
    void SetOpenDelay(float seconds) override { openDelay = seconds; }

    // Called by the menu.
    void Open();
    void Close();
    void FadeTo(float alpha);
    // Closed target and alpha 1 at once; any pending open or close is dropped, the content goes.
    void CloseInstant();

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override { (void)data; }

    // The authoring check.
    void OnValidate();

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Engine::RectTransform* Rect() const;
    // Draws the card above the other children of its parent (the last sibling draws last).
    void LiftAboveSiblings();
    void RefreshContent();
    void BuildContent();
    Engine::Routine FitContentDelayed();
    Engine::Routine ReleaseContentDelayed(float delay);
    void AnimateTo(const AnimationTarget& target);
    void ApplyTarget(const AnimationTarget& target);
    Engine::Routine OpenCloseDelayed(bool open);
    Engine::Routine ShowUsedDelayed(float delay);
    void StopTweens();
    void CaptureClosedTarget();

    int hintIndex = 0;
    bool isOpen = false;
    float openDelay = 0.0f;
    AnimationTarget closed;
    bool closedCaptured = false;
    Engine::AssetKey shownContent;
    Engine::AssetHandle<Engine::SceneTemplate> contentHandle;
    Engine::Ref<Engine::SceneObject> contentInstance;
    Engine::RoutineHandle contentFit{};
    Engine::RoutineHandle contentRelease{};
    UiSound openSoundEffect;
    UiSound closeSoundEffect;
    Engine::Tween positionTween;
    Engine::Tween sizeTween;
    Engine::Tween fadeTween;
    Engine::RoutineHandle running{};
    Engine::RoutineHandle usedDelayed{};
};

// Images (scroll hints, say) that show while their card is open: at the start they take alpha 1
// or 0 at once, afterwards they fade to the new alpha over fadeDuration whenever the card opens
// or closes.
class HintScrollIndicator : public Engine::Component {
public:
    Engine::Ref<HintDisplay> hintDisplay;
    std::vector<Engine::Ref<Engine::Image>> images;
    float fadeDuration = 0.5f;

    bool WasOpen() const { return wasOpen; }

protected:
    void Start() override;
    void Update() override;

private:
    void FadeTo(float alpha, float duration);
    bool wasOpen = false;
    std::vector<Engine::Tween> fades;
};

} // namespace Trovask::Vorn::UI
