#pragma once
// The tool in hand. A tool is a component that is enabled while the player holds it: enabling it
// makes it the active tool, disabling or destroying it gives the slot up (and says so). While a
// tool is active the item rotation, the pinch zoom, the read-mode scroller and the notebook pages
// stay idle, and the tool owns the finger on the workbench: it takes the first valid pointer of
// the workbench input and follows it until it lifts (OnPointerDown / OnPointerUp). A tool that is
// switched off mid-drag gets no pointer-up.
//
// The slot is weak, so a destroyed tool is never active; the item camera comes from
// ItemCameraSource (the items set it: the camera of the model on the workbench), else from the
// active object tagged "ItemCamera". Without an item camera a tool does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundEffect.h"
#include "game/ui/PointerInputHandler.h"

namespace Trovask::Vorn {

class ToolBehaviour : public Engine::Component {
public:
    static constexpr const char* ItemCameraTag = "ItemCamera";
    static constexpr const char* WorkbenchInputTag = "WorkbenchInput";
    using CameraSource = Engine::Camera* (*)();

    static inline Engine::Event<> ActiveToolChanged{Engine::StaticEvent};
    static inline CameraSource ItemCameraSource = nullptr;

    static ToolBehaviour* ActiveTool() { return activeTool.Get(); }
    // Raises ActiveToolChanged when the slot changes. A tool that is not active and enabled is
    // refused: only a tool that is on can hold the slot, so switching it off always frees it. A
    // device that takes the slot while it is dragged (a wheel) does so with a ToolBehaviour of its
    // own enabled for the drag, never by naming another tool.
    static void SetActiveTool(ToolBehaviour* tool);
    static bool AnyToolActive() { return ActiveTool() != nullptr; }

    Audio::Sound::SoundEffectPtr enabledSound;
    // Refreshed every frame while the tool is on.
    Engine::Ref<Engine::Camera> targetCamera;
    int pointerID = -1;
    // Authoring default: the pointer input on the object tagged "WorkbenchInput".
    Engine::Ref<PointerInputHandler> toolInput;

    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // The tool whose slot is lit while this one is in hand (the eraser belongs to the marker).
    virtual ToolBehaviour* HeldFor() { return this; }

    PointerInputHandler* ToolInput();
    Engine::Camera* TargetCamera() const { return targetCamera.Get(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void GiveUpSlot();
    static inline Engine::Ref<ToolBehaviour> activeTool;
    // Who holds the slot, compared only, never followed: the weak slot is already empty while the
    // holder's own destruction runs, and the holder must still be told apart from other tools.
    static inline const ToolBehaviour* activeHolder = nullptr;
};

} // namespace Trovask::Vorn
