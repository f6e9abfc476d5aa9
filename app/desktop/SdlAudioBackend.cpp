/*
 * Opens an SDL audio device whose callback pulls mixed sound from the audio engine. Start tries
 * the driver SDL would pick, and if that fails falls back to the dummy driver, so the game can run
 * silently on a machine without sound. Open negotiates the sample rate and starts playback; Stop
 * closes the device and then the subsystem, and can be called again without harm.
 */
#include "app/desktop/SdlAudioBackend.h"

#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"

#include <exception>

namespace Trovask::App {
namespace {

using Engine::AudioEngine;
using Engine::Log;

// SDL's audio thread. The engine writes whole frames of two floats each.
void SDLCALL Pull(void*, Uint8* stream, int bytes)
{
    // SDL counts in bytes while Mix counts in frames: at 8 bytes a frame, 4096 bytes are 512
    // frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioEngine::Channels);
    AudioEngine::Get().Mix(reinterpret_cast<float*>(stream), frames);
}

std::string SdlError() { return SDL_GetError(); }

} // namespace

bool SdlAudioBackend::Start()
{
    if (device != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Open()) {
            return true;
        }
        // SDL chooses its driver when the subsystem starts, so it has to be shut down before
        // another one can be tried.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    const bool named = chosen != nullptr && chosen[0] != '\0';
    // The fallback is the driver that has just failed, so there is nothing left to try.
    if (named && SDL_strcmp(chosen, "dummy") == 0) {
        Log::Error("[Audio] the dummy audio driver failed: " + SdlError());
        return false;
    }
    // Logged before the retry, which changes the driver variable and may replace SDL's error text.
    Log::Warning("[Audio] no sound device through " + (named ? std::string("the \"") + chosen + "\" driver" : std::string("the default drivers")) +
                 " (" + SdlError() + "); playing silently through SDL's dummy driver");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !Open()) {
        Log::Error("[Audio] the dummy audio driver failed: " + SdlError());
        Stop();
        return false;
    }
    return true;
}

bool SdlAudioBackend::Open()
{
    const Engine::AudioFormat format = AudioEngine::Get().Format();
    SDL_AudioSpec want{};
    want.freq = format.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(AudioEngine::Channels);
    want.samples = BufferFrames;
    want.callback = Pull;
    SDL_AudioSpec have{};
    // SDL converts format and channels for us; a different rate is taken so nothing resamples twice.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return false;
    }
    // The engine must mix at the rate the device really runs at, or the pitch would be wrong. The
    // device is still paused here, so the rate changes before Pull is first called.
    if (have.freq != format.sampleRate) {
        try {
            AudioEngine::Get().SetSampleRate(have.freq);
        } catch (const std::exception& e) {
            Log::Warning(std::string("[Audio] device rate refused: ") + e.what());
            SDL_CloseAudioDevice(device);
            device = 0;
            // Start reports SDL's last error, so the reason for giving up is stored there.
            SDL_SetError("the device runs at %d Hz", have.freq);
            return false;
        }
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name != nullptr ? name : "";
    Log::Info("[Audio] " + driver + " at " + std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) + " frames a buffer");
    // SDL opens devices paused; the callbacks begin with this call.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioBackend::Stop()
{
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    driver.clear();
    // Checked because Stop also runs after a failed Start, when the subsystem may never have come
    // up.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

} // namespace Trovask::App
