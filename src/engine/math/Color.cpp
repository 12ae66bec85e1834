/*
 * Converts colours between RGB and HSV, hex text and linear light; hex text goes through whole
 * bytes both ways, while the other conversions work on the float channels.
 */
#include "engine/math/Color.h"

#include <charconv>
#include <fmt/core.h>

namespace engine {

Color Color::fromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float sectorOffset) {
        const float sector = math::repeat(sectorOffset + hue * 6, 6);
        // Hue 1/3 at full saturation and value gives sectors 1, 5 and 3, hence red 0, green 1 and
        // blue 0.
        return value * (1 - saturation * math::clamp01(math::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1)};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.starts_with('#')) return {};
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return {};
    const size_t digits = text.size() <= 4 ? 1 : 2;
    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        // A bad digit stops from_chars early, so the end pointer catches it even in second place,
        // as in "1G".
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return {};
        // Repeats the digit: 0x8 becomes 0x88, as 8 * 17 is 136.
        if (digits == 1) channels[i] *= 17;
    }
    return bytes(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::toLinear() const {
    return {math::srgbToLinear(r), math::srgbToLinear(g), math::srgbToLinear(b), a};
}

Color Color::toSrgb() const {
    return {math::linearToSrgb(r), math::linearToSrgb(g), math::linearToSrgb(b), a};
}

Vec3 Color::toHsv() const {
    const float value = maxChannel();
    const float spread = value - math::min(r, math::min(g, b));
    // Black and greys have no hue, and would divide by zero below.
    if (value == 0 || spread == 0) return {0, 0, value};
    // With red largest this is -1..1, with green 1..3, with blue 3..5. The return lifts a negative
    // sector by a full turn, so -0.5 ends as about 0.917.
    const float sector = value == r ? (g - b) / spread : value == g ? 2 + (b - r) / spread : 4 + (r - g) / spread;
    return {sector < 0 ? sector / 6 + 1 : sector / 6, spread / value, value};
}

std::string Color::toHex(bool withAlpha) const {
    const Color32 packed(*this);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", packed.r, packed.g, packed.b, packed.a).substr(0, withAlpha ? 8 : 6);
}

} // namespace engine
