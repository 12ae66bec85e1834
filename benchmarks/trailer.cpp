// What the towed trailer and its hitch buttons cost, in the town: their own steps a frame, riding a bike past the
// lumberjack's parked trailer (0), and towing it behind the monsterb as it coasts round from 45 km/h (1): 0.03 ms and
// 0.05 ms, and no allocation.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "content/trailers/FarmTrailer.h"
#include "engine/input/SimulatedInput.h"
#include "engine/scene/Find.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/ReboqueControle.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaReboque::CarretinhaAvulsa;
using KelsaReboque::ReboqueControle;

/// The whole town at ten in the morning, with the lumberjack's trailer and car in the wood.
struct Woods {
    Ref<CarretinhaAvulsa> trailer;
    Ref<Vekt_CarController> car;
    Ref<onfoot::CharacterMotor> player;

    Woods() {
        bench::startCityAt(10);
        for (const Ref<CarretinhaAvulsa>& each : CarretinhaAvulsa::Todas())
            if (each->Nome() == content::kFarmTrailerName) trailer = each;
        const Ref<SceneObject> monsterb = Find::byName("monsterb");
        car = monsterb ? monsterb->get<Vekt_CarController>() : nullptr;
        if (!trailer || !trailer->Pronta() || !car || !ReboqueControle::Instancia())
            throw std::runtime_error("the wood has no trailer or no car");
        player = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    }
    ~Woods() { Loop::reset(); }

    void onABikeBeside() {
        const Ref<Transform> by = trailer->Raiz();
        bench::rideABike(*player, {by->position() + by->right() * 4, by->rotation()});
    }

    /// In the monsterb on a wide flat yard above the town, the trailer hitched, going round.
    void towing() {
        bench::driveOntoTheYard(*player, car);
        SimulatedInput::key(Key::R, true);
        frames(2);
        SimulatedInput::key(Key::R, false);
        frames(90);
        std::optional<std::string> motivo;
        if (!trailer->Engatar(car, ReboqueControle::Instancia()->EngateDoCarro(*car)->position(), motivo))
            throw std::runtime_error("the trailer did not hitch: " + motivo.value_or(""));
        // Up to speed, then coasting round with the wheel turned, through the measurement.
        SimulatedInput::key(Key::A, true);
        SimulatedInput::key(Key::W, true);
        for (int i = 0; i < 900 && car->absoluteSpeed() < 45; ++i) frames(1);
        SimulatedInput::key(Key::W, false);
        if (!trailer->Engatada() || car->absoluteSpeed() < 15)
            throw std::runtime_error(
                fmt::format("it is not towing: hitched {}, {:.1f} km/h", trailer->Engatada(), car->speed));
    }
};

/// The hitch buttons' step and the trailer's own, run here once more after each frame, timed alone.
void trailerSteps(benchmark::State& state) {
    Woods woods;
    if (state.range(0) == 0) woods.onABikeBeside();
    if (state.range(0) == 1) woods.towing();
    const Ref<ReboqueControle> buttons = ReboqueControle::Instancia();
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            buttons->onUpdate();
            woods.trailer->onPhysicsStep();
            woods.trailer->onLateUpdate();
        },
        "allocations/frame");
}
BENCHMARK(trailerSteps)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void woodsMemory(benchmark::State& state) {
    for (auto _ : state) {
        bench::startGameIn(content::kCitySceneName, [] {
            Scenes::define(content::kCitySceneName,
                           SceneRecipe::Build([] { bench::addFlatGround(200, 200, "Patio"); }));
        });
        frames(90);
        const double settling = bench::residentMegabytes();
        frames(30);
        const double before = bench::residentMegabytes(), heapBefore = bench::heapMegabytes();
        clone(Resources::loadTemplate(content::kFarmTrailerTemplate), Vec3{0, 0.05f, 0}, Quat::identity());
        clone(Resources::loadTemplate("Veiculos/monsterb"), Vec3{0, 1.3f, 8}, Quat::identity());
        frames(60);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heapBefore;
        Loop::reset();
    }
}
BENCHMARK(woodsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
