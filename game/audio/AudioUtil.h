#pragma once
// Conversions between linear volume and the mixer's decibels, with the game's own bounds: volumes
// run from silence (0, at -80 dB) up to 10 (+20 dB).
namespace Trovask {

class AudioUtil {
public:
    static constexpr float SilenceDecibels = -80.0f;

    // 20 log10 of the volume clamped to 0.0001 .. 10: 0 gives -80, 1 gives 0. Throws
    // std::out_of_range for "linearVolume" below 0 or above 10.
    static float LinearToDecibel(float linearVolume);
    // 10 ^ (dB / 20), with -80 (and anything that rounds to it) giving exactly 0. Throws
    // std::out_of_range for "attenuation" below -80 or above 20.
    static float DecibelToLinear(float attenuation);
};

} // namespace Trovask
