/*
 * Times baking a navigation mesh from a synthetic street grid, and finding a path across that same
 * grid, whose own bake stays outside the timed loop.
 */
#include "engine/navigation/Navigation.h"
#include "engine/Prelude.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStreets = 14;
constexpr float kSpacing = 100;
// Fourteen streets leave thirteen gaps, so the last street's centre line is at 1300.
constexpr float kLength = (kStreets - 1) * kSpacing;
constexpr int kVergeArea = 3;

/// A grid of streets with verges, 1.3 km a side.
NavGeometry streetGrid() {
    NavGeometry geometry;
    const auto addStrip = [&](Vec3 low, Vec3 high, int area) {
        const Vec3 corners[] = {low, low.withZ(high.z), high, low.withX(high.x)};
        const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        geometry.addTriangles(corners, indices, area);
    };
    for (int street = 0; street < kStreets; ++street) {
        const float at = float(street) * kSpacing;
        // The 24 m verge strip spans the 10 m road at the same height, so the two areas overlap
        // and 7 m of verge shows on either side.
        for (const auto& [halfWidth, area] : {std::pair(5.0f, 0), std::pair(12.0f, kVergeArea)}) {
            addStrip({at - halfWidth, 0, 0}, {at + halfWidth, 0, kLength}, area);
            addStrip({0, 0, at - halfWidth}, {kLength, 0, at + halfWidth}, area);
        }
    }
    return geometry;
}

void bakeTown(benchmark::State& state) {
    const NavGeometry geometry = streetGrid();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::bake(geometry));
}
BENCHMARK(bakeTown)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Argument: how many blocks away the goal is, both ways.
void findPath(benchmark::State& state) {
    const Navigation::Handle handle = Navigation::add(NavMesh::bake(streetGrid()));
    Navigation::setAreaCost(kVergeArea, 6);
    NavPath path;
    // Argument 12 puts the goal at (1200, 0, 1200), a crossing; above 13 it would leave the grid.
    // The reused path keeps the last search's status for the check below.
    for (auto _ : state) Navigation::findPath({2, 0, 2}, Vec3(1, 0, 1) * (float(state.range(0)) * kSpacing), path);
    if (path.status != NavPath::Status::Complete) state.SkipWithError("the path does not arrive");
    Navigation::remove(handle);
}
BENCHMARK(findPath)->Arg(2)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace
