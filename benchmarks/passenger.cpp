// What a pillion passenger costs: a frame of the player riding on a long flat yard, with nobody behind him, with a
// passenger seated on the pillion and with one thrown off it; and the memory that one passenger's body, clips and
// measures hold. Budgets: his own work at most 0.15 ms and no allocation a frame once seated, falls included, and 6 MB.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/core/Jobs.h"
#include "engine/input/SimulatedInput.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/people/CorridaDeMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/corrida/AvaliacaoDaCorrida.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <malloc.h>

namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaUber::GarupaDaMoto;
using KelsaUber::PassageiroDeMoto;

using bench::kFrame;

using bench::frames;

/// The heap in use: the yard's own pages are already resident, so what a passenger adds shows here, not in the RSS.
double heapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

/// A flat yard 4 km long with the player on one of the game's bikes, engine running.
struct Yard {
    Yard() {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                               bench::addFlatGround(200, 4000, "Chao");
                               content::addPlayer(nullptr, {{-3, 0, -1900}});
                           }));
            Resources::define<NavMesh>(content::town::kNavMeshPath, [] { return Asset<NavMesh>(); });
        });
        frames(2);
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")).get(), Vec3(0, 0, -1900), Quat())
                   ->get<LqmBikeDriveSource>();
        frames(60);
        const Ref<SceneObject> jogador = Find::first<onfoot::CharacterMotor>()->object();
        bench::mountFromLeft(*jogador->get<onfoot::CharacterMotor>(), *bike);
        if (!bike->Montado()) throw std::runtime_error("the player did not get on the bike");
        bike->IgnicaoAtiva()->Ligar();
        frames(60);
    }
    ~Yard() { Loop::reset(); }

    Ref<PassageiroDeMoto> seat() {
        const Ref<PassageiroDeMoto> p =
            PassageiroDeMoto::Criar("drake", bike->transform()->position() + Vec3{-2, 0, 0}, 0);
        if (!p || !p->SentarNaGarupaNaHora(GarupaDaMoto::De(bike))) throw std::runtime_error("no passenger sat down");
        return p;
    }

    Ref<LqmBikeDriveSource> bike;
};

/// 0: riding alone; 1: with a passenger on the pillion; 2: alone again after a passenger was made and taken away, as
/// the base for his allocations (the first passenger leaves a few of the town's own behind). The throttle is held a
/// little, so that the bike rolls on.
void passengerFrames(benchmark::State& state) {
    Yard yard;
    if (state.range(0) >= 1) {
        const Ref<PassageiroDeMoto> p = yard.seat();
        if (state.range(0) == 2) destroyNow(p->object().get());
    }
    SimulatedInput::key(Key::W, true);
    frames(120);
    SimulatedInput::key(Key::W, false);
    frames(60);
    // The HUD and the menu's watchers allocate on timers of their own: each case measures the same second of them.
    while (std::fmod(Time::unscaledNow(), 1.0f) > float(kFrame) / 2) frames(1);
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(passengerFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

/// One step of the ride's rating with him seated, the bike going fast enough for the close-pass search: its own time
/// and allocations, apart from the frame's.
void ratingSteps(benchmark::State& state) {
    Yard yard;
    yard.seat();
    const auto corrida = std::make_shared<KelsaUber::CorridaDeMoto>();
    corrida->MetrosDaViagem = 1000;
    const Ref<SceneObject> destino = SceneObject::create("Destino");
    destino->transform()->setPosition({0, 0, 1900});
    corrida->PontoDeDestino = destino->transform();
    KelsaUber::AvaliacaoDaCorrida avaliacao(corrida, GarupaDaMoto::De(yard.bike), nullptr);
    SimulatedInput::key(Key::W, true);
    frames(120);
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frames(1);
        state.ResumeTiming();
        const uint64_t before = allocationCount();
        avaliacao.Medir(float(kFrame));
        allocations += allocationCount() - before;
        ++count;
    }
    SimulatedInput::key(Key::W, false);
    state.counters["allocations/step"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(ratingSteps)->Iterations(600)->Unit(benchmark::kMicrosecond);

/// The first three seconds after he is thrown off the pillion: flying along his fall clip, lying and getting up.
void passengerFalling(benchmark::State& state) {
    Yard yard;
    const Ref<PassageiroDeMoto> p = yard.seat();
    frames(120);
    while (std::fmod(Time::unscaledNow(), 1.0f) > float(kFrame) / 2) frames(1);
    p->Cair();
    if (!p->NaQueda()) throw std::runtime_error("the passenger did not fall");
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(passengerFalling)->Iterations(180)->Unit(benchmark::kMillisecond);

/// What the first passenger brings: his body, the shared clips and the measures of his skin.
void onePassenger(benchmark::State& state) {
    for (auto _ : state) {
        Yard yard;
        const double before = heapMegabytes();
        yard.seat();
        frames(30);
        state.counters["mb"] = heapMegabytes() - before;
    }
}
BENCHMARK(onePassenger)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The partner's system with nobody called, as every riding frame has it: its step and the bike's four questions,
/// timed alone.
void partnerIdle(benchmark::State& state) {
    Yard yard;
    using KelsaParceiro::ParceiroDoJogador;
    const Ref<ParceiroDoJogador> parceiro = ParceiroDoJogador::Instancia();
    if (!parceiro) throw std::runtime_error("the city has no partner system");
    bool any = false;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            parceiro->onUpdate();
            any |= ParceiroDoJogador::TravaAMoto() || ParceiroDoJogador::GarupaOcupada(yard.bike) ||
                   ParceiroDoJogador::SeguraADescida(yard.bike) || ParceiroDoJogador::BloqueiaMontar(yard.bike);
        },
        "allocations/frame");
    if (any) throw std::runtime_error("an absent partner held the bike");
}
BENCHMARK(partnerIdle)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
