#pragma once
// Places an item model's camera so the model fills the free part of the screen: the safe area (or
// the whole screen) less the padding of the inventory interface. The maths is Compute, on plain
// numbers. The model is fitted by the ball around its turning point that holds everything it
// draws, so no turn of the player's fingers can carry a part of it out of that area; the ball is
// measured when a fit is asked for (models change shape only then). A model that draws nothing
// yet falls back to the box below the model root.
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
        // When above 0: the radius of the ball around targetPosition that holds the model in
        // every orientation; it is fitted in place of the box.
        float radius = 0;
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
    // The largest distance from `pivot` of a corner of the drawn box of an active renderer at or
    // below `root` (0 when none draws anything).
    static float ModelRadius(const Engine::SceneObject& root, Engine::Vector3 pivot);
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
    // The ball measured at the last fit (0 before one, or while the model draws nothing).
    float ItemRadius() const { return radius; }
    // The free area of the screen the model is fitted into, in screen pixels.
    Engine::Rect FreeArea() const;

protected:
    void OnCreated() override;
    void Update() override;

private:
    void Step();
    // The part the player turns (the rotation's target), else the model root.
    const Engine::SceneObject* TurnedModel() const;
    void MeasureModel();
    bool CalculateFittedCameraPosition(FittingType type, Engine::Vector2 extents, float ballRadius,
                                       Engine::Vector3& position);
    bool reportedMissing = false;
    float radius = 0;
};

} // namespace Trovask::Vorn
