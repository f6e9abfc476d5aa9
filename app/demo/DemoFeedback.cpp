/*
 * Synthesises two short sounds in memory and keeps a tap total across runs. Start takes the
 * scene's current tap count as a baseline and loads the saved total; Update compares the count
 * with that baseline and, on a change, clicks, adds the difference and saves. Start has to come
 * first: a tap seen by Update before it would count from zero and overwrite the stored total.
 */
#include "app/demo/DemoFeedback.h"

#include "app/demo/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Trovask::App::DemoFeedback {
namespace {

using namespace Trovask::Engine;

constexpr int Rate = AudioEngine::DefaultSampleRate;
constexpr double TwoPi = 6.283185307179586;

struct Tone {
    double from = 440;   // Hz at the start
    double to = 440;     // Hz at the end, glided exponentially
    double start = 0;    // seconds
    double length = 0.1; // seconds
    double decay = 0.03; // seconds for the level to fall to 1/e
    double gain = 0.5;
};

// Sine tones with a 2 ms attack and an exponential decay, summed into one mono clip.
AudioClipHandle Synthesise(const char* name, std::initializer_list<Tone> tones)
{
    double seconds = 0;
    for (const Tone& t : tones) {
        seconds = std::max(seconds, t.start + t.length);
    }
    std::vector<float> samples(static_cast<size_t>(seconds * Rate) + 1, 0.0f);
    for (const Tone& t : tones) {
        const auto first = static_cast<size_t>(t.start * Rate);
        const auto count = static_cast<size_t>(t.length * Rate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double time = static_cast<double>(i) / Rate;
            const double freq = t.from * std::pow(t.to / t.from, time / t.length);
            // Phase is accumulated because the pitch moves: the click, gliding from 1400 to 700 Hz
            // over 0.06 s, passes about 990 Hz at 0.03 s.
            phase += TwoPi * freq / Rate;
            const double level = std::min(1.0, time / 0.002) * std::exp(-time / t.decay);
            samples[first + i] += static_cast<float>(t.gain * level * std::sin(phase));
        }
    }
    return std::make_shared<const AudioClip>(name, 1, Rate, std::move(samples));
}

AudioClipHandle Click()
{
    static const AudioClipHandle clip = Synthesise("Demo_Click", {{1400, 700, 0, 0.06, 0.012, 0.6}});
    return clip;
}

AudioClipHandle Chime()
{
    // The second note enters at 0.09 s while the first lasts until 0.2 s; gains of 0.3 each keep
    // their sum within 1.
    static const AudioClipHandle clip =
        Synthesise("Demo_Chime", {{660, 660, 0, 0.2, 0.06, 0.3}, {990, 990, 0.09, 0.25, 0.08, 0.3}});
    return clip;
}

int seenTaps = 0;
int total = 0;

} // namespace

void Start()
{
    seenTaps = Vorn::Demo::TapCount();
    total = std::max(0, Prefs::GetInt(TapTotalKey, 0));
    AudioEngine::Get().StartVoice(Chime(), VoiceSettings{});
}

void Update()
{
    const int taps = Vorn::Demo::TapCount();
    if (taps == seenTaps) {
        return;
    }
    const int added = taps - seenTaps;
    seenTaps = taps;
    // Several taps in one frame share one click.
    AudioEngine::Get().StartVoice(Click(), VoiceSettings{});
    // Compares with the room left, since the sum itself could overflow; total is never negative,
    // so the subtraction cannot. A count that fell, say from 5 to 0, adds nothing.
    total = added > std::numeric_limits<int>::max() - total ? std::numeric_limits<int>::max() : total + std::max(added, 0);
    Prefs::SetInt(TapTotalKey, total);
    Prefs::Save();
}

int TapTotal() { return total; }

} // namespace Trovask::App::DemoFeedback
