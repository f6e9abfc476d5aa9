/*
 * Gives a test a small set of written scenes and a way to drive the static SceneLoader through
 * them. Change hands over one request and steps the world until the loader is idle. Meanwhile the
 * probes, the fake transition and the log sink append to the vector behind Trace(), which the test
 * then reads or counts. That vector is shared by the whole process, so the constructor empties it,
 * and a test clears it again when it wants to see one change alone.
 */
#pragma once
// A content folder with the game's scene layout ("Loading", "Boot", "MainMenu", "UI" and two rooms)
// made of test components that write one shared trace: probes record their scene's components
// being created and destroyed, the fake transition its cover and reveal, and chosen log lines
// (the loader's steps and the save file's answers) land in the same trace, in order.
#include "engine/assets/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/PlayerInputController.h"
#include "tests/engine/assets/ContentFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {

// The static inside an inline function is one vector for every source file that includes this
// header. It outlives each fixture, so entries stay until someone clears them.
inline std::vector<std::string>& Trace()
{
    static std::vector<std::string> trace;
    return trace;
}

struct Probe : Engine::Component {
    // Entries carry the owning scene's name, such as "created:Room_A", not the object's.
    void OnCreated() override { Trace().push_back("created:" + Object().OwnerScene().Name()); }
    void OnDestroyed() override { Trace().push_back("destroyed:" + Object().OwnerScene().Name()); }
};

// Covers and reveals with plain tweens of `seconds`.
struct FakeTransition : Vorn::Transition {
    float seconds = 0.5f;
    float cover = 0.0f;
    Engine::Tween AnimateIn() override { return Animate(1.0f, "cover"); }
    Engine::Tween AnimateOut() override { return Animate(0.0f, "reveal"); }
    float Duration() const override { return seconds; }

    // Starts from the current cover, so a reveal goes on from wherever the cover stopped. It
    // writes its name at the start and the name plus "ed" on completion: "cover" then "covered",
    // "reveal" then "revealed".
    Engine::Tween Animate(float target, const std::string& name)
    {
        Trace().push_back(name);
        Engine::Ref<FakeTransition> self(this);
        return Engine::Tweens::Float(cover, target, seconds,
                                     [self](float v) {
                                         // The setter checks its Ref before writing, so a late
                                         // tween step does not touch a component that is gone.
                                         if (self) {
                                             self->cover = v;
                                         }
                                     })
            .OnComplete([name] { Trace().push_back(name + "ed"); })
            .SetOwner(*this);
    }
};

// Log lines of the sequence's steps, in the trace.
class TraceSink : public Engine::ILogSink {
public:
    // The log holds this object's address until the destructor removes it, which is why copying is
    // ruled out.
    TraceSink() { Engine::Log::AddSink(this, true); }
    ~TraceSink() override { Engine::Log::RemoveSink(this); }
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;
    void Write(Engine::LogLevel, std::string_view message) override
    {
        for (const char* step : {"[SceneLoader] Unloading previous scenes", "[SceneLoader] Executing request", "[SaveFile]"}) {
            // Matches by prefix and keeps the whole message. substr stops at the message's end, so
            // a message shorter than the step simply compares unequal.
            if (message.substr(0, std::string_view(step).size()) == step) {
                Trace().push_back("log:" + std::string(message));
            }
        }
    }
};

class SceneFlowFixture : public Engine::Testing::ContentFixture {
protected:
    // Members are built before this body runs, so traceSink is already listening during
    // registration; clearing the trace afterwards drops whatever it caught.
    SceneFlowFixture()
    {
        RegisterGameTypes();
        Engine::TypeRegistry::RegisterComponent<Probe>("Test.Probe");
        Engine::TypeRegistry::RegisterComponent<FakeTransition>("Test.FakeTransition").Field("seconds", &FakeTransition::seconds);
        Trace().clear();
        Engine::Log::SetConsoleEnabled(false);
        previousFilter = Engine::Log::Filter();

        WriteScene("Loading", R"([{"name":"Loader","components":[
            {"type":"Trovask.Vorn.SceneLoader","fields":{"DefaultTransition":"Loader#Test.FakeTransition","loadingCamera":"Loader/Camera"}},
            {"type":"Test.FakeTransition","fields":{"seconds":0.5}}],
            "children":[{"name":"Camera","components":[{"type":"Trovask.Engine.Camera","enabled":false}]}]}])");
        WriteScene("Boot", R"([{"name":"Bootstrap","components":[{"type":"Trovask.Vorn.Bootstrap","fields":{"startingScene":"MainMenu"}}]}])");
        for (const char* name : {"MainMenu", "UI", "Room_A", "Room_B"}) {
            // Loading and Boot get no probe, so only these four scenes show up as created or
            // destroyed.
            WriteScene(name, R"([{"name":"Probe","components":[{"type":"Test.Probe"}]}])");
        }
        std::string entries;
        for (const char* name : {"Loading", "Boot", "MainMenu", "UI", "Room_A", "Room_B"}) {
            entries += (entries.empty() ? "" : ",") + Entry(name, std::string("scenes/") + name + ".json", "scene");
        }
        Catalog("[" + entries + "]");

        input = &CreateObject("Input").AddComponent<PlayerInputController>();
    }
    ~SceneFlowFixture() override
    {
        // Log settings outlive the fixture, so they are put back for the tests that follow.
        Engine::Log::SetFilter(previousFilter);
        Engine::Log::SetConsoleEnabled(true);
    }

    // The objects text is pasted in unescaped and must be a complete JSON array.
    void WriteScene(const std::string& name, const std::string& objects)
    {
        Write("scenes/" + name + ".json", R"({"name":")" + name + R"(","objects":)" + objects + "}");
    }

    // Accepted, then stepped until the loader is idle again.
    void Change(std::shared_ptr<ILoadRequest> request)
    {
        // A failed ASSERT_TRUE returns from Change only; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(SceneLoader::LoadScene(std::move(request)));
        ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000)) << "the change never finished";
    }
    void ToRoom(const std::string& room) { Change(std::make_shared<RoomLoadRequest>(room)); }
    void ToScene(const std::string& scene) { Change(std::make_shared<SingleSceneLoadRequest>(scene)); }

    static std::shared_ptr<SaveFile> NewSaveFile(bool tutorialCompleted)
    {
        auto save = std::make_shared<SaveFile>();
        save->SetName("Test");
        save->SetMainTutorialCompleted(tutorialCompleted);
        SaveFile::SetCurrent(save);
        return save;
    }

    static std::string ActiveSceneName()
    {
        const Engine::Scene* scene = Engine::World::Get().ActiveScene();
        return scene != nullptr ? scene->Name() : "";
    }
    // Counts exact matches, so "cover" does not count "covered".
    static int CountInTrace(const std::string& entry)
    {
        return static_cast<int>(std::count(Trace().begin(), Trace().end(), entry));
    }

    PlayerInputController* input = nullptr;
    TraceSink traceSink;
    Engine::LogLevel previousFilter = Engine::LogLevel::Information;
};

} // namespace Trovask::Vorn::Testing
