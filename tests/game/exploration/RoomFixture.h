#pragma once
// A room for the exploration tests: the room view "Room_Hall" with the close-up "CloseUp_Desk"
// and "CloseUp_Drawer" (reached from the desk), a camera with the zoom, a fade of
// FadeSeconds, the input controller and a save file whose writes are refused before the tutorial
// ends, so every save attempt leaves one countable log line.
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/exploration/CameraZoomAnimation.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/loading/Transition.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/PlayerInputController.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {

// Covers and reveals with plain tweens.
struct TestFade : Vorn::Transition {
    float seconds = 0.25f;
    float cover = 0.0f;
    int reveals = 0;
    Engine::Tween AnimateIn() override { return Animate(1.0f); }
    Engine::Tween AnimateOut() override
    {
        ++reveals;
        return Animate(0.0f);
    }
    float Duration() const override { return seconds; }
    Engine::Tween Animate(float target)
    {
        Engine::Ref<TestFade> self(this);
        return Engine::Tweens::Float(cover, target, seconds, [self](float v) {
                   if (self) {
                       self->cover = v;
                   }
               })
            .SetOwner(*this);
    }
};

// Writes down what its view tells it.
struct ViewRecorder : Engine::Component, ICloseUpStateHandler {
    std::vector<std::string>* log = nullptr;
    void OnCloseUpEnter() override { log->push_back("enter " + Object().Name()); }
    void OnCloseUpExit() override { log->push_back("exit " + Object().Name()); }
};

class RoomTest : public Engine::Testing::TestWorld {
protected:
    static constexpr const char* NotSaving = "[SaveFile] not saving because tutorial hasn't been completed.";

    std::shared_ptr<SaveFile> UseSaveFile(const std::string& closeUp = "")
    {
        auto file = std::make_shared<SaveFile>();
        file->SetSavePath(DataFolder() + "/0_secret.vorn");
        file->SetCurrentCloseUp(closeUp);
        SaveFile::SetCurrent(file);
        saveFile = file;
        return file;
    }

    // Builds the room; it starts in the next frame.
    void BuildRoom()
    {
        CreateObject("InputController").AddComponent<PlayerInputController>();
        Engine::SceneObject& cameraObject = CreateObject("Main Camera");
        cameraObject.SetTag(Engine::Camera::MainCameraTag);
        camera = &cameraObject.AddComponent<Engine::Camera>();
        zoom = &cameraObject.AddComponent<CameraZoomAnimation>();
        fade = &CreateObject("BlackFade").AddComponent<TestFade>();

        room = &View("Room_Hall", nullptr);
        desk = &View("CloseUp_Desk", nullptr);
        drawer = &View("CloseUp_Drawer", nullptr);
        // Content authored inactive inside a view still hears of its view.
        Engine::SceneObject& hidden = CreateObject("Hidden", desk);
        hidden.SetActive(false);
        hidden.AddComponent<ViewRecorder>().log = &views;

        Engine::SceneObject& holder = CreateObject("Transition");
        holder.SetActive(false);
        transition = &holder.AddComponent<CloseUpTransition>();
        transition->blackFade = fade;
        transition->defaultSource = room;
        holder.SetActive(true);
        transition->Started.Add([this] { events.push_back("Started"); });
        transition->MidpointReached.Add([this] {
            events.push_back("Midpoint " + (saveFile ? saveFile->CurrentCloseUp() : std::string("-")));
        });
        transition->Finished.Add([this] { events.push_back("Finished"); });
    }

    Engine::SceneObject& View(const std::string& name, Engine::SceneObject* parent)
    {
        Engine::SceneObject& view = CreateObject(name, parent);
        view.SetActive(false);
        view.AddComponent<ViewRecorder>().log = &views;
        return view;
    }

    // Runs frames until the running switch has finished (or a second passed).
    void FinishTransition()
    {
        StepUntil([this] { return !transition->TransitionInProgress(); }, 64);
    }

    int SaveAttempts() const
    {
        const auto& entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [](const Engine::LogEntry& e) { return e.message == NotSaving; }));
    }

    std::shared_ptr<SaveFile> saveFile;
    Engine::Camera* camera = nullptr;
    CameraZoomAnimation* zoom = nullptr;
    TestFade* fade = nullptr;
    Engine::SceneObject* room = nullptr;
    Engine::SceneObject* desk = nullptr;
    Engine::SceneObject* drawer = nullptr;
    CloseUpTransition* transition = nullptr;
    std::vector<std::string> views;
    std::vector<std::string> events;
};

} // namespace Trovask::Vorn::Testing
