// What an engine's wear adds to a frame: on a healthy bike, the limiter's load read and the punishment kept every
// frame; on a broken one, the smoke, the oil drops and their probes of the ground, and the stains they lay and grow.
// The budget allows a healthy engine a sliver of the 1.5 ms riding frame, and neither case an allocation once the
// first drop has landed.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/ParticleSystem.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/ManchasDeOleo.h"
#include "game/bike/falls/MotorEstragado.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaBikeIntegration;

/// A running bike on a flat yard, with someone about who could ride it, healthy or broken.
struct Patio {
    Ref<MotorEstragado> motor;

    explicit Patio(bool estragado) {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                               bench::addFlatGround(400, 400, "Chao");
                               content::addPlayer(nullptr, {{-20, 0, 0}, {}});
                           }));
        });
        if (estragado) MotorEstragado::Definir("Vevir", true);
        motor =
            clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(), Quat())->get<MotorEstragado>();
        bench::frames(30);
        motor->get<LqmBikeEngineSound>()->LigarSemPiloto();
        // Long enough for the smoke to fill and the first drops to land and make the stain mesh.
        bench::frames(240);
    }
    ~Patio() { Loop::reset(); }
};

/// One frame's work of the engine's wear (and, broken, of the stains), timed alone after a whole frame.
void engineWear(benchmark::State& state) {
    const bool estragado = state.range(0) == 1;
    Patio patio(estragado);
    const Ref<MotorEstragado> motor = patio.motor;
    const Ref<ManchasDeOleo> manchas = ManchasDeOleo::Garantir();
    if (!motor || motor->EstaEstragado() != estragado || (estragado && !manchas)) {
        state.SkipWithError("no running bike with its engine as asked");
        return;
    }
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        bench::frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        motor->onUpdate();
        if (estragado) manchas->onLateUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    if (estragado) {
        state.counters["smoke particles"] = motor->Fumaca()->particleCount();
        // A bike standing still grows one puddle.
        state.counters["puddle cm"] = manchas->Raio() * 100;
    }
}
BENCHMARK(engineWear)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

/// Whole frames of the yard, the bike healthy or broken, with the allocations of all that a frame does.
void engineFrames(benchmark::State& state) {
    Patio patio(state.range(0) == 1);
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        bench::frames(1);
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["allocations/frame"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(engineFrames)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
