// What a road block costs the ride: the town's frame with the player in the watched lane 120 m before the Av.
// Beira-Mar block, against the same frame with road blocks switched off; the frames while a block is built, one step
// each; and the memory that the block and its templates hold. Budgets: 0.1 ms and one allocation added to a frame, no
// building frame over 8 ms, 8 MB.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

#include <malloc.h>

// Under callgrind only the measured frames are counted (`--collect-atstart=no`), so that two runs compare by
// instructions, which the machine's load leaves alone.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

using namespace KelsaBlitz;

using bench::kFrame;

using bench::frames;

using bench::residentMegabytes;

/// The heap in use: the town has freed more than a block takes, so the resident size hardly moves when it comes.
double heapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

/// The whole town at seven in the morning, the player standing in the watched lane of the Av. Beira-Mar.
struct City {
    const LugarDaBlitz& lugar = *LugaresDaBlitz::Todos()[0];

    explicit City(bool blitz) {
        bench::startGameIn(content::kCitySceneName, [&] { *KelsaBoot::ProximaAtualizacao::Blitz = blitz; });
        // The town's bike patrol stays out of both: when and where its pair is born hangs on the draws and on the
        // lanes a block fills, and a pair recalled and born again in one run only would swing the difference by
        // more than the budget.
        if (const Ref<ZavivuvAzuv::PatrulhaDeMotos> patrulha = Find::first<ZavivuvAzuv::PatrulhaDeMotos>())
            patrulha->Duplas = 0;
        KelsaClima::SistemaClimatico::FixarHora(7);
        stand(-300);
        frames(120);
    }
    ~City() { Loop::reset(); }

    void stand(float along) const {
        const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
        if (!raiz) throw std::runtime_error("the city has no player");
        raiz->get<onfoot::CharacterMotor>()->place(lugar.Mundo(along, lugar.Parada.y), Quat::euler(0, lugar.Rumo, 0));
    }

    /// On a bike of the game in the watched lane, engine running, standing still at that point.
    void ride(float along) {
        if (!bike) {
            bike = clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")).get(), lugar.Mundo(along, 0),
                         Quat::euler(0, lugar.Rumo, 0))
                       ->get<KelsaBikeIntegration::LqmBikeDriveSource>();
            frames(60);
            KelsaPersonagem::JogadorAtivo::Raiz()->get<onfoot::CharacterMotor>()->place(
                bike->MountPointGround(-1) - bike->LevelFrame()->right() * 0.3f, Quat::euler(0, lugar.Rumo, 0));
            frames(20);
            SimulatedInput::key(Key::F, true);
            frames(2);
            SimulatedInput::key(Key::F, false);
            for (int i = 0; i < 600 && !bike->Montado(); ++i) frames(1);
            if (!bike->Montado()) throw std::runtime_error("the player did not get on the bike");
            bike->IgnicaoAtiva()->Ligar();
            frames(120);
        }
        Vec3 ponto = lugar.Mundo(along, 0);
        ponto.y = bike->transform()->position().y;
        bike->transform()->setPose(ponto, Quat::euler(0, lugar.Rumo, 0));
        bike->get<RigidBody>()->setVelocity({});
        Physics::sync();
    }

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> bike;

    Ref<Blitz> block() const {
        const Ref<GerenteDaBlitz> gerente = GerenteDaBlitz::Instancia();
        return gerente && !gerente->Agendas().empty() ? gerente->Agendas()[0].Montada : nullptr;
    }
};

/// A frame of the town with the player on his bike 120 m before the block: 1 with it standing, 0 with road blocks
/// off.
void ridingNearABlock(benchmark::State& state) {
    City city(state.range(0) == 1);
    // Built beyond 175 m, as a player looking at it sees it go up.
    city.ride(-200);
    frames(120);
    city.ride(-120);
    frames(120);
    if (state.range(0) == 1 && !(city.block() && city.block()->Montada()))
        throw std::runtime_error("the block was not built");
    uint64_t allocations = 0;
    int64_t count = 0;
    std::vector<double> each;
    each.reserve(1300);
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        frames(1);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        each.push_back((b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) * 1e-6);
        allocations += allocationCount() - before;
        ++count;
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::sort(each.begin(), each.end());
    state.counters["p50"] = each[each.size() / 2];
    state.counters["p25"] = each[each.size() / 4];
    state.counters["allocations/frame"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(ridingNearABlock)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// The frames from the manager's decision to build to the block watching, each timed; and what the manager, its
/// templates and the block then hold.
void buildingABlock(benchmark::State& state) {
    for (auto _ : state) {
        // Road blocks switched on in a town that has settled without them: the templates and the block are all new.
        const City city(false);
        const double before = residentMegabytes();
        const double heapBefore = heapMegabytes();
        *KelsaBoot::ProximaAtualizacao::Blitz = true;
        BootDaBlitz::Criar();
        city.stand(-200);
        double slowest = 0;
        int building = 0;
        for (int i = 0; i < 600 && !(city.block() && city.block()->Montada()); ++i) {
            const auto start = std::chrono::steady_clock::now();
            frames(1);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The manager's start-up, which makes the templates, counts too.
            slowest = std::max(slowest, ms);
            if (city.block()) ++building;
        }
        if (!(city.block() && city.block()->Montada())) throw std::runtime_error("the block was not built");
        state.counters["slowest_ms"] = slowest;
        state.counters["frames"] = building;
        state.counters["mb"] = residentMegabytes() - before;
        state.counters["heap_mb"] = heapMegabytes() - heapBefore;
    }
}
BENCHMARK(buildingABlock)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
