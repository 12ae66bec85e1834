/*
 * Lays tyre marks as a chain of flat quads in one mesh of fixed size. Each accepted point becomes
 * a section that remembers its predecessor, and the quad between the two is written into the slot
 * of the newer one. The caller holds the returned index and passes it back to continue the mark,
 * so several marks can grow in the same ring.
 */
#include "game/bike/physics/SkidmarkController.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Brivo_Pro {
namespace {

/// Metres that a mark floats above the ground.
constexpr float contact_Offset = 0.02f;
constexpr float MinDistance = 0.25f;
constexpr float MinDistanceSquare = MinDistance * MinDistance;
/// A longer step starts a new mark rather than a streak.
constexpr float kMaxDistanceSquare = 10 * MinDistanceSquare;
constexpr float MaxOpacity = 1;
constexpr int kCorners = 4;

} // namespace

void SkidmarkController::onCreate() {
    // Marks are stored in world coordinates, so the object must sit unrotated at the origin.
    transform()->setPose(Vec3::zero(), Quat::identity());
}

/// Not before the first mark: most bikes in town never lay one.
void SkidmarkController::CreateMesh(Vec3 firstPoint) {
    skidmarks.resize(MaxSkidMarks);
    MeshData data;
    // Unused quads are clear and collapsed to one point, so they draw nothing; using the first
    // mark's point keeps the mesh's extent near the marks.
    data.positions.assign(MaxSkidMarks * kCorners, firstPoint);
    data.colors.assign(MaxSkidMarks * kCorners, Color::clear());
    std::vector<uint32_t>& triangles = data.triangles();
    for (uint32_t first = 0; first < data.positions.size(); first += kCorners) {
        data.uvs.insert(data.uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Corners 0 and 1 are the older edge, 2 and 3 the newer, each left then right;
        // `UpdateSkidmarksMesh` must write them in that order.
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first + 2, first + 3, first + 1});
    }
    marksMesh = Mesh::create("Skidmarks", std::move(data));

    const Ref<MeshRenderer> renderer = getOrAdd<MeshRenderer>();
    renderer->setMesh(marksMesh);
    renderer->setMaterial(SkidmarkMaterial);
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setReceivesShadows(false);
}

int SkidmarkController::AddSkidMark(Vec3 pos, Vec3 normal, float opacity, int lastIndex) {
    if (opacity < 0) return kNoMark;
    return AddSkidMark(pos, normal, Color32(0, 0, 0, math::toInt(math::min(opacity, MaxOpacity) * 255)), lastIndex);
}

int SkidmarkController::AddSkidMark(Vec3 pos, Vec3 normal, Color32 colour, int lastIndex) {
    // Tested before the mesh is made, so an invisible mark never builds one.
    if (colour.a == 0) return kNoMark;
    pos += normal * contact_Offset;
    if (!marksMesh) CreateMesh(pos);
    if (lastIndex != kNoMark) {
        const float stepSquare = (pos - skidmarks.at(lastIndex).Pos).lengthSquared();
        // Distance is measured from the last stored section, so short steps add up: at 0.1 m a
        // call, the third call lays one.
        if (stepSquare < MinDistanceSquare) return lastIndex;
        if (stepSquare > kMaxDistanceSquare) lastIndex = kNoMark;
    }

    SkidMarkSection& section = skidmarks[markIndex];
    section = {.Pos = pos, .Normal = normal, .Colour = colour, .LastIndex = lastIndex};
    if (lastIndex != kNoMark) {
        SkidMarkSection& last = skidmarks[lastIndex];
        const Vec3 side = cross(pos - last.Pos, normal).normalized();
        section.Posl = pos + side * (SkidmarkWidth / 2);
        section.Posr = pos - side * (SkidmarkWidth / 2);
        section.Tangent = {side, 1};
        // A mark's first section had no direction yet, so it borrows the second's edges. The quad
        // between them has no length, and the visible mark starts with the third section.
        if (last.LastIndex == kNoMark) {
            last.Tangent = section.Tangent;
            last.Posl = section.Posl;
            last.Posr = section.Posr;
        }
        UpdateSkidmarksMesh();
    }
    // Returns the slot just filled and advances, with 0 after 2047. This must follow the mesh
    // update, which reads `markIndex`.
    return std::exchange(markIndex, (markIndex + 1) % MaxSkidMarks);
}

/// The mesh reaches the graphics chip when it is next drawn, so at most once a frame.
void SkidmarkController::UpdateSkidmarksMesh() {
    const SkidMarkSection& section = skidmarks[markIndex];
    MeshData& data = marksMesh->edit();
    int vertex = markIndex * kCorners;
    for (const SkidMarkSection* edge : {&std::as_const(skidmarks[section.LastIndex]), &section}) {
        for (const Vec3 corner : {edge->Posl, edge->Posr}) {
            data.positions[vertex] = corner;
            data.colors[vertex++] = edge->Colour;
        }
    }
}

} // namespace Brivo_Pro
