/*
 * Times how long it takes to build the model of a bike or a car from its dimensions. Each
 * benchmark argument picks one entry of the bike or car list, and a shared routine builds that
 * entry as a template once per iteration, with the game assembled before the timed loop and reset
 * after it.
 */
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/cars/CarTemplates.h"
#include "engine/Prelude.h"

#include <benchmark/benchmark.h>

namespace {

/// The budget is 100 ms a vehicle.
template <class Dimensions, class Build> void buildModel(benchmark::State& state, const Dimensions& size, Build build) {
    app::assembleGame();
    for (auto _ : state) Resources::buildTemplate([&] { return build(size, nullptr); });
    state.SetLabel(std::string(size.id));
    Loop::reset();
}

void bike(benchmark::State& state) {
    buildModel(state, content::allBikes()[state.range(0)], content::buildBikeModel);
}
// Both bounds are inclusive, hence the minus one: a list of 5 runs arguments 0 to 4.
BENCHMARK(bike)->DenseRange(0, int(content::allBikes().size()) - 1)->Iterations(5)->Unit(benchmark::kMillisecond);

void car(benchmark::State& state) {
    buildModel(state, content::allCars()[state.range(0)],
               [](const content::CarDimensions& size, const SceneEntity* parent) {
                   return content::buildCarModel(size, parent);
               });
}
BENCHMARK(car)->DenseRange(0, int(content::allCars().size()) - 1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
