/*
 * Builds the simple meshes with two tools: addSquare() for flat faces and addTurned() for round
 * ones, which spins an outline about the y axis. Each public function builds its mesh at the first
 * call and hands out that same one from then on.
 */
#include "engine/render/Primitives.h"

#include "engine/render/Mesh.h"

namespace engine::primitives {
namespace {

constexpr int kSegments = 24;
constexpr int kRingsToPole = 8;
constexpr float kRadius = 0.5f;

/// A square seen with `right` and `up`, which are its half sides.
void addSquare(MeshData& data, Vec3 center, Vec3 right, Vec3 up) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        data.positions.push_back(center + right * (2 * uv.x - 1) + up * (2 * uv.y - 1));
        // Points towards the viewer who sees `right` and `up` that way; normalized, as half sides
        // can have any length.
        data.normals.push_back(cross(up, right).normalized());
        data.uvs.push_back(uv);
    }
    for (uint32_t corner : {0, 1, 2, 0, 2, 3}) data.triangles().push_back(first + corner);
}

/// A point of an outline and its normal, as distance from the axis and height.
struct OutlinePoint {
    Vec2 place;
    Vec2 normal;
};

/// Turns an outline, bottom first, about the y axis.
void addTurned(MeshData& data, const std::vector<OutlinePoint>& outline, float halfHeight) {
    // One point more than there are segments: the first and last share a place but have u 0 and 1,
    // or the last segment would run the whole texture backwards.
    constexpr uint32_t kRow = kSegments + 1;
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const OutlinePoint& point : outline) {
        for (uint32_t i = 0; i < kRow; ++i) {
            const float share = static_cast<float>(i) / kSegments;
            const Vec3 outwards(math::cosDeg(share * 360), 0, math::sinDeg(share * 360));
            data.positions.push_back((outwards * point.place.x).withY(point.place.y));
            data.normals.push_back((outwards * point.normal.x).withY(point.normal.y));
            // Runs from 0 at the bottom to 1 at the top: height 0.5 with a half height of 1 gives
            // 0.75.
            data.uvs.emplace_back(share, 0.5f + 0.5f * point.place.y / halfHeight);
        }
    }
    // Two triangles for each segment between a ring and the next one up. Which side they face
    // depends on the outline running bottom first.
    for (uint32_t ring = 0; ring + 1 < outline.size(); ++ring)
        for (uint32_t i = 0; i < kSegments; ++i)
            for (uint32_t corner : {0U, kRow, kRow + 1, 0U, kRow + 1, 1U})
                data.triangles().push_back(first + ring * kRow + i + corner);
}

/// Two half spheres whose centres lie `spread` below and above the origin.
MeshData rounded(float spread) {
    std::vector<OutlinePoint> outline;
    const auto addRing = [&](int ring, float height) {
        // Ring -8 is the lower pole, 0 the equator, 4 lies at 45 degrees and 8 is the upper pole.
        const float latitude = 90.0f * ring / kRingsToPole;
        const Vec2 normal(math::cosDeg(latitude), math::sinDeg(latitude));
        outline.push_back({normal * kRadius + Vec2(0, height), normal});
    };
    for (int ring = -kRingsToPole; ring <= 0; ++ring) addRing(ring, -spread);
    // A sphere's halves share one equator, so it is added once and makes 17 rings. A capsule needs
    // both, 18 rings, and the wall lies between them.
    for (int ring = spread > 0 ? 0 : 1; ring <= kRingsToPole; ++ring) addRing(ring, spread);
    MeshData data;
    addTurned(data, outline, spread + kRadius);
    return data;
}

MeshData cubeData() {
    MeshData data;
    for (Vec3 normal : {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()}) {
        // For the top and bottom faces, up would be parallel to the normal and the cross product
        // below would be zero.
        const Vec3 up = normal.y == 0 ? Vec3::up() : Vec3::forward();
        // With this right side, addSquare() computes the same normal again.
        addSquare(data, normal * 0.5f, cross(normal, up) * 0.5f, up * 0.5f);
    }
    return data;
}

MeshData cylinderData() {
    MeshData data;
    // Bottom, wall and top are turned separately, so the rims have doubled points with different
    // normals. Shared ones would shade the edge as if it were round.
    addTurned(data, {{{0, -1}, Vec2::down()}, {{kRadius, -1}, Vec2::down()}}, 1);
    addTurned(data, {{{kRadius, -1}, Vec2::right()}, {{kRadius, 1}, Vec2::right()}}, 1);
    addTurned(data, {{{kRadius, 1}, Vec2::up()}, {{0, 1}, Vec2::up()}}, 1);
    return data;
}

MeshData squareData(Vec3 right, Vec3 up) {
    MeshData data;
    addSquare(data, {}, right, up);
    return data;
}

/// Measured now, so that threads sharing it only ever read.
Asset<Mesh> shared(const char* name, MeshData data) {
    Asset<Mesh> mesh = Mesh::create(name, std::move(data));
    mesh->bounds();
    return mesh;
}

} // namespace

Asset<Mesh> cube() {
    // A static local is initialized once, even when threads make the first call together.
    static const Asset<Mesh> mesh = shared("Cube", cubeData());
    return mesh;
}

Asset<Mesh> sphere() {
    static const Asset<Mesh> mesh = shared("Sphere", rounded(0));
    return mesh;
}

Asset<Mesh> cylinder() {
    static const Asset<Mesh> mesh = shared("Cylinder", cylinderData());
    return mesh;
}

Asset<Mesh> capsule() {
    // Half a metre of spread and half a metre of radius reach 1 m up and down.
    static const Asset<Mesh> mesh = shared("Capsule", rounded(0.5f));
    return mesh;
}

Asset<Mesh> quad() {
    static const Asset<Mesh> mesh = shared("Quad", squareData(Vec3::right() * 0.5f, Vec3::up() * 0.5f));
    return mesh;
}

Asset<Mesh> plane() {
    static const Asset<Mesh> mesh = shared("Plane", squareData(Vec3::right() * 5, Vec3::forward() * 5));
    return mesh;
}

} // namespace engine::primitives
