#pragma once
// Decoded sound: interleaved float PCM (mono or stereo) at the rate it was recorded, shared
// between the sources that play it. Decoders read WAV (integer PCM 8/16/24/32 bit, float 32 bit)
// and Ogg Vorbis from bytes in memory; both treat their input as hostile and refuse it with a
// clear error instead of crashing. EncodeWav writes the other way, for the offline backend and
// the synthesiser.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Trovask::Engine {

class AudioClip {
public:
    static constexpr int MinSampleRate = 1000;
    static constexpr int MaxSampleRate = 384000;

    // `samples` holds frames * channels values, interleaved. Throws std::invalid_argument for a
    // channel count other than 1 or 2, a rate outside [MinSampleRate, MaxSampleRate] or a sample
    // count that is not a whole number of frames. Non-finite samples are stored as 0.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return sampleRate; }
    // Frames (samples per channel).
    int64_t Samples() const { return frames; }
    float Length() const { return static_cast<float>(static_cast<double>(frames) / sampleRate); }
    const std::vector<float>& Data() const { return data; }
    float Sample(int64_t frame, int channel) const { return data[static_cast<size_t>(frame * channels + channel)]; }

private:
    std::string name;
    int channels = 1;
    int sampleRate = 48000;
    int64_t frames = 0;
    std::vector<float> data;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

// What one file may cost: its size, the frames it decodes to, and (for the portable Ogg decoder)
// the decoder's own working memory. Past any of them the file is refused with a clear error.
struct AudioDecodeLimits {
    size_t maxBytes = size_t{64} << 20;
    // Ten minutes of 48 kHz audio.
    int64_t maxFrames = int64_t{48000} * 600;
    size_t maxDecoderMemory = size_t{16} << 20;
};

struct AudioDecodeResult {
    AudioClipHandle clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

class AudioDecoder {
public:
    static AudioDecodeResult DecodeWav(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits = {});
    // Ogg Vorbis with libvorbis where the build has it (desktop, headless, tools), else with the
    // portable decoder.
    static AudioDecodeResult DecodeOgg(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits = {});
    // The portable decoder (stb_vorbis in a bounded arena): the browser build's, and on other
    // builds only for tests and fuzzing.
    static AudioDecodeResult DecodeOggPortable(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits = {});
    // Chooses by the leading magic ("RIFF" or "OggS").
    static AudioDecodeResult Decode(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits = {});
};

enum class WavEncoding { Pcm16, Float32 };

// A complete RIFF/WAVE file of `frames` interleaved frames. Pcm16 clamps to [-1, 1] and rounds.
// Throws std::invalid_argument for a bad channel count or rate.
std::vector<uint8_t> EncodeWav(const float* interleaved, int64_t frames, int channels, int sampleRate, WavEncoding encoding);

} // namespace Trovask::Engine
