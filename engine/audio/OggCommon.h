#pragma once
// Inside the audio module: what the two Ogg Vorbis decoders share. The decoded samples grow in
// chunks as they are decoded, never from the length a file declares (a forged length must not
// cost memory), and stop with an error past limits.maxFrames.
#include "engine/audio/AudioClip.h"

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

} // namespace Trovask::Engine
