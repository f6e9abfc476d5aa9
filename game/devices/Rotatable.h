#pragma once
// Finger-turned controls: the symbol rings of the locks, the dials of the safe. A control is cut
// into areaCount equal areas about its rotation axis; a finger turns it, the nearest area is
// reported whenever it changes, and when the finger lifts (or its pointer is lost) the nearest
// area is confirmed and the control snaps onto it with the authored ease. Devices never read
// pointers themselves; they listen to these events.
//
// One finger at a time: a second finger on a control that is turning is ignored. A touch during
// the snap stops the snap and turns the control from where it is. A control disabled while
// turning confirms nothing. Events of a release: InputConfirmed first, SnapAnimationFinished
// once the control has settled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/PointerInputHandler.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class Rotatable : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    static constexpr const char* logPrefix = "[Rotatable] ";

    Engine::Event<int> InputConfirmed;
    Engine::Event<int> AreaChanged;
    Engine::Event<int, Rotatable&> AreaChangedAdvanced;
    Engine::Event<Rotatable&> InputReceived;
    Engine::Event<> SnapAnimationFinished;

    // Authored. Without an input, the handler of the object tagged "WorkbenchInput", else that of
    // the nearest parent, is taken.
    Engine::Ref<PointerInputHandler> input;
    int areaCount = 10;
    bool inverseAreas = true;
    float snapAnimationDuration = 0.3f;
    Engine::AnimationCurve snapeAnimationEase{{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    // The ease as authored in data, one (time, value, inTangent, outTangent) per key; when given
    // it replaces snapeAnimationEase at initialisation (keys with non-finite values are skipped).
    std::vector<Engine::Vector4> snapeAnimationEaseKeys;
    bool drawGizmos = false;
    // A control on an item model shown on the workbench: the item's own camera. The event system
    // aims touches through the room's camera only, so such a control reads its input handler's
    // new touches itself, aims them through this camera at its colliders and lets go when the
    // touch lifts. Unset for controls in a room.
    Engine::Ref<Engine::Camera> touchCamera;

    // Moves the control onto the area at once, without animation or sound; with recordInput it
    // also raises InputConfirmed(index).
    void SetArea(int index, bool recordInput);
    // Raises InputConfirmed(index) and snaps onto the area with animation.
    void SetAreaAnimated(int index);

    // The last area confirmed or passed; -1 before any.
    int LastConfirmedAreaIndex() const { return lastVisitedAreaIndex; }
    bool InputActive() const { return inputActive; }
    int PointerID() const { return pointerID; }
    bool Snapping() const { return snapAnimation.IsPlaying(); }
    // 360 / areaCount degrees, negated with inverseAreas; 0 without areas.
    float AreaSize() const;
    // The area nearest to the reading mark; -1 without areas.
    virtual int GetNearestAreaIndex() const;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

private:
    // The touch-camera reading: starts a turn for a touch that went down on this control, ends it
    // when that touch lifts.
    void PollTouches();
    bool TouchHitsThis(Engine::Vector2 screen) const;

protected:
    virtual Engine::Vector3 RotationAxis() const = 0;
    virtual Engine::Vector3 InputArrowDirection() const = 0;
    virtual void SetAreaInstant(int index);
    virtual void OnSnapAnimationFinished();
    virtual Engine::Sequence BuildSnapAnimation(int index);
    virtual void StopInput();
    virtual void RotateObject() = 0;
    virtual void OnValidPointerDown(Engine::PointerEventData& data) { (void)data; }

    // The signed angle that brings the area under the mark; 0 for an index without an area.
    float AngleToArea(int index) const;
    void EnsureInitialized();
    PointerInputHandler* Input() const { return input.Get(); }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

    std::vector<Engine::Vector3> localAreaDirections;
    int lastVisitedAreaIndex = -1;
    int pointerID = -1;
    bool inputActive = false;

private:
    void Release();
    void StartSnap(int index);
    void ReportNearestArea();

    Engine::Sequence snapAnimation;
    bool initialized = false;
};

// A drum turning about its local x axis, read at the side that faces the camera.
class RotatableRing : public Rotatable {
public:
    // Authored; found when missing: the first camera under the scene's roots, else the main one.
    Engine::Ref<Engine::Camera> calculationCamera;
    float calculationDistanceToRing = 0.25f;

    virtual float CalculationDistanceToRing() const { return calculationDistanceToRing; }
    virtual void RotateBy(float angle);

protected:
    Engine::Vector3 RotationAxis() const override { return {1, 0, 0}; }
    Engine::Vector3 InputArrowDirection() const override { return {0, 0, -1}; }
    void OnValidPointerDown(Engine::PointerEventData& data) override;
    void RotateObject() override;
    void StopInput() override;

    Engine::Camera* CalculationCamera();
    Engine::Vector3 PointerWorldPosition(Engine::Vector2 screen);
    // (0, dy, dz) from the ring's world position.
    Engine::Vector3 DirectionOf(Engine::Vector3 worldPoint) const;

    Engine::Vector3 pointerStartPos;
    Engine::Vector3 lastPointerDirection;
};

// A ring that scrolls a strip of symbols drawn by a sprite through a float shader property
// instead of turning its transform. Its position is the progress in areas: 3.0 shows area 3.
// The progress is never wrapped; only its remainder modulo areaCount counts.
class Rotatable1DRing : public RotatableRing {
public:
    static constexpr const char* snapLogPrefix = "[Rotatable Combination Lock] ";

    std::string shaderPropertyName = "_progress";
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    float rotationMultiplyer = 1.0f;
    Engine::Ref<Engine::SpriteRenderer> ringSpriteRenderer;
    float ringRotationMultiplyer = 1.0f;
    // A drum of symbol faces turned about its local x with the progress (one area size per
    // whole progress, from its authored pose), so saved and snapped symbols show in 3-D too.
    Engine::Ref<Engine::SceneObject> drum;

    float Progress() const;
    // Non-finite values are refused (the progress stays).
    void SetProgress(float value);

    float CalculationDistanceToRing() const override { return 1.0f; }
    void RotateBy(float angle) override;
    // The integer nearest the progress (halves to even) modulo areaCount; -1 without areas.
    int GetNearestAreaIndex() const override;
    // The progress the snap goes to: the nearest whole progress showing the area, searched
    // outwards from the nearest integer (lower first on equal distance); nullopt-like -1 area
    // logs an error and gives 0.
    double SnapTarget(int index) const;

protected:
    void SetAreaInstant(int index) override;
    Engine::Sequence BuildSnapAnimation(int index) override;

private:
    void TurnDrum(float progress);
    // Kept when there is no sprite, so the ring still has a position.
    float localProgress = 0.0f;
    bool drumRestKnown = false;
    Engine::Quaternion drumRest = Engine::Quaternion::Identity();
};

// A flat dial turning about its local z axis, read at the top.
class RotatableDial : public Rotatable {
public:
    bool InverseInput = false;

protected:
    Engine::Vector3 RotationAxis() const override { return {0, 0, 1}; }
    Engine::Vector3 InputArrowDirection() const override { return {0, 1, 0}; }
    void OnValidPointerDown(Engine::PointerEventData& data) override;
    void RotateObject() override;
    void StopInput() override;

private:
    Engine::Vector3 PointerWorldPosition(Engine::Vector2 screen);

    Engine::Vector3 pointerStartPos;
    Engine::Vector3 lastPointerDirection;
};

} // namespace Trovask::Vorn
