#pragma once
// Framing a room for the screen: the room fitter works out how far from the camera a room must
// sit so that the room's 10 x 5.625 world-unit frame (16:9) fits whole inside the safe area, on
// both axes: 10 units span the safe area's width on a 16:9 or squarer area, 5.625 its height on
// a wider one. It places its targets at the safe area's centre at that distance and reports the
// distance; the close-up switch, the glide into a room, canvases drawn in front of the camera
// and a global shader value follow that report. It fits again whenever the screen or its safe
// area changes (a rotation, a resized window).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace Trovask::Vorn {

class RoomFitter : public Engine::Component {
public:
    // The frame every room is laid out in, in world units: it always shows whole.
    static constexpr float GameplayWidth = 10.0f;
    static constexpr float GameplayHeight = 10.0f * 9.0f / 16.0f;

    static inline Engine::Event<float> DistanceCalculated{Engine::StaticEvent};

    bool useSafeArea = true;
    std::vector<Engine::Ref<Engine::SceneObject>> targets;
    // Authored; else the main camera, taken on first use.
    Engine::Ref<Engine::Camera> mainCamera;

    // The camera-to-room distance for a camera's aspect and vertical field of view, when a
    // width of `width` world units must fill the camera's view.
    static float DistanceFor(float width, float aspect, float verticalFieldOfView);
    // The width in world units that must fill the screen so that the room's frame fits inside
    // an area of areaWidth x areaHeight pixels of a screen screenWidth pixels wide.
    static float FittedWidth(float screenWidth, float areaWidth, float areaHeight);

    // Places the targets and raises DistanceCalculated; does nothing without a camera.
    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override;

private:
    Engine::Rect fittedSafeArea{-1, -1, -1, -1};
    int fittedWidth = -1;
    int fittedHeight = -1;
};

// What a view asks the player to look at: points (local to its object, authored by the room's
// generator) that must show inside the safe area whatever the screen's shape, and that remarks
// keep clear of.
class FramingFocus : public Engine::Component {
public:
    std::vector<Engine::Vector3> points;

    // The points in screen pixels through the camera (z: the depth in front of it).
    std::vector<Engine::Vector3> ScreenPoints(const Engine::Camera& camera) const;
};

// Keeps a window (a remark, a room's intro) clear of what the room asks the player to look at: it
// sits at the top of its parent's rect, or at the bottom when the top would cover more of the
// shown views' focus points and items (an item to take counts as ItemWeight points); when both
// cover something, at the first height down from the top that covers less than either (below a
// sign and above the item on the floor). It moves whenever that changes (another view, a
// rotation).
class KeepClearOfFocus : public Engine::Component {
public:
    static constexpr int ItemWeight = 10;
    enum class Placement { Top, Bottom, Between };
    struct Choice {
        Placement placement = Placement::Top;
        // Screen pixels from the parent's top edge down to the window's.
        float fromTop = 0.0f;
        bool operator==(const Choice&) const = default;
    };

    // Default: the RectTransform on the same object, anchored at the top centre.
    Engine::Ref<Engine::RectTransform> window;
    // Canvas units between the window and its parent's edge.
    float margin = 20.0f;
    // Canvas units kept free at each side for the corner buttons: on a squarer screen (a 4:3
    // tablet) the window narrows to leave them.
    float sideClearance = 150.0f;

    Placement Current() const { return choice.placement; }

    // The weight of the points inside the rect: items count ItemWeight, others 1.
    static int Covered(const Engine::Rect& rect, const std::vector<Engine::Vector2>& points,
                       const std::vector<Engine::Vector2>& items);
    // Where a window of the given size in screen pixels covers least inside the parent rect: the
    // top on a tie, then the bottom, then the highest place between them (tried every quarter of
    // the window's height).
    static Choice Choose(const Engine::Rect& parent, const Engine::Rect& window, float marginPixels,
                         const std::vector<Engine::Vector2>& points, const std::vector<Engine::Vector2>& items);

    void Apply();

protected:
    void LateUpdate() override { Apply(); }

private:
    Choice choice;
    float authoredWidth = -1.0f;
};

// Something that runs when a room is entered.
class RoomEnterAnimation : public Engine::Component {
public:
    // Seconds; negative values are raised to 0.
    float duration = 1.0f;

protected:
    void OnCreated() override
    {
        if (duration < 0) {
            duration = 0;
        }
    }
};

// The camera glides in whenever a room is framed.
class CameraRoomEnterAnimation : public RoomEnterAnimation {
public:
    const Engine::Tween& RunningTween() const { return tween; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Tween tween;
    Engine::Subscription subscription{};
};

// Keeps a camera canvas at a fixed fraction of the room distance.
class PlaneDistanceFitter : public Engine::Component {
public:
    Engine::Ref<Engine::Canvas> canvas;
    // A fraction of the distance, not a percentage.
    float distancePercentageFromCamera = 0.25f;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription subscription{};
};

// Publishes its own world position as the global shader vector "_RoomFittingPosition".
class RoomFittingGlobalShaderPorpertyApplier : public Engine::Component {
public:
    static constexpr const char* PropertyName = "_RoomFittingPosition";

    void Apply();

protected:
    void OnCreated() override;
    void Start() override { Apply(); }
    void OnDestroyed() override;

private:
    Engine::Subscription subscription{};
};

// A state object of a room: moved to the world origin and hidden when created.
class RoomState : public Engine::Component {
protected:
    void OnCreated() override;
};

} // namespace Trovask::Vorn
