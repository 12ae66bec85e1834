// What the workshop's bike parts cost a frame: the MT07 standing in an empty yard with its parts switched off, with
// nothing customised, and painted with a part off, another front, its tail bag and its engine guard; the parts' own
// work a frame timed alone, the guard's wear included; and
// applying a whole look once. A tuned car (modular wheels with calipers, lowered, cambered and painted) parked on a
// flat road beside the same car stock, and the trunk button that every frame on foot runs. Budgets: nothing
// customised at most 0.03 ms a frame and no allocation; a customised bike beside a tuned car 0.06 ms a frame on the
// main thread and no allocation a frame.

#include "Workshop.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/core/Heap.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Image.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/workshop/FrentesDaMt.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/PincaDeFreio.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "game/workshop/car/AbrirPortaMalasNaMao.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using KelsaVadarez::FrentesDaMt;
using KelsaVadarez::PecasDaMoto;

using bench::frames;
using KelsaVadarez::TuningDoCarro;

/// The game started in a yard of flat ground, with whatever `more` puts in it.
void startInAYard(std::function<void()> more = [] {}) {
    bench::startInAFlatYard(std::move(more));
    frames(2);
}

struct Yard {
    Yard() {
        startInAYard();
        pecas = clone(Resources::loadTemplate(content::bikeTemplatePath("MT07")).get(), Vec3(0, 0, 0), Quat())
                    ->get<PecasDaMoto>();
        frentes = pecas->get<FrentesDaMt>();
        if (!pecas || !frentes) throw std::runtime_error("the MT07 has no workshop parts");
        frames(60);
    }
    ~Yard() { Loop::reset(); }

    /// A painted tank in metallic blue, the side panels off, the twin-eyed front, the tail bag and the engine guard.
    void customise() {
        KelsaVadarez::PinturaDaPeca& tanque = pecas->Estado(*pecas->Peca("tanque"));
        tanque.Pintar = true;
        tanque.Cor = {0.05f, 0.25f, 0.8f, 1};
        tanque.Acabamento = 3;
        std::string motivo;
        pecas->DefinirRemovida(pecas->Peca("laterais"), true, motivo);
        pecas->EscolherOpcao(pecas->Peca("frente"), 1);
        for (const char* acessorio : {"bolsa", "protetormotor"}) {
            const KelsaVadarez::PecaDaMoto* peca = pecas->Peca(acessorio);
            if (!peca) throw std::runtime_error(std::string("the MT07 carries no ") + acessorio);
            pecas->EscolherOpcao(peca, peca->IndiceDaOpcao("com"));
        }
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
    bench::wholeFrames(state);
}
BENCHMARK(partsFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The parts' own hooks a frame, timed alone: the fronts' hand-over to the lights and the engine guard's wear.
void partsOwnWork(benchmark::State& state) {
    Yard yard;
    if (state.range(0) == 1) yard.customise();
    const auto desgaste = yard.pecas->get<KelsaVadarez::DesgasteDoProtetorDeMotor>();
    if (!desgaste) throw std::runtime_error("the MT07's engine guard does not wear");
    bench::timeAfterEachFrame(state, [&](int64_t) {
        yard.frentes->onLateUpdate();
        desgaste->onLateUpdate();
    });
}
BENCHMARK(partsOwnWork)->Arg(0)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// A whole look applied at once, as opening a saved bike or discarding does: removals, paint and options.
void applyingALook(benchmark::State& state) {
    Yard yard;
    yard.customise();
    for (auto _ : state) yard.pecas->AplicarTudo(false);
}
BENCHMARK(applyingALook)->Iterations(200)->Unit(benchmark::kMicrosecond);

/// A road and the saloon on it, its engine running with nobody at the wheel; tuned as the workshop leaves a car.
struct Road {
    explicit Road(bool tuned) {
        Loop::reset();
        Time::useVirtualClock();
        app::assembleGame();
        bench::addFlatGround(400, 400, "Road");
        car = bench::saloonAt({}, true, true);
        frames(90);
        if (!tuned) return;
        tuning = car->object()->add<TuningDoCarro>();
        frames(2);
        if (!tuning->Pronto()) throw std::runtime_error("the car's wheels did not get ready");
        bench::tuneAsTheWorkshopDoes(tuning->Config);
        tuning->AplicarTudo();
        frames(120);
        calipers = car->getAllInChildren<KelsaRodas::PincaDeFreio>(Inactive::Include);
        if (calipers.empty()) throw std::runtime_error("the car has no modular wheels");
    }
    ~Road() { Loop::reset(); }

    Ref<Vekt_CarController> car;
    Ref<TuningDoCarro> tuning;
    std::vector<Ref<KelsaRodas::PincaDeFreio>> calipers;
};

/// Whole frames: 0 with the stock car, 1 with the tuned one.
void carFrames(benchmark::State& state) {
    Road road(state.range(0) == 1);
    bench::wholeFrames(state);
}
BENCHMARK(carFrames)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The tuned car's own work a frame, timed alone: the tuning's step and each caliper following its wheel.
void tunedCar(benchmark::State& state) {
    Road road(true);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            road.tuning->onUpdate();
            for (const Ref<KelsaRodas::PincaDeFreio>& caliper : road.calipers) caliper->onLateUpdate();
        },
        "allocations/frame");
}
BENCHMARK(tunedCar)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The trunk button's service as every frame on foot has it: the player 1.2 m behind a parked car, in reach of its
/// trunk (1) or 6 m off to its side (0), its search included; timed alone.
void trunkButton(benchmark::State& state) {
    startInAYard([] { content::addPlayer(nullptr, {{0, 0, -20}}); });
    bench::saloonAt({}, false, false);
    frames(60);
    const Ref<onfoot::CharacterMotor> player = Find::first<onfoot::CharacterMotor>();
    player->place(state.range(0) == 1 ? Vec3{0, 0, -3.6f} : Vec3{6, 0, -1}, Quat());
    frames(60);
    const Ref<KelsaVadarez::AbrirPortaMalasNaMao> service = KelsaVadarez::AbrirPortaMalasNaMao::Instancia();
    if (!service) throw std::runtime_error("the city has no trunk button service");
    if ((KelsaVadarez::AbrirPortaMalasNaMao::CarroAoAlcance() != nullptr) != (state.range(0) == 1))
        throw std::runtime_error("the trunk is not where it should be in reach");
    bench::timeAfterEachFrame(
        state, [&](int64_t) { service->onUpdate(); }, "allocations/frame");
    Loop::reset();
}
BENCHMARK(trunkButton)->Arg(0)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// What the customised bike holds over the stock one, with photos imported at 1024 px (as a phone under 4500 MB
/// imports them) laid on three of its parts.
void customisedBikeMemory(benchmark::State& state) {
    for (auto _ : state) {
        Yard yard;
        SimulatedDevice::current().facts.memoryMb = 3000;
        const std::vector<std::string> ids = bench::importedPhotos(3);
        frames(30);
        // What the allocator keeps of freed blocks would hide what the pictures hold.
        Heap::trim();
        const double before = bench::residentMegabytes();
        yard.customise();
        const char* partes[] = {"tanque", "paralama", "rabeta"};
        for (size_t i = 0; i < ids.size(); ++i) {
            const KelsaVadarez::PecaDaMoto* peca = yard.pecas->Peca(partes[i]);
            if (!peca) throw std::runtime_error(std::string("the MT07 has no part ") + partes[i]);
            yard.pecas->Estado(*peca).Imagem = ids[i];
            yard.pecas->Aplicar(peca);
        }
        frames(120);
        Heap::trim();
        state.counters["mb"] = bench::residentMegabytes() - before;
    }
}
BENCHMARK(customisedBikeMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
