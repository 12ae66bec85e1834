#include "content/town/model/Patch.h"

#include <algorithm>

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

} // namespace content::town
