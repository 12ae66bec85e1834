#pragma once

namespace engine {

/// How a partly filled picture grows from nothing to whole.
struct Fill {
    enum class Shape {
        Straight, ///< From the origin's side to the opposite one.
        Quarter,  ///< A sweep around the origin's corner.
        Half,     ///< A sweep around the middle of the origin's side.
        Circle    ///< A sweep around the centre that starts at the origin's side.
    };
    enum class Origin { Left, Bottom, Right, Top, BottomLeft, BottomRight, TopRight, TopLeft };

    Shape shape = Shape::Straight;
    Origin origin = Origin::Left;
    bool clockwise = true;

    static constexpr Fill from(Origin side) { return {Shape::Straight, side}; }
    static constexpr Fill radial(Origin start = Origin::Top, bool clockwise = true) {
        return {Shape::Circle, start, clockwise};
    }

    bool operator==(const Fill&) const = default;
};

} // namespace engine
