#pragma once
// Pieces the player picks up with a finger and lets go: sigil and zodiac tiles, records, plugs.
// Dragable follows the finger on the plane through the piece that faces the main camera and
// reports pick and drop; the device decides where the piece goes and a drop animation carries
// it there. A pointer lost while dragging drops the piece as if released; a second finger on a
// held piece is ignored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/DeviceSound.h"
#include "game/ui/PointerInputHandler.h"

#include <functional>

namespace Trovask::Vorn {

class Dragable : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    Engine::Event<> Picked;
    Engine::Event<> Droped;

    // The object that moves; its own object when not authored.
    Engine::Ref<Engine::SceneObject> target;
    // The handler of the nearest parent, taken when created.
    Engine::Ref<PointerInputHandler> input;

    bool Draged() const { return draged; }
    int PointerID() const { return pointerID; }
    // Ends a drag from code (raises Droped).
    void DropPointer();

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void Update() override;

private:
    void Drop();
    Engine::SceneObject* Target() { return target.IsAlive() ? target.Get() : &Object(); }
    Engine::Vector3 ProjectOnTargetPlane(Engine::Vector2 screen);

    bool draged = false;
    int pointerID = -1;
    Engine::Vector3 pointerOffset;
};

// Pick and drop animation of a dragable piece, generic over the drop target's description T.
template <typename T>
class DragableAnimationBase : public Engine::Component {
public:
    float dragScale = 1.3f;
    Engine::AssetKey pickUpSoundKey;
    Engine::AssetKey dropSoundKey;
    DeviceSound pickUpSound;
    DeviceSound dropSound;
    float scaleAnimDuration = 0.3f;
    float moveAnimDuration = 0.3f;

    // Stops a running drop, then plays the device's drop towards target; onFinished (if given)
    // runs once, after the drop sound, when the drop has played out. A new pick or drop before
    // that drops it.
    void PlayDropAnimation(const T& target, std::function<void()> onFinished)
    {
        movementAnim.Kill();
        onFinishedAction = std::move(onFinished);
        Engine::Sequence sequence = BuildDropAnimation(target);
        sequence.AppendCallback([this] {
            dropSound.Play(&Object());
            std::function<void()> finished = std::move(onFinishedAction);
            onFinishedAction = nullptr;
            if (finished) {
                finished();
            }
        });
        sequence.SetOwner(*this);
        movementAnim = sequence;
    }
    bool Animating() const { return movementAnim.IsPlaying(); }
    Engine::Vector3 OriginalScale() const { return originalScale; }

    Engine::Tween GetDefaultScaleAnim() { return GetCustomScaleAnim(originalScale); }
    Engine::Tween GetCustomScaleAnim(float scale) { return GetCustomScaleAnim(Engine::Vector3(scale, scale, scale)); }
    Engine::Tween GetMoveAnim(Engine::Vector3 worldPosition)
    {
        Engine::Transform* transform = &Object().GetTransform();
        return Engine::Tweens::To([transform] { return transform->Position(); },
                                  [transform](Engine::Vector3 p) { transform->SetPosition(p); }, worldPosition,
                                  moveAnimDuration);
    }
    Engine::Tween GetMoveAnimLocal(Engine::Vector3 localPosition)
    {
        Engine::Transform* transform = &Object().GetTransform();
        return Engine::Tweens::To([transform] { return transform->localPosition; },
                                  [transform](Engine::Vector3 p) { transform->localPosition = p; }, localPosition,
                                  moveAnimDuration);
    }

protected:
    virtual Engine::Sequence BuildDropAnimation(const T& target) = 0;
    virtual void OnPickedInternal() {}

    void OnCreated() override
    {
        pickUpSound.Load(pickUpSoundKey);
        dropSound.Load(dropSoundKey);
        originalScale = Object().GetTransform().localScale;
        Engine::SceneObject& self = Object();
        dragable = self.GetComponent<Dragable>();
        if (Dragable* source = dragable.Get()) {
            picked = source->Picked.Add([this] { OnPicked(); });
        }
    }
    void OnDestroyed() override
    {
        if (Dragable* source = dragable.Get()) {
            source->Picked.Remove(picked);
        }
        movementAnim.Kill();
        pickUpSound.Release();
        dropSound.Release();
    }

    Engine::Vector3 originalScale{1, 1, 1};
    Engine::Ref<Dragable> dragable;

private:
    Engine::Tween GetCustomScaleAnim(Engine::Vector3 scale)
    {
        Engine::Transform* transform = &Object().GetTransform();
        return Engine::Tweens::To([transform] { return transform->localScale; },
                                  [transform](Engine::Vector3 s) { transform->localScale = s; }, scale,
                                  scaleAnimDuration);
    }
    void OnPicked()
    {
        movementAnim.Kill();
        onFinishedAction = nullptr;
        Object().GetTransform().localScale = Engine::Vector3(dragScale, dragScale, dragScale);
        pickUpSound.Play(&Object());
        OnPickedInternal();
    }

    Engine::Sequence movementAnim;
    std::function<void()> onFinishedAction;
    Engine::Subscription picked{};
};

// Drops onto a world position: a move over moveAnimDuration, then the scale back over
// scaleAnimDuration.
class DragableAnimation : public DragableAnimationBase<Engine::Vector3> {
protected:
    Engine::Sequence BuildDropAnimation(const Engine::Vector3& target) override;
};

} // namespace Trovask::Vorn
