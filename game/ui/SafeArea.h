#pragma once
// Fitting the interface to the screen: rectangles fitted into the safe area (clear of notches and
// rounded corners), backgrounds stretched past it to the screen edge, canvases whose reference
// resolution grows with the physical screen size, and a watch on the screen resolution.
//
// The engine's layout has no driven-property passes: SafeArea applies its anchors when enabled
// and whenever the screen, its safe area or its rectangle's size changes (checked late in each
// frame), horizontal first, then vertical.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace Trovask::Vorn::UI {

class SafeArea : public Engine::Component {
public:
    enum class Axis { Horizontal = 1, Vertical = 2 };

    // Sets the anchors of the axis from the screen's safe area; any other axis value sets both.
    // A safe area with a non-finite value, or a screen of zero size, logs "Invalid safe area."
    // and changes nothing.
    void ApplySafeArea(Axis axis);
    void ApplyBoth();

protected:
    void OnEnabled() override;
    void LateUpdate() override;

private:
    Engine::RectTransform* Rect();
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Rect lastSafeArea{-1, -1, -1, -1};
    Engine::Vector2 lastScreen{-1, -1};
    Engine::Vector2 lastSize{-1, -1};
};

class SafeAreaEnvelope : public Engine::Component {
public:
    static constexpr float Overshoot = 10.0f;

    bool EnvelopeUp = false;
    bool EnvelopeDown = false;
    bool EnvelopeLeft = false;
    bool EnvelopeRight = false;

    // Remembers the safe area and canvas scale, and stretches the enabled sides 10 pixels past
    // the screen edge (in canvas units). A canvas scale of 0 or less stretches nothing.
    void Stretch();
    Engine::Rect CurrentSafeArea() const { return currentSafeArea; }

protected:
    void OnCreated() override;
    void LateUpdate() override;
    void OnDisabled() override;

private:
    void Initialise();

    Engine::Rect currentSafeArea;
    float currentCanvasScale = 0.0f;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Vector2 lastSize{-1, -1};
};

class ReferenceResolutionScaler : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    float fallbackScreenDPI = 320.0f;
    Engine::Vector2 referenceResolution{1080, 1920};
    // A screen diagonal in inches and the multiplier for it.
    Engine::Vector2 smallestDevice{6.5f, 1.0f};
    Engine::Vector2 largestDevice{10.0f, 1.7f};
    bool respectSafeArea = false;

    // The reference resolution after the safe-area adjustment (z = 0).
    Engine::Vector3 RuntimeResolution() const;
    // The multiplier for the current screen.
    float Multiplier() const;
    // multiplier x runtime resolution, and sets it on the scaler when there is one.
    Engine::Vector2 Apply();

protected:
    void Start() override { Apply(); }

private:
    float CanvasScale() const;
    Engine::Vector3 referenceResolutionRuntime;
};

class ScreenResolutionChangedHandler : public Engine::Component {
public:
    Engine::Event<> ScreenResolutionChanged;

protected:
    void OnCreated() override;
    void Update() override;

private:
    int lastWidth = 0;
    int lastHeight = 0;
};

// Zeroes its rectangle's offsets when created.
class ResetRectTransform : public Engine::Component {
protected:
    void OnCreated() override;
};

struct PixelPadding {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    float Top() const { return top; }
    float Bottom() const { return bottom; }
    float Left() const { return left; }
    float Right() const { return right; }
};

} // namespace Trovask::Vorn::UI
