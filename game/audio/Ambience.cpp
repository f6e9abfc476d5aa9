/*
 * Drives three kinds of background sound from scene events, timers and finished loads. The
 * one-shot manager loads the effects of its mappings up front, refills its shuffle bag when a
 * transition names a new scene, and plays one entry per timer beat. The room tone fades its source
 * in at Start and out when a transition begins, while the sound player retries Play until its
 * effect and clips are loaded. Load callbacks hold a Ref instead of a bare pointer, because the
 * component can be destroyed before the load ends. Both transition subscriptions capture this
 * directly, so OnDestroyed has to remove them.
 */
#include "game/audio/Ambience.h"

#include "engine/core/SceneObject.h"
#include "engine/data/DataJson.h"
#include "engine/log/Log.h"
#include "engine/loop/Invoke.h"
#include "engine/loop/Time.h"
#include "game/audio/SfxManager.h"
#include "game/core/SceneTransitionEvents.h"

#include <algorithm>

namespace Trovask::Audio {

using Sound::SoundEffect;
using Sound::SoundEffectPtr;

namespace {
// Read and Write look the type up under this name, so RegisterAmbienceTypes must have run before a
// mapping is read or written.
constexpr const char* MappingTypeName = "Trovask.Audio.AmbientOneShotMapping";
}

// A mapping in data is an object of its two authored members, checked like any registered type.
bool Read(Engine::DataValue value, AmbientOneShotMapping& out, Engine::FieldContext& context)
{
    const auto* json = static_cast<const nlohmann::ordered_json*>(value.json);
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(MappingTypeName);
    if (json == nullptr || !json->is_object()) {
        return context.Fail("expected an object {\"SceneName\": ..., \"OneShots\": [...]}");
    }
    if (info == nullptr) {
        return context.Fail("AmbientOneShotMapping is not registered");
    }
    // Starts from a fresh mapping so that nothing of the old value, loaded effects included,
    // survives into the new one. The two failures above leave out untouched.
    out = AmbientOneShotMapping{};
    return Engine::SetFieldsFromJson(*info, &out, *json, context);
}

void Write(Engine::DataOut out, const AmbientOneShotMapping& value)
{
    // Without the registration nothing is written and no error is raised, unlike in Read.
    if (const Engine::TypeInfo* info = Engine::TypeRegistry::Find(MappingTypeName)) {
        Engine::WriteFieldsToJson(*info, &value, *static_cast<nlohmann::ordered_json*>(out.json));
    }
}

// --- One-shots -------------------------------------------------------------------------------------

void AmbientOneShotManager::OnCreated()
{
    oneShotTimer.emplace(oneShotDelayInSeconds, [this] { PlayNextOneShot(); });
    subscription = Vorn::SceneTransitionEvents::FromToTransitionStarted.Add(
        [this](const std::string& from, const std::string& to) { OnTransitionStarted(from, to); });
    LoadEffects();
}

// Starts one load per non-empty key. Each effect joins its mapping when its own load completes, so
// the order of effects can differ from the authored order of OneShots. The bag is not touched
// here; OnTransitionStarted fills it.
void AmbientOneShotManager::LoadEffects()
{
    for (size_t m = 0; m < mappings.size(); ++m) {
        for (const Engine::AssetKey& key : mappings[m].OneShots) {
            if (key.Empty()) {
                continue;
            }
            auto handle = Engine::Assets::LoadAsync<SoundEffect>(key);
            Engine::Ref<AmbientOneShotManager> self(this);
            // Captures the index m, not a pointer to the mapping, as mappings is public and may be
            // resized meanwhile; the callback checks the index again before using it.
            handle.OnCompleted([self, m](const Engine::LoadHandle& done) {
                AmbientOneShotManager* manager = self.Get();
                const auto* effect = done.ResultAt<SoundEffect>(0);
                if (manager == nullptr || effect == nullptr || m >= manager->mappings.size()) {
                    return;
                }
                effect->LoadClips();
                manager->mappings[m].effects.push_back(effect->Shared());
            });
            // Kept so that OnDestroyed can release each load, finished or not.
            loads.push_back(handle);
        }
    }
}

void AmbientOneShotManager::Update()
{
    if (oneShotTimer) {
        oneShotTimer->Step(Engine::Time::DeltaTime());
    }
}

void AmbientOneShotManager::OnDestroyed()
{
    Vorn::SceneTransitionEvents::FromToTransitionStarted.Remove(subscription);
    subscription = {};
    for (auto& load : loads) {
        load.Release();
    }
    loads.clear();
}

// The first match wins, so a second mapping with the same SceneName has no effect. The result
// points into mappings and must not be kept across a change to that vector.
const AmbientOneShotMapping* AmbientOneShotManager::FindMapping(const std::string& sceneName) const
{
    for (const auto& mapping : mappings) {
        if (mapping.SceneName == sceneName) {
            return &mapping;
        }
    }
    return nullptr;
}

void AmbientOneShotManager::OnTransitionStarted(const std::string&, const std::string& to)
{
    // Cleared before the lookup, so a scene without a mapping ends up with an empty bag and its
    // beats stay silent.
    oneShotShuffleBag.Clear();
    const AmbientOneShotMapping* mapping = FindMapping(to);
    if (mapping != nullptr) {
        oneShotShuffleBag.AddRange(mapping->effects);
        Engine::Log::Info(std::string(LogPrefix) + "Starting ambient one shots for scene '" + to + "'.");
    } else {
        Engine::Log::Info(std::string(LogPrefix) + "No ambient one shots set for scene '" + to + "'");
    }
    // A one-shot the new room shares keeps playing; any other stops with its fade-out.
    if (currentSoundEffect) {
        // Without a mapping shared is false, so whatever was playing is stopped. If Room_Hall and
        // the next scene both list the current effect, it plays on across the change.
        const bool shared = mapping != nullptr && std::find(mapping->effects.begin(), mapping->effects.end(),
                                                            currentSoundEffect) != mapping->effects.end();
        if (!shared) {
            currentSoundEffect->Stop();
            currentSoundEffect.reset();
        }
    }
}

// Called on each timer beat. An empty bag skips the beat and leaves currentSoundEffect as it was.
// Otherwise the new effect replaces the remembered one, and that is the one OnTransitionStarted
// later keeps or stops.
void AmbientOneShotManager::PlayNextOneShot()
{
    if (!oneShotShuffleBag.HasItems()) {
        return;
    }
    SoundEffectPtr next = oneShotShuffleBag.Next();
    if (!next) {
        return;
    }
    currentSoundEffect = next;
    Sound::SfxManager::RequestPlay(currentSoundEffect, nullptr, true);
    Engine::Log::Info(std::string(LogPrefix) + "Playing one shots '" + currentSoundEffect->name + "'");
}

// --- Room tone -------------------------------------------------------------------------------------

void RoomTone::Start()
{
    if (!source) {
        source = Object().GetComponent<Engine::AudioSource>();
    }
    if (!source) {
        source = &Object().AddComponent<Engine::AudioSource>();
    }
    Engine::AudioSource& s = *source.Get();
    // Silent first, since StartPlaying fades from the source's present volume up to 1.
    s.volume = 0.0f;
    s.playOnEnable = false;
    s.loop = true;
    subscription = Vorn::SceneTransitionEvents::BeforeTransitionStarted.Add([this](float duration) { FadeOut(duration); });
    // A clip already on the source takes precedence, and the key is then not loaded.
    if (!s.clip && !clip.Empty()) {
        clipLoad = ClipLoad::ByKey(clip.value);
        Engine::Ref<RoomTone> self(this);
        Engine::LoadHandle pending = clipLoad.Handle();
        pending.OnCompleted([self](const Engine::LoadHandle&) {
            RoomTone* tone = self.Get();
            Engine::AudioSource* src = tone != nullptr ? tone->source.Get() : nullptr;
            // The load may end after the room has begun to fade out or after another clip was set;
            // in both cases the late clip is dropped.
            if (src != nullptr && !src->clip && !tone->leaving) {
                src->clip = tone->clipLoad.FirstClip();
                src->Play();
            }
        });
    }
    // The fade begins now and does not wait for the clip. A clip that arrives 1 s into the 2.5 s
    // fade therefore comes in at volume 0.4.
    StartPlaying();
}

void RoomTone::StartPlaying()
{
    Engine::AudioSource* s = source.Get();
    if (s == nullptr) {
        return;
    }
    s->Play();
    Engine::Ref<Engine::AudioSource> ref(s);
    fade = Engine::Tweens::Float(s->volume, 1.0f, FadeInDuration, [ref](float v) {
               if (Engine::AudioSource* src = ref.Get()) {
                   src->volume = v;
               }
           })
               .SetEase(Engine::Ease::Linear)
               .SetOwner(*this);
}

void RoomTone::FadeOut(float duration)
{
    // Set before anything else, so a clip that finishes loading during the fade-out does not start
    // the tone again.
    leaving = true;
    // The fade-in may still be running, and two tweens would both write the volume. The new one
    // starts from the level reached: leaving 1 s after the start fades from 0.4 to 0 over
    // duration.
    fade.Kill();
    Engine::AudioSource* s = source.Get();
    if (s == nullptr) {
        return;
    }
    Engine::Ref<Engine::AudioSource> ref(s);
    fade = Engine::Tweens::Float(s->volume, 0.0f, duration, [ref](float v) {
               if (Engine::AudioSource* src = ref.Get()) {
                   src->volume = v;
               }
           })
               .SetEase(Engine::Ease::Linear)
               .OnComplete([ref] {
                   if (Engine::AudioSource* src = ref.Get()) {
                       src->Stop();
                   }
               })
               .SetOwner(*this);
}

void RoomTone::OnDestroyed()
{
    Vorn::SceneTransitionEvents::BeforeTransitionStarted.Remove(subscription);
    subscription = {};
    clipLoad.Release();
}

// --- Ambient sound player --------------------------------------------------------------------------

void AmbientSoundPlayer::OnCreated()
{
    if (!audioSource) {
        audioSource = Object().GetComponent<Engine::AudioSource>();
    }
    if (Engine::AudioSource* s = audioSource.Get()) {
        // Stops the source from starting by itself; Play decides when it sounds.
        s->playOnEnable = false;
    }
    // An effect set from code wins over the key. Loading begins here, ahead of Start, to shorten
    // the wait in Play.
    if (!soundEffect && !soundEffectKey.Empty()) {
        load = Engine::Assets::LoadAsync<SoundEffect>(soundEffectKey);
    }
}

void AmbientSoundPlayer::Start()
{
    if (playOnStart) {
        Play();
    }
}

// Works as a small state machine that calls itself again. It waits for the effect's load, takes
// the effect and requests its clips, waits for the clips, and then plays. A failed load leaves
// soundEffect null, and the call ends silently, as it does without a source.
void AmbientSoundPlayer::Play()
{
    if (!soundEffect && load.IsValid()) {
        if (!load.IsDone()) {
            // Plays once the effect is there.
            Engine::Ref<AmbientSoundPlayer> self(this);
            load.OnCompleted([self](const Engine::LoadHandle&) {
                if (AmbientSoundPlayer* player = self.Get()) {
                    player->Play();
                }
            });
            return;
        }
        if (const SoundEffect* loaded = load.Result()) {
            soundEffect = loaded->Shared();
            soundEffect->LoadClips();
        }
    }
    Engine::AudioSource* s = audioSource.Get();
    if (!soundEffect || s == nullptr) {
        return;
    }
    if (soundEffect->IsLoading()) {
        Engine::Ref<AmbientSoundPlayer> self(this);
        // Checks again through a zero-delay call instead of blocking until the clips are in.
        Engine::Invoke::After(*this, 0.0f, [self] {
            if (AmbientSoundPlayer* player = self.Get()) {
                player->Play();
            }
        });
        return;
    }
    soundEffect->Play(*s);
}

void AmbientSoundPlayer::OnDestroyed() { load.Release(); }

void RegisterAmbienceTypes()
{
    using Engine::TypeRegistry;
    // The loaded effects are not registered as a field, so data carries the keys and not the
    // runtime list.
    TypeRegistry::RegisterAsset<AmbientOneShotMapping>(MappingTypeName)
        .Field("SceneName", &AmbientOneShotMapping::SceneName)
        .Field("OneShots", &AmbientOneShotMapping::OneShots);
    TypeRegistry::RegisterComponent<AmbientOneShotManager>("Trovask.Audio.AmbientOneShotManager")
        .Field("oneShotDelayInSeconds", &AmbientOneShotManager::oneShotDelayInSeconds)
        .Field("mappings", &AmbientOneShotManager::mappings);
    TypeRegistry::RegisterComponent<RoomTone>("Trovask.Audio.RoomTone")
        .Field("source", &RoomTone::source)
        .Field("clip", &RoomTone::clip);
    // In data the key is called soundEffect; the member of that name holds the loaded effect and
    // is not registered.
    TypeRegistry::RegisterComponent<AmbientSoundPlayer>("Trovask.Audio.AmbientSoundPlayer")
        .Field("playOnStart", &AmbientSoundPlayer::playOnStart)
        .Field("audioSource", &AmbientSoundPlayer::audioSource)
        .Field("soundEffect", &AmbientSoundPlayer::soundEffectKey);
}

} // namespace Trovask::Audio
