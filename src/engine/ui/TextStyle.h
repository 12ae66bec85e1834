#pragma once

#include "engine/math/Vec.h"

namespace engine {

// clang-format off
enum class TextAlign {
    TopLeft,    Top,    TopRight,
    Left,       Center, Right,
    BottomLeft, Bottom, BottomRight
};
// clang-format on

/// 0 for left or top, 1 for right or bottom.
constexpr Vec2 alignmentOf(TextAlign align) {
    return Vec2(int(align) % 3, int(align) / 3) / 2;
}

/// What happens to text that its box cannot hold. The first line is always kept.
enum class TextOverflow { Spill, Ellipsis, Cut };

/// Everything that decides where a text's glyphs go.
struct TextStyle {
    float size = 36; ///< Canvas units to the em.
    TextAlign align = TextAlign::TopLeft;
    TextOverflow overflow = TextOverflow::Spill;
    bool wrap = true;
    bool bold = false;
    bool italic = false;
    bool upperCase = false;
    bool markup = true; ///< Whether <b>, <i>, <color=...> and <size=...> are read.

    bool autoSize = false; ///< Takes the largest size from `minSize` to `maxSize` that fits, in place of `size`.
    float minSize = 18;
    float maxSize = 72;

    // Extra space, in hundredths of an em.
    float letterSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
