// The synthesiser (tools/synth) is linked into this executable when the tools are built.
#ifdef VORN_HAVE_SYNTH
#include "engine/audio/AudioClip.h"
#include "tools/synth/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Trovask::Synth {
namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion cannot return a value. A recipe that
// fails to parse is reported with its error, and the caller then goes on with whatever `r` holds.
Recipe Parse(const std::string& json)
{
    Recipe r;
    std::string error;
    EXPECT_TRUE(ParseRecipe(json, r, error)) << error;
    return r;
}

TEST(Synth, EffectRendersItsDurationTheSameEveryTime)
{
    const std::string click =
        R"({"name":"Sfx_Click","duration":0.08,"channels":2,"layers":[)"
        R"({"wave":"sine","freq":880,"sweepTo":440,"envelope":{"attack":0.002,"decay":0.05,"sustain":0,"release":0.02},"gain":0.8},)"
        R"({"wave":"pink","gain":0.3,"length":0.01,"pan":-0.5,"lowpass":3000,"seed":7},)"
        R"({"wave":"square","freq":220,"fm":{"ratio":2,"index":3},"delay":0.02,"gain":0.2}]})";
    const Recipe r = Parse(click);
    const std::vector<float> a = Render(r);
    // 0.08 s at 48000 Hz is 3840 frames, and two interleaved channels make that 7680 floats.
    EXPECT_EQ(a.size(), size_t{3840} * 2);
    // Exact equality, with no tolerance: a render may depend on the recipe alone, not on state
    // left by an earlier render.
    EXPECT_EQ(a, Render(r));
    float peak = 0;
    for (float s : a) {
        peak = std::max(peak, std::fabs(s));
    }
    // The layer gains are 0.8, 0.3 and 0.2, so 0.9 is a level the finished mix must reach and not
    // one of the inputs.
    EXPECT_NEAR(peak, 0.9f, 1e-5f);

    // A different seed changes the noise layer and nothing else about the shape.
    Recipe reseeded = r;
    // The pink layer already sets its own seed of 7; the recipe's seed must still affect the
    // output.
    reseeded.seed = 2;
    EXPECT_NE(Render(reseeded), a);

    const std::vector<uint8_t> wav = RenderWav(r);
    Engine::AudioDecodeResult decoded = Engine::AudioDecoder::DecodeWav(wav, r.name);
    // Must stop here on failure, since the clip is dereferenced next.
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.clip->Frequency(), 48000);
    // Samples are counted per channel: 3840, not the 7680 floats rendered.
    EXPECT_EQ(decoded.clip->Samples(), 3840);
}

TEST(Synth, MusicLoopIsExactlyItsNotesLong)
{
    for (const char* instrument : {"pad", "pluck", "bell", "triangle"}) {
        SCOPED_TRACE(instrument);
        // The rest "R" takes up time like a note, and "E4+G4" is a chord that counts once: 1 + 0.5
        // + 1.5 = 3 beats.
        const Recipe r = Parse(std::string(R"({"name":"Music_Test","tempo":120,"instrument":")") + instrument +
                               R"(","notes":[["C4",1],["R",0.5],["E4+G4",1.5]],"loop":true})");
        const std::vector<float> a = Render(r);
        // A looping recipe gets no extra release tail, unlike the one-shot below, so its repeat
        // stays on the beat.
        EXPECT_EQ(a.size(), size_t{72000}); // three beats at 120 bpm, mono
        EXPECT_EQ(a, Render(r));
    }
    Recipe once = Parse(R"({"name":"Music_Once","tempo":60,"instrument":"pad","notes":[["A4",1]]})");
    EXPECT_EQ(Render(once).size(), size_t{48000 + 14400}); // one beat plus the 0.3 s release
}

TEST(Synth, RefusesBadRecipesNamingTheField)
{
    struct Case {
        const char* json;
        const char* where;
    };
    // `where` is the part of the message that must point at the mistake. The length case needs
    // three notes: 3 x 64 beats at 20 bpm, 3 s a beat, is 576 s.
    const Case cases[] = {
        {R"([1,2])", "recipe"},
        {R"({"duration":1,"layers":[{}]})", "name"},
        {R"({"name":"../etc","duration":1,"layers":[{}]})", "name"},
        {R"({"name":"A","layers":[{}]})", "duration"},
        {R"({"name":"A","duration":1000,"layers":[{}]})", "recipe.duration"},
        {R"({"name":"A","duration":1,"layers":[]})", "layers"},
        {R"({"name":"A","duration":1,"layers":[{"wave":"kazoo"}]})", "layers[0].wave"},
        {R"({"name":"A","duration":1,"layers":[{"freq":-5}]})", "layers[0].freq"},
        {R"({"name":"A","duration":1,"layers":[{"sweepto":300}]})", "unknown field 'sweepto'"},
        {R"({"name":"A","duration":1,"layers":[{"envelope":{"sustain":2}}]})", "layers[0].envelope.sustain"},
        {R"({"name":"A","duration":1,"channels":3,"layers":[{}]})", "channels"},
        {R"({"name":"A","tempo":72,"notes":[["H4",1]]})", "notes[0]"},
        {R"({"name":"A","tempo":72,"notes":[["C4",0]]})", "notes[0]"},
        {R"({"name":"A","tempo":20,"notes":[["C4",64],["C4",64],["C4",64]]})", "longer than"},
        {R"({"name":"A","tempo":72,"duration":1,"notes":[["C4",1]]})", "either layers"},
        {R"({"name":"A","duration":1,"loop":true,"layers":[{}]})", "recipe.loop"},
        {R"({"name":"A","duration":1,"layers":[[[[[[[[[[1]]]]]]]]]]})", "deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Recipe r;
        std::string error;
        EXPECT_FALSE(ParseRecipe(c.json, r, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(Synth, NoteNames)
{
    float hz = 0;
    ASSERT_TRUE(NoteFrequency("A4", hz));
    EXPECT_FLOAT_EQ(hz, 440.0f);
    ASSERT_TRUE(NoteFrequency("C#5", hz));
    // C#5 lies four semitones above A4: 440 x 2^(4/12) = 554.365. Bb3 below lies eleven under it:
    // 440 x 2^(-11/12) = 233.082.
    EXPECT_NEAR(hz, 554.365f, 1e-2f);
    ASSERT_TRUE(NoteFrequency("Bb3", hz));
    EXPECT_NEAR(hz, 233.082f, 1e-2f);
    // In turn: empty, no octave, octave too high, lower-case letter, double sharp, trailing
    // character.
    for (const char* bad : {"", "A", "A9", "a4", "C##4", "C4x"}) {
        EXPECT_FALSE(NoteFrequency(bad, hz)) << bad;
    }
}

} // namespace
} // namespace Trovask::Synth
#endif
