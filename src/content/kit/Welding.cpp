/*
 * Finds vertices that share a position by snapping each to a grid cell and looking the cell up in
 * an open-addressed hash table of vertex indices. Vertices are visited in order, so the lowest
 * index in a cell stands for it.
 */
#include "content/kit/Welding.h"

#include <array>
#include <bit>
#include <cmath>

namespace content {

std::vector<MeshBuilder::Index> weldPositions(const std::vector<Vertex>& vertices) {
    using Cell = std::array<std::int64_t, 3>;
    constexpr double kCellsPerMetre = 20000.0;
    // Modelled coordinates are round numbers: an odd offset keeps them away from the cells' borders.
    constexpr double kOffset = 0.4871;
    constexpr MeshBuilder::Index kFree = ~MeshBuilder::Index{0};
    // With the offset, 0.00102 m gives 20.89 and lands in cell 20, while 0.00103 m gives 21.09 and
    // lands in 21.
    const auto snap = [](float value) {
        return static_cast<std::int64_t>(std::floor(value * kCellsPerMetre + kOffset));
    };

    // A power of two above twice the vertex count: 5 vertices get 16 buckets. Some stay free, so
    // probing ends.
    const size_t mask = std::bit_ceil(vertices.size() * 2 + 1) - 1;
    std::vector<MeshBuilder::Index> table(mask + 1, kFree);
    std::vector<Cell> cells(vertices.size());
    std::vector<MeshBuilder::Index> first(vertices.size());
    for (MeshBuilder::Index i = 0; i < vertices.size(); ++i) {
        const Vec3 p = vertices[i].position;
        const Cell cell = cells[i] = {snap(p.x), snap(p.y), snap(p.z)};
        const auto hash = static_cast<size_t>(cell[0] * 73856093 ^ cell[1] * 19349663 ^ cell[2] * 83492791);
        size_t bucket = (hash ^ hash >> 17) & mask;
        while (table[bucket] != kFree && cells[table[bucket]] != cell) bucket = (bucket + 1) & mask;
        if (table[bucket] == kFree) table[bucket] = i;
        first[i] = table[bucket];
    }
    return first;
}

} // namespace content
