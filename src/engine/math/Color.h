/*
 * Holds colours as four floats for arithmetic and as four bytes for storage, with implicit
 * conversions both ways. Sums, products and blends of Color may leave 0..1; channels are clamped
 * and rounded on the way into Color32. To the operators alpha is a channel like the others, so
 * they change it too, and the blends are built on them.
 */
#pragma once

#include "engine/math/Vec.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Channels as an artist picks them (sRGB), 0..1 but never clamped.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    // The default is transparent black, whereas the constructor below makes a colour opaque unless
    // told otherwise.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// From 0xRRGGBB.
    static constexpr Color hex(uint32_t rgb, float alpha = 1) {
        // Bits above the low 24 are dropped; 0xFF8000 splits into 255, 128 and 0.
        return bytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).withAlpha(alpha);
    }
    /// Each 0..1.
    static Color fromHsv(float hue, float saturation, float value);
    /// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> parse(std::string_view text);

    static constexpr Color clear() { return {}; }
    static constexpr Color white() { return {1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color grey(float level = 0.5f) { return {level, level, level}; }
    static constexpr Color red() { return {1, 0, 0}; }
    static constexpr Color green() { return {0, 1, 0}; }
    static constexpr Color blue() { return {0, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f}; }
    static constexpr Color cyan() { return {0, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker, with the same alpha.
    constexpr Color scaledRgb(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    constexpr float maxChannel() const { return math::max(r, math::max(g, b)); }
    // The weights add up to 1, so a grey keeps its own level.
    constexpr float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr Vec3 rgb() const { return {r, g, b}; }
    constexpr Vec4 rgba() const { return {r, g, b, a}; }
    Color toLinear() const;
    Color toSrgb() const;
    /// Hue, saturation and value, each 0..1.
    Vec3 toHsv() const;
    /// "RRGGBB" or "RRGGBBAA".
    std::string toHex(bool withAlpha = false) const;

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Fades alpha along with the rest; scaledRgb is the one that leaves it alone.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    // Compares floats exactly, so results that differ by a rounding error are unequal.
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color lerpUnclamped(Color from, Color to, float t) {
    // A t outside 0..1 carries on past the ends: a channel going from 0 to 1 gives 1.5 at t = 1.5.
    return from + (to - from) * t;
}
constexpr Color lerp(Color from, Color to, float t) {
    return lerpUnclamped(from, to, math::clamp01(t));
}

/// One byte a channel, for pixels and vertices.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    // Each int keeps its low 8 bits, so 256 turns into 0; the arguments need to be within 0..255
    // already.
    constexpr Color32(int r, int g, int b, int a = 255) : r(uint8_t(r)), g(uint8_t(g)), b(uint8_t(b)), a(uint8_t(a)) {}
    constexpr Color32(Color color) : Color32(toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)) {}
    constexpr operator Color() const { return Color::bytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;

private:
    // The test against 0 also sends NaN to 0, since casting it to int would be undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 128, and a byte that went through Color comes back
    // unchanged.
    static constexpr int toByte(float channel) { return channel > 0 ? int(math::min(channel, 1) * 255 + 0.5f) : 0; }
};

} // namespace engine
