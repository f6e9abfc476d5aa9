// A sound rendered by our synthesiser from a recipe, decoded from its WAV bytes like any content
// clip and played as a sound effect: the offline mix carries it at the recipe's level and pitch.
#include "tests/game/audio/AudioTestSupport.h"

#ifdef VORN_HAVE_SYNTH
#include "tools/synth/Synth.h"
#endif

#include <algorithm>

namespace {

using namespace Trovask::Audio::Testing;

class RenderedRecipeTest : public AudioWorld {};

TEST_F(RenderedRecipeTest, PlaysAtTheRecipesLevelAndFrequency)
{
#ifndef VORN_HAVE_SYNTH
    GTEST_SKIP() << "built without the synthesiser";
#else
    const char* recipeText = R"({"name":"Sfx_TestTone","duration":0.5,"peak":0.5,
        "layers":[{"wave":"sine","freq":660,"envelope":{"attack":0.01,"release":0.01}}]})";
    Trovask::Synth::Recipe recipe;
    std::string error;
    ASSERT_TRUE(Trovask::Synth::ParseRecipe(recipeText, recipe, error)) << error;
    const std::vector<uint8_t> wav = Trovask::Synth::RenderWav(recipe);
    Trovask::Engine::AudioDecodeResult decoded = Trovask::Engine::AudioDecoder::Decode(wav, "Sfx_TestTone");
    ASSERT_TRUE(decoded) << decoded.error;

    auto effect = Effect("Sfx_TestTone", {decoded.clip});
    effect->RequestPlay();
    Step();
    backend.Render(0.5);
    const std::vector<float>& mix = backend.Buffer();

    // The steady middle of the tone: level and zero crossings, left channel (centred, so both).
    const size_t from = 48000 / 10, to = 48000 * 4 / 10;
    float peak = 0.0f;
    int crossings = 0;
    for (size_t f = from; f < to; ++f) {
        const float left = mix[2 * f];
        EXPECT_FLOAT_EQ(left, mix[2 * f + 1]);
        peak = std::max(peak, std::abs(left));
        if ((mix[2 * (f - 1)] < 0.0f) != (left < 0.0f)) {
            ++crossings;
        }
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    const double seconds = static_cast<double>(to - from) / 48000.0;
    EXPECT_NEAR(crossings / (2.0 * seconds), 660.0, 5.0);
#endif
}

} // namespace
