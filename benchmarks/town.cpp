#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownModel.h"
#include "content/town/TownObjects.h"
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Image.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace content::town;

void startOver() {
    Loop::reset();
    Time::useVirtualClock();
    app::assembleGame();
}

/// What the workers do for the town: its model while the loading screen shows, and the map's picture.
void prepare(benchmark::State& state) {
    startOver();
    for (auto _ : state) {
        const TownPlan plan;
        benchmark::DoNotOptimize(TownModel(plan));
        benchmark::DoNotOptimize(paintMapPicture(plan, 2048));
    }
}

/// What is left for the main thread.
void addObjects(benchmark::State& state) {
    startOver();
    const TownModel model(townPlan());
    for (auto _ : state) {
        state.PauseTiming();
        startOver();
        state.ResumeTiming();
        addTown(model, *SceneObject::create("World"));
        Physics::sync();
    }
}

/// The longest that the main thread keeps the loading screen still while the city loads behind it.
void longestLoadingFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> longest{}, whole{};
    for (auto _ : state) {
        state.PauseTiming();
        startOver();
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        // As the menu does before it loads the city.
        KelsaVeiculos::CatalogoDeVeiculos::PreCarregarOEscolhido();
        state.ResumeTiming();
        const Clock::time_point asked = Clock::now();
        const auto load = Scenes::loadAsync(content::kCitySceneName);
        // Up to the city's first frame, which runs its start hooks.
        for (bool first = true; !load->isDone() || std::exchange(first, false);) {
            const Clock::time_point start = Clock::now();
            Loop::frame(1.0 / 60);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start));
        }
        whole = std::max(whole, std::chrono::duration<double, std::milli>(Clock::now() - asked));
    }
    state.counters["longest_frame_ms"] = longest.count();
    // Through the city's first frame, the longer of the runs.
    state.counters["whole_load_ms"] = whole.count();
}

void mapPicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(paintMapPicture(townPlan(), 2048));
}

void navigation(benchmark::State& state) {
    Asset<NavMesh> mesh;
    for (auto _ : state) mesh = bakeNavigation(townPlan());
    // Its tiles as written are what it holds in memory, and in the start cache.
    state.counters["bytes"] = double(mesh->write().size());
    state.counters["polygons"] = mesh->polygonCount();
}

BENCHMARK(prepare)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(addObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(longestLoadingFrame)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(mapPicture)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(navigation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
