// Rendering recipes: oscillators, noise, instruments, envelopes and the final mix.
#include "tools/synth/Synth.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Synth {
namespace {

// Turns a recipe into audio samples. Render takes either the effect path or the music path; both
// build Tone values, let AddTone mix them into a mono buffer, and pass that to Place, which adds
// it to the interleaved output. Render then filters and scales the whole mix, and RenderWav
// encodes it. The Add functions sum into memory they do not bound, so the caller must keep start
// plus count inside the buffer. Tones share no random, filter or phase state.
constexpr double TwoPi = 6.283185307179586;
constexpr float Rate = static_cast<float>(SampleRate);

size_t Frames(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * SampleRate)); }

// Level of an ADSR envelope `t` seconds in, the gate closing at `gate` seconds.
float EnvelopeAt(const Envelope& e, float t, float gate)
{
    // The strict comparisons also guard the divisions: a zero attack or decay skips its branch.
    // With decay 0.1 and sustain 0.8, halfway through the decay gives 1 - 0.2 * 0.5 = 0.9.
    auto held = [&e](float at) {
        if (at < e.attack) {
            return at / e.attack;
        }
        if (at < e.attack + e.decay) {
            return 1.0f - (1.0f - e.sustain) * (at - e.attack) / e.decay;
        }
        return e.sustain;
    };
    if (t < gate) {
        return held(t);
    }
    if (e.release <= 0.0f) {
        return 0.0f;
    }
    // The release starts from the level reached at the gate, not from sustain, so a gate closing
    // during the attack causes no jump. Attack 0.02 with gate 0.01 releases from 0.5.
    return std::max(0.0f, held(gate) * (1.0f - (t - gate) / e.release));
}

class LowPass {
public:
    // A cut-off of 0 or below makes the coefficient 1, which passes the input through. 1000 Hz
    // gives about 0.123, so each sample moves the output that fraction of the way to the input.
    explicit LowPass(float cutoff) : a(cutoff > 0 ? 1.0f - std::exp(static_cast<float>(-TwoPi) * cutoff / Rate) : 1.0f) {}
    float operator()(float x) { return y += a * (x - y); }

private:
    float a = 1.0f;
    // Carried from sample to sample, so each separate signal needs its own filter object.
    float y = 0.0f;
};

// Pink noise from white through three first-order filters (a light version of a common recipe).
class Pink {
public:
    float operator()(float white)
    {
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
    }

private:
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
};

float Oscillator(Wave wave, double phase)
{
    // Keeps only the fraction of a cycle. Floor also handles negative phases from modulation:
    // -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw:
        return static_cast<float>(2.0 * p - 1.0);
    default:
        // Only sine gets here; noise, pads, plucks and bells are handled before this function is
        // called.
        return static_cast<float>(std::sin(TwoPi * p));
    }
}

// One tone of `seconds` (gate closes at `gate`), added into out from `start`.
struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    float sweepTo = 0.0f;
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    Envelope envelope;
    float gain = 1.0f;
    float lowpass = 0.0f;
    uint32_t seed = 1;
};

// Uses only the frequency, gain and release of the tone; the sweep, modulation, low-pass and other
// envelope fields have no effect here. The period is a whole number of samples: 440 Hz gives 109.
void AddPluck(const Tone& t, float gate, size_t count, float* out, Engine::Random& random)
{
    // Karplus-Strong: a burst of noise in a delay line one period long, averaged as it circulates.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(Rate / t.freq)));
    std::vector<float> line(period);
    for (float& s : line) {
        s = random.Range(-1.0f, 1.0f);
    }
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (at + 1) % period;
        const float s = line[at];
        // Averaging neighbours dulls the sound on each lap, and the factor 0.996 adds a small loss
        // so that the string dies away.
        line[at] = 0.5f * (s + line[next]) * 0.996f;
        at = next;
        const float time = static_cast<float>(i) / Rate;
        // No attack or decay and full sustain leave just the release fade, since the string
        // already decays by itself.
        const float fade = time < gate ? 1.0f : EnvelopeAt({0, 0, 1, t.envelope.release}, time, gate);
        out[i] += s * fade * t.gain;
    }
}

void AddBell(const Tone& t, float gate, size_t count, float* out)
{
    // Additive partials at inharmonic ratios; higher partials die away sooner.
    static const float ratios[] = {1.0f, 2.01f, 2.76f, 4.07f, 5.43f, 6.8f};
    static const float levels[] = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
    static const float lives[] = {2.4f, 1.6f, 1.1f, 0.7f, 0.45f, 0.3f};
    for (size_t k = 0; k < 6; ++k) {
        const double step = t.freq * ratios[k] / Rate;
        // The step is in cycles per sample. At 4000 Hz the ratio 6.8 gives 0.567 and is dropped,
        // while 5.43 gives 0.4525 and stays.
        if (step >= 0.5) {
            continue; // above the Nyquist limit
        }
        for (size_t i = 0; i < count; ++i) {
            const float time = static_cast<float>(i) / Rate;
            const float decay = std::exp(-time / lives[k]);
            const float fade = time < gate ? 1.0f : EnvelopeAt({0, 0, 1, t.envelope.release}, time, gate);
            const float attack = std::min(1.0f, time / 0.002f);
            // The six levels add up to 2.67, so the factor 0.35 keeps their sum just below the
            // tone's gain.
            out[i] += static_cast<float>(std::sin(TwoPi * step * static_cast<double>(i))) * levels[k] * decay * fade * attack *
                      t.gain * 0.35f;
        }
    }
}

void AddOscillator(const Tone& t, float gate, size_t count, float* out, Engine::Random& random)
{
    // A pad without a cut-off gets four times its frequency, at most 8000 Hz: 440 gives 1760. For
    // other waves 0 means unfiltered.
    LowPass filter(t.wave == Wave::Pad && t.lowpass <= 0 ? std::min(t.freq * 4.0f, 8000.0f) : t.lowpass);
    Pink pink;
    const float length = static_cast<float>(count) / Rate;
    double phase[3] = {0.0, 0.33, 0.67};
    double modPhase = 0.0;
    static const float detune[3] = {1.0f, 1.004f, 0.996f};
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / Rate;
        float freq = t.freq;
        if (t.sweepTo > 0 && length > 0) {
            // Equal times give equal ratios: halfway from 440 to 880 is about 622 Hz, not 660.
            freq = t.freq * std::pow(t.sweepTo / t.freq, time / length);
        }
        float s = 0.0f;
        if (t.wave == Wave::White || t.wave == Wave::Pink) {
            const float white = random.Range(-1.0f, 1.0f);
            s = t.wave == Wave::White ? white : pink(white);
        } else if (t.wave == Wave::Pad) {
            // Three slightly detuned saws and a sine an octave down.
            for (int v = 0; v < 3; ++v) {
                s += Oscillator(Wave::Saw, phase[v]) * 0.3f;
                phase[v] += freq * detune[v] / Rate;
            }
            // Relies on phase[0] growing without being wrapped; wrapping it at 1 would make this
            // half-speed sine jump.
            s += static_cast<float>(std::sin(TwoPi * phase[0] * 0.5)) * 0.3f;
        } else {
            // The index is in radians but phases are in cycles, hence the division by TwoPi.
            const double mod = t.fmRatio > 0 ? t.fmIndex * std::sin(TwoPi * modPhase) / TwoPi : 0.0;
            s = Oscillator(t.wave, phase[0] + mod);
            // Phases are summed step by step so that a gliding frequency leaves no break in the
            // wave.
            phase[0] += freq / Rate;
            modPhase += freq * t.fmRatio / Rate;
        }
        out[i] += filter(s) * EnvelopeAt(t.envelope, time, gate) * t.gain;
    }
}

void AddTone(const Tone& t, float gate, size_t count, float* out)
{
    // A fresh generator per tone makes its noise depend on its seed alone, not on the tones
    // rendered before it.
    Engine::Random random(t.seed);
    if (t.wave == Wave::Pluck) {
        AddPluck(t, gate, count, out, random);
    } else if (t.wave == Wave::Bell) {
        AddBell(t, gate, count, out);
    } else {
        AddOscillator(t, gate, count, out, random);
    }
}

// Places a mono track into the interleaved output with the balance law the engine uses.
void Place(const std::vector<float>& mono, float pan, int channels, std::vector<float>& out)
{
    // The centre leaves both sides at full level and panning only lowers the far side: 0.5 gives
    // left 0.5 and right 1. Mono output ignores the pan.
    const float left = std::min(1.0f, 1.0f - pan);
    const float right = std::min(1.0f, 1.0f + pan);
    const size_t frames = out.size() / static_cast<size_t>(channels);
    for (size_t i = 0; i < frames && i < mono.size(); ++i) {
        if (channels == 1) {
            out[i] += mono[i];
        } else {
            out[2 * i] += mono[i] * left;
            out[2 * i + 1] += mono[i] * right;
        }
    }
}

std::vector<float> RenderEffect(const Recipe& r)
{
    const size_t frames = Frames(r.duration);
    std::vector<float> out(frames * static_cast<size_t>(r.channels));
    for (size_t k = 0; k < r.layers.size(); ++k) {
        const Layer& layer = r.layers[k];
        // Clamped so that the unsigned subtraction below cannot wrap; a delay past the end gives a
        // count of 0.
        const size_t start = std::min(frames, Frames(layer.delay));
        const size_t count = layer.length > 0 ? std::min(frames - start, Frames(layer.length)) : frames - start;
        // A layer shorter than its attack and release squeezes both, so it still sounds.
        const float length = static_cast<float>(count) / Rate;
        Envelope env = layer.envelope;
        if (env.attack + env.release > length && env.attack + env.release > 0) {
            // For a length of 0.1 with attack 0.15 and release 0.05 the factor is 0.5, giving
            // 0.075 and 0.025.
            const float squeeze = length / (env.attack + env.release);
            env.attack *= squeeze;
            env.release *= squeeze;
        }
        // Closes the gate early enough for the release to finish at the layer's end.
        const float gate = std::max(0.0f, length - env.release);
        // Mixing in the layer index gives layers with equal seeds different noise seeds. The
        // multiplication may wrap, which is well defined for unsigned values.
        Tone t{layer.wave, layer.freq, layer.sweepTo, layer.fmRatio, layer.fmIndex, env, layer.gain, layer.lowpass,
               layer.seed ^ (r.seed * 2654435761u) ^ static_cast<uint32_t>(k)};
        std::vector<float> track(frames);
        AddTone(t, gate, count, track.data() + start);
        Place(track, layer.pan, r.channels, out);
    }
    return out;
}

std::vector<float> RenderMusic(const Recipe& r)
{
    double beats = 0;
    for (const Note& n : r.notes) {
        beats += n.beats;
    }
    const double secondsPerBeat = 60.0 / r.tempo;
    const size_t body = Frames(beats * secondsPerBeat);
    // Plucks and bells ring on; give every tail room, then wrap or keep it.
    const float tail = r.envelope.release + (r.instrument == Wave::Bell || r.instrument == Wave::Pluck ? 2.5f : 0.0f);
    const size_t total = body + Frames(tail);
    std::vector<float> mono(total);
    double beat = 0;
    uint32_t noteIndex = 0;
    for (const Note& n : r.notes) {
        // Computed from the running beat rather than by adding rounded lengths, so rounding errors
        // do not pile up.
        const size_t start = Frames(beat * secondsPerBeat);
        const float gate = static_cast<float>(n.beats * secondsPerBeat);
        const size_t count = std::min(total - start, Frames(gate + tail));
        // A rest has no frequencies, so it only moves the beat forward.
        for (float freq : n.freqs) {
            Tone t{r.instrument, freq, 0, 0, 0, r.envelope, r.gain, 0, r.seed * 2654435761u + ++noteIndex};
            AddTone(t, gate, count, mono.data() + start);
        }
        beat += n.beats;
    }
    if (r.loop) {
        for (size_t i = body; i < total; ++i) {
            // The modulo lets a tail longer than the piece wrap several times: with a body of
            // 48000, frame 100000 lands on 4000. The max avoids a modulo by zero.
            mono[(i - body) % std::max<size_t>(1, body)] += mono[i];
        }
        mono.resize(body);
    }
    std::vector<float> out(mono.size() * static_cast<size_t>(r.channels));
    Place(mono, 0.0f, r.channels, out);
    return out;
}

} // namespace

std::vector<float> Render(const Recipe& recipe)
{
    std::vector<float> out = recipe.IsMusic() ? RenderMusic(recipe) : RenderEffect(recipe);
    if (recipe.lowpass > 0) {
        for (int c = 0; c < recipe.channels; ++c) {
            // One filter per channel, stepping over the other channel's samples, keeps left and
            // right apart.
            LowPass filter(recipe.lowpass);
            for (size_t i = static_cast<size_t>(c); i < out.size(); i += static_cast<size_t>(recipe.channels)) {
                out[i] = filter(out[i]);
            }
        }
    }
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    // Measured after filtering, which changes levels. Silence is skipped to avoid dividing by
    // zero; a peak of 1.8 with a target of 0.9 halves the samples.
    if (recipe.normalize && peak > 0.0f) {
        const float scale = recipe.peak / peak;
        for (float& s : out) {
            s *= scale;
        }
    }
    return out;
}

std::vector<uint8_t> RenderWav(const Recipe& recipe)
{
    const std::vector<float> samples = Render(recipe);
    // The encoder gets frames, not samples: 96000 stereo samples are 48000 frames.
    const int64_t frames = static_cast<int64_t>(samples.size() / static_cast<size_t>(recipe.channels));
    return Engine::EncodeWav(samples.data(), frames, recipe.channels, SampleRate, Engine::WavEncoding::Pcm16);
}

} // namespace Trovask::Synth
