#include "game/audio/AudioUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Trovask {

float AudioUtil::LinearToDecibel(float linearVolume)
{
    if (!(linearVolume >= 0.0f && linearVolume <= 10.0f)) {
        throw std::out_of_range("linearVolume");
    }
    return 20.0f * std::log10(std::clamp(linearVolume, 0.0001f, 10.0f));
}

float AudioUtil::DecibelToLinear(float attenuation)
{
    // A little tolerance at the bottom: a mixer that read back -80.00001 is still silent.
    constexpr float Epsilon = 0.001f;
    if (!(attenuation >= SilenceDecibels - Epsilon && attenuation <= 20.0f)) {
        throw std::out_of_range("attenuation");
    }
    if (attenuation <= SilenceDecibels + Epsilon) {
        return 0.0f;
    }
    return std::pow(10.0f, attenuation / 20.0f);
}

} // namespace Trovask
