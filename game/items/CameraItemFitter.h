#pragma once
// Places an item model's camera so the model fills the free part of the screen: the safe area (or
// the whole screen) less the padding of the inventory interface. The maths is Compute, on plain
// numbers; the component reads the box below the model root and its camera every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/math/Projection.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace Trovask::Vorn {

// In reference pixels (multiplied by the canvas's scale factor).
struct PixelPadding {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
};

class CameraItemFitter : public Engine::Component {
public:
    enum class FittingType { DefaultMode = 0, ReadMode = 1 };
    enum class FittingDimension { Horizontal = 0, Vertical = 1 };

    struct FitInput {
        // Half the world size of the item's box.
        Engine::Vector2 extents;
        // The free area in screen pixels.
        Engine::Rect area;
        Engine::Vector2 screenSize;
        // The camera as it is now (its pose, field of view and the screen).
        Engine::CameraProjection camera;
        Engine::Vector3 targetPosition;
        FittingType type = FittingType::DefaultMode;
    };
    struct FitResult {
        FittingDimension dimension = FittingDimension::Vertical;
        float distance = 0;
        Engine::Vector3 position;
    };

    // std::invalid_argument for a type outside the enum.
    static FittingDimension ChooseDimension(FittingType type, Engine::Vector2 extents, Engine::Vector2 areaSize);
    static FitResult Compute(const FitInput& input);
    // The screen (or safe) rect less the padding times the scale factor.
    static Engine::Rect PaddedArea(Engine::Rect area, const PixelPadding& padding, float scaleFactor);

    Engine::Ref<Engine::Camera> targetCamera;
    Engine::Ref<Engine::Canvas> canvas;
    bool useSafeArea = true;
    PixelPadding defaultPixelPadding;
    std::optional<PixelPadding> overridePadding;
    Engine::Vector3 FittedCameraPosition;
    bool applyNextFittedPosition = true;

    // The model root (the parent).
    Engine::SceneObject* Target() const { return Object().Parent(); }
    void Fit() { applyNextFittedPosition = true; }
    void FitInstant();
    Engine::Tween FitAnimated(float duration);
    Engine::Vector3 CalculateFittedCameraPositionReadMode(float itemWidth, std::optional<PixelPadding> padding);
    void ResetOverridePadding() { overridePadding.reset(); }
    // False (with an error logged once) while the model has no box or camera.
    bool CalculateFittedCameraPosition(FittingType type, Engine::Vector2 extents, Engine::Vector3& position);
    Engine::Vector2 ItemExtents() const;

protected:
    void OnCreated() override;
    void Update() override;

private:
    void Step();
    bool reportedMissing = false;
};

} // namespace Trovask::Vorn
