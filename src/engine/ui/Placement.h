#pragma once

#include "engine/math/Vec.h"
#include "engine/ui/Insets.h"

namespace engine {

/// Points of a rectangle as fractions of it, from its bottom-left corner: for anchors and pivots.
namespace anchor {
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kRight{1, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopRight{1, 1};
} // namespace anchor

/// Where a widget sits in its parent, in canvas units with y up.
struct Placement {
    Vec2 anchorMin = anchor::kCenter;
    Vec2 anchorMax = anchor::kCenter;
    Vec2 pivot = anchor::kCenter;
    Vec2 position{};     ///< Of the pivot, from the same point of the anchors' span.
    Vec2 size{100, 100}; ///< Added to the anchors' span: the whole size where the two anchors meet.

    /// Both anchors and the pivot at one point.
    static Placement at(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }
    static Placement at(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
        return {anchor, anchor, pivot, position, size};
    }
    static Placement centered(Vec2 position, Vec2 size) { return at(anchor::kCenter, position, size); }
    /// As on a mock-up: from the parent's top-left corner, with y down.
    static Placement topLeft(float x, float y, float width, float height) {
        return at(anchor::kTopLeft, {x, -y}, {width, height});
    }
    /// Stretched between two anchors, with its bottom-left and top-right corners offset from them.
    static Placement between(Vec2 anchorMin, Vec2 anchorMax, Vec2 lowerOffset = {}, Vec2 upperOffset = {}) {
        return {anchorMin, anchorMax, anchor::kCenter, (lowerOffset + upperOffset) * 0.5f, upperOffset - lowerOffset};
    }
    /// The whole parent, less a margin.
    static Placement fill(Insets margin = {}) {
        return between({0, 0}, {1, 1}, {margin.left, margin.bottom}, {-margin.right, -margin.top});
    }
};

} // namespace engine
