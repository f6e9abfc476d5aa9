/*
 * Turns encoded bytes into a clip over repeated Step calls. Ogg data, told by its first four
 * bytes, keeps a stream open between calls and advances by the frames asked for; other data goes
 * through AudioDecoder::Decode in one step. A step that ends the job fills result first, then lets
 * go of stream and bytes.
 */
#include "engine/audio/AudioDecodeJob.h"

#include "engine/audio/OggCommon.h"

#include <algorithm>
#include <cstring>

namespace Trovask::Engine {

AudioDecodeJob::AudioDecodeJob(std::shared_ptr<const std::vector<uint8_t>> source, std::string clipName, AudioDecodeLimits decodeLimits)
    : bytes(std::move(source)), name(std::move(clipName)), limits(decodeLimits)
{
    if (bytes == nullptr) {
        done = true;
        result.error = "'" + name + "': no bytes to decode";
    }
}

// Defaulted here because unique_ptr needs the complete OggStream, which the header only declares.
AudioDecodeJob::~AudioDecodeJob() = default;
AudioDecodeJob::AudioDecodeJob(AudioDecodeJob&&) noexcept = default;
AudioDecodeJob& AudioDecodeJob::operator=(AudioDecodeJob&&) noexcept = default;

bool AudioDecodeJob::Step(int64_t maxFrames)
{
    if (done) {
        return true;
    }
    const bool ogg = bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0;
    std::string error;
    if (!ogg) {
        result = AudioDecoder::Decode(*bytes, name, limits);
    } else {
        if (stream == nullptr) {
#if defined(VORN_OGG_LIBVORBIS)
            stream = OpenOggLibvorbis(*bytes, name, limits, error);
#else
            stream = OpenOggPortable(*bytes, name, limits, error);
#endif
            if (stream == nullptr) {
                result = {nullptr, error};
            }
        }
        if (stream != nullptr) {
            // The floor of 1 keeps a zero or negative maxFrames from stalling the job.
            if (!stream->Decode(std::max<int64_t>(1, maxFrames), error)) {
                return false;
            }
            result = error.empty() ? stream->Finish() : AudioDecodeResult{nullptr, error};
        }
    }
    done = true;
    // The stream was opened on *bytes, so it goes first.
    stream.reset();
    bytes.reset();
    return true;
}

} // namespace Trovask::Engine
