// Rooms and sounds: what loads without complaint yet leaves the player in an empty room or in
// silence.
#include "tools/lint/LintInternal.h"

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundEffect.h"

#include <sstream>

namespace Trovask::Vorn::Lint {
namespace {

// A stream prints the bounds without padded zeros, so a minimum of 1.5 and a maximum of 0.5 read
// as "[1.5, 0.5]".
std::string RangeText(const Audio::MinMaxRange& range)
{
    std::ostringstream text;
    text << "[" << range.Min() << ", " << range.Max() << "]";
    return text.str();
}

} // namespace

// A missing list and an empty list are told apart because only the second has a field to point at.
// An "objects" value that is not an array passes here without a report.
void LintRoom(const Json& document, const std::string& file, Report& report)
{
    if (!document.is_object()) {
        return; // reported by the scene check
    }
    auto objects = document.find("objects");
    if (objects == document.end()) {
        report.Add(file, "", "a room scene without \"objects\": the room would be empty");
    } else if (objects->is_array() && objects->empty()) {
        report.Add(file, "objects", "a room scene with no objects: the room would be empty");
    }
}

// The pointer comes without its type, so the caller must pass a live SoundEffect: the cast checks
// nothing and the result is used at once.
void LintSoundEffect(const void* soundEffect, const std::string& file, Report& report)
{
    const auto& effect = *static_cast<const Audio::Sound::SoundEffect*>(soundEffect);
    if (effect.clipKeys.empty()) {
        report.Add(file, "fields.clips", "a sound effect without clips: it would play nothing");
    }
    // The index goes into the path, so an empty third key is reported at "fields.clips[2]".
    for (size_t i = 0; i < effect.clipKeys.size(); ++i) {
        if (effect.clipKeys[i].Empty()) {
            report.Add(file, "fields.clips[" + std::to_string(i) + "]", "an empty clip key");
        }
    }
    const std::pair<const char*, const Audio::MinMaxRange*> ranges[] = {{"volume", &effect.volume},
                                                                        {"pitch", &effect.pitch}};
    for (const auto& [name, range] : ranges) {
        // Equal bounds pass, since they simply mean one fixed value.
        if (range->Min() > range->Max()) {
            report.Add(file, std::string("fields.") + name,
                       "inverted range " + RangeText(*range) + ": the minimum is above the maximum");
        }
    }
}

// An empty result means the sound is fine, which is why a failed decode without a message still
// needs a text of its own.
std::string SoundProblem(const std::vector<uint8_t>& bytes, const std::string& name)
{
    Engine::AudioDecodeResult decoded = Engine::AudioDecoder::Decode(bytes, name);
    if (!decoded) {
        return decoded.error.empty() ? std::string("does not decode") : decoded.error;
    }
    // Zero samples can be a valid decode, so only this test catches it. The clip is read only
    // after the result has been tested.
    if (decoded.clip->Samples() == 0) {
        return "holds no sound";
    }
    return {};
}

} // namespace Trovask::Vorn::Lint
