#include "content/town/model/LeafLight.h"

#include "content/town/plan/Roadside.h"

namespace content::town {
namespace {

/// How far a lamp's light reaches into a crown, and how far below its head it is strongest: it shines down.
constexpr float kReach = 13;
constexpr float kBelowHead = 2.5f;
/// The most of a lamp's light that a leaf takes: the crown shades much of itself.
constexpr float kMost = 0.85f;

float lampLightAt(Vec3 point, std::span<const Vec3> heads) {
    float light = 0;
    for (const Vec3 head : heads) {
        const Vec3 offset = point - (head - Vec3{0, kBelowHead, 0});
        const float reach = std::max(0.f, 1 - offset.lengthSquared() / (kReach * kReach));
        // Over the head the lamp's own hood shades the leaves.
        const float hood = point.y > head.y ? 0.2f : 1;
        light += reach * reach * hood;
    }
    return std::min(light, 1.f) * kMost;
}

void light(MeshData& mesh, std::span<const Vec3> heads) {
    if (mesh.subMeshes.size() <= size_t(Pen::kCutoutSlot) || mesh.colors.size() != mesh.positions.size()) return;
    for (const uint32_t index : mesh.subMeshes[size_t(Pen::kCutoutSlot)]) {
        Color& color = mesh.colors[index];
        // A vertex shared by several triangles is listed once for each of them.
        if (color.a < 1) continue;
        color.a = 1 - lampLightAt(mesh.positions[index], heads);
    }
}

} // namespace

void lightCutoutsByLamps(std::span<const LampPost> lamps, Patch& patch) {
    std::vector<Vec3> heads;
    const float reach = patch.side / 2 + kReach;
    for (const LampPost& lamp : lamps) {
        const Vec3 head = lamp.head();
        if (std::abs(head.x - patch.centre.x) < reach && std::abs(head.z - patch.centre.y) < reach) {
            heads.push_back(head);
        }
    }
    if (heads.empty()) return;
    light(patch.shell, heads);
    for (Patch::Quarter& quarter : patch.quarters) light(quarter.mesh, heads);
}

} // namespace content::town
