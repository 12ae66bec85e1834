#include "content/town/model/Patch.h"

#include <algorithm>
#include <array>

namespace content::town {

Sketch Sketch::at(Vec3 origin, float turn) const {
    const Pose local = poseOf({origin, turn});
    return {distant.at(local), shell.at(local), detail.at(local), pose * local, obstacle};
}

void Sketch::collide(const Block& block) const {
    obstacle->boxes.push_back({pose * Pose{block.centre(), {}}, block.size()});
}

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
    for (const Vec2 way : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        quarters.push_back({centre + way * (side / 4), {}});
    }
}

bool Patch::contains(Vec2 point) const {
    return Rect(centre - Vec2{side, side} / 2, {side, side}).contains(point);
}

MeshData& Patch::detailNear(Vec2 point) {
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
    const auto windows = static_cast<float>(seed == 0 ? 0 : 1 + seed % kWindowSeeds);
    obstacles.push_back({std::move(name), pose, {}});
    return {Pen(distant, pose, windows), Pen(shell, pose, windows),
            Pen(detailNear(planar(placement.position)), pose, windows), pose, &obstacles.back()};
}

std::vector<std::vector<Mesh::IndexRun>> inQuarterRuns(MeshData& mesh, Vec2 centre, size_t casting) {
    // Round the square, so that the quarters that a view sees together mostly lie together; the ground that casts
    // no shadow goes round the other way, so that it meets the solid's last quarter where it starts.
    constexpr std::array<int, 4> kRound{0, 1, 3, 2};
    std::vector<std::vector<Mesh::IndexRun>> runs(mesh.subMeshes.size());
    for (size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        std::vector<uint32_t>& triangles = mesh.subMeshes[slot];
        const size_t split =
            slot == static_cast<size_t>(Pen::kSolidSlot) ? std::min(casting, triangles.size()) : triangles.size();
        std::vector<uint32_t> ordered;
        ordered.reserve(triangles.size());
        for (const bool castsShadow : {true, false}) {
            const size_t from = castsShadow ? 0 : split;
            const size_t to = castsShadow ? split : triangles.size();
            for (size_t turn = 0; turn < kRound.size(); ++turn) {
                const int quarter = kRound[castsShadow ? turn : kRound.size() - 1 - turn];
                Vec3 low = Vec3::one() * math::kInfinity;
                Vec3 high = -low;
                for (size_t i = from; i + 2 < to; i += 3) {
                    const Vec2 middle = planar(mesh.positions[triangles[i]] + mesh.positions[triangles[i + 1]] +
                                               mesh.positions[triangles[i + 2]]) /
                                        3;
                    if ((middle.x >= centre.x ? 1 : 0) + (middle.y >= centre.y ? 2 : 0) != quarter) continue;
                    for (size_t corner = i; corner < i + 3; ++corner) {
                        low = minEach(low, mesh.positions[triangles[corner]]);
                        high = maxEach(high, mesh.positions[triangles[corner]]);
                        ordered.push_back(triangles[corner]);
                    }
                }
                if (runs[slot].empty() ? !ordered.empty() : ordered.size() > runs[slot].back().end)
                    runs[slot].push_back({static_cast<uint32_t>(ordered.size()), Bounds::fromMinMax(low, high)});
            }
        }
        triangles = std::move(ordered);
    }
    return runs;
}

} // namespace content::town
