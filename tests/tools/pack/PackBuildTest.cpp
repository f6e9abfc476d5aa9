/*
 * Builds packs from a small content folder written to the test's data folder, then loads the
 * result the way the game would. The fixture writes a base catalogue with one part, and BuildPacks
 * turns them into a pack and a reduced content folder. The first test checks where each file went
 * and loads assets through a delivery service opened on the packs. The second takes the converted
 * music out of the pack and compares decoding it in steps with decoding it whole. Both work on
 * real encoded audio, so the tones must be valid WAV data.
 */
#include "tools/pack/PackBuild.h"

#include "engine/assets/AssetPack.h"
#include "engine/assets/Assets.h"
#include "engine/assets/FolderAssetDelivery.h"
#include "engine/audio/AudioDecodeJob.h"
#include "engine/files/Files.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace Trovask::Engine;
using namespace Trovask::Build;

namespace {

// Makes a mono sine at a fixed 0.05 radians per sample, about 382 Hz at 48 kHz. Six seconds give
// 288000 samples, or 576000 bytes of 16-bit data before the header.
std::vector<uint8_t> Tone(float seconds, int rate = 48000)
{
    std::vector<float> samples(size_t(seconds * float(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.4f * std::sin(float(i) * 0.05f);
    }
    return EncodeWav(samples.data(), int64_t(samples.size()), 1, rate, WavEncoding::Pcm16);
}

class PackBuildTest : public Testing::TestWorld {
protected:
    PackBuildTest()
    {
        content = Files::Combine(DataFolder(), "content");
        out = Files::Combine(DataFolder(), "out");
        // The click is listed in the base catalogue and the rest in the part, whose file name,
        // hall, is also the name expected of the pack.
        Write("catalog.json", R"({"assets":[{"key":"Click","file":"audio/click.wav","type":"bytes"}],"parts":["catalog/hall.json"]})");
        Write("catalog/hall.json", R"({"assets":[
            {"key":"Music_Hall","file":"audio/hall.wav","type":"bytes","labels":["Audio"]},
            {"key":"Note","file":"hall/note.txt","type":"text"},
            {"key":"Strings_Hall_en","file":"strings/hall/en.json","type":"text","labels":["StringTable","en"]},
            {"key":"Icon_Key","file":"icons/key.png","type":"bytes","labels":["Sprite"]}]})");
        WriteBytes("audio/click.wav", Tone(0.2f));
        // Long enough to come out of the build as Ogg, while the 0.2 s click stays a WAV.
        WriteBytes("audio/hall.wav", Tone(6.0f));
        Write("hall/note.txt", "a note");
        Write("strings/hall/en.json", "{}");
        Write("icons/key.png", "png");
    }
    ~PackBuildTest() override
    {
        // The first test registers the address of a local delivery object, which is gone once the
        // test body ends, so the pointer must be cleared here.
        Assets::SetDeliveryService(nullptr);
        Assets::SetContentRoot("");
    }

    void Write(const std::string& path, const std::string& text) { WriteBytes(path, {text.begin(), text.end()}); }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        const std::string full = Files::Combine(content, path);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the caller.
        ASSERT_TRUE(Files::WriteAtomic(full, bytes.data(), bytes.size()).ok);
    }

    std::string content;
    std::string out;
};

TEST_F(PackBuildTest, PacksEachPartAndTheGamePlaysFromThem)
{
    PackBuildOptions options{content, out};
    PackBuildReport report;
    std::string error;
    ASSERT_TRUE(BuildPacks(options, report, error)) << error;
    ASSERT_EQ(report.packs.size(), 1u);
    EXPECT_EQ(report.packs[0].name, "hall");
    EXPECT_EQ(report.packs[0].files, 2u); // the music and the note; strings and sprites stay in the base
    // Multiplying the output by four checks, without a division, that the Ogg data takes less than
    // a quarter of the WAV's size.
    EXPECT_LT(report.oggBytesOut * 4, report.wavBytesIn);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Files::ReadAllBytes(Files::Combine(out, "packs/hall.vpak"), bytes, AssetPack::MaxBytes).ok);
    auto pack = AssetPack::Open(bytes, error);
    ASSERT_NE(pack, nullptr) << error;
    // The catalogue source names a .wav, but the pack stores the track under the .ogg name.
    EXPECT_TRUE(pack->Contains("audio/hall.ogg"));
    EXPECT_FALSE(pack->Contains("strings/hall/en.json"));
    EXPECT_TRUE(Files::Exists(Files::Combine(out, "content/audio/click.wav"))) << "a short effect stays a WAV";
    EXPECT_TRUE(Files::Exists(Files::Combine(out, "content/strings/hall/en.json")));
    EXPECT_TRUE(Files::Exists(Files::Combine(out, "content/icons/key.png")));

    FolderAssetDelivery delivery;
    ASSERT_TRUE(delivery.Open(Files::Combine(out, "packs"), error)) << error;
    // The root is the built content, not the source folder, so the loads below cannot succeed by
    // finding the original files.
    Assets::SetContentRoot(Files::Combine(out, "content"));
    Assets::SetDeliveryService(&delivery);
    EXPECT_EQ(Assets::PackOf("Note"), "hall");
    EXPECT_EQ(Assets::PackOf("Strings_Hall_en"), "");
    auto note = Assets::LoadAsync<std::string>("Note");
    ASSERT_TRUE(note.WaitForCompletion()) << note.Error();
    EXPECT_EQ(*note.Result(), "a note");
    auto music = Assets::LoadAsync<std::vector<uint8_t>>("Music_Hall");
    ASSERT_TRUE(music.WaitForCompletion()) << music.Error();
    const AudioDecodeResult decoded = AudioDecoder::Decode(*music.Result(), "Music_Hall");
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_NEAR(decoded.clip->Length(), 6.0f, 0.01f);
}

TEST_F(PackBuildTest, ALongTrackDecodesInStepsToTheSameClipAndLetsGoOfItsBytes)
{
    PackBuildReport report;
    std::string error;
    ASSERT_TRUE(BuildPacks({content, out}, report, error)) << error;
    std::vector<uint8_t> packBytes;
    ASSERT_TRUE(Files::ReadAllBytes(Files::Combine(out, "packs/hall.vpak"), packBytes, AssetPack::MaxBytes).ok);
    auto pack = AssetPack::Open(packBytes, error);
    auto ogg = std::make_shared<std::vector<uint8_t>>();
    ASSERT_TRUE(pack->Read("audio/hall.ogg", *ogg));
    // The reference clip is decoded first, because the job below takes over the buffer and leaves
    // this pointer empty.
    const AudioDecodeResult whole = AudioDecoder::Decode(*ogg, "whole");
    ASSERT_TRUE(whole) << whole.error;

    // A weak pointer watches the buffer without keeping it alive. After the move the job is the
    // sole owner, so expiry shows that it released the bytes.
    std::weak_ptr<const std::vector<uint8_t>> watched = ogg;
    AudioDecodeJob job(std::move(ogg), "stepped");
    int steps = 0;
    // Step returns true once the job is over, so only unfinished calls are counted: 288000 / 4096
    // is a little over 70. The bound of 1000 ends the test if the job never finishes.
    while (!job.Step(4096)) {
        ++steps;
        ASSERT_TRUE(job.HoldsBytes());
        ASSERT_LT(steps, 1000);
    }
    EXPECT_GE(steps, 60) << "six seconds at 48 kHz take about 70 steps of 4096 frames";
    ASSERT_TRUE(job.Result()) << job.Result().error;
    // The samples must be equal, not just close, so cutting the work into steps may not alter the
    // sound.
    EXPECT_EQ(job.Result().clip->Data(), whole.clip->Data());
    EXPECT_FALSE(job.HoldsBytes());
    EXPECT_TRUE(watched.expired()) << "the encoded bytes are let go once decoded";

    // A damaged stream ends the job with the decoder's error.
    auto cut = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0});
    AudioDecodeJob bad(cut, "cut");
    // The data has an Ogg page's opening mark but stops after five bytes. Step returns true for a
    // failed job too, so callers must look at Result to tell failure from success.
    EXPECT_TRUE(bad.Step(4096));
    EXPECT_FALSE(bad.Result());
    EXPECT_NE(bad.Result().error.find("Ogg 'cut'"), std::string::npos) << bad.Result().error;
}

} // namespace
