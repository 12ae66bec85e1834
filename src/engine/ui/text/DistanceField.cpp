/*
 * Turns a closed outline into a grey image whose bytes tell how far a texel's centre lies from the
 * edge of the ink. The squared distances start at a cap, the edges that border ink lower them
 * nearby, and a last pass over the rows takes the root and gives it a sign from the winding
 * number. These passes share one grid, whose texel (0, 0) starts at the field's left and bottom in
 * outline coordinates.
 */
#include "engine/ui/text/DistanceField.h"

#include <algorithm>

namespace engine {
namespace {

/// How far to either side of an edge, in texels, to look for ink.
constexpr float kSideStep = 0.05f;

/// Where an outline crosses one horizontal line.
class Scanline {
public:
    Scanline(std::span<const OutlineEdge> outline, float y) {
        for (const auto& [from, to] : outline) {
            // An end lying on the line counts as below it, so a corner shared by two edges is not
            // counted twice. Level edges are skipped too, which keeps the division below from
            // dividing by zero.
            if ((from.y <= y) == (to.y <= y)) continue;
            m_crossings.push_back({math::lerp(from.x, to.x, (y - from.y) / (to.y - from.y)), to.y > from.y ? 1 : -1});
        }
    }

    bool isInked(float x) const {
        int winding = 0;
        // Two overlapping contours of the same direction sum to 2 and stay ink, while a hole
        // running the other way brings the sum back to 0.
        for (const Crossing& crossing : m_crossings) winding += crossing.x < x ? crossing.direction : 0;
        return winding != 0;
    }

private:
    struct Crossing {
        float x;
        int direction;
    };

    std::vector<Crossing> m_crossings;
};

/// Where two contours overlap, as under a cedilla, the edges inside the ink would show as a seam.
bool isBuried(const OutlineEdge& edge, std::span<const OutlineEdge> outline) {
    // The middle speaks for the whole edge, which is why edges have to be short: one that is
    // partly buried is kept or dropped entire.
    const Vec2 middle = (edge.from + edge.to) / 2;
    const Vec2 side = (edge.to - edge.from).perpendicular().normalized() * kSideStep;
    const auto isInked = [&](Vec2 point) { return Scanline(outline, point.y).isInked(point.x); };
    return isInked(middle + side) && isInked(middle - side);
}

GlyphImage blankFieldAround(std::span<const OutlineEdge> outline, int spread) {
    // Needs at least one edge. Looking at the far ends is enough, because in a closed outline they
    // are also the starts.
    Vec2 low = outline.front().from;
    Vec2 high = low;
    for (const OutlineEdge& edge : outline) {
        low = minEach(low, edge.to);
        high = maxEach(high, edge.to);
    }
    // With a spread of 9, ink from 2.3 to 7.6 gives a left of 2 - 9 = -7 and a width of 8 + 9 + 7
    // = 24.
    const int left = math::floorToInt(low.x) - spread;
    const int bottom = math::floorToInt(low.y) - spread;
    return {{math::ceilToInt(high.x) + spread - left, math::ceilToInt(high.y) + spread - bottom}, left, bottom};
}

Vec2 texelCentre(const GlyphImage& field, int x, int y) {
    return {field.left + x + 0.5f, field.bottom + y + 0.5f};
}

/// Lowers the squared distances of the texels within reach of one edge.
void approach(const OutlineEdge& edge, const GlyphImage& field, int spread, std::vector<float>& squared) {
    const Vec2 corner(field.left, field.bottom);
    const Vec2 low = minEach(edge.from, edge.to) - corner;
    const Vec2 high = maxEach(edge.from, edge.to) - corner;
    const Vec2 along = edge.to - edge.from;
    // A dot product with this gives the place along the edge from 0 to 1. An edge of no length
    // would divide by zero, so the caller leaves those out.
    const Vec2 toFraction = along / along.lengthSquared();
    // Texels outside this box are farther than the spread from the edge and could not get below
    // the cap.
    for (int y = std::max(0, int(low.y) - spread); y < std::min(field.image.height, int(high.y) + spread + 1); ++y) {
        for (int x = std::max(0, int(low.x) - spread); x < std::min(field.image.width, int(high.x) + spread + 1); ++x) {
            const Vec2 offset = texelCentre(field, x, y) - edge.from;
            float& nearest = squared[std::size_t(y) * field.image.width + x];
            nearest = std::min(nearest, (offset - along * math::clamp01(dot(offset, toFraction))).lengthSquared());
        }
    }
}

} // namespace

GlyphImage distanceField(std::span<const OutlineEdge> outline, int spread) {
    if (outline.empty()) return {};
    GlyphImage field = blankFieldAround(outline, spread);
    // The cap is the spread squared, so untouched texels end at exactly 0 or 255.
    std::vector<float> squared(field.image.pixels.size(), float(spread * spread));
    for (const OutlineEdge& edge : outline) {
        if (edge.from != edge.to && !isBuried(edge, outline)) approach(edge, field, spread, squared);
    }
    for (int y = 0; y < field.image.height; ++y) {
        const Scanline row(outline, texelCentre(field, 0, y).y);
        for (int x = 0; x < field.image.width; ++x) {
            const float reach = std::sqrt(squared[std::size_t(y) * field.image.width + x]) / float(spread);
            const float depth = row.isInked(texelCentre(field, x, y).x) ? reach : -reach;
            // With a spread of 9, a texel 3 inside has a depth of 1/3 and becomes 170; one 3
            // outside becomes 85.
            field.image.at(x, y) = std::uint8_t(math::roundToInt(255 * (0.5f + 0.5f * depth)));
        }
    }
    return field;
}

} // namespace engine
