#pragma once
// A sound decoded in steps, so that a long Ogg Vorbis track (the music) never stalls a frame: each
// Step decodes about the frames it is given, and the caller spreads the steps over frames. A WAV
// converts in one step. The encoded bytes are held until the job ends and let go then, so once a
// clip is decoded only its samples stay in memory. Limits and errors are those of AudioDecoder.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {

class OggStream;

class AudioDecodeJob {
public:
    AudioDecodeJob(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name, AudioDecodeLimits limits = {});
    ~AudioDecodeJob();
    AudioDecodeJob(AudioDecodeJob&&) noexcept;
    AudioDecodeJob& operator=(AudioDecodeJob&&) noexcept;

    // Decodes about maxFrames more frames; true once done (the result is then set).
    bool Step(int64_t maxFrames);
    bool IsDone() const { return done; }
    // The clip, or the error; only once done.
    const AudioDecodeResult& Result() const { return result; }
    // Whether the encoded bytes are still held (false once done).
    bool HoldsBytes() const { return bytes != nullptr; }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string name;
    AudioDecodeLimits limits;
    std::unique_ptr<OggStream> stream;
    bool done = false;
    AudioDecodeResult result;
};

} // namespace Trovask::Engine
