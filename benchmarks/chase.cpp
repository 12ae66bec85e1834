/*
 * Times police cars pursuing a player who moves along a computed path, through streets and blocks
 * built in code. The navigation mesh is baked and registered before the cars are cloned. One
 * lambda then advances the time, moves the player and runs a frame, first for the warm-up and then
 * under the timer.
 */
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/MotoristaDaViatura.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStreets = 8;
constexpr float kSpacing = 90;
// From the centre line of the first street to that of the last: 7 * 90 = 630 m.
constexpr float kLength = (kStreets - 1) * kSpacing;
constexpr float kHalfRoad = 6;
constexpr int kWarmUpFrames = 240;
constexpr double kFrame = 1.0 / 60;
constexpr const char* kChaseCar = "ZavivuvAzuv/AI Viatura Vezudore";

/// A grid of streets between solid blocks, with the police mesh over the streets.
Navigation::Handle streetGrid() {
    const Ref<BoxCollider> ground = SceneObject::create("Ground")->add<BoxCollider>();
    // Centred half a metre down with a height of 1, so its top lies at y = 0, level with the
    // strips.
    ground->setCenter({kLength / 2, -0.5f, kLength / 2});
    ground->setSize({kLength + 60, 1, kLength + 60});
    NavGeometry geometry;
    const auto strip = [&](Vec3 low, Vec3 high) {
        const Vec3 corners[] = {low, low.withZ(high.z), high, low.withX(high.x)};
        const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        geometry.addTriangles(corners, indices, 0);
    };
    for (int street = 0; street < kStreets; ++street) {
        const float at = float(street) * kSpacing;
        strip({at - kHalfRoad, 0, -kHalfRoad}, {at + kHalfRoad, 0, kLength + kHalfRoad});
        strip({-kHalfRoad, 0, at - kHalfRoad}, {kLength + kHalfRoad, 0, at + kHalfRoad});
    }
    for (int x = 0; x + 1 < kStreets; ++x)
        for (int z = 0; z + 1 < kStreets; ++z) {
            const Vec3 centre{(float(x) + 0.5f) * kSpacing, 4, (float(z) + 0.5f) * kSpacing};
            // 90 - 12 - 2 = 76 m a side, which leaves one metre between a block and the edge of
            // the road.
            const Vec3 size{kSpacing - 2 * kHalfRoad - 2, 8, kSpacing - 2 * kHalfRoad - 2};
            const Ref<BoxCollider> block = SceneObject::create("Block")->add<BoxCollider>();
            block->setCenter(centre);
            block->setSize(size);
        }
    return Navigation::add(NavMesh::bake(geometry, {.cellSize = 0.6f}));
}

/// Where the fleeing player is at a time: round the grid's outer streets at 25 m/s.
Vec3 fleeing(double seconds) {
    // A lap is 4 * 630 = 2520 m. At 30 s he has gone 750 m: side 1 with t = 120, which puts him at
    // x 630, z 120.
    const float lap = 4 * kLength, along = std::fmod(float(seconds) * 25, lap);
    const int side = int(along / kLength);
    const float t = along - float(side) * kLength;
    // The first corner is repeated at the end so that side 3 has a point to move towards.
    const Vec3 corners[] = {{0, 0, 0}, {kLength, 0, 0}, {kLength, 0, kLength}, {0, 0, kLength}, {0, 0, 0}};
    return lerp(corners[side], corners[side + 1], t / kLength);
}

/// One frame of five chase cars chasing a player round the streets, drawing off.
void chaseCars(benchmark::State& state) {
    Loop::reset();
    Time::useVirtualClock();
    app::assembleGame();
    const Navigation::Handle mesh = streetGrid();
    const Ref<SceneObject> player = SceneObject::create("Player");
    player->setTag("Player");
    const Ref<SceneObject> model = Resources::loadTemplate(kChaseCar);
    for (int i = 0; i < state.range(0); ++i) {
        const Ref<SceneObject> car = clone(model.get(), fleeing(-2.0 - 1.5 * i) + Vec3::up() * 0.2f, {});
        car->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>()->PlayerToChase = player;
    }
    double now = 0;
    const auto step = [&] {
        now += kFrame;
        player->transform()->setPosition(fleeing(now));
        Loop::frame(kFrame);
    };
    // These 240 frames last 4 s, so timing starts with the player 100 m along the first side.
    for (int i = 0; i < kWarmUpFrames; ++i) step();

    const uint64_t before = allocationCount();
    for (auto _ : state) step();
    // Divided by the iterations, so this figure is per frame.
    state.counters["allocations"] = double(allocationCount() - before) / double(state.iterations());
    Navigation::remove(mesh);
    Loop::reset();
}

BENCHMARK(chaseCars)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
