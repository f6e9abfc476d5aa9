/*
 * Pulls the engine's mix on demand into a growing memory buffer instead of sending it to a device.
 * Start must come first; each render call then appends to the buffer, and WriteWav encodes all
 * that has gathered since the last Clear.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace Trovask::Engine {

bool OfflineAudioBackend::Start()
{
    running = true;
    return true;
}

int64_t OfflineAudioBackend::Render(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return RenderFrames(0);
    }
    // The fraction of a frame left over is carried into the next call, so many short renders do
    // not drift. At 48000 Hz, 0.0001 s is 4.8 frames: the first call renders 4 and carries 0.8,
    // the second reaches 5.6 and renders 5.
    const double exact = carry + seconds * AudioEngine::Get().Format().sampleRate;
    const double whole = std::floor(exact);
    carry = exact - whole;
    return RenderFrames(static_cast<int64_t>(whole));
}

int64_t OfflineAudioBackend::RenderFrames(int64_t frames)
{
    if (!running) {
        throw std::logic_error("OfflineAudioBackend: Render before Start");
    }
    if (frames <= 0) {
        return 0;
    }
    AudioEngine& engine = AudioEngine::Get();
    size_t at = buffer.size();
    buffer.resize(at + static_cast<size_t>(frames) * AudioEngine::Channels);
    for (int64_t left = frames; left > 0;) {
        // The last block may be shorter, so Mix is never asked for more than BlockFrames.
        const int block = static_cast<int>(left < BlockFrames ? left : BlockFrames);
        engine.Mix(buffer.data() + at, block);
        at += static_cast<size_t>(block) * AudioEngine::Channels;
        left -= block;
    }
    return frames;
}

void OfflineAudioBackend::Clear()
{
    buffer.clear();
    carry = 0.0;
}

bool OfflineAudioBackend::WriteWav(std::string_view path, std::string& error) const
{
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodeWav(buffer.data(), FrameCount(), AudioEngine::Channels, AudioEngine::Get().Format().sampleRate,
                          WavEncoding::Float32);
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return false;
    }
    const std::string name(path);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot create '" + name + "'";
        return false;
    }
    // Flushing here brings a late write error to light, since the result of the closing fclose is
    // dropped.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
        error = "cannot write '" + name + "'";
        return false;
    }
    return true;
}

} // namespace Trovask::Engine
