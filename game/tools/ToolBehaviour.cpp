/*
 * Keeps the one slot for the tool in hand and ties that tool to a single finger. Enabling a tool
 * claims the slot; disabling or destroying it gives the slot back. Each Update finds the item
 * camera, drops a finger that is no longer valid and then looks for a new one, calling the pointer
 * hooks on the way. Derived tools call the base Update before using the camera or pointerID.
 */
#include "game/tools/ToolBehaviour.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/audio/SfxManager.h"

namespace Trovask::Vorn {

namespace {

// Depth first, parent before children; an inactive object hides its whole subtree from the search.
Engine::SceneObject* FindTagged(Engine::SceneObject& object, const std::string& tag)
{
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Tag() == tag) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (Engine::SceneObject* found = FindTagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

Engine::SceneObject* FindTaggedInWorld(const std::string& tag)
{
    for (const auto& scene : Engine::World::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (Engine::SceneObject* found = FindTagged(*root, tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

Engine::Camera* FindItemCamera()
{
    if (ToolBehaviour::ItemCameraSource != nullptr) {
        if (Engine::Camera* camera = ToolBehaviour::ItemCameraSource()) {
            return camera;
        }
    }
    Engine::SceneObject* tagged = FindTaggedInWorld(ToolBehaviour::ItemCameraTag);
    return tagged != nullptr ? tagged->GetComponent<Engine::Camera>() : nullptr;
}

} // namespace

void ToolBehaviour::SetActiveTool(ToolBehaviour* tool)
{
    // A tool that is off could never give the slot back (it gives it up when switched off).
    if (tool != nullptr && !tool->IsActiveAndEnabled()) {
        return;
    }
    // Both are compared because a destroyed holder already reads as an empty slot: the weak
    // reference alone would make clearing it look like no change, and no event would be raised.
    if (activeTool.Get() == tool && activeHolder == tool) {
        return;
    }
    activeTool = Engine::Ref<ToolBehaviour>(tool);
    activeHolder = tool;
    ActiveToolChanged.Raise();
}

PointerInputHandler* ToolBehaviour::ToolInput()
{
    if (PointerInputHandler* input = toolInput.Get()) {
        return input;
    }
    if (Engine::SceneObject* tagged = FindTaggedInWorld(WorkbenchInputTag)) {
        toolInput = tagged->GetComponent<PointerInputHandler>();
    }
    return toolInput.Get();
}

void ToolBehaviour::OnEnabled()
{
    SetActiveTool(this);
    if (enabledSound) {
        Audio::Sound::SfxManager::RequestPlay(enabledSound, nullptr, true);
    }
}

void ToolBehaviour::GiveUpSlot()
{
    // A tool that has already lost the slot to another must not clear it.
    if (activeHolder == this) {
        SetActiveTool(nullptr);
    }
    pointerID = -1;
}

void ToolBehaviour::OnDisabled() { GiveUpSlot(); }

void ToolBehaviour::OnDestroyed() { GiveUpSlot(); }

void ToolBehaviour::Update()
{
    Engine::Camera* camera = FindItemCamera();
    if (camera == nullptr) {
        return;
    }
    targetCamera = camera;
    PointerInputHandler* input = ToolInput();
    // The id is cleared before the hook runs, so OnPointerUp sees -1. A new finger can be taken in
    // the same frame.
    if (pointerID != -1 && (input == nullptr || !input->PointerValid(pointerID))) {
        pointerID = -1;
        OnPointerUp();
    }
    if (pointerID == -1 && input != nullptr && input->PointerAvailable()) {
        pointerID = input->GetValidPointerID();
        OnPointerDown();
    }
}

} // namespace Trovask::Vorn
