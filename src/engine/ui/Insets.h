#pragma once

#include "engine/math/Shapes.h"

namespace engine {

/// How far each side of a rectangle moves inwards; negative moves it outwards.
struct Insets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    static constexpr Insets all(float amount) { return {amount, amount, amount, amount}; }

    /// Left plus right, and bottom plus top.
    Vec2 total() const { return {left + right, bottom + top}; }
    Rect shrink(Rect area) const {
        return {area.x + left, area.y + bottom, area.width - left - right, area.height - bottom - top};
    }
    Insets operator*(Vec2 scale) const { return {left * scale.x, bottom * scale.y, right * scale.x, top * scale.y}; }
    bool operator==(const Insets&) const = default;
};

/// The point at those fractions of the area's width and height.
inline Vec2 pointIn(Rect area, Vec2 fraction) {
    return area.min() + area.size() * fraction;
}

/// The upright box around the area's corners once `move` has moved each.
template <class Move> Rect boxAround(Rect area, Move move) {
    const Vec2 a = move(area.min()), b = move(Vec2(area.x, area.yMax()));
    const Vec2 c = move(area.max()), d = move(Vec2(area.xMax(), area.y));
    return Rect::fromMinMax(minEach(minEach(a, b), minEach(c, d)), maxEach(maxEach(a, b), maxEach(c, d)));
}

} // namespace engine
