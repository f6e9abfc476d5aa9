#pragma once
// Shared set-up of the audio tests: a test world with the offline mix running, a content folder
// of generated WAV files, and an SFX manager with its pool on a listener at the origin.
#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "game/audio/AudioPool.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/SfxManager.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Audio::Testing {

// A sine tone; named so tests can tell clips apart.
inline Engine::AudioClipHandle Tone(const std::string& name, float seconds, float hz = 440.0f, int rate = 8000)
{
    std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    }
    return std::make_shared<const Engine::AudioClip>(name, 1, rate, std::move(samples));
}

inline std::shared_ptr<Sound::SoundEffect> Effect(const std::string& name, std::vector<Engine::AudioClipHandle> clips)
{
    auto effect = std::make_shared<Sound::SoundEffect>();
    effect->name = name;
    effect->clips = std::move(clips);
    effect->volume = {1.0f, 1.0f};
    effect->pitch = {1.0f, 1.0f};
    effect->Initialize();
    return effect;
}

class AudioWorld : public Engine::Testing::TestWorld {
public:
    AudioWorld()
    {
        RegisterAudioTypes();
        backend.Start();
        previousRoot = Engine::Assets::ContentRoot();
        Engine::SceneObject& root = CreateObject("Audio");
        pool = &root.AddComponent<Sound::AudioPool>();
        manager = &root.AddComponent<Sound::SfxManager>();
        manager->audioPool = Engine::Ref<Sound::AudioPool>(pool);
    }
    ~AudioWorld() override { Engine::Assets::SetContentRoot(previousRoot); }

    // Frames with the mix running alongside, as a device would.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Step();
            backend.Render(FrameDelta);
        }
        backend.Clear();
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(std::ceil(seconds / FrameDelta - 1e-9))); }

    // Writes the clips as WAV files and a catalogue of them ("bytes" assets with the labels).
    struct Entry {
        std::string key;
        Engine::AudioClipHandle clip;
        std::vector<std::string> labels;
    };
    void WriteContent(const std::vector<Entry>& entries)
    {
        std::string catalog = "{\"assets\":[";
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            std::vector<uint8_t> wav = Engine::EncodeWav(e.clip->Data().data(), e.clip->Samples(), e.clip->Channels(),
                                                         e.clip->Frequency(), Engine::WavEncoding::Float32);
            std::ofstream(DataFolder() + "/" + e.key + ".wav", std::ios::binary)
                .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
            std::string labels;
            for (const std::string& label : e.labels) {
                labels += (labels.empty() ? "\"" : ",\"") + label + "\"";
            }
            catalog += (i ? "," : "") + std::string("{\"key\":\"") + e.key + "\",\"file\":\"" + e.key +
                       ".wav\",\"type\":\"bytes\",\"labels\":[" + labels + "]}";
        }
        catalog += "]}";
        std::ofstream(DataFolder() + "/catalog.json") << catalog;
        Engine::Assets::SetContentRoot(DataFolder());
    }

    Engine::OfflineAudioBackend backend;
    Sound::AudioPool* pool = nullptr;
    Sound::SfxManager* manager = nullptr;

private:
    std::string previousRoot;
};

} // namespace Trovask::Audio::Testing
