/*
 * Keeps the registry of enabled cameras and answers which is the main one, in what depth order
 * they draw and with what projection. OnEnabled adds a camera; OnDisabled or the destructor
 * removes it. Projection() takes a fresh snapshot of pose, lens settings and target size, on which
 * the header's conversions build.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace Trovask::Engine {
namespace {

using Cameras = EnabledRegistry<Camera>;

// The depth-sorted copy AllCameras hands out; its capacity is kept between frames.
std::vector<Camera*>& Sorted()
{
    static std::vector<Camera*> sorted = [] {
        std::vector<Camera*> v;
        v.reserve(8);
        return v;
    }();
    return sorted;
}

} // namespace

// Covers a derived camera whose OnDisabled override skips the base call, which would otherwise
// leave a dangling pointer registered.
Camera::~Camera() { Cameras::Remove(this); }

CameraProjection Camera::Projection() const
{
    const Transform& pose = Object().GetTransform();
    CameraProjection p;
    p.position = pose.Position();
    p.rotation = pose.Rotation();
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.orthographicSize = orthographicSize;
    p.nearClip = nearClip;
    p.farClip = farClip;
    p.viewport = viewport;
    // An id that Find does not resolve falls back to the screen size.
    if (const RenderTexture* target = RenderTexture::Find(targetTexture)) {
        p.screenWidth = target->Width();
        p.screenHeight = target->Height();
    } else {
        p.screenWidth = Screen::Width();
        p.screenHeight = Screen::Height();
    }
    return p;
}

Camera* Camera::Main()
{
    for (Camera* camera : Cameras::Items()) {
        if (camera->Object().Tag() == MainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras()
{
    const std::vector<Camera*>& enabled = Cameras::Items();
    std::vector<Camera*>& sorted = Sorted();
    // Refills the one shared list, so a nested call disturbs a loop still iterating it.
    sorted.assign(enabled.begin(), enabled.end());
    // Insertion sort: stable, no buffer to allocate, and there are only ever a few cameras.
    for (size_t i = 1; i < sorted.size(); ++i) {
        Camera* moving = sorted[i];
        size_t j = i;
        // The strict comparison keeps equal depths in enable order: depths 1, 0, 0 become 0, 0, 1
        // with the two zeros unswapped.
        for (; j > 0 && sorted[j - 1]->depth > moving->depth; --j) {
            sorted[j] = sorted[j - 1];
        }
        sorted[j] = moving;
    }
    return sorted;
}

size_t Camera::CameraCount() { return Cameras::Items().size(); }

void Camera::OnEnabled() { Cameras::Add(this); }
void Camera::OnDisabled() { Cameras::Remove(this); }

} // namespace Trovask::Engine
