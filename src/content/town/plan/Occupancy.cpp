#include "content/town/plan/Occupancy.h"

#include "content/town/plan/Terrain.h"

#include <cmath>

namespace content::town {
namespace {

constexpr int kWidth = static_cast<int>(Terrain::kMax.x - Terrain::kMin.x);
constexpr int kDepth = static_cast<int>(Terrain::kMax.y - Terrain::kMin.y);

/// Asks `test` about each square whose middle is in the area; false as soon as one fails or is off the map.
template <class Test> bool allSquares(const Footprint& area, Test test) {
    const Vec2 centre = area.centre - Terrain::kMin;
    const int reach = static_cast<int>(area.radius()) + 1;
    for (int z = static_cast<int>(centre.y) - reach; z <= static_cast<int>(centre.y) + reach; ++z) {
        for (int x = static_cast<int>(centre.x) - reach; x <= static_cast<int>(centre.x) + reach; ++x) {
            const Vec2 offset = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f} - centre;
            if (std::abs(dot(offset, area.forward)) > area.depth / 2 ||
                std::abs(turnToRight(area.forward, offset)) > area.width / 2) {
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
    return allSquares(area, [&](size_t square) { return m_taken[square] == 0; });
}

} // namespace content::town
