#pragma once
// The browser's sound output: a Web Audio context whose ScriptProcessorNode pulls the engine's
// mixer on the page's main thread (so no locks are contended), copying the interleaved float mix
// into the node's two channels. Browsers start the context suspended; it is resumed on the first
// touch, click or key press (and again after the page was hidden). The page can read
// Module.vornAudio: state(), sampleRate, mixedFrames and peak (the loudest sample mixed so far).
#include "engine/audio/AudioBackend.h"

namespace Trovask::App {

class WebAudioBackend : public Engine::IAudioBackend {
public:
    // Frames per pull: 21 ms at 48 kHz, small enough for a prompt click, large enough for a busy
    // phone's main thread.
    static constexpr int BufferFrames = 1024;

    bool Start() override;
    void Stop() override;
    bool IsRunning() const override { return running; }

    // While the page is hidden the context is suspended and the mix paused (voices hold).
    static void SetPageHidden(bool hidden);

private:
    bool running = false;
};

} // namespace Trovask::App
