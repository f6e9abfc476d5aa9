#pragma once
// The scene loader: the one place every change of scene goes through.
//
// One request at a time (a request during a change is refused, not queued). A change covers the
// screen with the request's transition (else the loader's default black fade), unloads what the
// previous request loaded (and "UI" when the new request has none, and "Boot" once), records the
// room in the save file and saves, runs the new request's loading, waits for item data, reveals
// the screen and logs how long it took. Five static events mark fixed points of that sequence:
//
//   RoomSceneLoadRequested    start, only when the new active scene is a room
//   FromToTransitionStarted   start, every change (from, to)
//   BeforeTransitionStarted   just before the cover starts (the transition's duration)
//   TransitionMidpointReached the screen is covered, two end-of-frame waits after the cover
//   RoomEnteredBeforeFade     new scenes and item data loaded, just before the reveal
//
// A failure inside a request's load or unload (or in an event handler) is logged and the change
// goes on with what is loaded: the screen is always revealed, the input block released and the
// loader idle again, so no failure leaves it stuck loading.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "game/loading/LoadRequest.h"
#include "game/core/SceneTransitionEvents.h"
#include "game/core/SingletonComponent.h"

#include <memory>
#include <string>
#include <string_view>

namespace Trovask::Vorn {

struct SceneLoadingUtility {
    // True when a loaded scene has exactly this name.
    static bool IsNameLoaded(std::string_view sceneName);
};

class SceneLoader : public SingletonComponent<SceneLoader> {
public:
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr const char* BootSceneName = "Boot";
    static constexpr const char* RoomPrefix = "Room_";

    // Authored.
    Engine::Ref<Vorn::Transition> DefaultTransition;
    Engine::Ref<Engine::Camera> loadingCamera;
    bool assetLoaderInitialized = false;

    static inline Engine::Event<> RoomSceneLoadRequested{Engine::StaticEvent};
    // These two live in game/core, where the subsystems below the loader can hear them.
    static inline auto& FromToTransitionStarted = SceneTransitionEvents::FromToTransitionStarted;
    static inline auto& BeforeTransitionStarted = SceneTransitionEvents::BeforeTransitionStarted;
    static inline Engine::Event<> TransitionMidpointReached{Engine::StaticEvent};
    static inline Engine::Event<> RoomEnteredBeforeFade{Engine::StaticEvent};

    // Accepts the request and starts the change, or refuses it (false) while one runs.
    // std::invalid_argument for none.
    static bool LoadScene(std::shared_ptr<ILoadRequest> request);
    static bool IsRoom(std::string_view sceneName);
    static bool IsLoading();
    // Seconds of the last completed change (unscaled time).
    static float LastSceneLoadDuration();
    static const std::shared_ptr<ILoadRequest>& QueuedLoadRequest();
    static const std::shared_ptr<ILoadRequest>& PreviousLoadRequest();

    // The item loader sets this while item models are loading; the reveal waits for it.
    static void SetItemsWaitingForLoad(bool waiting);
    static bool ItemsWaitingForLoad();

    // Records the room in the current save file and saves it (the save file refuses before the
    // main tutorial is completed). Without a save file nothing is recorded.
    static void SaveRoomsAndCloseUp(const ILoadRequest& loadRequest, const std::string& previousSceneName);
    static void RecordSceneLoadDuration(double sceneLoadStartTime, const std::string& from, const std::string& to);
    // Starts initialising the asset catalogue once; later calls do nothing.
    void InitializeAssetLoader();

    // "[SceneLoader] " + message.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Routine LoadQueuedRequest();
    static Engine::Routine UnloadPreviousScenes();
    static Engine::Routine Guarded(Engine::Routine step, std::string what);
    void FinishSequence(bool inputBlockGranted, double startTime, const std::string& from, const std::string& to);
    void StartQueuedRequest();

    // True while this instance runs a change (so its destruction can release the loader).
    bool runningSequence = false;
    bool holdsInputBlock = false;
};

} // namespace Trovask::Vorn
