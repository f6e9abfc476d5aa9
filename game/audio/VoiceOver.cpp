/*
 * Plays one narration line at a time on a shared audio source and keeps its clip loaded for as
 * long as it is needed. VoiceOver::Play starts a routine on the owner that loads the clip, waits
 * out the start delay and passes clip and load to VoiceOverSource::Play. Stopping goes through
 * VoiceOverPlayer::Stop, which either starts a fade that releases the load at its end or releases
 * the load directly. Source, fade tween and current load sit in one static state reached through
 * S(), so a new line from one owner replaces that of another.
 */
#include "game/audio/VoiceOver.h"

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/audio/AudioPool.h"
#include "game/audio/SfxManager.h"
#include "game/localization/StringTableLoader.h"

#include <algorithm>

namespace Trovask::Audio::Sound {

using Engine::AudioSource;

namespace {

struct VoiceOverState {
    Engine::Ref<AudioSource> source;
    Engine::Tween tween;
    // What holds the clip on the source.
    ClipLoad load;
};

VoiceOverState& S()
{
    static VoiceOverState state;
    // Being a function-local static, the token registers the reset once, on the first call; the
    // lambda can use state without capturing it because state is static too.
    static const int token = Engine::Statics::RegisterReset([] {
        state.tween.Kill();
        state.source.Reset();
        state.load = {};
        state.tween = {};
    });
    (void)token;
    return state;
}

// Prefers the pool of the SfxManager and searches the world only when that gives none. The source
// is cached, and a reference that has become empty leads to a new allocation. Returns nullptr when
// no pool exists, which callers must handle.
AudioSource* EnsureSource()
{
    VoiceOverState& s = S();
    if (!s.source) {
        AudioPool* pool = nullptr;
        if (SfxManager* manager = SfxManager::instance()) {
            pool = manager->audioPool.Get();
        }
        if (pool == nullptr) {
            pool = Engine::World::Get().FindComponent<AudioPool>();
        }
        if (pool == nullptr) {
            Engine::Log::Error("[SFX] No AudioPool in the scene to make the voice-over source.");
            return nullptr;
        }
        s.source = Engine::Ref<AudioSource>(pool->AllocateDedicatedSource("VoiceOver"));
    }
    return s.source.Get();
}

// The strings and the callback are taken by value because the coroutine outlives the call that
// creates it; references could dangle after the first wait.
Engine::Routine PlayRoutine(float startDelay, std::string mixerGroup, std::string clipName,
                            std::function<void(const ClipLoad&)> onAssetLoad)
{
    const double start = Engine::Time::TimeSinceStart();
    const std::string language = VoiceOverPlayer::CurrentVoiceOverLanguage();
    ClipLoad load = ClipLoad::ByLabels({clipName, language});
    // Handed over before the first wait, so the owner can already cancel the load while it is
    // still in progress.
    if (onAssetLoad) {
        onAssetLoad(load);
    }
    // Named, not a temporary of the co_await expression: g++ 12 mishandles those.
    auto loaded = Engine::Until([load] { return load.IsDone(); });
    co_await loaded;
    const float elapsed = static_cast<float>(Engine::Time::TimeSinceStart() - start);
    // Loading time counts towards the delay: with a delay of 1 s, a load of 0.4 s leaves 0.6 s to
    // wait, and one of 1.5 s leaves none.
    if (elapsed < startDelay) {
        co_await Engine::Seconds(startDelay - elapsed);
    }
    if (!load.IsValid()) {
        co_return; // released by its owner meanwhile
    }
    if (Engine::AudioClipHandle clip = load.FirstClip()) {
        VoiceOverSource::Play(clip, mixerGroup, load, clipName);
    } else {
        Engine::Log::Warning("Unable to play voice over: " + clipName + " " + language);
        // VoiceOverSource never received this load, so it has to be released here.
        load.Release();
    }
}

} // namespace

std::string VoiceOverPlayer::CurrentVoiceOverLanguage()
{
    // The game's language, which the player may have changed; the device's until the string
    // table loader has chosen one.
    std::string language = MirelLocalization::StringTableLoader::CurrentLanguage();
    if (language.empty()) {
        language = Engine::Device::SystemLanguage();
    }
    return language == "de" ? "de" : "en";
}

Engine::Routine VoiceOverPlayer::Play(std::string clipName, std::function<void(const ClipLoad&)> onAssetLoad) const
{
    // Not a coroutine itself: it copies the player's settings into the routine, which therefore
    // doesn't refer to the player afterwards.
    return PlayRoutine(std::max(0.0f, startDelay), mixerGroup, std::move(clipName), std::move(onAssetLoad));
}

void VoiceOverPlayer::Stop(ClipLoad handle) const
{
    if (!handle.IsValid()) {
        return;
    }
    Engine::AudioClipHandle clip = handle.IsDone() ? handle.FirstClip() : nullptr;
    // The callback holds its own copy of the handle, so the release waits until the fade has
    // finished with the clip.
    if (clip && VoiceOverSource::Stop(clip, [handle]() mutable { handle.Release(); }, fadeOutDuration)) {
        return;
    }
    // Still loading, replaced, or finished on its own: nothing to fade.
    if (S().load == handle) {
        // Forgotten here so that the next VoiceOverSource::Play doesn't take it for a replaced
        // load and release it again.
        S().load = {};
    }
    handle.Release();
}

void VoiceOverSource::Play(const Engine::AudioClipHandle& clip, const std::string& mixerGroup, ClipLoad load,
                           const std::string& lineName)
{
    VoiceOverState& s = S();
    AudioSource* source = EnsureSource();
    if (source == nullptr) {
        load.Release();
        return;
    }
    // A fade still running from an earlier stop would go on lowering the volume of the new clip.
    s.tween.Kill();
    // Replaying with the same load must not release it, since it still holds the clip about to
    // start.
    if (s.load.IsValid() && !(s.load == load)) {
        s.load.Release(); // the replaced voice-over
    }
    s.load = load;
    source->Stop();
    source->clip = clip;
    source->outputGroup = mixerGroup;
    source->loop = false;
    source->volume = 1.0f;
    source->Play();
    LineStarted.Raise(lineName, clip);
}

// Returns false without calling onComplete when the clip isn't the one playing, which leaves any
// release to the caller.
bool VoiceOverSource::Stop(const Engine::AudioClipHandle& clip, std::function<void()> onComplete, float fadeDuration)
{
    VoiceOverState& s = S();
    AudioSource* source = s.source.Get();
    if (source == nullptr || !source->IsPlaying() || source->clip != clip || !clip) {
        return false;
    }
    s.tween.Kill();
    LineStopped.Raise(clip);
    Engine::Ref<AudioSource> ref(source);
    // Starts from the current volume, so a second stop in mid-fade, at 0.4 say, doesn't jump back
    // to 1.
    s.tween = Engine::Tweens::Float(source->volume, 0.0f, std::max(0.0f, fadeDuration), [ref](float v) {
                  if (AudioSource* src = ref.Get()) {
                      src->volume = v;
                  }
              })
                  .SetOwner(*source)
                  .OnComplete([ref, done = std::move(onComplete)] {
                      if (AudioSource* src = ref.Get()) {
                          src->Stop();
                          src->clip = nullptr;
                      }
                      // The source has dropped the clip by now, so done can release the load
                      // behind it.
                      S().load = {};
                      if (done) {
                          done();
                      }
                  });
    return true;
}

AudioSource* VoiceOverSource::Source() { return S().source.Get(); }

Engine::AudioClipHandle VoiceOverSource::PlayingClip()
{
    // During a fade-out this still returns the clip, because the source plays until the tween
    // completes.
    AudioSource* source = S().source.Get();
    return source != nullptr && source->IsPlaying() ? source->clip : nullptr;
}

VoiceOver::~VoiceOver() { Engine::Routines::Stop(routine); }

// Both checks come before Stop, so a call that fails them leaves the current voice-over running.
void VoiceOver::Play(Engine::Component& owner)
{
    if (id.empty()) {
        Engine::Log::Warning("Unable to play voice over because of missing id. (" + owner.Object().Name() + ")");
        return;
    }
    if (!player) {
        Engine::Log::Warning("Unable to play voice over " + id + ": no player. (" + owner.Object().Name() + ")");
        return;
    }
    Stop();
    runner = Engine::Ref<Engine::Component>(&owner);
    routine = Engine::Routines::Start(owner, player->Play(id, [this](const ClipLoad& load) { handle = load; }));
}

void VoiceOver::Stop()
{
    // The routine is stopped before the handle is released, so it can't go on to play the clip.
    if (runner && routine) {
        Engine::Routines::Stop(routine);
    }
    routine = {};
    if (player) {
        player->Stop(handle);
    } else {
        handle.Release();
    }
    handle = {};
}

} // namespace Trovask::Audio::Sound
