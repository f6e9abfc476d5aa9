#include "game/puzzles/HintCard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "game/audio/SfxManager.h"
#include "game/puzzles/HintMenu.h"
#include "game/ui/InputHelper.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

namespace {

HintDisplayController*& Hot()
{
    static HintDisplayController* hot = nullptr;
    static const int token = Statics::RegisterReset([] { hot = nullptr; });
    (void)token;
    return hot;
}

} // namespace

// --- Controller ----------------------------------------------------------------------------

HintDisplayController* HintDisplayController::HotController() { return Hot(); }
void HintDisplayController::ClearHotController() { Hot() = nullptr; }

bool HintDisplayController::PointerStillDown(int pointerId)
{
    if (pointerId < 0) {
        return Input::GetMouseButton(0);
    }
    Touch touch;
    if (InputHelper::GetTouch(pointerId, touch)) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    // Off touch platforms the mouse reports as pointer 0.
    return pointerId == InputHelper::MousePointerID && Input::TouchCount() == 0 && Input::GetMouseButton(0);
}

void HintDisplayController::SetState(HintState newState)
{
    state = newState;
    visuals->ShowState(state);
}

void HintDisplayController::SetOpen(bool open, bool playSound, bool instant)
{
    isOpen = open;
    visuals->ShowOpen(open, playSound, instant);
}

void HintDisplayController::CloseSilently()
{
    CancelHold();
    SetOpen(false, false, false);
}

void HintDisplayController::CancelHold()
{
    if (Hot() == this) {
        Hot() = nullptr;
    }
    isOpening = false;
    validToggleClickStarted = false;
    if (state != HintState::Used) {
        ResetProgress();
    }
}

void HintDisplayController::ResetProgress()
{
    openProgress = 0.0f;
    cancelTimer = cancelTime;
    visuals->ShowOpenProgress(openProgress);
}

bool HintDisplayController::PointerDown(int pointerId)
{
    if (Hot() != nullptr && Hot() != this) {
        return false;
    }
    Hot() = this;
    holdingPointer = pointerId;
    if (state == HintState::Used) {
        validToggleClickStarted = true;
        return true;
    }
    // A card may only fill while no hint is open: its opening would be refused.
    if (state == HintState::Usable && !isOpen && (owner == nullptr || !owner->AnyHintOpen())) {
        isOpening = true;
    }
    return false;
}

void HintDisplayController::PointerUp(bool dragging)
{
    if (Hot() != this) {
        return;
    }
    Hot() = nullptr;
    isOpening = false;
    if (validToggleClickStarted && state == HintState::Used && !dragging) {
        SetOpen(!isOpen, true, false);
    }
    validToggleClickStarted = false;
}

void HintDisplayController::Tick(float delta, float frameTime)
{
    // A finger lifted where the card did not see it (or a lost touch) ends the hold.
    if (isOpening && !PointerStillDown(holdingPointer)) {
        isOpening = false;
        if (Hot() == this) {
            Hot() = nullptr;
        }
    }
    if (isOpening) {
        openProgress += delta;
        cancelTimer = cancelTime;
        if (openProgress >= 1.0f) {
            openProgress = 1.0f;
            isOpening = false;
            visuals->SetOpenDelay(openDelayAfterFill);
            SetState(HintState::Used);
            SetOpen(true, true, false);
        }
    } else if (state != HintState::Used) {
        cancelTimer -= frameTime;
        if (cancelTimer <= 0.0f) {
            openProgress = std::max(0.0f, openProgress - drainFactor * delta);
        }
    }
    visuals->ShowOpenProgress(openProgress);
}

// --- Fill bar ------------------------------------------------------------------------------

void HintBackgroundFill::SetFill(float progress)
{
    for (Image* image : {left.Get(), right.Get()}) {
        if (image != nullptr) {
            image->fillAmount = progress * 0.5f;
        }
    }
}

// --- Card ----------------------------------------------------------------------------------

void HintDisplay::OnValidate() { animationDuration = std::max(0.0f, animationDuration); }

void HintDisplay::OnCreated()
{
    OnValidate();
    if (hintMenu.IsNull()) {
        hintMenu = Object().GetComponentInParent<HintMenu>();
    }
    if (canvasGroup.IsNull()) {
        canvasGroup = Object().GetComponent<CanvasGroup>();
    }
    CaptureClosedTarget();
}

void HintDisplay::CaptureClosedTarget()
{
    // The menu may close its cards before their own creation step: capture on first need.
    if (closedCaptured) {
        return;
    }
    if (RectTransform* rect = Rect()) {
        closed.position = rect->anchoredPosition;
        closed.panelHeight = rect->sizeDelta.y;
        closedCaptured = true;
    }
}

void HintDisplay::OnDisabled() { StopTweens(); }

void HintDisplay::SetHintIndex(int index)
{
    hintIndex = index;
    if (Text* number = lockedNumber.Get()) {
        number->text = std::to_string(index + 1);
    }
}

RectTransform* HintDisplay::Rect() const { return Object().GetComponent<RectTransform>(); }

void HintDisplay::ShowState(HintState state)
{
    if (Routines::IsRunning(usedDelayed)) {
        Log::Error("Already invoking ShowUsedDelayed.");
    }
    Image* gem = diamond.Get();
    Image* frame = border.Get();
    Text* number = lockedNumber.Get();
    switch (state) {
    case HintState::Locked:
        if (gem != nullptr) {
            gem->Object().SetActive(false);
        }
        if (frame != nullptr) {
            frame->color = disabledColorBorder;
        }
        if (number != nullptr) {
            number->color = disabledColor;
        }
        break;
    case HintState::Usable:
        if (gem != nullptr) {
            gem->Object().SetActive(true);
            gem->sprite = diamond_Empty;
        }
        if (frame != nullptr) {
            frame->color = Color::White();
        }
        if (number != nullptr) {
            number->color = enabledColor;
        }
        break;
    case HintState::Used:
        usedDelayed = Routines::Start(*this, ShowUsedDelayed(openDelay * 0.5f));
        break;
    }
}

Routine HintDisplay::ShowUsedDelayed(float delay)
{
    if (delay > 0.0f) {
        co_await Seconds(delay);
    }
    if (Controller != nullptr) {
        Controller->ResetProgress();
    }
    if (Image* gem = diamond.Get()) {
        gem->Object().SetActive(true);
        gem->sprite = diamond_Filled;
    }
    if (Text* number = lockedNumber.Get()) {
        number->color = darkEnabledColor;
    }
    if (Image* frame = border.Get()) {
        frame->color = Color::White();
    }
}

void HintDisplay::ShowOpenProgress(float progress)
{
    if (HintBackgroundFill* fill = backgroundFill.Get()) {
        fill->SetFill(progress);
    }
}

void HintDisplay::ShowOpen(bool openNow, bool playSound, bool instant)
{
    if (!instant && playSound) {
        const auto& sound = openNow ? openSound : closeSound;
        if (sound) {
            Audio::Sound::SfxManager::RequestPlay(sound, &Object());
        }
    }
    if (instant) {
        Routines::Stop(running);
        isOpen = openNow;
        ApplyTarget(openNow ? open : closed);
        if (CanvasGroup* group = canvasGroup.Get()) {
            fadeTween.Kill();
            group->alpha = 1.0f;
        }
        if (openNow) {
            shownContent = ContentTemplate;
        }
        return;
    }
    if (isOpen != openNow) {
        if (Routines::IsRunning(running)) {
            Log::Error("Coroutine is already running.");
        }
        running = Routines::Start(*this, OpenCloseDelayed(openNow));
    }
}

Routine HintDisplay::OpenCloseDelayed(bool openNow)
{
    if (openDelay > 0.0f) {
        co_await Seconds(openDelay);
    }
    openDelay = 0.0f;
    if (HintMenu* menu = hintMenu.Get()) {
        if (openNow) {
            menu->OpenHint(hintIndex);
        } else {
            menu->CloseHint(hintIndex);
        }
    }
}

void HintDisplay::Open()
{
    isOpen = true;
    shownContent = ContentTemplate;
    AnimateTo(open);
}

void HintDisplay::Close()
{
    isOpen = false;
    AnimateTo(closed);
}

void HintDisplay::CloseInstant()
{
    Routines::Stop(running);
    isOpen = false;
    StopTweens();
    ApplyTarget(closed);
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
    }
}

void HintDisplay::StopTweens()
{
    positionTween.Kill();
    sizeTween.Kill();
    fadeTween.Kill();
}

void HintDisplay::ApplyTarget(const AnimationTarget& target)
{
    CaptureClosedTarget();
    positionTween.Kill();
    sizeTween.Kill();
    if (RectTransform* rect = Rect()) {
        rect->anchoredPosition = target.position;
        rect->sizeDelta.y = target.panelHeight;
    }
}

void HintDisplay::AnimateTo(const AnimationTarget& target)
{
    CaptureClosedTarget();
    positionTween.Kill();
    sizeTween.Kill();
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    Ref<RectTransform> ref = rect;
    positionTween = Tweens::To([ref] { return ref.Get() != nullptr ? ref->anchoredPosition : Vector2(); },
                               [ref](Vector2 v) {
                                   if (RectTransform* r = ref.Get()) {
                                       r->anchoredPosition = v;
                                   }
                               },
                               target.position, animationDuration)
                        .SetEase(easeCurve)
                        .SetOwner(*this);
    sizeTween = Tweens::To([ref] { return ref.Get() != nullptr ? ref->sizeDelta.y : 0.0f; },
                           [ref](float h) {
                               if (RectTransform* r = ref.Get()) {
                                   r->sizeDelta.y = h;
                               }
                           },
                           target.panelHeight, animationDuration)
                    .SetEase(easeCurve)
                    .SetOwner(*this);
}

void HintDisplay::FadeTo(float alpha)
{
    fadeTween.Kill();
    CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr || std::fabs(group->alpha - alpha) < 1e-4f) {
        return;
    }
    Ref<CanvasGroup> ref = group;
    fadeTween = Tweens::To([ref] { return ref.Get() != nullptr ? ref->alpha : 0.0f; },
                           [ref](float a) {
                               if (CanvasGroup* g = ref.Get()) {
                                   g->alpha = a;
                               }
                           },
                           alpha, animationDuration)
                    .SetOwner(*this);
}

void HintDisplay::OnPointerDown(PointerEventData& data)
{
    if (Controller != nullptr) {
        const bool clickEligible = Controller->PointerDown(data.pointerId);
        data.eligibleForClick = data.eligibleForClick && clickEligible;
    }
}

void HintDisplay::OnPointerUp(PointerEventData& data)
{
    if (Controller != nullptr) {
        Controller->PointerUp(data.dragging);
    }
}

} // namespace Trovask::Vorn::UI
