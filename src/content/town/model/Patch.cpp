/*
 * Collects the geometry and obstacles of one square of the town and sorts finished meshes for
 * drawing. A patch hands out sketches, whose pens write straight into its distant, shell and
 * detail meshes, while their blocks go to the obstacle they point to. Detail is split among
 * quarters by position. Separately, a mesh's triangles can be reordered by cell into runs with
 * bounds of their own.
 */
#include "content/town/model/Patch.h"

#include <algorithm>
#include <array>

namespace content::town {

// The origin is measured in this sketch's frame. The obstacle is passed on unchanged, so parts
// placed within parts still add their blocks to the same one.
Sketch Sketch::at(Vec3 origin, float turn) const {
    const Pose local = poseOf({origin, turn});
    return {distant.at(local), shell.at(local), detail.at(local), pose * local, obstacle};
}

// Needs a sketch that has an obstacle, as do the two methods below; one from worldSketch has none.
void Sketch::collide(const Block& block) const {
    obstacle->boxes.push_back({pose * Pose{block.centre(), {}}, block.size()});
}

// Kept apart from the collision boxes: a block that both stops and hides has to be given to both,
// and solid() gives it only to the first.
void Sketch::hides(const Block& block) const {
    obstacle->opaque.push_back({pose * Pose{block.centre(), {}}, block.size()});
}

void Sketch::solid(const Block& block, const Finish& finish) const {
    shell.box(block, finish);
    collide(block);
}

Patch::Patch(Vec2 centre, float side, bool quartered) : centre(centre), side(side) {
    if (!quartered) {
        quarters.push_back({centre, {}});
        return;
    }
    // Each centre lies a quarter of the side out on both axes: for a side of 100, at 25 either
    // way, the middle of a square of 50.
    for (const Vec2 way : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        quarters.push_back({centre + way * (side / 4), {}});
    }
}

bool Patch::contains(Vec2 point) const {
    return Rect(centre - Vec2{side, side} / 2, {side, side}).contains(point);
}

MeshData& Patch::detailNear(Vec2 point) {
    // A point outside the patch still gets its nearest quarter, and a tie goes to the first one
    // listed.
    return std::ranges::min_element(quarters, {},
                                    [&](const Quarter& quarter) { return distance(quarter.centre, point); })
        ->mesh;
}

Sketch Patch::worldSketch(Vec2 near) {
    return {Pen(distant), Pen(shell), Pen(detailNear(near)), {}, nullptr};
}

Sketch Patch::sketch(const Placement& placement, std::string name, uint32_t seed) {
    constexpr uint32_t kWindowSeeds = 61;
    const Pose pose = poseOf(placement);
    // Zero is kept for seed 0, and other seeds give 1 to 61: seed 60 gives 61 and seed 61 gives 1
    // again.
    const auto windows = static_cast<float>(seed == 0 ? 0 : 1 + seed % kWindowSeeds);
    obstacles.push_back({std::move(name), pose, {}});
    // The whole object's detail goes to the quarter nearest its position, even where it reaches
    // into another. The obstacle is held by address, so it must stay in place while the sketch is
    // in use.
    return {Pen(distant, pose, windows), Pen(shell, pose, windows),
            Pen(detailNear(planar(placement.position)), pose, windows), pose, &obstacles.back()};
}

namespace {

/// The cell at `step` along a curve that fills a square of `across` cells a side (a power of two) and never jumps.
std::pair<int, int> alongTheSquare(int across, int step) {
    int x = 0, y = 0;
    // Each pair of bits in the step, lowest first, picks a quadrant, and the smaller curve is
    // turned so that its ends meet the next. For 2 cells a side the steps visit (0,0), (0,1),
    // (1,1) and (1,0).
    for (int size = 1, left = step; size < across; size *= 2, left /= 4) {
        const int right = 1 & (left / 2);
        const int up = 1 & (left ^ right);
        if (up == 0) {
            if (right == 1) {
                x = size - 1 - x;
                y = size - 1 - y;
            }
            std::swap(x, y);
        }
        x += size * right;
        y += size * up;
    }
    return {x, y};
}

} // namespace

std::vector<std::vector<Mesh::IndexRun>> inRuns(MeshData& mesh, Vec2 centre, float side, int across, size_t casting) {
    const int cells = across * across;
    const auto cellOf = [&](Vec2 point) {
        const auto along = [&](float value, float middle) {
            // With a side of 100 and 4 cells, a point 30 past the middle falls in cell 3. Clamping
            // puts triangles centred beyond the edge into the outermost cells.
            return std::clamp(
                static_cast<int>(std::floor((value - middle + side / 2) / side * static_cast<float>(across))), 0,
                across - 1);
        };
        return along(point.x, centre.x) + across * along(point.y, centre.y);
    };
    std::vector<std::vector<Mesh::IndexRun>> runs(mesh.subMeshes.size());
    for (size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        std::vector<uint32_t>& triangles = mesh.subMeshes[slot];
        // Counted in indices, not triangles, so it has to be a multiple of 3. In the other slots
        // everything goes through the first pass.
        const size_t split =
            slot == static_cast<size_t>(Pen::kSolidSlot) ? std::min(casting, triangles.size()) : triangles.size();
        std::vector<int> cellOfTriangle(triangles.size() / 3);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            cellOfTriangle[i / 3] = cellOf(planar(mesh.positions[triangles[i]] + mesh.positions[triangles[i + 1]] +
                                                  mesh.positions[triangles[i + 2]]) /
                                           3);
        std::vector<uint32_t> ordered;
        ordered.reserve(triangles.size());
        // Each cell's triangles, in their order, gathered in one pass.
        std::vector<std::vector<size_t>> inCell(static_cast<size_t>(cells));
        for (const bool castsShadow : {true, false}) {
            const size_t from = castsShadow ? 0 : split;
            const size_t to = castsShadow ? split : triangles.size();
            for (std::vector<size_t>& firsts : inCell) firsts.clear();
            for (size_t i = from; i + 2 < to; i += 3) inCell[static_cast<size_t>(cellOfTriangle[i / 3])].push_back(i);
            for (int step = 0; step < cells; ++step) {
                // The second pass follows the curve backwards, so it begins in the cell where the
                // first one ended.
                const auto [x, y] = alongTheSquare(across, castsShadow ? step : cells - 1 - step);
                const int cell = x + across * y;
                // Starts inside out, so that the first corner sets both ends. Bounds come from
                // whole triangles and may reach past the cell.
                Vec3 low = Vec3::one() * math::kInfinity;
                Vec3 high = -low;
                for (const size_t i : inCell[static_cast<size_t>(cell)]) {
                    for (size_t corner = i; corner < i + 3; ++corner) {
                        low = minEach(low, mesh.positions[triangles[corner]]);
                        high = maxEach(high, mesh.positions[triangles[corner]]);
                        ordered.push_back(triangles[corner]);
                    }
                }
                // An empty cell adds no run. A run stores only its end, as it begins where the one
                // before it stopped.
                if (runs[slot].empty() ? !ordered.empty() : ordered.size() > runs[slot].back().end)
                    runs[slot].push_back({static_cast<uint32_t>(ordered.size()), Bounds::fromMinMax(low, high)});
            }
        }
        // Replaced only after both passes, which still read the old order. The vertices themselves
        // stay where they are.
        triangles = std::move(ordered);
    }
    return runs;
}

} // namespace content::town
