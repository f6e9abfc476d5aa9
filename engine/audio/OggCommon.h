#pragma once
// Inside the audio module: what the two Ogg Vorbis decoders share. The decoded samples grow in
// chunks as they are decoded, never from the length a file declares (a forged length must not
// cost memory), and stop with an error past limits.maxFrames.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Trovask::Engine {

inline AudioDecodeResult OggFail(const std::string& name, const std::string& why) { return {nullptr, "Ogg '" + name + "': " + why}; }

// Empty when the stream's format is one we play; otherwise why not.
inline std::string OggCheckFormat(int channels, int64_t sampleRate)
{
    if (channels != 1 && channels != 2) {
        return "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
    }
    if (sampleRate < AudioClip::MinSampleRate || sampleRate > AudioClip::MaxSampleRate) {
        return "sample rate " + std::to_string(sampleRate) + " out of range";
    }
    return {};
}

class OggSamples {
public:
    OggSamples(int channels, const AudioDecodeLimits& limits) : channels(channels), maxFrames(limits.maxFrames) {}

    // Interleaved frames; false (nothing added) when they would pass the cap.
    bool Append(const float* interleaved, int count)
    {
        if (count <= 0) {
            return true;
        }
        if (frames + count > maxFrames) {
            return false;
        }
        samples.insert(samples.end(), interleaved, interleaved + static_cast<ptrdiff_t>(count) * channels);
        frames += count;
        return true;
    }
    // One pointer per channel, as libvorbis hands them out.
    bool AppendPlanar(float** planes, int count)
    {
        if (count <= 0) {
            return true;
        }
        if (frames + count > maxFrames) {
            return false;
        }
        const size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(count) * static_cast<size_t>(channels));
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                samples[at + static_cast<size_t>(i * channels + c)] = planes[c][i];
            }
        }
        frames += count;
        return true;
    }
    std::string TooLong() const { return "more than " + std::to_string(maxFrames) + " frames"; }
    int64_t Frames() const { return frames; }
    std::vector<float> Take() { return std::move(samples); }

private:
    int channels = 1;
    int64_t maxFrames = 0;
    int64_t frames = 0;
    std::vector<float> samples;
};

// An open Ogg Vorbis stream, decoded a chunk at a time (the stepped decode of long tracks and the
// one-go decode share it). The bytes must outlive the stream.
class OggStream {
public:
    OggStream(std::string name, int channels, int rate, const AudioDecodeLimits& limits)
        : name(std::move(name)), channels(channels), rate(rate), samples(channels, limits)
    {
    }
    virtual ~OggStream() = default;
    // Decodes about maxFrames more frames (whole chunks); true once the stream has ended, with
    // error set when it failed.
    virtual bool Decode(int64_t maxFrames, std::string& error) = 0;
    // The clip of every frame decoded, once the stream has ended without error.
    AudioDecodeResult Finish()
    {
        if (samples.Frames() == 0) {
            return OggFail(name, "no audio decoded");
        }
        return {std::make_shared<const AudioClip>(name, channels, rate, samples.Take()), {}};
    }

    std::string name;
    int channels = 1;
    int rate = 48000;
    OggSamples samples;
};

// nullptr with error set when the bytes are not a stream we play.
std::unique_ptr<OggStream> OpenOggLibvorbis(std::span<const uint8_t> bytes, const std::string& name,
                                            const AudioDecodeLimits& limits, std::string& error);
std::unique_ptr<OggStream> OpenOggPortable(std::span<const uint8_t> bytes, const std::string& name,
                                           const AudioDecodeLimits& limits, std::string& error);

// Opens and decodes a whole stream at once.
inline AudioDecodeResult DecodeOggStream(std::unique_ptr<OggStream> stream, const std::string& error)
{
    if (stream == nullptr) {
        return {nullptr, error};
    }
    std::string problem;
    while (!stream->Decode(INT64_MAX, problem)) {
    }
    return problem.empty() ? stream->Finish() : AudioDecodeResult{nullptr, problem};
}

} // namespace Trovask::Engine
