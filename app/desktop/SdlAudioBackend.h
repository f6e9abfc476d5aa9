#pragma once
// The desktop's sound output: an SDL audio device pulling the engine's mixer from SDL's audio
// thread, 48 kHz float stereo (SDL converts when the device wants another format; a device that
// insists on another rate gets the engine's rate changed to match). SDL_AUDIODRIVER chooses the
// driver as usual ("disk" with SDL_DISKAUDIOFILE writes the stream to a file); when no device
// opens, the backend falls back to SDL's "dummy" driver with a warning, so the game runs silent
// instead of failing.
#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#include <string>

namespace Trovask::App {

class SdlAudioBackend : public Engine::IAudioBackend {
public:
    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override { Stop(); }

    bool Start() override;
    void Stop() override;
    bool IsRunning() const override { return device != 0; }

    // The driver in use ("pulseaudio", "alsa", "disk", "dummy"...); empty when stopped.
    const std::string& Driver() const { return driver; }

    static constexpr int BufferFrames = 512;

private:
    bool Open();

    SDL_AudioDeviceID device = 0;
    std::string driver;
};

} // namespace Trovask::App
