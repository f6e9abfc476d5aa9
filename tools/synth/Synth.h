#pragma once
// Our sound synthesiser: renders the game's sound effects and music from JSON recipes, the same
// bytes every time (noise is seeded), so built sounds are reproducible. The recipe format is in
// docs/audio.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Synth {

enum class Wave { Sine, Square, Triangle, Saw, White, Pink, Pluck, Bell, Pad };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

struct Layer {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    // Exponential glide to this frequency over the layer's length; 0 for none.
    float sweepTo = 0.0f;
    // Phase modulation by a sine at freq * fmRatio, depth fmIndex radians; 0 for none.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    Envelope envelope;
    float gain = 1.0f;
    float delay = 0.0f;
    // Seconds; 0 runs to the end of the recipe.
    float length = 0.0f;
    float pan = 0.0f;
    // One-pole low-pass cut-off in Hz; 0 for none.
    float lowpass = 0.0f;
    uint32_t seed = 1;
};

struct Note {
    // Frequencies of the note or chord; empty for a rest.
    std::vector<float> freqs;
    float beats = 1.0f;
};

struct Recipe {
    std::string name;
    int channels = 1;
    bool normalize = true;
    float peak = 0.9f;
    float lowpass = 0.0f;
    uint32_t seed = 1;

    // A sound effect: layers over `duration` seconds.
    float duration = 0.0f;
    std::vector<Layer> layers;

    // Music: notes at `tempo` beats per minute on one instrument. A looping piece is exactly as
    // long as its notes, with the tails of the last notes wrapped round onto the start.
    float tempo = 0.0f;
    Wave instrument = Wave::Pad;
    std::vector<Note> notes;
    bool loop = false;
    Envelope envelope{0.02f, 0.1f, 0.8f, 0.3f};
    float gain = 0.5f;

    bool IsMusic() const { return tempo > 0.0f; }
};

inline constexpr int SampleRate = 48000;

// "A4" is 440 Hz; sharps '#' and flats 'b'; octaves 0..8. False for anything else.
bool NoteFrequency(std::string_view name, float& hz);

// Parses a recipe. Treats the text as hostile: bounded size and depth, every number range-checked,
// unknown fields refused (a misspelt field is an error, not a silent default).
bool ParseRecipe(std::string_view json, Recipe& out, std::string& error);

// Interleaved float samples at SampleRate, recipe.channels wide.
std::vector<float> Render(const Recipe& recipe);
// The finished 16-bit WAV file.
std::vector<uint8_t> RenderWav(const Recipe& recipe);

} // namespace Trovask::Synth
