/*
 * Collects requests for sound effects during a frame and turns them into playbacks on pooled
 * sources in the late phase. RequestPlay files a request in scheduledPlayRequests;
 * PlayScheduledAndUpdate starts it through PlayAt, moves it to playingEffects, drops entries that
 * have ended and pans the rest again. StartLoop skips the queue and starts its source at once.
 * Stop, Pause, Unpause and GetPlayingSource find playbacks by effect identity and act only on
 * those whose pool lease is still current.
 */
#include "game/audio/SfxManager.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Trovask::Audio::Sound {

using Engine::AudioSource;
using Engine::SceneObject;
using Engine::Vector3;

namespace {
// Before the audio engine's own late work (order 100), so pans set here reach the voices this frame.
constexpr int LateHookOrder = 50;
} // namespace

// The rest of the manager dereferences soundEffect without checking it, so an entry without an
// effect must never come into being.
SfxManager::PlaybackInfo::PlaybackInfo(SoundEffectPtr effect) : soundEffect(std::move(effect))
{
    if (!soundEffect) {
        throw std::invalid_argument("soundEffect");
    }
    spatialSources.reserve(3);
}

void SfxManager::OnCreated()
{
    SingletonComponent::OnCreated();
    scheduledPlayRequests.reserve(32);
    playingEffects.reserve(32);
    // A pool assigned beforehand wins; otherwise the one on the manager's own object is used.
    if (!audioPool) {
        audioPool = Object().GetComponent<AudioPool>();
    }
    Engine::Loop::AddHook(Engine::FramePhase::Late, LateHookOrder, &hook);
    hooked = true;
}

void SfxManager::OnDestroyed()
{
    // The loop holds a pointer to a member of this object, so the hook has to be taken out before
    // the manager goes away. The flag limits this to a hook that was really added.
    if (hooked) {
        Engine::Loop::RemoveHook(Engine::FramePhase::Late, &hook);
        hooked = false;
    }
    SingletonComponent::OnDestroyed();
}

SceneObject& SfxManager::WorldOrigin() const
{
    SceneObject* listener = audioListener.Get();
    return listener != nullptr ? *listener : Object();
}

Vector3 SfxManager::ListenerPosition() const { return WorldOrigin().GetTransform().Position(); }

// With extents 10 and spread 0.7, a sound 5 units to the listener's right gets 5 / 10 * 0.7 =
// 0.35; one 25 units away is clamped to 1 and gets the full 0.7.
float SfxManager::PanFor(const Vector3& worldPosition) const
{
    const float x = WorldOrigin().GetTransform().InverseTransformPoint(worldPosition).x;
    const float spread = std::clamp(maxStereoSpread, 0.0f, 1.0f);
    // Without a positive extent there is nothing to divide by, so only the side counts: full
    // spread left or right, and centre for exactly 0.
    if (audioWorldExtents <= 0.0f) {
        return x > 0.0f ? spread : (x < 0.0f ? -spread : 0.0f);
    }
    return std::clamp(x / audioWorldExtents, -1.0f, 1.0f) * spread;
}

// Every request weighs the same, and one without a living object counts at the listener. With the
// listener at x = 0 and requesters at 4 and 8, the average is 6; one more request without an
// object makes it 12 / 3 = 4.
Vector3 SfxManager::AveragePosition(const PlaybackInfo& info) const
{
    if (!info.soundEffect->spatialize || info.spatialSources.empty()) {
        return ListenerPosition();
    }
    Vector3 sum{};
    for (const auto& source : info.spatialSources) {
        const SceneObject* object = source.Get();
        const Vector3 p = object != nullptr ? object->GetTransform().Position() : ListenerPosition();
        sum = sum + p;
    }
    const float n = static_cast<float>(info.spatialSources.size());
    return Vector3(sum.x / n, sum.y / n, sum.z / n);
}

// Starts the effect on a pooled source at once and reports the lease it runs under, or 0 and null
// when there is no pool. The lease is read after the source is handed out, because IsCurrent later
// compares against exactly that value.
AudioSource* SfxManager::PlayAt(const SoundEffect& effect, const Vector3& position, uint64_t& lease)
{
    lease = 0;
    AudioPool* pool = audioPool.Get();
    if (pool == nullptr) {
        Engine::Log::Error("[SFX] No AudioPool to play " + effect.name);
        return nullptr;
    }
    AudioSource* source = pool->GetAudioSource(effect.name);
    lease = pool->LeaseOf(*source);
    source->pan = PanFor(effect.spatialize ? position : ListenerPosition());
    effect.Play(*source);
    return source;
}

SfxManager::PlaybackInfo* SfxManager::FindScheduled(const SoundEffect* effect)
{
    for (PlaybackInfo& info : scheduledPlayRequests) {
        if (info.soundEffect.get() == effect) {
            return &info;
        }
    }
    return nullptr;
}

// A finished source can be handed out again for another effect while an old entry still refers to
// it. Comparing leases keeps Stop or Pause from acting on that newer sound.
bool SfxManager::IsCurrent(const PlaybackInfo& info) const
{
    const AudioSource* source = info.audioSource.Get();
    const AudioPool* pool = audioPool.Get();
    return source != nullptr && pool != nullptr && pool->LeaseOf(*source) == info.lease;
}

void SfxManager::RequestPlay(const SoundEffectPtr& soundEffect, SceneObject* source, bool mergeDuplicateSounds)
{
    SfxManager* manager = instance();
    if (manager == nullptr || !soundEffect) {
        return;
    }
    if (!manager->IsActiveAndEnabled() || !mergeDuplicateSounds) {
        // Untracked: the manager cannot stop, pause or re-pan it.
        uint64_t lease = 0;
        const Vector3 at = source != nullptr ? source->GetTransform().Position() : manager->ListenerPosition();
        manager->PlayAt(*soundEffect, at, lease);
        return;
    }
    // Later requests in the same frame join the existing entry and only add their position. The
    // pointer is used before anything else is appended, since growing the vector would invalidate
    // it.
    PlaybackInfo* info = manager->FindScheduled(soundEffect.get());
    if (info == nullptr) {
        manager->scheduledPlayRequests.emplace_back(soundEffect);
        info = &manager->scheduledPlayRequests.back();
    }
    info->spatialSources.emplace_back(source);
}

void SfxManager::PlayScheduledAndUpdate()
{
    for (PlaybackInfo& request : scheduledPlayRequests) {
        // A request for an effect nobody else holds any more is dropped.
        if (request.soundEffect.use_count() <= 1) {
            continue;
        }
        // A request that gets no source is not retried: it stays behind in the list and goes with
        // the clear below.
        AudioSource* source = PlayAt(*request.soundEffect, AveragePosition(request), request.lease);
        if (source != nullptr) {
            request.audioSource = Engine::Ref<AudioSource>(source);
            playingEffects.push_back(std::move(request));
        }
    }
    scheduledPlayRequests.clear();

    const AudioPool* pool = audioPool.Get();
    // Runs backwards so that erasing an entry shifts only those already visited.
    for (size_t i = playingEffects.size(); i-- > 0;) {
        const PlaybackInfo& info = playingEffects[i];
        const AudioSource* source = info.audioSource.Get();
        // A paused source does not count as playing, yet its entry must stay or Unpause could not
        // find it. Either the source's own state or the pool's mark is enough to keep it.
        const bool paused = source != nullptr && pool != nullptr && pool->IsPaused(*source);
        const bool finished = source == nullptr || (!source->IsPlaying() && !source->IsPaused() && !paused);
        if (finished || !IsCurrent(info)) {
            playingEffects.erase(playingEffects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (PlaybackInfo& info : playingEffects) {
        // Every entry left has a source, since the loop above removed those without one. Panning
        // again each frame follows moving requesters and a moving listener.
        info.audioSource->pan = PanFor(AveragePosition(info));
    }
}

// Returns the new source, or null when the effect already has a current playback or no source
// could be had. Whether the sound repeats depends on the effect's own loop flag, which is not
// changed here.
AudioSource* SfxManager::StartLoop(const SoundEffectPtr& soundEffect)
{
    SfxManager* manager = instance();
    if (manager == nullptr || !soundEffect) {
        return nullptr;
    }
    for (const PlaybackInfo& info : manager->playingEffects) {
        if (info.soundEffect == soundEffect && manager->IsCurrent(info)) {
            return nullptr;
        }
    }
    // No spatial source is added, so AveragePosition keeps this playback at the listener even for
    // a spatialized effect.
    PlaybackInfo info(soundEffect);
    AudioSource* source = manager->PlayAt(*soundEffect, manager->ListenerPosition(), info.lease);
    if (source == nullptr) {
        return nullptr;
    }
    info.audioSource = Engine::Ref<AudioSource>(source);
    manager->playingEffects.push_back(std::move(info));
    return source;
}

// Drops the requests still waiting, then stops the oldest current playback, which is the same one
// GetPlayingSource returns.
void SfxManager::Stop(const SoundEffect* soundEffect)
{
    SfxManager* manager = instance();
    if (manager == nullptr || soundEffect == nullptr) {
        return;
    }
    std::erase_if(manager->scheduledPlayRequests,
                  [soundEffect](const PlaybackInfo& info) { return info.soundEffect.get() == soundEffect; });
    auto& playing = manager->playingEffects;
    for (auto it = playing.begin(); it != playing.end(); ++it) {
        if (it->soundEffect.get() == soundEffect && manager->IsCurrent(*it)) {
            AudioSource* source = it->audioSource.Get();
            // Clears the pool's mark too, so a source stopped while paused is not still listed as
            // paused.
            if (manager->audioPool) {
                manager->audioPool->SetPaused(*source, false);
            }
            source->Stop();
            playing.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

AudioSource* SfxManager::GetPlayingSource(const SoundEffect* soundEffect)
{
    SfxManager* manager = instance();
    if (manager == nullptr || soundEffect == nullptr) {
        return nullptr;
    }
    for (const PlaybackInfo& info : manager->playingEffects) {
        if (info.soundEffect.get() == soundEffect && manager->IsCurrent(info)) {
            return info.audioSource.Get();
        }
    }
    // A request of this frame has no source until it is played.
    return nullptr;
}

// Pauses every current playback of the effect and marks each in the pool, which
// PlayScheduledAndUpdate consults before dropping an entry. Requests still waiting are not
// affected and play as usual.
void SfxManager::Pause(const SoundEffect* soundEffect)
{
    SfxManager* manager = instance();
    if (manager == nullptr || soundEffect == nullptr) {
        return;
    }
    AudioPool* pool = manager->audioPool.Get();
    if (pool == nullptr) {
        return;
    }
    for (PlaybackInfo& info : manager->playingEffects) {
        AudioSource* source = info.audioSource.Get();
        if (source != nullptr && info.soundEffect.get() == soundEffect && manager->IsCurrent(info)) {
            source->Pause();
            pool->SetPaused(*source, true);
            Engine::Log::Info("PAUSED: " + source->Object().Name());
        }
    }
}

// Undoes both halves of Pause; clearing the pool's mark lets the entry be dropped once the sound
// ends.
void SfxManager::Unpause(const SoundEffect* soundEffect)
{
    SfxManager* manager = instance();
    if (manager == nullptr || soundEffect == nullptr) {
        return;
    }
    AudioPool* pool = manager->audioPool.Get();
    if (pool == nullptr) {
        return;
    }
    for (PlaybackInfo& info : manager->playingEffects) {
        AudioSource* source = info.audioSource.Get();
        if (source != nullptr && info.soundEffect.get() == soundEffect && manager->IsCurrent(info)) {
            source->UnPause();
            pool->SetPaused(*source, false);
            Engine::Log::Info("UN-PAUSED: " + source->Object().Name());
        }
    }
}

} // namespace Trovask::Audio::Sound
