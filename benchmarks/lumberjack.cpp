// What the lumberjack costs, in the town. Its check, run at every call rather than every 0.1 s so that each call pays
// for it: riding a bike past the forest (0), chopping among the trees with the axe in hand (1) and carrying a log
// towards the trailer (2); 0.05 ms and no allocation for the first, 0.15 ms and at most one allocation for the others.
// The heap and resident memory that a started job holds, a tree felled and its log in his hands: 4 MB. Whole frames
// in the woods are the hand-carry jobs' benchmark's.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaLenhador::ArvoreLenhaAlvo;
using KelsaLenhador::EstadoDoLenhador;
using KelsaLenhador::LenhadorManager;

/// The whole town at ten in the morning, the player on foot by the first tree of the forest.
struct City {
    Ref<LenhadorManager> job;
    Ref<onfoot::CharacterMotor> player;

    City() {
        bench::startCityAt(10);
        job = LenhadorManager::Instancia();
        if (!job || !job->Montado() || job->Arvores().empty()) throw std::runtime_error("the town has no lumberjack");
        player = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
        byTheTree();
        frames(30);
    }
    ~City() { Loop::reset(); }

    Ref<ArvoreLenhaAlvo> tree() const { return job->Arvores().front(); }
    void byTheTree() { player->place(tree()->Posicao() + Vec3(0, 0, -1.3f), Quat::identity()); }

    void start() {
        frames(10);
        job->Iniciar();
        frames(30);
        if (job->Estado() != EstadoDoLenhador::Cortando) throw std::runtime_error("the lumberjack did not start");
    }

    void fellAndTakeTheLog() {
        for (int blow = 0; blow < job->m_GolpesParaDerrubar; ++blow) {
            job->GolpeNaArvore(tree());
            frames(30);
        }
        player->place(tree()->Lenha()->transform()->position().withY(tree()->Posicao().y) + Vec3(0.5f, 0, 0),
                      Quat::identity());
        frames(10);
        job->PegarLenhaDoChao();
        frames(30);
        if (job->Estado() != EstadoDoLenhador::LevandoLenha) throw std::runtime_error("no log in his hands");
    }

    void onABike() {
        const Ref<SceneObject> spot = Find::byName("Vaga da carretinha");
        if (!spot) throw std::runtime_error("the wood has no trailer place");
        const Ref<Transform> at = spot->transform();
        bench::rideABike(*player, {at->position() + at->right() * 4, at->rotation()});
    }
};

void lumberjackCheck(benchmark::State& state) {
    City city;
    if (state.range(0) == 0) city.onABike();
    if (state.range(0) >= 1) city.start();
    if (state.range(0) == 2) {
        city.fellAndTakeTheLog();
        // Away from the trailer's rear, so that the banner tells him where to take it.
        city.byTheTree();
        frames(10);
    }
    bench::timeAfterEachFrame(state, [&](int64_t) {
        city.job->ConferirOMachado();
        city.job->ConferirGolpePendente();
        city.job->ManterUmAtaqueSo();
        city.job->ConferirAgora();
    });
}
BENCHMARK(lumberjackCheck)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void runMemory(benchmark::State& state) {
    for (auto _ : state) {
        City city;
        frames(90);
        // What the town grows by meanwhile is not the job's.
        const double settling = bench::residentMegabytes();
        frames(30);
        const double before = bench::residentMegabytes(), heapBefore = bench::heapMegabytes();
        city.start();
        city.fellAndTakeTheLog();
        frames(30);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heapBefore;
    }
}
BENCHMARK(runMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
