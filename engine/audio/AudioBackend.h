#pragma once
// Backends pull the mix. A device backend (SDL on the desktop, Web Audio in the browser) opens a
// device in AudioEngine::Get().Format() (or sets the device's rate with SetSampleRate first) and
// calls AudioEngine::Get().Mix(buffer, frames) from its callback. The offline backend here mixes
// on demand, for tests, tools and the headless front-end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // False (and logged) when the output could not be opened.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

class OfflineAudioBackend : public IAudioBackend {
public:
    bool Start() override;
    void Stop() override { running = false; }
    bool IsRunning() const override { return running; }

    // Mixes `seconds` more audio onto the end of the buffer, in device-sized blocks. Fractions of a
    // frame carry over, so 64 renders of 1/64 s make exactly one second. Returns the frames added.
    // Throws std::logic_error when not started.
    int64_t Render(double seconds);
    int64_t RenderFrames(int64_t frames);

    // Interleaved stereo frames at the engine's rate.
    const std::vector<float>& Buffer() const { return buffer; }
    int64_t FrameCount() const { return static_cast<int64_t>(buffer.size() / 2); }
    void Clear();

    // The buffer as a 32-bit float stereo WAV; false with `error` set when the file cannot be written.
    bool WriteWav(std::string_view path, std::string& error) const;

    static constexpr int BlockFrames = 512;

private:
    bool running = false;
    double carry = 0.0;
    std::vector<float> buffer;
};

} // namespace Trovask::Engine
