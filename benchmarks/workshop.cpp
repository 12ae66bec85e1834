// What the workshop's bike parts cost a frame: the MT07 standing in an empty yard with its parts switched off, with
// nothing customised, and painted with a part off and another front; the parts' own work a frame timed alone; and
// applying a whole look once. Budgets: nothing customised at most 0.03 ms a frame and no allocation.

#include "Frames.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "game/workshop/FrentesDaMt.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using KelsaVadarez::FrentesDaMt;
using KelsaVadarez::PecasDaMoto;

using bench::frames;

struct Yard {
    Yard() {
        Files::setDataFolder(*Files::createTemporaryFolder());
        Loop::reset();
        Time::useVirtualClock();
        app::assembleGame();
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                           const Ref<SceneObject> chao = SceneObject::create("Chao");
                           chao->transform()->setPosition({0, -1, 0});
                           chao->add<BoxCollider>()->setSize({200, 2, 200});
                       }));
        Resources::define<NavMesh>(content::town::kNavMeshPath, [] { return Asset<NavMesh>(); });
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        Scenes::loadNow(content::kCitySceneName);
        frames(2);
        pecas = clone(Resources::loadTemplate(content::bikeTemplatePath("MT07")).get(), Vec3(0, 0, 0), Quat())
                    ->get<PecasDaMoto>();
        frentes = pecas->get<FrentesDaMt>();
        if (!pecas || !frentes) throw std::runtime_error("the MT07 has no workshop parts");
        frames(60);
    }
    ~Yard() { Loop::reset(); }

    /// A painted tank in metallic blue, the side panels off and the twin-eyed front.
    void customise() {
        KelsaVadarez::PinturaDaPeca& tanque = pecas->Estado(*pecas->Peca("tanque"));
        tanque.Pintar = true;
        tanque.Cor = {0.05f, 0.25f, 0.8f, 1};
        tanque.Acabamento = 3;
        std::string motivo;
        pecas->DefinirRemovida(pecas->Peca("laterais"), true, motivo);
        pecas->EscolherOpcao(pecas->Peca("frente"), 1);
        frames(30);
    }

    Ref<PecasDaMoto> pecas;
    Ref<FrentesDaMt> frentes;
};

/// 0: the parts and fronts switched off; 1: nothing customised; 2: customised. The difference is what they add.
void partsFrames(benchmark::State& state) {
    Yard yard;
    if (state.range(0) == 0) {
        yard.pecas->setEnabled(false);
        yard.frentes->setEnabled(false);
    }
    if (state.range(0) == 2) yard.customise();
    frames(60);
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        frames(1);
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["allocations/frame"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(partsFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The parts' own hooks a frame, timed alone: the fronts' hand-over to the lights, the only one they have.
void partsOwnWork(benchmark::State& state) {
    Yard yard;
    if (state.range(0) == 1) yard.customise();
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        yard.frentes->onLateUpdate();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(partsOwnWork)->Arg(0)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// A whole look applied at once, as opening a saved bike or discarding does: removals, paint and options.
void applyingALook(benchmark::State& state) {
    Yard yard;
    yard.customise();
    for (auto _ : state) yard.pecas->AplicarTudo(false);
}
BENCHMARK(applyingALook)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
