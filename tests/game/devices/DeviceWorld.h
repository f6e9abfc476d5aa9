#pragma once
// A test world for the devices: a current save file that never writes, the device types
// registered, a main camera at (0, 0, -10) looking along +z onto the 1280 x 720 screen, and the
// pointer event system installed.
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/devices/DeviceTypes.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace Trovask::Vorn::Testing {

class DeviceWorld : public Engine::Testing::TestWorld {
protected:
    DeviceWorld()
    {
        RegisterDeviceTypes();
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        Engine::SceneObject& cameraObject = CreateObject("Main Camera");
        cameraObject.SetTag(Engine::Camera::MainCameraTag);
        cameraObject.GetTransform().localPosition = {0, 0, -10};
        cameraObject.AddComponent<Engine::Camera>();
        Engine::EventSystem::Install();
    }

    // The screen point of a world point.
    static Engine::Vector2 Screen(Engine::Vector3 world)
    {
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    std::shared_ptr<SaveFile> saveFile;
    Engine::Testing::TestInput input{*this};
};

} // namespace Trovask::Vorn::Testing
