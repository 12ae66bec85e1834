#include "content/town/model/StairModels.h"

#include "content/town/buildings/Parts.h"
#include "content/town/plan/Terrain.h"

#include <array>
#include <cmath>

namespace content::town {
namespace {

constexpr float kTallestStep = 0.2f;
constexpr float kOverGround = 0.08f;
/// The side walls reach this far down, so that no gap shows under them on uneven ground.
constexpr float kWallFooting = 0.45f;
constexpr float kWallThickness = 0.14f;
constexpr float kWallOverSteps = 0.22f;
constexpr float kTreadCrease = 0.7f; ///< Of a tread's tone, at its back.
/// The collider runs on this far past the stairs' ends and sides, down into the ground, so that nothing trips on
/// its edge.
constexpr float kColliderLip = 1.2f;
constexpr float kColliderBuried = 0.1f;

int stepsOf(float rise) {
    return std::max(1, static_cast<int>(std::ceil(rise / kTallestStep)));
}

/// How high each of a flight's steps is; none for one that runs level or down.
float stepOf(float rise) {
    return std::max(0.f, rise / static_cast<float>(stepsOf(rise)));
}

/// `open` says which sides have no wall, where another path joins (`Stairway::kOpenLeft`, `kOpenRight`).
void addFlight(const Sketch& sketch, float halfWidth, float length, float rise, uint8_t open, const Finish& concrete,
               const Finish& treads) {
    const float w = halfWidth, outer = halfWidth + kWallThickness;
    const int steps = stepsOf(rise);
    const float step = rise / static_cast<float>(steps);
    // The ramp passes through the steps' inner corners, so the steps hide it from close by.
    const float low = kOverGround - 0.02f, high = kOverGround + rise - 0.02f;
    const float wallLow = kOverGround + step + kWallOverSteps, wallHigh = wallLow + rise;
    const float footing = -kWallFooting - std::max(0.f, -rise);
    sketch.shell.face({{-w, low, 0}, {-w, high, length}, {w, high, length}, {w, low, 0}}, concrete);
    // From afar only the ramp shows, raised to the steps' middle so that the slope does not show through it.
    const float middle = std::max(0.f, step) / 2;
    sketch.distant.face({{-outer, low + middle, 0},
                         {-outer, high + middle, length},
                         {outer, high + middle, length},
                         {outer, low + middle, 0}},
                        concrete);
    for (const float side : {-1.f, 1.f}) {
        if ((open & (side < 0 ? Stairway::kOpenLeft : Stairway::kOpenRight)) != 0) continue;
        const float in = side * w, out = side * outer;
        const float near = side < 0 ? length : 0, far = side < 0 ? 0 : length;
        const float nearTop = side < 0 ? wallHigh : wallLow, farTop = side < 0 ? wallLow : wallHigh;
        const float nearIn = side < 0 ? high : low, farIn = side < 0 ? low : high;
        sketch.shell.face({{out, footing, near}, {out, nearTop, near}, {out, farTop, far}, {out, footing, far}},
                          concrete, 0.8f);
        sketch.shell.face({{in, farIn, far}, {in, farTop, far}, {in, nearTop, near}, {in, nearIn, near}}, concrete);
        sketch.shell.face({{std::min(in, out), wallLow, 0},
                           {std::min(in, out), wallHigh, length},
                           {std::max(in, out), wallHigh, length},
                           {std::max(in, out), wallLow, 0}},
                          concrete);
    }
    for (int i = 0; i < steps; ++i) {
        const float z0 = length * static_cast<float>(i) / static_cast<float>(steps);
        const float z1 = length * static_cast<float>(i + 1) / static_cast<float>(steps);
        const float y0 = kOverGround + step * static_cast<float>(i), y1 = y0 + step;
        sketch.detail.face({{-w, y0, z0}, {-w, y1, z0}, {w, y1, z0}, {w, y0, z0}}, concrete.darker(0.85f));
        // Darker at its back, where the next riser rises, so that the steps read from above too: looking down a
        // flight, the treads alone show, and in one tone they would read as a bare ramp.
        sketch.detail.face({{w, y1, z1}, {w, y1, z0}, {-w, y1, z0}, {-w, y1, z1}}, treads, kTreadCrease);
    }
}

} // namespace

void modelStairway(const Stairway& stairway, Patch& patch) {
    Rng rng(static_cast<uint64_t>(std::abs(stairway.points.front().x * 131 + stairway.points.front().z)));
    const Finish concrete = kBareConcrete.darker(rng.range(0.92f, 1.04f));
    // Some are painted by those who live along them.
    const Finish treads = rng.chance(0.3f) ? paint(pickOne(rng, {0xd8573cu, 0x3c8cc8u, 0xe8b830u}), Surface::Concrete)
                                           : concrete.darker(1.06f);
    for (size_t i = 1; i < stairway.points.size(); ++i) {
        const Vec3 from = stairway.points[i - 1], to = stairway.points[i];
        const Vec2 middle = planar(from + to) / 2;
        if (!patch.contains(middle)) continue;
        const Vec2 run = planar(to - from);
        const Sketch sketch = patch.worldSketch(middle).at(from, headingOf(run));
        const uint8_t open = i < stairway.openSides.size() ? stairway.openSides[i] : 0;
        addFlight(sketch, stairway.width / 2, run.length(), to.y - from.y, open, concrete, treads);
    }
}

MeshData stairColliders(const std::vector<Stairway>& stairways, const Terrain& terrain) {
    MeshData mesh;
    std::vector<uint32_t>& triangles = mesh.triangles();
    const auto buried = [&](Vec2 point) { return terrain.groundAt(point) - Vec3{0, kColliderBuried, 0}; };
    for (const Stairway& stairway : stairways) {
        const std::vector<Vec3>& points = stairway.points;
        const size_t count = points.size();
        if (count < 2) continue;
        const float halfWidth = stairway.width / 2, outer = halfWidth + kColliderLip;
        // Rows across the stairs, bottom first, each from the left lip's foot to the right's.
        std::vector<std::array<Vec3, 4>> rows;
        const auto flightStep = [&](size_t i) { return stepOf(points[i].y - points[i - 1].y); };
        for (size_t i = 0; i < count; ++i) {
            const Vec2 along = planar(points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1]).normalized();
            const Vec2 across = rightOf(along);
            const float step = i == 0           ? flightStep(1)
                               : i == count - 1 ? flightStep(count - 1)
                                                : (flightStep(i) + flightStep(i + 1)) / 2;
            const Vec3 middle = points[i] + Vec3{0, kOverGround + step / 2, 0};
            const Vec3 side = raised(across, 0);
            if (i == 0) {
                const Vec2 foot = planar(middle) - along * kColliderLip;
                rows.push_back({buried(foot - across * outer), buried(foot - across * halfWidth),
                                buried(foot + across * halfWidth), buried(foot + across * outer)});
            }
            rows.push_back({buried(planar(middle) - across * outer), middle - side * halfWidth,
                            middle + side * halfWidth, buried(planar(middle) + across * outer)});
            if (i == count - 1) {
                const Vec2 head = planar(middle) + along * kColliderLip;
                rows.push_back({buried(head - across * outer), buried(head - across * halfWidth),
                                buried(head + across * halfWidth), buried(head + across * outer)});
            }
        }
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (const auto& row : rows) mesh.positions.insert(mesh.positions.end(), row.begin(), row.end());
        const auto corner = [&](size_t row, size_t column) { return first + static_cast<uint32_t>(row * 4 + column); };
        const auto upwards = [&](uint32_t a, uint32_t b, uint32_t c) {
            const Vec3 normal = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            triangles.insert(triangles.end(), {a, normal.y >= 0 ? b : c, normal.y >= 0 ? c : b});
        };
        for (size_t row = 1; row < rows.size(); ++row) {
            for (size_t column = 1; column < 4; ++column) {
                upwards(corner(row - 1, column - 1), corner(row, column - 1), corner(row, column));
                upwards(corner(row - 1, column - 1), corner(row, column), corner(row - 1, column));
            }
        }
    }
    return mesh;
}

} // namespace content::town
