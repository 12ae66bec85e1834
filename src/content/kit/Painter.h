#pragma once

#include "content/kit/Curves.h"

#include <string_view>

namespace content {

/// Paints a small texture on the CPU. Coordinates are pixels from the bottom left, like UVs; colours are as seen on
/// screen (sRGB) and are laid over what is there by their alpha. Edges are anti-aliased.
class Painter {
public:
    Painter(int width, int height, Color background = {1.f, 1.f, 1.f, 1.f});

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Coordinates wrap round.
    Color& pixel(int x, int y);
    Color pixel(int x, int y) const;

    /// Makes shapes that cross an edge come back in on the other side, so that the texture tiles.
    Painter& setTiling(bool tiling);
    /// Back to a fresh picture of its size, without tiling, in the memory it has: for painting one after another.
    Painter& clear(Color background = {1.f, 1.f, 1.f, 1.f});

    Painter& rect(Vec2 min, Vec2 max, Color color, float cornerRadius = 0.f);
    Painter& circle(Vec2 centre, float radius, Color color);
    Painter& line(Vec2 from, Vec2 to, float thickness, Color color);
    Painter& stroke(const Outline& points, float thickness, Color color);
    Painter& polygon(const Outline& outline, Color color);
    /// From `bottom` to `top` up the rectangle.
    Painter& gradient(Vec2 min, Vec2 max, Color bottom, Color top);
    /// Centred capitals `height` pixels tall (see `letter`), narrowed if they would be wider than `maxWidth`.
    Painter& text(std::string_view utf8, Vec2 centre, float height, Color color, float maxWidth = 1e9f,
                  float weight = 0.18f);
    /// Lightens and darkens by tiling noise with `cells` features across; `amount` 0.1 is up to ten per cent.
    Painter& mottle(int cells, float amount, std::uint32_t seed = 0, int octaves = 3);
    /// Replaces every pixel by a function of its UV and its colour.
    Painter& shade(const std::function<Color(Vec2 uv, Color color)>& colorAt);
    /// Lays another picture over this one, with its bottom left corner at (x, y).
    Painter& stamp(const Painter& other, int x, int y);

    /// A tangent-space normal map that takes this picture's red as height, `depth` pixels from black to white.
    Painter normalMap(float depth) const;
    /// Bottom row first.
    const std::vector<Color>& pixels() const { return m_pixels; }

private:
    /// Covers the pixels in a box by a signed distance, negative inside.
    template <class Distance> void cover(Vec2 min, Vec2 max, Color color, Distance distanceAt);
    void blend(int x, int y, Color color, float coverage);

    int m_width;
    int m_height;
    bool m_tiling = false;
    std::vector<Color> m_pixels;
};

} // namespace content
