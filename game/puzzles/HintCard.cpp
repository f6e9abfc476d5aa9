/*
 * Runs a hint card that is filled by holding it, opens when full, and from then on toggles by
 * click. HintDisplayController keeps the state and the hold progress and reports changes through
 * visuals; HintDisplay turns them into colors, sounds, tweens and loaded content. An animated
 * opening or closing goes first to the HintMenu after a delay, and Open and Close do the movement,
 * so the controller's isOpen can run ahead of the display's. A single shared hot controller keeps
 * a second card from reacting while one is pressed. The scroll indicator just polls the card and
 * fades its images.
 */
#include "game/puzzles/HintCard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Layout.h"
#include "game/puzzles/HintMenu.h"
#include "game/ui/InputHelper.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

namespace {

// Content built from a template gets its layout a moment after it first shows.
constexpr float ContentFitDelay = 0.1f;

// Hands out the shared pointer by reference, so callers can read and set it. The static token
// registers the reset once, on the first call, so a statics reset leaves no pointer to an old
// controller behind.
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

// Tells whether the pointer that began the hold is still pressed. Negative ids are checked against
// mouse button 0; for a touch that is found, the ended and canceled phases already count as
// lifted.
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

// The controller's flag changes at once, while the visuals may wait for a delay before they move.
void HintDisplayController::SetOpen(bool open, bool playSound, bool instant)
{
    isOpen = open;
    visuals->ShowOpen(open, playSound, instant);
}

// Silent but not instant: the card still animates shut. The hold is dropped first, so a later
// release cannot toggle it again.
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
    // A used card's bar is left alone here, because ShowUsedDelayed empties it after its own
    // delay.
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

// The result tells whether this press may count as a click, which holds for a used card only. A
// press that starts a fill returns false, and so does one made while another card is hot.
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
    // The press must have begun on a used card too. Otherwise the release that ends a successful
    // fill would close the hint it has just opened. A drag is left to scrolling and does not
    // toggle.
    if (validToggleClickStarted && state == HintState::Used && !dragging) {
        SetOpen(!isOpen, true, false);
    }
    validToggleClickStarted = false;
}

// delta is in units of progress, where 1 is a full bar, while frameTime runs the cancel timer.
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
            // Must come before the next two calls: the change to Used takes half of this delay for
            // the gem, and the opening waits for the whole of it.
            visuals->SetOpenDelay(openDelayAfterFill);
            SetState(HintState::Used);
            SetOpen(true, true, false);
        }
    } else if (state != HintState::Used) {
        cancelTimer -= frameTime;
        // Progress survives a short release: draining starts only once cancelTime has run out
        // since the last filling tick. With drainFactor 2 and a delta of 0.01 the bar then loses
        // 0.02 per tick, down to 0.
        if (cancelTimer <= 0.0f) {
            openProgress = std::max(0.0f, openProgress - drainFactor * delta);
        }
    }
    visuals->ShowOpenProgress(openProgress);
}

// --- Fill bar ------------------------------------------------------------------------------

void HintBackgroundFill::SetFill(float progress)
{
    // The bar is made of two images that fill half each: progress 0.6 gives both a fillAmount of
    // 0.3.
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
    if (ScrollRect* scroll = scrollRect.Get()) {
        // Authored content only shows the layout in the tools; the hint takes its place.
        RectTransform* placeholder = scroll->content.Get();
        // The card may have been opened before this step, so content it has built itself must not
        // be taken for the placeholder.
        if (placeholder != nullptr && &placeholder->Object() != contentInstance.Get()) {
            placeholder->Object().Destroy();
            scroll->content = {};
        }
    }
    if (openSound) {
        openSoundEffect.SetEffect(openSound);
    }
    if (closeSound) {
        closeSoundEffect.SetEffect(closeSound);
    }
    openSoundEffect.Load(openSoundKey);
    closeSoundEffect.Load(closeSoundKey);
}

void HintDisplay::OnDestroyed()
{
    ReleaseContent();
    openSoundEffect.Release();
    closeSoundEffect.Release();
}

void HintDisplay::CaptureClosedTarget()
{
    // The menu may close its cards before their own creation step: capture on first need.
    if (closedCaptured) {
        return;
    }
    // Captured once, as later the card may stand at its open place. Without a RectTransform the
    // flag stays false and the next call tries again.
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
        // The index counts from 0 and the label from 1, so index 0 shows "1".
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
        // The gem changes halfway through the wait before the opening: with an openDelay of 0.4 it
        // changes after 0.2. Without a delay there is no wait.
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
        // The full bar is emptied at the moment the filled gem takes over as the sign of a used
        // hint.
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

// Has two paths. The instant one sets position, alpha and content right here and bypasses the
// menu; the other starts OpenCloseDelayed, which asks the menu, and leaves isOpen to Open and
// Close.
void HintDisplay::ShowOpen(bool openNow, bool playSound, bool instant)
{
    if (!instant && playSound) {
        UiSound& sound = openNow ? openSoundEffect : closeSoundEffect;
        // Code may set the effect after the card was created.
        if (const Audio::Sound::SoundEffectPtr& set = openNow ? openSound : closeSound) {
            sound.SetEffect(set);
        }
        sound.Play(&Object());
    }
    if (instant) {
        // A delayed opening or closing still waiting would otherwise overrule the instant state
        // later.
        Routines::Stop(running);
        isOpen = openNow;
        ApplyTarget(openNow ? open : closed);
        if (CanvasGroup* group = canvasGroup.Get()) {
            fadeTween.Kill();
            group->alpha = 1.0f;
        }
        if (openNow) {
            LiftAboveSiblings();
            RefreshContent();
        } else {
            ReleaseContent();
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
    // The delay serves one opening after a fill; clearing it lets later clicks act without a wait.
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
    LiftAboveSiblings();
    RefreshContent();
    AnimateTo(open);
}

void HintDisplay::Close()
{
    isOpen = false;
    AnimateTo(closed);
    // The hint stays readable while the card shrinks, and goes once it is closed.
    Routines::Stop(contentRelease);
    // Timed to the closing tween. Reopening before then cancels the release in RefreshContent, and
    // the content is kept.
    if (!shownContent.Empty()) {
        contentRelease = Routines::Start(*this, ReleaseContentDelayed(animationDuration));
    }
}

void HintDisplay::CloseInstant()
{
    // Stops a waiting OpenCloseDelayed first, so that it cannot reopen the card after this call.
    Routines::Stop(running);
    isOpen = false;
    StopTweens();
    ApplyTarget(closed);
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
    }
    ReleaseContent();
}

// Siblings later in the list are drawn on top, so an opening card has to become the last child.
// One that is last already, such as index 2 of 3, is left alone.
void HintDisplay::LiftAboveSiblings()
{
    SceneObject& self = Object();
    SceneObject* parent = self.Parent();
    // An inactive card is not drawn; moving it through the scene's roots would activate it.
    if (parent == nullptr || !self.ActiveInHierarchy() || self.SiblingIndex() + 1 == parent->ChildCount()) {
        return;
    }
    // Re-parenting appends to the parent's children; the detour keeps the local placement.
    self.SetParent(nullptr, false);
    self.SetParent(parent, false);
}

// --- Content -------------------------------------------------------------------------------

void HintDisplay::RefreshContent()
{
    // A card reopened while it shrinks must not lose its content to the release that Close has
    // scheduled.
    Routines::Stop(contentRelease);
    // A changed template drops the old instance and load first; an unchanged one goes on to the
    // check below, which keeps whatever is loading or already built.
    if (!(shownContent == ContentTemplate)) {
        ReleaseContent();
    }
    if (ContentTemplate.Empty() || contentHandle.IsValid() || contentInstance.IsAlive()) {
        return;
    }
    shownContent = ContentTemplate;
    contentHandle = Assets::LoadAsync<SceneTemplate>(ContentTemplate);
    // The callback holds a Ref instead of this, because the card may be destroyed before the load
    // ends.
    Ref<HintDisplay> self(this);
    // A release cancels the load and its callback, so a stale template never builds.
    contentHandle.OnCompleted([self](const LoadHandle&) {
        if (HintDisplay* card = self.Get(); card != nullptr && card->contentHandle.IsValid()) {
            card->BuildContent();
        }
    });
}

// Runs when the load completes and puts the instance under the viewport, or under the scroll rect
// or the card itself where there is none. On success the handle is kept until ReleaseContent, and
// a valid handle keeps RefreshContent from loading a second time.
void HintDisplay::BuildContent()
{
    if (!contentHandle.Succeeded()) {
        // The load has logged its error; the card stays empty and tries again when reopened.
        contentHandle.Release();
        return;
    }
    ScrollRect* scroll = scrollRect.Get();
    SceneObject* parent = &Object();
    if (scroll != nullptr) {
        parent = scroll->viewport.Get() != nullptr ? &scroll->viewport->Object() : &scroll->Object();
    }
    SceneObject* instance = Assets::Instantiate(contentHandle, Object().OwnerScene(), parent);
    if (instance == nullptr) {
        contentHandle.Release();
        return;
    }
    instance->SetName(shownContent.value);
    contentInstance = instance;
    if (scroll != nullptr) {
        scroll->content = instance->GetComponent<RectTransform>();
    }
    Routines::Stop(contentFit);
    contentFit = Routines::Start(*this, FitContentDelayed());
}

Routine HintDisplay::FitContentDelayed()
{
    co_await Seconds(ContentFitDelay);
    // Looked up again after the wait, since the content may have been released or replaced by
    // then.
    SceneObject* instance = contentInstance.Get();
    RectTransform* rect = instance != nullptr ? instance->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        co_return;
    }
    // As a vertical content-size fit: the height becomes the content's preferred height.
    const float preferred = LayoutRebuilder::PreferredSize(*rect, 1, true);
    if (preferred > 0.0f) {
        // sizeDelta is the height beyond what the anchors span, so the span is worked out first:
        // with a height of 500 and a sizeDelta of -100 it is 600, and a preferred height of 800
        // then needs a sizeDelta of 200.
        const float anchoredSpan = rect->Size().y - rect->sizeDelta.y;
        rect->sizeDelta.y = preferred - anchoredSpan;
    }
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

Routine HintDisplay::ReleaseContentDelayed(float delay)
{
    if (delay > 0.0f) {
        co_await Seconds(delay);
    }
    // Checked after the wait, as the card may have been opened again in the meantime.
    if (!isOpen) {
        ReleaseContent();
    }
}

// Undoes RefreshContent and BuildContent at whatever stage they are, and does nothing harmful when
// there is no content. The instance is destroyed before the handle of the template it was built
// from is released.
void HintDisplay::ReleaseContent()
{
    Routines::Stop(contentFit);
    Routines::Stop(contentRelease);
    if (SceneObject* instance = contentInstance.Get()) {
        // The scroll rect is detached only if it still points at this instance; other content
        // stays assigned.
        if (ScrollRect* scroll = scrollRect.Get(); scroll != nullptr && scroll->content.Get() != nullptr &&
                                                   &scroll->content->Object() == instance) {
            scroll->content = {};
        }
        instance->Destroy();
    }
    contentInstance = {};
    if (contentHandle.IsValid()) {
        contentHandle.Release();
    }
    contentHandle = {};
    // Forgetting the template makes the next opening load it again.
    shownContent = {};
}

void HintDisplay::StopTweens()
{
    positionTween.Kill();
    sizeTween.Kill();
    fadeTween.Kill();
}

void HintDisplay::ApplyTarget(const AnimationTarget& target)
{
    // Has to run before the card moves, or an open place would be stored as the closed one. target
    // can also be closed itself, passed by reference, and is then filled in by this call.
    CaptureClosedTarget();
    // A tween left running would overwrite the values set below on its next step.
    positionTween.Kill();
    sizeTween.Kill();
    if (RectTransform* rect = Rect()) {
        rect->anchoredPosition = target.position;
        rect->sizeDelta.y = target.panelHeight;
    }
}

// Moves position and height together; the width is not touched. The tween callbacks hold a Ref and
// do nothing once the RectTransform is gone.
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
    // Killed before the comparison, so that an earlier fade cannot carry on when the alpha happens
    // to match already.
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
        // The card can only withdraw the click, not grant one that was refused before.
        data.eligibleForClick = data.eligibleForClick && clickEligible;
    }
}

void HintDisplay::OnPointerUp(PointerEventData& data)
{
    if (Controller != nullptr) {
        Controller->PointerUp(data.dragging);
    }
}

// --- Scroll indicator ----------------------------------------------------------------------

void HintScrollIndicator::Start()
{
    const HintDisplay* card = hintDisplay.Get();
    wasOpen = card != nullptr && card->IsOpen();
    // The first state is set with duration 0, so images do not fade as the scene starts.
    FadeTo(wasOpen ? 1.0f : 0.0f, 0.0f);
}

void HintScrollIndicator::Update()
{
    const HintDisplay* card = hintDisplay.Get();
    const bool openNow = card != nullptr && card->IsOpen();
    // Fades start on a change only; restarting them in each frame would keep them from finishing.
    if (openNow != wasOpen) {
        wasOpen = openNow;
        FadeTo(openNow ? 1.0f : 0.0f, fadeDuration);
    }
}

void HintScrollIndicator::FadeTo(float alpha, float duration)
{
    // Earlier fades are stopped first, or two tweens would write the same alpha when the card
    // toggles quickly.
    for (Tween& fade : fades) {
        fade.Kill();
    }
    fades.clear();
    for (const Ref<Image>& ref : images) {
        Image* image = ref.Get();
        if (image == nullptr) {
            continue;
        }
        if (duration <= 0.0f) {
            // Without a duration the alpha is set directly and no tween is made; the color itself
            // stays as it is.
            image->color.a = alpha;
            continue;
        }
        Ref<Image> target = ref;
        fades.push_back(Tweens::To([target] { return target.Get() != nullptr ? target->color.a : 0.0f; },
                                   [target](float a) {
                                       if (Image* i = target.Get()) {
                                           i->color.a = a;
                                       }
                                   },
                                   alpha, duration)
                            .SetOwner(*this));
    }
}

} // namespace Trovask::Vorn::UI
