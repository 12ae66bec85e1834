// What the freight job adds to a riding frame in the town: offline, and online searching for a move, which also asks
// for the truck to be ready. Each must stay under 0.01 ms and allocate nothing.

#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "game/jobs/freight/CarretoManager.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaCarreto::CarretoManager;

void frames(int count) {
    for (int i = 0; i < count; ++i) {
        Jobs::waitForAll();
        Loop::frame(1.0 / 60);
    }
}

struct City {
    Ref<CarretoManager> dispatcher;

    City() {
        Files::setDataFolder(*Files::createTemporaryFolder());
        Loop::reset();
        Time::useVirtualClock();
        app::assembleGame();
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        Scenes::loadNow(content::kCitySceneName);
        KelsaClima::SistemaClimatico::FixarHora(10);
        frames(60);
        dispatcher = CarretoManager::Instancia();
        if (!dispatcher) throw std::runtime_error("the town has no freight job");
    }
    ~City() { Loop::reset(); }
};

/// 0 offline, 1 online and searching: the clock stands still, so no offer comes while it is measured.
void dispatcherUpdate(benchmark::State& state) {
    City city;
    if (state.range(0) == 1) {
        city.dispatcher->FicarOnline();
        frames(30);
        if (city.dispatcher->Estado() != KelsaCarreto::EstadoDoCarreto::Searching)
            return state.SkipWithError("the dispatcher is not searching");
    }
    const uint64_t before = allocationCount();
    for (auto _ : state) city.dispatcher->onUpdate();
    state.counters["allocations"] = {double(allocationCount() - before), benchmark::Counter::kAvgIterations};
}

BENCHMARK(dispatcherUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
