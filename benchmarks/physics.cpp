/*
 * Times a whole physics step and single queries in a town of rolling ground and up to 10,000
 * blocks. Each benchmark builds its own town, and buildTown resets the loop first, so no bodies
 * carry over from an earlier run.
 */
#include "../tests/engine/physics/Rigs.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rigs;

constexpr float kTownSize = 1200;
constexpr float kBlockSize = 12;
constexpr int kBlocksInARow = 100;

/// Uneven ground of 80,000 triangles, with buildings in rows along z.
void buildTown(int buildings) {
    Loop::reset();
    Time::useVirtualClock();
    Physics::install();
    const Ref<MeshCollider> terrain = sheet({}, 200, 200, kTownSize / 200);
    for (Vec3& position : terrain->mesh()->edit().positions) position.y = 2 * std::sin(position.z / 30);
    for (int i = 0; i < buildings; ++i) block(Vec3(i % kBlocksInARow, 0, i / kBlocksInARow) * kBlockSize, {6, 14, 10});
    Physics::sync();
}

/// One frame with one step. Arguments: static colliders, driving cars.
void step(benchmark::State& state) {
    buildTown(int(state.range(0)));
    // Halfway between two columns of buildings, four blocks apart: car 1 starts at x = 4.5 * 12 =
    // 54, between the columns at 48 and 60.
    const auto startOf = [](size_t car) { return Vec3((float(car) * 4 + 0.5f) * kBlockSize, 0.3f, 4); };
    std::vector<Car> cars;
    for (int i = 0; i < state.range(1); ++i) {
        cars.emplace_back(startOf(i));
        cars.back().launch(20);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < cars.size(); ++i) {
            // The push fades as the car nears 20, so it settles near a steady speed.
            cars[i].drive((20 - cars[i].speed()) * 200);
            if (cars[i].body->position().z > kTownSize - 60) cars[i].body->setPosition(startOf(i));
        }
        Loop::frame(Time::physicsStep());
    }
    // Stopped cars would make the step look cheaper than driving ones.
    for (const Car& car : cars)
        if (car.speed() < 15) state.SkipWithError("a car stopped driving");
    Loop::reset();
}
BENCHMARK(step)->Args({0, 0})->Args({10'000, 0})->Args({0, 20})->Args({10'000, 20})->Unit(benchmark::kMicrosecond);

template <class Query> void ask(benchmark::State& state, Query query) {
    buildTown(10'000);
    Vec3 at(6, 3, 100);
    for (auto _ : state) {
        // Moving on at each call keeps the query from repeating one spot.
        at.z = at.z > 1000 ? 100 : at.z + 0.37f;
        benchmark::DoNotOptimize(query(at));
    }
    Loop::reset();
}

void groundRay(benchmark::State& state) {
    // The ground lies between -2 and 2, so 6 m down from y = 3 reaches it everywhere.
    ask(state, [](Vec3 at) { return Physics::raycast(at, Vec3::down(), 6); });
}
BENCHMARK(groundRay);

void longRay(benchmark::State& state) {
    // The slant drifts about 10 m sideways, from x = 6 across the column at 12.
    ask(state, [](Vec3 at) { return Physics::raycast(at, {0.1f, 0, 1}, 100); });
}
BENCHMARK(longRay);

void sphereSweep(benchmark::State& state) {
    ask(state, [](Vec3 at) { return Physics::sweep(Probe::sphere(at, 0.3f), Vec3::down(), 6); });
}
BENCHMARK(sphereSweep);

void loadTown(benchmark::State& state) {
    // From the second pass on, the time includes clearing the previous town.
    for (auto _ : state) buildTown(10'000);
    Loop::reset();
}
BENCHMARK(loadTown)->Unit(benchmark::kMillisecond);

} // namespace
