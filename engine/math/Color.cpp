/*
 * Blends colours and converts them between floats, hex text and hue, saturation and value. The hex
 * pair goes through bytes, so a round trip keeps 256 levels per channel, while the HSV pair stays
 * in floats.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace Trovask::Engine {
namespace {

// Returns -1 for anything but a hex digit, which FromHex takes as the sign to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds instead of truncating: 0.5 becomes 127.5 and then 128, written as 80.
int ToByte(float channel) { return static_cast<int>(std::lround(Math::Clamp01(channel) * 255.0f)); }

}  // namespace

Color Color::LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }

std::optional<Color> Color::FromHex(std::string_view text) {
    // The length is tested first, so an empty text is never indexed.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give three pairs and nine give four; without a fourth pair alpha keeps its
    // 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex(bool withAlpha) const {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        text += digits[bytes[i] / 16];
        text += digits[bytes[i] % 16];
    }
    return text;
}

Color Color::HSVToRGB(float hue, float saturation, float value) {
    float h = Math::Repeat(hue, 1.0f) * 6.0f;
    float s = Math::Clamp01(saturation);
    // The remainder turns a sector of 6, possible if h rounds up to 6, into 0. For hue 0.25, h is
    // 1.5, so the sector is 1 and f is 0.5; full saturation and value then give (0.5, 1, 0).
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = value * (1.0f - s);
    float q = value * (1.0f - s * f);
    float t = value * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

void Color::RGBToHSV(Color color, float& hue, float& saturation, float& value) {
    float maxChannel = std::fmax(color.r, std::fmax(color.g, color.b));
    float minChannel = std::fmin(color.r, std::fmin(color.g, color.b));
    float range = maxChannel - minChannel;
    value = maxChannel;
    // Black has no channel above zero, so the test avoids dividing by zero.
    saturation = maxChannel > 0.0f ? range / maxChannel : 0.0f;
    // Greys have no hue; 0 is reported, and the divisions by range below are skipped.
    if (range <= 0.0f) {
        hue = 0.0f;
        return;
    }
    float sixths;
    // The strongest channel sets the base, 0 for red, 2 for green and 4 for blue, and the other
    // two shift it by up to one. (0, 0.5, 1) gives 4 - 0.5 = 3.5 sixths, a hue of about 0.583.
    if (maxChannel == color.r) {
        sixths = (color.g - color.b) / range;
    } else if (maxChannel == color.g) {
        sixths = 2.0f + (color.b - color.r) / range;
    } else {
        sixths = 4.0f + (color.r - color.g) / range;
    }
    hue = Math::Repeat(sixths / 6.0f, 1.0f);
    // A hue of 1 is the same red as 0, so the result stays below 1.
    if (hue >= 1.0f) hue = 0.0f;
}

// The tolerance is inclusive and applies to each channel separately, alpha included.
bool ApproxEqual(Color x, Color y, float eps) {
    return std::fabs(x.r - y.r) <= eps && std::fabs(x.g - y.g) <= eps && std::fabs(x.b - y.b) <= eps &&
           std::fabs(x.a - y.a) <= eps;
}

}  // namespace Trovask::Engine
