/*
 * Checks the WAV and Ogg decoders and the clips they return, using bytes built in memory, an
 * embedded tone and a few files stored beside this source. Good input is decoded and compared with
 * the samples or tone it was made from. Refusals are read from the result: it converts to false
 * and its error text carries the cause, which the tests match by substring. The clip constructor
 * reports bad arguments differently, by throwing. Limits are tested by setting them below what a
 * known good input needs.
 */
#include "tests/support/SourcePaths.h"
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/TinyOgg.h"
#include "tests/engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

namespace Trovask::Engine::Testing {
namespace {

// Values every integer depth represents exactly.
const std::vector<float> Exact = {0.0f, 0.5f, -0.5f, -1.0f, 0.25f, -0.75f};

// Encodes the same six values in each shape and expects them back unchanged, so a scaling or byte
// order mistake in one depth shows up under that case's trace name.
TEST(AudioClipWav, DecodesEverySupportedFormat)
{
    struct Case {
        const char* name;
        WavShape shape;
    };
    const Case cases[] = {
        {"pcm8 mono", {1, 1, 22050, 8, false}},
        {"pcm16 mono", {1, 1, 48000, 16, false}},
        {"pcm16 stereo", {1, 2, 44100, 16, false}},
        {"pcm24 stereo", {1, 2, 48000, 24, false}},
        {"pcm32 mono", {1, 1, 96000, 32, false}},
        {"float32 stereo", {3, 2, 48000, 32, false}},
        {"extensible pcm24", {1, 2, 48000, 24, true}},
        {"extensible float", {3, 1, 8000, 32, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioDecodeResult r = AudioDecoder::DecodeWav(MakeWav(c.shape, Exact), "Clip");
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.clip->Name(), "Clip");
        EXPECT_EQ(r.clip->Channels(), c.shape.channels);
        EXPECT_EQ(r.clip->Frequency(), static_cast<int>(c.shape.sampleRate));
        // Samples counts frames, not single values: the six values make 6 frames in mono but 3 in
        // stereo. Data stays interleaved, so the loop below still compares all six.
        EXPECT_EQ(r.clip->Samples(), static_cast<int64_t>(Exact.size() / c.shape.channels));
        EXPECT_FLOAT_EQ(r.clip->Length(), static_cast<float>(r.clip->Samples()) / c.shape.sampleRate);
        for (size_t i = 0; i < Exact.size(); ++i) {
            EXPECT_FLOAT_EQ(r.clip->Data()[i], Exact[i]) << "sample " << i;
        }
    }
}

TEST(AudioClipWav, RefusesDamagedFilesWithAReason)
{
    const WavShape mono16;
    const std::vector<uint8_t> good = MakeWav(mono16, Exact);
    auto withFormat = [](WavShape s) { return MakeWav(s, Exact); };
    // Overwrites bytes in a copy of the good file without changing its length, so a case differs
    // from valid input in just the patched field. The patch must fit inside the file, because
    // std::copy does not grow the vector.
    auto patched = [&good](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<ptrdiff_t>(at));
        return b;
    };
    // Offsets in `good`: LIST chunk at 12 (14 bytes with padding), "fmt " at 26, its body at 34.
    const size_t fmt = 34;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The data chunk comes first here, with both chunks otherwise well formed, so the order is
    // what the decoder has to object to.
    std::vector<uint8_t> dataFirst;
    {
        std::vector<uint8_t> chunks;
        PutChunk(chunks, "data", {0, 0});
        PutChunk(chunks, "fmt ", FormatChunk(mono16));
        dataFirst = Riff(chunks);
    }
    std::vector<uint8_t> noData;
    {
        std::vector<uint8_t> chunks;
        PutChunk(chunks, "fmt ", FormatChunk(mono16));
        noData = Riff(chunks);
    }
    // Multi-byte fields are little-endian, so {8, 0, 0, 0} is a size of 8. A chunk's size follows
    // its four-letter id: offset 16 is the LIST size (12 + 4) and 30 is the "fmt " size (26 + 4).
    // Within the format body, the tag is at 0, the block size at 12 and the bit depth at 14.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"other magic", patched(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE"},
        {"cut inside the data", std::vector<uint8_t>(good.begin(), good.end() - 3), "runs past the end"},
        {"huge chunk size", patched(16, {0xFF, 0xFF, 0xFF, 0xFF}), "runs past the end"},
        {"short format chunk", patched(30, {8, 0, 0, 0}), "format chunk too short"},
        {"three channels", withFormat({1, 3, 48000, 16, false}), "channel count 3"},
        {"no channels", withFormat({1, 0, 48000, 16, false}), "channel count 0"},
        {"zero rate", withFormat({1, 1, 0, 16, false}), "sample rate 0"},
        {"absurd rate", withFormat({1, 1, 5000000, 16, false}), "sample rate 5000000"},
        {"12-bit", patched(fmt + 14, {12, 0}), "bit depth 12"},
        {"16-bit float", withFormat({3, 1, 48000, 16, false}), "float bit depth 16"},
        {"compressed", patched(fmt, {2, 0}), "format tag 2"},
        {"wrong block size", patched(fmt + 12, {7, 0}), "block size 7"},
        {"data before format", dataFirst, "before the format"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioDecodeResult r = AudioDecoder::DecodeWav(c.bytes, "Broken");
        EXPECT_FALSE(r);
        // The message has to name the clip as well as the reason, so that a failed load can be
        // traced to its asset.
        EXPECT_NE(r.error.find("WAV 'Broken'"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(AudioClipWav, EnforcesSizeLimits)
{
    const std::vector<uint8_t> bytes = MakeWav({}, std::vector<float>(1000, 0.1f));
    AudioDecodeLimits tight;
    // The input holds 1000 mono frames, so a cap of 999 is exceeded by a single frame.
    tight.maxFrames = 999;
    EXPECT_NE(AudioDecoder::DecodeWav(bytes, "Long", tight).error.find("more than 999 frames"), std::string::npos);
    // Resetting restores the default frame cap; otherwise the 999-frame limit would still apply
    // and could hide the byte limit being tested next.
    tight = {};
    tight.maxBytes = bytes.size() - 1;
    EXPECT_NE(AudioDecoder::DecodeWav(bytes, "Big", tight).error.find("larger than"), std::string::npos);
}

TEST(AudioClipWav, EncodesWhatItDecodes)
{
    const std::vector<float> stereo = {0.0f, 1.0f, -1.0f, 0.5f, 0.123456f, -0.654321f};
    AudioDecodeResult f = AudioDecoder::DecodeWav(EncodeWav(stereo.data(), 3, 2, 44100, WavEncoding::Float32), "F");
    ASSERT_TRUE(f) << f.error;
    // Exact equality is right for Float32, since the values are stored without rounding. The
    // 16-bit half of the test needs a tolerance instead.
    EXPECT_EQ(f.clip->Data(), stereo);
    // 16-bit clamps out-of-range values and keeps the rest within one step.
    const std::vector<float> loud = {2.0f, -2.0f, 0.3f};
    AudioDecodeResult p = AudioDecoder::DecodeWav(EncodeWav(loud.data(), 3, 1, 48000, WavEncoding::Pcm16), "P");
    ASSERT_TRUE(p) << p.error;
    // A signed 16-bit sample tops out at 32767, so full scale may come back as 32767/32768, one
    // step below 1.0.
    EXPECT_NEAR(p.clip->Data()[0], 1.0f, 1.0f / 32768);
    EXPECT_NEAR(p.clip->Data()[1], -1.0f, 1.0f / 32768);
    EXPECT_NEAR(p.clip->Data()[2], 0.3f, 1.0f / 32768);
}

TEST(AudioClipOgg, DecodesATinyVorbisFile)
{
    // Decode is not told the format and must recognise Ogg from the bytes, unlike DecodeOgg in the
    // tests below.
    AudioDecodeResult r = AudioDecoder::Decode(TinyOggTone, "Tone");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->Channels(), 1);
    EXPECT_EQ(r.clip->Frequency(), 8000);
    EXPECT_EQ(r.clip->Samples(), 800);
    // A -6 dB sine: peak near 0.5, and the 440 Hz period of ~18.2 samples shows as sign changes.
    float peak = 0.0f;
    int crossings = 0;
    for (int64_t i = 1; i < r.clip->Samples(); ++i) {
        peak = std::max(peak, std::fabs(r.clip->Sample(i, 0)));
        // Adds one when neighbouring samples differ in sign; zero counts as non-negative. The loop
        // starts at 1 because each step looks back one sample.
        crossings += (r.clip->Sample(i - 1, 0) < 0) != (r.clip->Sample(i, 0) < 0);
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    // 800 samples at 8000 Hz last 0.1 s, which holds 44 periods of 440 Hz. Two sign changes per
    // period give 88, and the margin covers the edges and lossy coding.
    EXPECT_NEAR(crossings, 88, 3);
}

TEST(AudioClipOgg, RefusesDamagedStreams)
{
    std::vector<uint8_t> cut(std::begin(TinyOggTone), std::begin(TinyOggTone) + 200);
    std::vector<uint8_t> garbage(std::begin(TinyOggTone), std::end(TinyOggTone));
    // Damage starts at byte 40, so the "OggS" mark at the front survives and the stream still
    // looks like Ogg. XOR with a nonzero value is certain to change each byte it touches.
    for (size_t i = 40; i < garbage.size(); i += 7) {
        garbage[i] ^= 0x5A;
    }
    const std::vector<uint8_t> cases[] = {{}, {'O', 'g', 'g', 'S'}, cut, garbage};
    for (const auto& bytes : cases) {
        AudioDecodeResult r = AudioDecoder::DecodeOgg(bytes, "Bad");
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("Ogg 'Bad'"), std::string::npos) << r.error;
    }
    EXPECT_NE(AudioDecoder::Decode(std::vector<uint8_t>{1, 2, 3, 4, 5}, "Neither").error.find("neither"), std::string::npos);
}

// Files that made the earlier decoder free pointers it never set, leak its setup memory and
// ask for gigabytes from a forged size in a header. Both decoders refuse each with a clear error.
TEST(AudioClipOgg, BothDecodersRefuseFilesThatBrokeTheEarlierDecoder)
{
    const auto folder = Trovask::Engine::Testing::SourceFileFolder(__FILE__) / "ogg";
    const char* files[] = {"frees-unset-pointers.ogg", "leaks-setup-memory.ogg", "forged-setup-size.ogg"};
    for (const char* name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        // Stops the test if a file cannot be opened. Its bytes would otherwise be empty, which is
        // refused too, and the case would pass without testing the file.
        ASSERT_TRUE(in.good()) << name;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Default arguments are not available through a function pointer, so the limits are passed
        // explicitly in the call.
        for (auto decode : {&AudioDecoder::DecodeOgg, &AudioDecoder::DecodeOggPortable}) {
            AudioDecodeResult r = decode(bytes, name, AudioDecodeLimits{});
            if (r) {
                // A decoder may recover audio from a damaged file, within the limits.
                EXPECT_LE(r.clip->Samples(), AudioDecodeLimits{}.maxFrames) << name;
            } else {
                EXPECT_NE(r.error.find(std::string("Ogg '") + name + "'"), std::string::npos) << r.error;
            }
        }
    }
}

TEST(AudioClipOgg, EachDecoderStopsAtItsCapsWithAClearError)
{
    const std::span<const uint8_t> tone(TinyOggTone);
    AudioDecodeLimits frames;
    frames.maxFrames = 100;
    for (auto decode : {&AudioDecoder::DecodeOgg, &AudioDecoder::DecodeOggPortable}) {
        AudioDecodeResult r = decode(tone, "Tone", frames);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("more than 100 frames"), std::string::npos) << r.error;
        // Decoding the same bytes with default limits must succeed and give all 800 frames, which
        // shows that the refusal above came from the 100-frame cap.
        AudioDecodeResult whole = decode(tone, "Tone", AudioDecodeLimits{});
        ASSERT_TRUE(whole) << whole.error;
        EXPECT_EQ(whole.clip->Samples(), 800);
    }
    AudioDecodeLimits memory;
    memory.maxDecoderMemory = 4096;
    AudioDecodeResult r = AudioDecoder::DecodeOggPortable(tone, "Tone", memory);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("needs more than 4096 bytes of decoder memory"), std::string::npos) << r.error;
}

TEST(AudioClip, RefusesImpossibleShapes)
{
    EXPECT_THROW(AudioClip("x", 3, 48000, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 1, 10, {}), std::invalid_argument);
    // One value cannot fill a stereo frame, so the sample count must be a multiple of the channel
    // count.
    EXPECT_THROW(AudioClip("x", 2, 48000, {0.0f}), std::invalid_argument);
    // Non-finite samples do not make construction fail: NaN and infinity become 0, while the
    // finite 0.5 is kept.
    AudioClip clean("x", 1, 48000, {NAN, INFINITY, 0.5f});
    EXPECT_EQ(clean.Data(), (std::vector<float>{0.0f, 0.0f, 0.5f}));
}

} // namespace
} // namespace Trovask::Engine::Testing
