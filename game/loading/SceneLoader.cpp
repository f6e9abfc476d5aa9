/*
 * Runs one change of scene at a time: cover the view, unload the old scenes, record the room in
 * the save, load the new scenes, reveal them. LoadScene stores the request in static state, and a
 * loader component runs it as a routine; if there is no loader yet, the loading scene is brought
 * in and its loader picks the request up on creation. The static isLoading spans the whole change,
 * while the instance's runningSequence says that a routine is really under way. Exceptions from
 * event handlers and guarded steps are logged and the sequence goes on, so that it still reaches
 * FinishSequence, which lets the next change in.
 */
#include "game/loading/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/PlayerInputController.h"

#include <exception>
#include <sstream>
#include <stdexcept>

namespace Trovask::Vorn {

using Engine::Routine;

namespace {

// The loader's static state: it exists before and without any loader instance.
struct LoaderState {
    // Stays set after its change has ended, and so names the request whose scenes are in place.
    // The next LoadScene moves it to previousLoadRequest. Example: after the menu and then room A,
    // queued is A and previous is the menu.
    std::shared_ptr<ILoadRequest> queuedLoadRequest;
    std::shared_ptr<ILoadRequest> previousLoadRequest;
    bool isLoading = false;
    bool itemsWaitingForLoad = false;
    float lastSceneLoadDuration = 0.0f;
    Engine::SceneHandle loadingSceneHandle;
    // A field added above must be cleared here too, or its value survives a statics reset.
    int resetToken = Engine::Statics::RegisterReset([this] {
        queuedLoadRequest.reset();
        previousLoadRequest.reset();
        isLoading = false;
        itemsWaitingForLoad = false;
        lastSceneLoadDuration = 0.0f;
        loadingSceneHandle = {};
    });
};

LoaderState& State()
{
    static LoaderState state;
    return state;
}

std::string ActiveSceneNameNow()
{
    const Engine::Scene* active = Engine::World::Get().ActiveScene();
    return active != nullptr ? active->Name() : std::string();
}

// An event handler that throws must not end the change half-way.
template <typename... Args, typename... Values>
void RaiseSafely(Engine::Event<Args...>& event, const char* name, Values&&... values)
{
    try {
        event.Raise(std::forward<Values>(values)...);
    } catch (const std::exception& e) {
        SceneLoader::LogError(std::string("A handler of ") + name + " failed: " + e.what());
    } catch (...) {
        SceneLoader::LogError(std::string("A handler of ") + name + " failed.");
    }
}

// A tween that was stopped before its end is no longer active and counts as finished, so it cannot
// hold up the change.
bool TweenRunning(const Engine::Tween& tween) { return tween.IsActive() && !tween.IsComplete(); }

} // namespace

bool SceneLoadingUtility::IsNameLoaded(std::string_view sceneName)
{
    for (const auto& scene : Engine::World::Get().Scenes()) {
        if (scene->Name() == sceneName) {
            return true;
        }
    }
    return false;
}

void SceneLoader::Log(std::string_view message) { Engine::Log::Info("[SceneLoader] " + std::string(message)); }
void SceneLoader::LogWarning(std::string_view message) { Engine::Log::Warning("[SceneLoader] " + std::string(message)); }
void SceneLoader::LogError(std::string_view message) { Engine::Log::Error("[SceneLoader] " + std::string(message)); }

// Position 0 is valid for any string, so substr does not throw on a short or empty name; such a
// name is simply compared whole.
bool SceneLoader::IsRoom(std::string_view sceneName) { return sceneName.substr(0, 5) == RoomPrefix; }
bool SceneLoader::IsLoading() { return State().isLoading; }
float SceneLoader::LastSceneLoadDuration() { return State().lastSceneLoadDuration; }
const std::shared_ptr<ILoadRequest>& SceneLoader::QueuedLoadRequest() { return State().queuedLoadRequest; }
const std::shared_ptr<ILoadRequest>& SceneLoader::PreviousLoadRequest() { return State().previousLoadRequest; }
void SceneLoader::SetItemsWaitingForLoad(bool waiting) { State().itemsWaitingForLoad = waiting; }
bool SceneLoader::ItemsWaitingForLoad() { return State().itemsWaitingForLoad; }

// Returns true when the change has been accepted, not when it is done. A null request throws
// before any state is touched, and a refused one leaves the queued and previous requests as they
// were.
bool SceneLoader::LoadScene(std::shared_ptr<ILoadRequest> request)
{
    if (!request) {
        throw std::invalid_argument("request");
    }
    LoaderState& state = State();
    if (state.isLoading) {
        LogWarning("Already loading a scene. Ignoring.");
        return false;
    }
    Log("Received load request: " + request->ActiveSceneName());
    state.isLoading = true;
    // The order matters: the old queued request must move to previous before it is overwritten, or
    // its scenes could no longer be unloaded. On the first change previous becomes null.
    state.previousLoadRequest = std::move(state.queuedLoadRequest);
    state.queuedLoadRequest = std::move(request);

    if (SceneLoader* loader = instance()) {
        loader->StartQueuedRequest();
        return true;
    }
    Log("No instance set. Load the loading scene now.");
    state.loadingSceneHandle = Engine::SceneLoading::LoadSceneAsync(LoadingSceneName);
    // The loader in that scene starts the change when it is created. Without one (the scene failed
    // or holds no loader) nothing would ever end the change, so the loader goes idle again.
    state.loadingSceneHandle.OnCompleted([](const Engine::LoadHandle& handle) {
        SceneLoader* loader = instance();
        if (State().isLoading && (loader == nullptr || !loader->runningSequence)) {
            LogError(std::string("The scene \"") + LoadingSceneName + "\" brought no scene loader" +
                     (handle.Failed() ? ": " + handle.Error() : std::string(".")));
            State().isLoading = false;
        }
    });
    return true;
}

void SceneLoader::OnCreated()
{
    SingletonComponent::OnCreated();
    // A second loader is not the instance and must not start the queued request again.
    if (instance() != this) {
        return;
    }
    const auto& queued = State().queuedLoadRequest;
    Log("Awake in loading scene. Queued request: " + (queued ? queued->ActiveSceneName() : std::string()));
    // The queued request outlives its change, so its presence alone does not mean work is pending;
    // isLoading tells the two apart.
    if (queued && State().isLoading) {
        StartQueuedRequest();
    }
}

void SceneLoader::OnDestroyed()
{
    // A loader destroyed mid-change (its scene unloaded) takes its routine with it: release what
    // the routine would have released.
    if (runningSequence) {
        LogWarning("Destroyed during a scene change; the change is abandoned.");
        if (holdsInputBlock) {
            PlayerInputController::RevokeInputBlock(this);
        }
        runningSequence = false;
        holdsInputBlock = false;
        State().isLoading = false;
    }
    SingletonComponent::OnDestroyed();
}

void SceneLoader::StartQueuedRequest()
{
    // Set before the routine starts, so that OnDestroyed and the loading scene's completion
    // callback see the change as running from its first step.
    runningSequence = true;
    Engine::Routines::Start(*this, LoadQueuedRequest());
}

void SceneLoader::InitializeAssetLoader()
{
    if (assetLoaderInitialized) {
        return;
    }
    // Set before the attempt, so a catalogue that cannot be read is warned about once per loader
    // and not on each change.
    assetLoaderInitialized = true;
    std::string error;
    if (!Engine::Assets::EnsureCatalog(error)) {
        LogWarning("The asset catalogue could not be read: " + error);
    }
}

// Awaits the step inside the try block, so that an exception thrown in any frame of it ends here.
// Callers cannot tell success from failure and carry on either way. Both parameters are held by
// value, as the wrapper outlives the expression that creates it.
Routine SceneLoader::Guarded(Routine step, std::string what)
{
    try {
        co_await std::move(step);
    } catch (const std::exception& e) {
        LogError(what + " failed: " + e.what());
    } catch (...) {
        LogError(what + " failed.");
    }
}

Routine SceneLoader::LoadQueuedRequest()
{
    // Own copies: the request lives until this change is over, whatever the statics do.
    const std::shared_ptr<ILoadRequest> request = State().queuedLoadRequest;
    const std::shared_ptr<ILoadRequest> previous = State().previousLoadRequest;
    const double startTime = Engine::Time::UnscaledTimeSinceStart();
    const std::string target = request->ActiveSceneName();
    Log("LoadAsync started with request: " + target);

    if (IsRoom(target)) {
        RaiseSafely(RoomSceneLoadRequested, "RoomSceneLoadRequested");
    }
    // The first change has no previous request, so the active scene's name stands in.
    const std::string from = previous ? previous->ActiveSceneName() : ActiveSceneNameNow();
    RaiseSafely(FromToTransitionStarted, "FromToTransitionStarted", from, target);

    // Kept in a member and not a local, so that OnDestroyed can revoke the block if the routine is
    // cut off.
    holdsInputBlock = PlayerInputController::RequestInputBlock(this);
    if (Engine::Camera* camera = loadingCamera.Get()) {
        camera->SetEnabled(true);
    }

    // The request's own transition wins over the default. The reference is tested again before the
    // reveal, because the scenes have changed by then and the transition may have gone with them.
    Engine::Ref<Vorn::Transition> transition = request->Transition() != nullptr ? request->Transition() : DefaultTransition.Get();
    if (!transition) {
        LogWarning("No transition for this change; scenes change in view.");
    }
    RaiseSafely(BeforeTransitionStarted, "BeforeTransitionStarted", transition ? transition->Duration() : 0.0f);
    if (transition) {
        Engine::Tween cover;
        try {
            cover = transition->AnimateIn();
        } catch (const std::exception& e) {
            LogError(std::string("The covering transition failed: ") + e.what());
        }
        auto covered = Engine::Until([cover] { return !TweenRunning(cover); });
        co_await covered;
    }
    // Two frame ends pass once the view is covered, and one more after the midpoint event.
    // Handlers of that event therefore still find the old scenes loaded.
    co_await Engine::EndOfFrame();
    co_await Engine::EndOfFrame();
    RaiseSafely(TransitionMidpointReached, "TransitionMidpointReached");
    co_await Engine::EndOfFrame();

    // Must be read before the unload, which can take the active scene away. Saving and the
    // duration log both use it.
    const std::string previousSceneName = ActiveSceneNameNow();
    Log("Unloading previous scenes");
    Routine unload = Guarded(UnloadPreviousScenes(), "Unloading the previous scenes");
    co_await std::move(unload);

    // The unloaded scenes' memory is already given back in the frame's destroy step; what is
    // left of this step is the catalogue.
    InitializeAssetLoader();
    co_await Engine::EndOfFrame();

    // Runs between unloading and loading, so the save already names the new room when that room's
    // objects are created.
    try {
        SaveRoomsAndCloseUp(*request, previousSceneName);
    } catch (const std::exception& e) {
        LogError(std::string("Saving failed: ") + e.what());
    }

    Log("Executing request: " + request->ToString());
    Routine load = Guarded(request->Load(), "Loading " + target);
    co_await std::move(load);
    co_await Engine::EndOfFrame();

    // There is no time limit: whoever sets this flag must clear it, or the view stays covered and
    // further load requests are refused.
    auto itemsReady = Engine::Until([] { return !ItemsWaitingForLoad(); });
    co_await itemsReady;

    RaiseSafely(RoomEnteredBeforeFade, "RoomEnteredBeforeFade");
    if (transition) {
        Engine::Tween reveal;
        try {
            reveal = transition->AnimateOut();
        } catch (const std::exception& e) {
            LogError(std::string("The revealing transition failed: ") + e.what());
        }
        auto revealed = Engine::Until([reveal] { return !TweenRunning(reveal); });
        co_await revealed;
    }
    co_await Engine::EndOfFrame();
    FinishSequence(holdsInputBlock, startTime, previousSceneName, target);
}

// Ends the change. Clearing runningSequence keeps a later OnDestroyed from treating it as
// abandoned, and clearing isLoading lets LoadScene accept requests again.
void SceneLoader::FinishSequence(bool inputBlockGranted, double startTime, const std::string& from, const std::string& to)
{
    if (inputBlockGranted) {
        PlayerInputController::RevokeInputBlock(this);
    }
    holdsInputBlock = false;
    runningSequence = false;
    State().isLoading = false;
    if (Engine::Camera* camera = loadingCamera.Get()) {
        camera->SetEnabled(false);
    }
    RecordSceneLoadDuration(startTime, from, to);
}

Routine SceneLoader::UnloadPreviousScenes()
{
    const std::shared_ptr<ILoadRequest> queued = State().queuedLoadRequest;
    const std::shared_ptr<ILoadRequest> previous = State().previousLoadRequest;
    // "UI" stays when the next request contains it. Room to room keeps it; room to menu unloads
    // it, after the room itself.
    const bool uiGoes = !queued || !queued->ContainsScene(RoomLoadRequest::UISceneName);

    if (previous) {
        Routine unload = Guarded(previous->Unload(), "Unloading " + previous->ActiveSceneName());
        co_await std::move(unload);
    }
    if (uiGoes && previous && previous->IsRoom()) {
        auto* room = dynamic_cast<RoomLoadRequest*>(previous.get());
        // A room request of another class has no UnloadUI, so the shared handle is used directly.
        Routine unloadUI = room != nullptr ? room->UnloadUI() : LoadRequestDetail::UnloadScene(RoomLoadRequest::UIHandle());
        Routine guarded = Guarded(std::move(unloadUI), "Unloading UI");
        co_await std::move(guarded);
    }
    // Skipped when the boot scene is not loaded, as after an earlier change has removed it.
    if (Engine::Scene* boot = Engine::World::Get().FindScene(BootSceneName)) {
        const Engine::LoadHandle unloadBoot = Engine::SceneLoading::UnloadSceneAsync(*boot);
        auto unloaded = Engine::Until([unloadBoot] { return unloadBoot.IsDone(); });
        co_await unloaded;
    }
}

void SceneLoader::SaveRoomsAndCloseUp(const ILoadRequest& loadRequest, const std::string& previousSceneName)
{
    const auto& save = SaveFile::Current();
    if (!save) {
        Log("No save file: the room is not recorded.");
        return;
    }
    // Changes to a scene that is not a room leave both stored names alone. Going from room A to
    // the menu keeps A as the current room; going from the menu to room B stores B as current but
    // leaves the previous room as it was, because the menu's name fails the prefix test.
    if (loadRequest.IsRoom()) {
        save->SetCurrentRoomScene(loadRequest.ActiveSceneName());
        if (IsRoom(previousSceneName)) {
            save->SetPreviousRoomScene(previousSceneName);
        }
    }
    save->Save(false);
}

void SceneLoader::RecordSceneLoadDuration(double sceneLoadStartTime, const std::string& from, const std::string& to)
{
    // Subtracted in double and narrowed afterwards: after 100000 s a float can only step by about
    // 0.008 s, which would blur the result. The span covers the whole change, both transitions
    // included.
    const auto duration = static_cast<float>(Engine::Time::UnscaledTimeSinceStart() - sceneLoadStartTime);
    State().lastSceneLoadDuration = duration;
    std::ostringstream line;
    line << "[SceneLoader] Transition from " << from << " to " << to << " took " << duration << " s.";
    Engine::Log::Info(line.str());
}

} // namespace Trovask::Vorn
