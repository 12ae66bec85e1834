/*
 * Paints shapes into an array of colours by measuring, at the centre of each pixel in a shape's
 * box, the signed distance to its edge. `rect`, `stroke` and `polygon` supply that distance to
 * `cover`, which turns it into coverage for `blend`; `circle`, `line` and `text` are built on
 * those. `blend` is where clipping or wrapping is decided, by `m_tiling`, so tiling must be set
 * before the shapes it is meant for. `shade` and `normalMap` work on whole pictures without
 * blending.
 */
#include "content/kit/Painter.h"

#include "content/kit/Lettering.h"
#include "content/kit/Noise.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace content {

namespace {

float distanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // The small floor keeps a segment of no length from dividing by zero; `t` is then 0 and the
    // distance is to `from`.
    const float t = std::clamp(dot(point - from, along) / std::max(dot(along, along), 1e-12f), 0.f, 1.f);
    return (point - from - along * t).length();
}

std::pair<Vec2, Vec2> boxAround(const Outline& points, float margin) {
    Vec2 low = points.front();
    Vec2 high = low;
    for (const Vec2 point : points) {
        low = minEach(low, point);
        high = maxEach(high, point);
    }
    return {low - Vec2{margin, margin}, high + Vec2{margin, margin}};
}

size_t wrappedIndex(int x, int y, int width, int height) {
    // The remainder is taken just for coordinates outside the picture, which spares the common
    // case two divisions.
    if (x < 0 || x >= width) x = (x % width + width) % width;
    if (y < 0 || y >= height) y = (y % height + height) % height;
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

} // namespace

Painter::Painter(int width, int height, Color background) : m_width(width), m_height(height) {
    // This must come before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) throw std::invalid_argument("A picture needs at least one pixel");
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), background);
}

Color& Painter::pixel(int x, int y) {
    return m_pixels[wrappedIndex(x, y, m_width, m_height)];
}

Color Painter::pixel(int x, int y) const {
    return m_pixels[wrappedIndex(x, y, m_width, m_height)];
}

Painter& Painter::setTiling(bool tiling) {
    m_tiling = tiling;
    return *this;
}

Painter& Painter::clear(Color background) {
    m_tiling = false;
    std::ranges::fill(m_pixels, background);
    return *this;
}

void Painter::blend(int x, int y, Color color, float coverage) {
    const float alpha = color.a * coverage;
    // Leaving at zero alpha also keeps `total` above zero for the division in `mix`.
    if (alpha <= 0.f || (!m_tiling && (x < 0 || y < 0 || x >= m_width || y >= m_height))) return;
    Color& under = pixel(x, y);
    const float total = alpha + under.a * (1.f - alpha);
    // Over an empty pixel `total` equals `alpha`, so the new colour is taken whole. Over an opaque
    // one `total` is 1, so an alpha of 0.5 lands halfway between the two.
    const auto mix = [&](float below, float above) { return below + (above - below) * alpha / total; };
    under = {mix(under.r, color.r), mix(under.g, color.g), mix(under.b, color.b), total};
}

template <class Distance> void Painter::cover(Vec2 min, Vec2 max, Color color, Distance distanceAt) {
    // Anti-aliasing reaches half a pixel outside the shape, so the box starts a pixel early.
    int firstX = static_cast<int>(std::floor(min.x)) - 1;
    int firstY = static_cast<int>(std::floor(min.y)) - 1;
    // Pixels off an untiled picture would be measured only to be thrown away: a band of a large picture meets
    // shapes that mostly lie beyond it.
    const int endX = m_tiling ? INT_MAX : m_width;
    // A tiling picture has no end here: positions beyond it go on to `blend`, where `pixel` wraps
    // them.
    const int endY = m_tiling ? INT_MAX : m_height;
    if (!m_tiling) {
        firstX = std::max(firstX, 0);
        firstY = std::max(firstY, 0);
    }
    for (int y = firstY; y <= max.y && y < endY; ++y) {
        for (int x = firstX; x <= max.x && x < endX; ++x) {
            // A pixel centre on the edge gets coverage 0.5; half a pixel inside gives 1 and half a
            // pixel outside gives 0.
            blend(x, y, color, std::clamp(0.5f - distanceAt(Vec2{x + 0.5f, y + 0.5f}), 0.f, 1.f));
        }
    }
}

Painter& Painter::rect(Vec2 min, Vec2 max, Color color, float cornerRadius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 inner = (max - min) * 0.5f - Vec2{cornerRadius, cornerRadius};
    cover(min, max, color, [&](Vec2 point) {
        const float x = std::abs(point.x - centre.x) - inner.x;
        const float y = std::abs(point.y - centre.y) - inner.y;
        // Past both sides of the inner box the corner is the nearest point, elsewhere the nearer
        // side is. In a 10 by 10 square with radius 2, `inner` is 3 each way; a point 5 right of
        // the centre has x = 2 and y = -3, so 2 - 2 = 0, on the edge.
        return (x > 0.f && y > 0.f ? Vec2{x, y}.length() : std::max(x, y)) - cornerRadius;
    });
    return *this;
}

Painter& Painter::circle(Vec2 centre, float radius, Color color) {
    // With this radius the inner box shrinks to the centre point, which leaves a plain circle.
    return rect(centre - Vec2{radius, radius}, centre + Vec2{radius, radius}, color, radius);
}

Painter& Painter::line(Vec2 from, Vec2 to, float thickness, Color color) {
    return stroke({from, to}, thickness, color);
}

Painter& Painter::stroke(const Outline& points, float thickness, Color color) {
    if (points.size() < 2) return *this;
    const auto [min, max] = boxAround(points, thickness * 0.5f);
    cover(min, max, color, [&](Vec2 point) {
        float nearest = INFINITY;
        for (size_t i = 1; i < points.size(); ++i) {
            // Taking the nearest of all segments blends a pixel once for the whole path, so a
            // translucent stroke does not build up at its joints. Ends come out round, as the
            // distance there is to a point.
            nearest = std::min(nearest, distanceToSegment(point, points[i - 1], points[i]));
        }
        return nearest - thickness * 0.5f;
    });
    return *this;
}

Painter& Painter::polygon(const Outline& outline, Color color) {
    if (outline.size() < 3) return *this;
    const auto [min, max] = boxAround(outline, 0.f);
    cover(min, max, color, [&](Vec2 point) {
        float nearest = INFINITY;
        bool inside = false;
        Vec2 from = outline.back();
        for (const Vec2 to : outline) {
            nearest = std::min(nearest, distanceToSegment(point, from, to));
            const bool spansRow = (from.y > point.y) != (to.y > point.y);
            // Each edge crossed to the right of the point flips `inside`. A level edge fails
            // `spansRow`, so the division by the edge's height cannot be by zero.
            if (spansRow && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) inside = !inside;
            from = to;
        }
        return inside ? -nearest : nearest;
    });
    return *this;
}

Painter& Painter::gradient(Vec2 min, Vec2 max, Color bottom, Color top) {
    // Rounding finds the first row whose centre lies within the rectangle: from 2.4 it is row 2
    // (centre 2.5), from 2.6 row 3. The edges are therefore hard, without partial coverage.
    for (int y = static_cast<int>(std::lround(min.y)); y + 0.5f < max.y; ++y) {
        const Color color = lerp(bottom, top, (y + 0.5f - min.y) / (max.y - min.y));
        for (int x = static_cast<int>(std::lround(min.x)); x + 0.5f < max.x; ++x) blend(x, y, color, 1.f);
    }
    return *this;
}

Painter& Painter::text(std::string_view utf8, Vec2 centre, float height, Color color, float maxWidth, float weight) {
    Lettering lettering = letter(utf8);
    // A stroke sticks out by half its weight on either side, so `weight` is added to the width.
    // With width 4, weight 0.2, height 10 and `maxWidth` 21, a unit becomes 21 / 4.2 = 5 pixels
    // wide.
    const float unitWidth = std::min(height, maxWidth / (lettering.width + weight));
    for (Outline& points : lettering.strokes) {
        for (Vec2& point : points) point = centre + Vec2{point.x * unitWidth, point.y * height};
        stroke(points, weight * unitWidth, color);
    }
    return *this;
}

Painter& Painter::mottle(int cells, float amount, std::uint32_t seed, int octaves) {
    return shade([&](Vec2 uv, Color color) {
        // Noise in 0..1 becomes a gain from 1 - `amount` to 1 + `amount`. `cells` is both scale
        // and period, so opposite edges match.
        const float gain =
            1.f + amount * (2.f * fractalNoise(uv * static_cast<float>(cells), octaves, seed, cells) - 1.f);
        return color.scaledRgb(gain);
    });
}

Painter& Painter::shade(const std::function<Color(Vec2 uv, Color color)>& colorAt) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            Color& color = pixel(x, y);
            // Pixels change in place, so a `colorAt` that reads this picture itself finds the
            // earlier ones already replaced.
            color = colorAt({(x + 0.5f) / m_width, (y + 0.5f) / m_height}, color);
        }
    }
    return *this;
}

Painter& Painter::stamp(const Painter& other, int x, int y) {
    for (int row = 0; row < other.m_height; ++row) {
        for (int column = 0; column < other.m_width; ++column)
            blend(x + column, y + row, other.pixel(column, row), 1.f);
    }
    return *this;
}

Painter Painter::normalMap(float depth) const {
    Painter normals(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // The slope is taken across both neighbours, two pixels apart, hence the half. Reds of
            // 0.4 and 0.6 with depth 5 give 0.5. `pixel` wraps, so the map of a tiling picture
            // tiles too.
            const float slopeX = (pixel(x + 1, y).r - pixel(x - 1, y).r) * depth * 0.5f;
            const float slopeY = (pixel(x, y + 1).r - pixel(x, y - 1).r) * depth * 0.5f;
            const Vec3 normal = Vec3{-slopeX, -slopeY, 1.f}.normalized() * 0.5f;
            // Moves each part from -1..1 into 0..1; level ground becomes (0.5, 0.5, 1).
            normals.pixel(x, y) = {normal.x + 0.5f, normal.y + 0.5f, normal.z + 0.5f, 1.f};
        }
    }
    return normals;
}

} // namespace content
