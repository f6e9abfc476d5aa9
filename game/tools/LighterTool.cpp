/*
 * Shows a flame under the finger and lights the scene while the pointer is down. Pointer, disable
 * and destroy events all switch through SetVisualsActive, whose `state` check keeps sounds, shader
 * flag and flame in step, while Update moves the flame as long as a pointer is held. The lit point
 * and the on/off value reach the shaders as globals, so they are not tied to this object's
 * lifetime.
 */
#include "game/tools/LighterTool.h"

#include "engine/math/Geometry.h"
#include "engine/render/Material.h"
#include "game/audio/SfxManager.h"
#include "game/core/ObjectCopy.h"

namespace Trovask::Vorn {

using Engine::Vector3;

void LighterToolSettings::LoadSounds()
{
    onSound.Load(lighterOnSound);
    offSound.Load(lighterOffSound);
    loopSound.Load(lighterLoopSound);
}

void LighterToolSettings::ReleaseSounds()
{
    onSound.Release();
    offSound.Release();
    loopSound.Release();
}

Engine::SceneObject* LighterToolSettings::SpawnFlame() const
{
    const Engine::SceneObject* source = flameTemplate.Get();
    if (source == nullptr) {
        return nullptr;
    }
    Engine::SceneObject& copy = CopyObject(*source, nullptr, "LighterFlame");
    // EnsureFlame already runs at creation, so the copy has to stay hidden until the first touch.
    copy.SetActive(false);
    return &copy;
}

void LighterToolSettings::PlaySoundFeedback(bool enabled)
{
    using Audio::Sound::SfxManager;
    if (enabled) {
        onSound.Play();
        // The loop runs until it is stopped, so starts and stops have to pair up; the `state`
        // check in SetVisualsActive sees to that.
        if (auto loop = loopSound.Effect()) {
            SfxManager::StartLoop(loop);
        }
        return;
    }
    offSound.Play();
    if (auto loop = loopSound.Effect()) {
        SfxManager::Stop(loop.get());
    }
}

void LighterTool::EnableLightOnMesh(bool enabled) { Engine::Shader::SetGlobalFloat(LighterEnabledName, enabled ? 1.0f : 0.0f); }

void LighterTool::OnCreated()
{
    settings.LoadSounds();
    EnsureFlame();
}

Engine::SceneObject* LighterTool::EnsureFlame()
{
    // A destroyed flame reads as null here and is replaced. Ownership is noted only for a flame
    // made below, and OnDestroyed relies on it.
    if (Engine::SceneObject* existing = flame.Get()) {
        return existing;
    }
    if (Engine::SceneObject* made = settings.SpawnFlame()) {
        SetFlame(made);
        ownsFlame = true;
    }
    return flame.Get();
}

void LighterTool::SetVisualsActive(bool enabled)
{
    // Pointer up, disabling and destruction may all ask for off in turn; only the first one plays
    // the off sound.
    if (state == enabled) {
        return;
    }
    settings.PlaySoundFeedback(enabled);
    EnableLightOnMesh(enabled);
    // Switching off uses only an existing flame, so teardown does not create a new one.
    if (Engine::SceneObject* object = enabled ? EnsureFlame() : flame.Get()) {
        object->SetActive(enabled);
    }
    state = enabled;
}

void LighterTool::OnPointerDown()
{
    SetVisualsActive(true);
    // Placed at once rather than at the next Update, so the flame does not show at its previous
    // position; listeners of Activated then find everything set.
    FollowFinger();
    Activated.Raise();
}

void LighterTool::OnPointerUp() { SetVisualsActive(false); }

void LighterTool::OnDisabled()
{
    ToolBehaviour::OnDisabled();
    SetVisualsActive(false);
}

void LighterTool::OnDestroyed()
{
    ToolBehaviour::OnDestroyed();
    // Has to precede the steps below: it needs the loaded sounds to stop the loop, and it clears
    // the global shader value, which would otherwise stay on.
    SetVisualsActive(false);
    // Only the flame this lighter made goes with it; another lighter's flame is left alone.
    if (ownsFlame) {
        if (Engine::SceneObject* object = flame.Get()) {
            object->Destroy();
        }
        flame.Reset();
        ownsFlame = false;
    }
    settings.ReleaseSounds();
}

void LighterTool::Update()
{
    ToolBehaviour::Update();
    if (pointerID != -1) {
        FollowFinger();
    }
}

void LighterTool::FollowFinger()
{
    Engine::Camera* camera = TargetCamera();
    PointerInputHandler* input = ToolInput();
    if (camera == nullptr || input == nullptr || pointerID == -1) {
        return;
    }
    const Vector3 screen = input->GetPointerPosition(pointerID);
    const Engine::Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 forward = camera->Object().GetTransform().Forward();
    // The lit point: where the finger's ray meets the plane facing the camera through the item.
    const Engine::Plane plane(-forward, ItemSpawnPosition);
    float enter = 0.0f;
    // A ray that misses the plane gives the origin, without the offset.
    const Vector3 lit = plane.Raycast(ray, enter) ? ray.GetPoint(enter) + lighterEffectOffset : Vector3{};
    Engine::Shader::SetGlobalVector(LighterPositionName, {lit.x, lit.y, lit.z, 0.0f});
    Engine::SceneObject* object = flame.Get();
    if (object == nullptr) {
        return;
    }
    // The flame sits just behind the near plane, close to the camera, while the lit point lies at
    // the item's depth.
    const float depth = camera->nearClip + FlameDepthBeyondNearClip;
    object->GetTransform().SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
    object->GetTransform().SetRotation(camera->Object().GetTransform().Rotation());
    if (Engine::SceneObject* glow = object->FindChild("Glow")) {
        // Taking the offset off again returns to the point on the plane; GlowLift then shifts the
        // glow along the view axis.
        glow->GetTransform().SetPosition(lit - lighterEffectOffset - forward * GlowLift);
    }
}

// Compares the item with the point under the finger at the item's distance from the camera: with
// the camera at the origin and the item at (3, 0, 4), that depth is 5. A result of -1 means there
// was nothing to measure, so callers must rule it out before testing for nearness.
float LighterTool::DistanceLighterItem(Vector3 itemPosition)
{
    Engine::Camera* camera = TargetCamera();
    PointerInputHandler* input = ToolInput();
    if (camera == nullptr || input == nullptr || pointerID == -1 || !input->PointerValid(pointerID)) {
        return -1.0f;
    }
    const Vector3 cameraPosition = camera->Object().GetTransform().Position();
    const float depth = Vector3::Distance(cameraPosition, itemPosition);
    const Vector3 screen = input->GetPointerPosition(pointerID);
    const Vector3 underFinger = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return Vector3::Distance(underFinger, itemPosition);
}

} // namespace Trovask::Vorn
