#pragma once
// RGBA colour, each channel nominally 0..1 (values outside are kept, for bright tints).
#include <optional>
#include <string>
#include <string_view>

namespace Trovask::Engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color LerpUnclamped(Color from, Color to, float t);
    static Color Lerp(Color from, Color to, float t);

    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); anything else gives nullopt.
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBB", or "#RRGGBBAA" with alpha; channels are clamped and rounded to bytes.
    std::string ToHex(bool withAlpha = false) const;

    // Hue, saturation and value all in 0..1; alpha is 1 for HSVToRGB.
    static Color HSVToRGB(float hue, float saturation, float value);
    static void RGBToHSV(Color color, float& hue, float& saturation, float& value);

    // Perceived brightness of the colour (alpha ignored).
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Component-wise product, as when tinting.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

bool ApproxEqual(Color x, Color y, float eps = 1e-5f);

}  // namespace Trovask::Engine
