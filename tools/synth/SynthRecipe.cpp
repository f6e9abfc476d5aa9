// Reading recipes: every field checked against a range, with the path of a bad field in the error.
#include "tools/synth/Synth.h"

#include "engine/json/JsonDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

namespace Trovask::Synth {
namespace {

using Json = nlohmann::ordered_json;

// Turns recipe text into a checked Recipe, or into false and an error message. ParseRecipe parses
// the document under the size and depth limits, reads the common fields, then decides between
// music and effect and hands the rest to Reader. The Reader methods are chained with && so that
// the first bad field stops the reading and its message survives. Optional fields that are absent
// leave the target's default in place, so targets must be initialised before they are read.
constexpr size_t MaxRecipeBytes = 256 * 1024;
// The deepest valid shape is recipe, layers, layer, envelope, which is four levels.
constexpr int MaxDepth = 8;
constexpr size_t MaxLayers = 32;
constexpr size_t MaxNotes = 2048;
constexpr size_t MaxChord = 8;
// Bounds the duration and also each layer's delay and length.
constexpr float MaxSfxSeconds = 30.0f;
// Not the limit of a field: ReadNotes compares it with the length worked out from beats and tempo.
constexpr float MaxMusicSeconds = 300.0f;

// Holds a reference to the caller's error string, so it must not outlive that string.
struct Reader {
    std::string& error;

    // Returns false in every case, so a caller can report and give up in one return statement. It
    // replaces any earlier message.
    bool Fail(const std::string& where, const std::string& what)
    {
        error = where + ": " + what;
        return false;
    }

    // Rejects foreign names but does not demand that the listed ones are present. It also proves
    // the value is an object, so it runs before the lookups by key.
    bool Known(const Json& object, const std::string& where, std::initializer_list<const char*> names)
    {
        if (!object.is_object()) {
            return Fail(where, "must be an object");
        }
        for (const auto& item : object.items()) {
            bool found = false;
            for (const char* n : names) {
                found = found || item.key() == n;
            }
            if (!found) {
                return Fail(where, "unknown field '" + item.key() + "'");
            }
        }
        return true;
    }

    // An absent field succeeds and leaves out as it was, even if that default lies outside the
    // range. So sweepTo defaults to 0 for no glide, yet an explicit 0 is refused because the
    // minimum is 20; leaving the field out is how to ask for none.
    bool Number(const Json& object, const char* key, float& out, float min, float max, const std::string& where)
    {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_number()) {
            return Fail(where + "." + key, "must be a number");
        }
        const double v = it->get<double>();
        // Checked as a double, before narrowing to float. The finite test is needed because NaN
        // would pass both comparisons.
        if (!std::isfinite(v) || v < min || v > max) {
            return Fail(where + "." + key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        }
        out = static_cast<float>(v);
        return true;
    }

    bool Bool(const Json& object, const char* key, bool& out, const std::string& where)
    {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(where + "." + key, "must be true or false");
        }
        out = it->get<bool>();
        return true;
    }

    // Goes through the float reader, so the upper limit is 2^24, up to which a float holds every
    // whole number exactly. A fraction is cut off: 7.9 becomes 7.
    bool Seed(const Json& object, uint32_t& out, const std::string& where)
    {
        float v = static_cast<float>(out);
        if (!Number(object, "seed", v, 0.0f, 16777216.0f, where)) {
            return false;
        }
        out = static_cast<uint32_t>(v);
        return true;
    }

    bool WaveName(const Json& object, const char* key, Wave& out, const std::string& where)
    {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        static const std::pair<const char*, Wave> names[] = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
            {"white", Wave::White}, {"pink", Wave::Pink}, {"pluck", Wave::Pluck}, {"bell", Wave::Bell}, {"pad", Wave::Pad}};
        // The match is exact, including case. A value that is not a string and an unknown name
        // both fall through to the same error.
        if (it->is_string()) {
            for (const auto& [name, wave] : names) {
                if (it->get<std::string>() == name) {
                    out = wave;
                    return true;
                }
            }
        }
        return Fail(where + "." + key, "must be one of sine, square, triangle, saw, white, pink, pluck, bell, pad");
    }

    // Fields can be given one by one, and the rest keep the defaults of the envelope passed in.
    // These differ: a layer's release starts at 0.01 and a music recipe's at 0.3.
    bool ReadEnvelope(const Json& object, Envelope& env, const std::string& where)
    {
        auto it = object.find("envelope");
        if (it == object.end()) {
            return true;
        }
        const std::string at = where + ".envelope";
        return Known(*it, at, {"attack", "decay", "sustain", "release"}) && Number(*it, "attack", env.attack, 0, 30, at) &&
               Number(*it, "decay", env.decay, 0, 30, at) && Number(*it, "sustain", env.sustain, 0, 1, at) &&
               Number(*it, "release", env.release, 0, 30, at);
    }

    // The name check comes first, so the later readers can rely on an object. All fields are
    // optional; an empty object is a plain 440 Hz sine.
    bool ReadLayer(const Json& j, Layer& layer, const std::string& at)
    {
        return Known(j, at, {"wave", "freq", "sweepTo", "fm", "envelope", "gain", "delay", "length", "pan", "lowpass", "seed"}) &&
               WaveName(j, "wave", layer.wave, at) && Number(j, "freq", layer.freq, 20, 20000, at) &&
               Number(j, "sweepTo", layer.sweepTo, 20, 20000, at) && ReadFm(j, layer, at) &&
               ReadEnvelope(j, layer.envelope, at) && Number(j, "gain", layer.gain, 0, 8, at) &&
               Number(j, "delay", layer.delay, 0, MaxSfxSeconds, at) && Number(j, "length", layer.length, 0, MaxSfxSeconds, at) &&
               Number(j, "pan", layer.pan, -1, 1, at) && Number(j, "lowpass", layer.lowpass, 20, 24000, at) &&
               Seed(j, layer.seed, at);
    }

    // An index without a ratio is accepted but has no effect, because the synthesiser modulates
    // only when the ratio is above 0.
    bool ReadFm(const Json& j, Layer& layer, const std::string& where)
    {
        auto it = j.find("fm");
        if (it == j.end()) {
            return true;
        }
        const std::string at = where + ".fm";
        return Known(*it, at, {"ratio", "index"}) && Number(*it, "ratio", layer.fmRatio, 0, 32, at) &&
               Number(*it, "index", layer.fmIndex, 0, 50, at);
    }

    bool ReadNote(const Json& j, Note& note, const std::string& at)
    {
        // The array and size tests must precede the element access.
        if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_number()) {
            return Fail(at, "a note is [\"C4\", beats] (a chord \"C4+E4\", a rest \"R\")");
        }
        const std::string name = j[0].get<std::string>();
        if (name != "R") {
            size_t start = 0;
            // The comparison includes the end on purpose. "C4+E4" gives pieces at 0 and 3, then
            // start becomes 6 and the loop ends. "C4+" leaves start at 3, equal to the size, so an
            // empty last piece is tried and refused; an empty name fails in the same way.
            while (start <= name.size()) {
                const size_t plus = std::min(name.find('+', start), name.size());
                float hz = 0;
                // A ninth tone fails here with the same message as a misspelt one. "R" inside a
                // chord is refused too, as it is not a note letter.
                if (!NoteFrequency(std::string_view(name).substr(start, plus - start), hz) || note.freqs.size() >= MaxChord) {
                    return Fail(at, "bad note '" + name + "'");
                }
                note.freqs.push_back(hz);
                start = plus + 1;
            }
        }
        const double beats = j[1].get<double>();
        // Number is not used because the lower bound is exclusive: each note has to take up time.
        if (!std::isfinite(beats) || beats <= 0 || beats > 64) {
            return Fail(at, "beats must be above 0 and at most 64");
        }
        note.beats = static_cast<float>(beats);
        return true;
    }

    bool ReadLayers(const Json& doc, Recipe& r)
    {
        auto it = doc.find("layers");
        if (it == doc.end() || !it->is_array() || it->empty() || it->size() > MaxLayers) {
            return Fail("layers", "must be an array of 1 to " + std::to_string(MaxLayers) + " layers");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            // A fresh layer for each entry, so nothing carries over from the one before.
            Layer layer;
            if (!ReadLayer((*it)[i], layer, "layers[" + std::to_string(i) + "]")) {
                return false;
            }
            r.layers.push_back(layer);
        }
        // The duration was read before this call; a missing one is still 0 and is caught here.
        if (r.duration <= 0) {
            return Fail("duration", "a sound effect needs a duration above 0");
        }
        return true;
    }

    // The tempo must already be read and above 0, since the length check divides by it.
    bool ReadNotes(const Json& doc, Recipe& r)
    {
        auto it = doc.find("notes");
        if (it == doc.end() || !it->is_array() || it->empty() || it->size() > MaxNotes) {
            return Fail("notes", "must be an array of 1 to " + std::to_string(MaxNotes) + " notes");
        }
        double beats = 0;
        for (size_t i = 0; i < it->size(); ++i) {
            Note note;
            if (!ReadNote((*it)[i], note, "notes[" + std::to_string(i) + "]")) {
                return false;
            }
            beats += note.beats;
            r.notes.push_back(std::move(note));
        }
        // 600 beats at tempo 120 last exactly 300 seconds and pass; 601 beats do not. The ringing
        // tail added when rendering is not counted.
        if (beats * 60.0 / r.tempo > MaxMusicSeconds) {
            return Fail("notes", "longer than " + std::to_string(static_cast<int>(MaxMusicSeconds)) + " seconds");
        }
        return true;
    }
};

} // namespace

// Writes hz only on success.
bool NoteFrequency(std::string_view name, float& hz)
{
    // Indexed by letter, but counted from C because octave numbers change at C, not at A.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') {
        return false;
    }
    int semitone = semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // The length test comes first and stops "C#" from being read past its end. It also refuses
    // extra characters, as in "C44".
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return false;
    }
    // "A4" gives 12 * 5 + 9 = 69, which is 440 Hz, and "C4" gives 60, about 261.6 Hz. A flat may
    // cross the octave: "Cb4" is 59, the same as "B3".
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

// Resets out first, so nothing of an earlier recipe remains. After a failure out may be partly
// filled and should be used only when the result is true.
bool ParseRecipe(std::string_view json, Recipe& out, std::string& error)
{
    out = Recipe{};
    Json doc;
    if (!Engine::ParseJsonDocument(json, doc, error, MaxRecipeBytes, MaxDepth)) {
        return false;
    }
    Reader read{error};
    if (!read.Known(doc, "recipe",
                    {"name", "channels", "normalize", "peak", "lowpass", "seed", "duration", "layers", "tempo", "instrument",
                     "notes", "loop", "envelope", "gain"})) {
        return false;
    }
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty() || name->get<std::string>().size() > 64) {
        return read.Fail("name", "must be a text of 1 to 64 characters");
    }
    out.name = name->get<std::string>();
    for (char c : out.name) {
        // The cast matters because isalnum is undefined for negative char values. Refusing dots
        // and slashes keeps the name free of path parts.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            return read.Fail("name", "may hold only letters, digits, '_' and '-' (it names the output file)");
        }
    }
    float channels = 1;
    // The range alone would let 1.5 through, so the value is also compared with 1 and 2. The
    // message set here replaces the one from Number.
    if (!read.Number(doc, "channels", channels, 1, 2, "recipe") || (channels != 1 && channels != 2)) {
        return read.Fail("recipe.channels", "must be 1 or 2");
    }
    out.channels = static_cast<int>(channels);
    if (!read.Bool(doc, "normalize", out.normalize, "recipe") || !read.Number(doc, "peak", out.peak, 0.01f, 1, "recipe") ||
        !read.Number(doc, "lowpass", out.lowpass, 20, 24000, "recipe") || !read.Seed(doc, out.seed, "recipe") ||
        !read.Number(doc, "duration", out.duration, 0, MaxSfxSeconds, "recipe") ||
        !read.Number(doc, "tempo", out.tempo, 20, 300, "recipe")) {
        return false;
    }
    // Goes by which keys are present, so notes without a tempo are reported as incomplete music
    // rather than as a broken effect.
    const bool music = doc.contains("tempo") || doc.contains("notes");
    if (music) {
        if (doc.contains("layers") || doc.contains("duration")) {
            return read.Fail("recipe", "a recipe has either layers and a duration, or tempo and notes");
        }
        if (out.tempo <= 0) {
            return read.Fail("tempo", "music needs a tempo");
        }
        // Notes come last, when the tempo is known to be above 0.
        return read.WaveName(doc, "instrument", out.instrument, "recipe") && read.Bool(doc, "loop", out.loop, "recipe") &&
               read.ReadEnvelope(doc, out.envelope, "recipe") && read.Number(doc, "gain", out.gain, 0, 8, "recipe") &&
               read.ReadNotes(doc, out);
    }
    // These names pass the common field check but only music uses them, so in an effect they are
    // refused rather than silently ignored.
    for (const char* key : {"instrument", "loop", "envelope", "gain"}) {
        if (doc.contains(key)) {
            return read.Fail(std::string("recipe.") + key, "belongs to music recipes");
        }
    }
    return read.ReadLayers(doc, out);
}

} // namespace Trovask::Synth
