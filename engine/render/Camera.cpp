#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Trovask::Engine {
namespace {

// False once the registry is gone at exit, so cameras still alive then skip unregistering.
bool registryAlive = false;

struct Registry {
    Registry()
    {
        registryAlive = true;
        enabled.reserve(8);
        sorted.reserve(8);
        Statics::RegisterReset([this] {
            enabled.clear();
            sorted.clear();
        });
    }

    ~Registry() { registryAlive = false; }

    // In enable order.
    std::vector<Camera*> enabled;
    std::vector<Camera*> sorted;
};

Registry& Cameras()
{
    static Registry registry;
    return registry;
}

void Remove(Camera* camera)
{
    auto& list = Cameras().enabled;
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

} // namespace

Camera::~Camera()
{
    if (registryAlive) {
        Remove(this);
    }
}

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
    p.screenWidth = Screen::Width();
    p.screenHeight = Screen::Height();
    return p;
}

Camera* Camera::Main()
{
    for (Camera* camera : Cameras().enabled) {
        if (camera->Object().Tag() == MainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras()
{
    Registry& r = Cameras();
    r.sorted.assign(r.enabled.begin(), r.enabled.end());
    // Insertion sort: stable, no buffer to allocate, and there are only ever a few cameras.
    for (size_t i = 1; i < r.sorted.size(); ++i) {
        Camera* moving = r.sorted[i];
        size_t j = i;
        for (; j > 0 && r.sorted[j - 1]->depth > moving->depth; --j) {
            r.sorted[j] = r.sorted[j - 1];
        }
        r.sorted[j] = moving;
    }
    return r.sorted;
}

size_t Camera::CameraCount() { return Cameras().enabled.size(); }

void Camera::OnEnabled()
{
    Remove(this);
    Cameras().enabled.push_back(this);
}

void Camera::OnDisabled() { Remove(this); }

} // namespace Trovask::Engine
