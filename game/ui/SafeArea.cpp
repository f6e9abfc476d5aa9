/*
 * Fits rectangles to the part of the screen that is free of cut-outs, stretches others beyond it,
 * and scales a canvas's reference resolution to the physical screen. Each component reads the
 * Screen state for itself and shares nothing with the others. The two fitting components work by
 * polling: they remember the safe area, the screen or canvas scale and their own size, and redo
 * the layout in LateUpdate when a remembered value differs. The resolution scaler computes its
 * result once in Start and again when Apply is called.
 */
#include "game/ui/SafeArea.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

namespace {
// A single NaN or infinity would carry through the divisions in ApplySafeArea into the anchors.
bool Finite(const Engine::Rect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
// Converted to float so that the ratios built from it keep their fractions.
Vector2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
} // namespace

// The lookup repeats on each call until a RectTransform is found. Inside the class this method
// hides the type of the same name, which is why the type is written Engine::Rect here.
RectTransform* SafeArea::Rect()
{
    if (rectTransform.IsNull()) {
        rectTransform = Object().GetComponent<RectTransform>();
    }
    return rectTransform.Get();
}

void SafeArea::ApplySafeArea(Axis axis)
{
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const Engine::Rect safe = Screen::SafeArea();
    const Vector2 screen = ScreenSize();
    if (!Finite(safe) || screen.x <= 0 || screen.y <= 0) {
        Log::Error("Invalid safe area.");
        return;
    }
    // Each test excludes only the other axis, so a value that is neither Horizontal nor Vertical
    // passes both.
    const bool horizontal = axis != Axis::Vertical;
    const bool vertical = axis != Axis::Horizontal;
    if (horizontal) {
        // Anchors are fractions of the screen. With a width of 1000 and a safe area from x = 50
        // that is 900 wide, they become 0.05 and 0.95.
        rect->anchorMin.x = safe.x / screen.x;
        rect->anchorMax.x = (safe.x + safe.width) / screen.x;
    }
    if (vertical) {
        rect->anchorMin.y = safe.y / screen.y;
        rect->anchorMax.y = (safe.y + safe.height) / screen.y;
    }
}

void SafeArea::ApplyBoth()
{
    ApplySafeArea(Axis::Horizontal);
    ApplySafeArea(Axis::Vertical);
    // These values are stored even when ApplySafeArea rejected the input, so a screen of zero size
    // is not tried again until something changes. The size is read after the anchors are set, so
    // that a resize caused by them does not look like a new change in the next LateUpdate.
    lastSafeArea = Screen::SafeArea();
    lastScreen = ScreenSize();
    if (RectTransform* rect = Rect()) {
        lastSize = rect->Size();
    }
}

void SafeArea::OnEnabled() { ApplyBoth(); }

void SafeArea::LateUpdate()
{
    const Engine::Rect safe = Screen::SafeArea();
    const RectTransform* rect = Rect();
    const bool sizeChanged = rect != nullptr && rect->Size() != lastSize;
    // The remembered values start at -1, which no real screen size matches.
    if (!(safe == lastSafeArea) || ScreenSize() != lastScreen || sizeChanged) {
        ApplyBoth();
    }
}

// ---------------------------------------------------------------------------------------------

void SafeAreaEnvelope::Initialise()
{
    // A canvas that was found ends the search for good; without one, a later call looks again and
    // refreshes the safe area too.
    if (!canvas.IsNull()) {
        return;
    }
    currentSafeArea = Screen::SafeArea();
    rectTransform = Object().GetComponent<RectTransform>();
    canvas = Object().GetComponentInParent<Canvas>();
    if (Canvas* c = canvas.Get()) {
        currentCanvasScale = c->ScaleFactor();
    }
}

void SafeAreaEnvelope::Stretch()
{
    RectTransform* rect = rectTransform.Get();
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones, before the divisions below.
    if (rect == nullptr || !(currentCanvasScale > 0)) {
        return;
    }
    const Engine::Rect safe = currentSafeArea;
    const Vector2 screen = ScreenSize();
    const float left = std::abs(safe.x);
    const float bottom = std::abs(safe.y);
    // The margin on the far side is what remains after the safe width and the near margin. For a
    // screen 1000 wide with safe x = 40 and width 920 it is 1000 - 920 - 40 = 40.
    const float right = std::abs((screen.x - safe.width) - safe.x);
    const float top = std::abs((screen.y - safe.height) - safe.y);
    // The lower offsets are negative and the upper ones positive, so both push outwards from the
    // anchors; a side that is not enabled gets 0 and stays on its anchor. A left margin of 40
    // gives -(40 + 10) = -50 pixels, which is -25 canvas units at scale 2.
    const Vector2 lower(EnvelopeLeft ? -(left + Overshoot) : 0.0f, EnvelopeDown ? -(bottom + Overshoot) : 0.0f);
    const Vector2 upper(EnvelopeRight ? right + Overshoot : 0.0f, EnvelopeUp ? top + Overshoot : 0.0f);
    rect->SetOffsetMin(lower / currentCanvasScale);
    rect->SetOffsetMax(upper / currentCanvasScale);
    // Remembers the size the stretch itself produced, so that LateUpdate does not take it for an
    // outside change.
    lastSize = rect->Size();
}

void SafeAreaEnvelope::OnCreated()
{
    Initialise();
    Stretch();
}

void SafeAreaEnvelope::LateUpdate()
{
    RectTransform* rect = rectTransform.Get();
    // A changed size is the trigger: the safe area and canvas scale are compared only in a frame
    // where the size differs from the remembered one.
    if (rect == nullptr || rect->Size() == lastSize) {
        return;
    }
    lastSize = rect->Size();
    Initialise();
    Canvas* c = canvas.Get();
    if (c == nullptr) {
        return;
    }
    const Engine::Rect safe = Screen::SafeArea();
    const float scale = c->ScaleFactor();
    // Compared with a tolerance, so rounding noise alone does not cause another stretch.
    const bool safeChanged = !Math::Approximately(safe.x, currentSafeArea.x) || !Math::Approximately(safe.y, currentSafeArea.y) ||
                             !Math::Approximately(safe.width, currentSafeArea.width) ||
                             !Math::Approximately(safe.height, currentSafeArea.height);
    if (safeChanged || !Math::Approximately(scale, currentCanvasScale)) {
        currentSafeArea = safe;
        currentCanvasScale = scale;
        if (scale > 0) {
            Stretch();
        }
    }
}

void SafeAreaEnvelope::OnDisabled()
{
    // Released: the offsets are the rectangle's own again.
    lastSize = {-1, -1};
}

// ---------------------------------------------------------------------------------------------

float ReferenceResolutionScaler::CanvasScale() const
{
    // Only a canvas on this same object counts; without one, pixels and canvas units are treated
    // as equal.
    const Canvas* canvas = Object().GetComponent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

Vector3 ReferenceResolutionScaler::RuntimeResolution() const
{
    Vector2 resolution = referenceResolution;
    const float scale = CanvasScale();
    if (respectSafeArea && scale > 0) {
        const Engine::Rect safe = Screen::SafeArea();
        const Vector2 screen = ScreenSize();
        // Adds the pixels lost to the safe area, converted to canvas units. A screen 2000 high
        // with a safe height of 1800 at scale 2 adds 100, so 1920 becomes 2020.
        resolution += Vector2(screen.x - safe.width, screen.y - safe.height) / scale;
    }
    return {resolution.x, resolution.y, 0};
}

float ReferenceResolutionScaler::Multiplier() const
{
    // A reported density of about 0 means unknown, and the configured fallback takes its place.
    const float dpi = Math::Approximately(Screen::Dpi(), 0.0f) ? fallbackScreenDPI : Screen::Dpi();
    const Vector2 screen = ScreenSize();
    const float diagonal = dpi > 0 ? std::sqrt(screen.x * screen.x + screen.y * screen.y) / dpi : 0.0f;
    // Places the diagonal between the two devices' sizes and reads the multiplier off the line
    // between them. With the defaults, 8.25 inches is halfway, t = 0.5, giving 1 + 0.5 * 0.7 =
    // 1.35.
    const float t = Math::InverseLerp(smallestDevice.x, largestDevice.x, diagonal);
    return smallestDevice.y + t * (largestDevice.y - smallestDevice.y);
}

Vector2 ReferenceResolutionScaler::Apply()
{
    // Starts from the configured resolution, not from an earlier result, so repeated calls do not
    // pile up the multiplier.
    referenceResolutionRuntime = RuntimeResolution();
    const float multiplier = Multiplier();
    const Vector2 result(referenceResolutionRuntime.x * multiplier, referenceResolutionRuntime.y * multiplier);
    if (CanvasScaler* scaler = canvasScaler.Get()) {
        scaler->referenceResolution = result;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------

void ScreenResolutionChangedHandler::OnCreated()
{
    // Taking the starting size here keeps the first Update from reporting a change that never
    // happened.
    lastWidth = Screen::Width();
    lastHeight = Screen::Height();
}

void ScreenResolutionChangedHandler::Update()
{
    if (Screen::Width() != lastWidth || Screen::Height() != lastHeight) {
        // Stored before the event is raised, so one change is reported once.
        lastWidth = Screen::Width();
        lastHeight = Screen::Height();
        ScreenResolutionChanged.Raise();
    }
}

void ResetRectTransform::OnCreated()
{
    if (auto* rect = Object().GetComponent<RectTransform>()) {
        // With both offsets at zero the rectangle's edges lie exactly on its anchors.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

} // namespace Trovask::Vorn::UI
