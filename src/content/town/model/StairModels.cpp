#include "content/town/model/StairModels.h"

#include "content/town/buildings/Parts.h"

#include <cmath>

namespace content::town {
namespace {

constexpr float kTallestStep = 0.2f;
constexpr float kOverGround = 0.08f;
/// The side walls reach this far down, so that no gap shows under them on uneven ground.
constexpr float kWallFooting = 0.45f;
constexpr float kWallThickness = 0.14f;
constexpr float kWallOverSteps = 0.22f;

void addFlight(const Sketch& sketch, float halfWidth, float length, float rise, const Finish& concrete,
               const Finish& treads) {
    const float w = halfWidth, outer = halfWidth + kWallThickness;
    const int steps = std::max(1, static_cast<int>(std::ceil(rise / kTallestStep)));
    const float step = rise / static_cast<float>(steps);
    // The ramp passes through the steps' inner corners, so the steps hide it from close by.
    const float low = kOverGround - 0.02f, high = kOverGround + rise - 0.02f;
    const float wallLow = kOverGround + step + kWallOverSteps, wallHigh = wallLow + rise;
    const float footing = -kWallFooting - std::max(0.f, -rise);
    sketch.shell.face({{-w, low, 0}, {-w, high, length}, {w, high, length}, {w, low, 0}}, concrete);
    for (const float side : {-1.f, 1.f}) {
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
        sketch.detail.face({{-w, y1, z0}, {-w, y1, z1}, {w, y1, z1}, {w, y1, z0}}, treads);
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
        addFlight(sketch, stairway.width / 2, run.length(), to.y - from.y, concrete, treads);
    }
}

} // namespace content::town
