#include "content/town/plan/Occupancy.h"

#include "content/town/plan/Terrain.h"

#include <algorithm>
#include <cmath>

namespace content::town {
namespace {

constexpr int kWidth = static_cast<int>(Terrain::kMax.x - Terrain::kMin.x);
constexpr int kDepth = static_cast<int>(Terrain::kMax.y - Terrain::kMin.y);

/// Whether the middle of the square at x, z lies in the area, whose centre is given from the map's corner.
bool holds(const Footprint& area, Vec2 centre, int x, int z) {
    const Vec2 offset = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f} - centre;
    return !(std::abs(dot(offset, area.forward)) > area.depth / 2 ||
             std::abs(turnToRight(area.forward, offset)) > area.width / 2);
}

/// Where a pair of the area's sides crosses a row: the middle of the stretch between them at `up` from the centre,
/// `along * up`, and half its length. A pair that runs almost along the rows bounds nothing.
struct Sides {
    float along = 0, half = math::kInfinity;

    /// Between the sides where |slope * x + rise * up| <= reach, x from the centre.
    Sides(float slope, float rise, float reach) {
        if (std::abs(slope) < 1e-3f) return;
        along = -rise / slope;
        half = std::abs(reach / slope);
    }
};

/// Asks `test` about each square whose middle is in the area; false as soon as one fails or is off the map. Along
/// each row only the squares between the area's sides, and one more each way, are asked whether the area holds
/// them, rather than the whole square round a turned area.
template <class Test> bool allSquares(const Footprint& area, Test test) {
    const Vec2 centre = area.centre - Terrain::kMin;
    const int reach = static_cast<int>(area.radius()) + 1;
    const int left = static_cast<int>(centre.x) - reach;
    const int right = static_cast<int>(centre.x) + reach;
    const Sides ends(area.forward.x, area.forward.y, area.depth / 2);
    const Sides sides(area.forward.y, -area.forward.x, area.width / 2);
    for (int z = static_cast<int>(centre.y) - reach; z <= static_cast<int>(centre.y) + reach; ++z) {
        const float up = static_cast<float>(z) + 0.5f - centre.y;
        const float low = std::max(ends.along * up - ends.half, sides.along * up - sides.half) + centre.x - 1.5f;
        const float high = std::min(ends.along * up + ends.half, sides.along * up + sides.half) + centre.x + 0.5f;
        const int first = low > static_cast<float>(left) ? static_cast<int>(std::floor(low)) : left;
        const int last = high < static_cast<float>(right) ? static_cast<int>(std::ceil(high)) : right;
        for (int x = first; x <= last; ++x) {
            if (!holds(area, centre, x, z)) {
                continue;
            }
            if (x < 0 || z < 0 || x >= kWidth || z >= kDepth || !test(static_cast<size_t>(z * kWidth + x))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

Occupancy::Occupancy() : m_taken(static_cast<size_t>(kWidth * kDepth)) {}

void Occupancy::take(const Footprint& area) {
    allSquares(area, [&](size_t square) {
        m_taken[square] = 1;
        return true;
    });
}

bool Occupancy::isFree(const Footprint& area) const {
    // Most areas asked about are taken where they are centred or at their sides: the lots are tried again and again
    // along a frontage that is mostly built, each time narrower. A square that the area holds and that is taken
    // answers at once, whichever it is.
    const Vec2 centre = area.centre - Terrain::kMin;
    const auto takenHere = [&](float right, float ahead) {
        const Vec2 point = area.toWorld(right, ahead) - Terrain::kMin;
        if (point.x < 0 || point.y < 0) return false;
        const int x = static_cast<int>(point.x);
        const int z = static_cast<int>(point.y);
        return x < kWidth && z < kDepth && m_taken[static_cast<size_t>(z * kWidth + x)] != 0 &&
               holds(area, centre, x, z);
    };
    if (takenHere(0, 0)) return false;
    const float side = area.width / 2 - 0.5f;
    const float end = area.depth / 2 - 0.5f;
    if (side > 0 && (takenHere(side, 0) || takenHere(-side, 0))) return false;
    if (side > 0 && end > 0 &&
        (takenHere(side, end) || takenHere(-side, end) || takenHere(side, -end) || takenHere(-side, -end)))
        return false;
    return allSquares(area, [&](size_t square) { return m_taken[square] == 0; });
}

} // namespace content::town
