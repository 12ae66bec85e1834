// What the engine-control module adds to a frame: its applier asking which bike is ridden and paired, with nothing
// to hand over, and the module's exhaust popping on every third frame, half its flames held back. The issue gives the
// applier a share of the 0.03 ms of tuning work in the 1.5 ms riding frame; neither may allocate, and the exhaust
// keeps to its three voices, four queued flames and particle caps.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/AplicadorDoZevova.h"
#include "game/bike/tuning/EscapeDoZevova.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaZevova;

/// A running garage bike on a flat yard, with the module bought and fitted.
struct Patio {
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte;
    Ref<EscapeDoZevova> escape;

    Patio() {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                               bench::addFlatGround(400, 400, "Chao");
                               content::addPlayer(nullptr, {{-20, 0, 0}, {}});
                           }));
        });
        const Ref<SceneObject> moto =
            clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(), Quat());
        moto->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
        bench::frames(30);
        ponte = moto->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        KelsaEconomia::Carteira::Creditar(ModuloZevova::PrecoEmCentavos, "bench",
                                          KelsaEconomia::TipoDeLancamento::Gorjeta);
        std::string erro;
        ModuloZevova::Comprar(ponte, erro);
        moto->get<KelsaBikeIntegration::LqmBikeEngineSound>()->LigarSemPiloto();
        bench::frames(120);
        const Ref<KelsaBikeIntegration::CorteDeGiro> corte = moto->get<KelsaBikeIntegration::CorteDeGiro>();
        escape = corte && corte->ComZevova() ? EscapeDoZevova::Garantir(corte) : nullptr;
    }
    ~Patio() { Loop::reset(); }
};

/// One frame of the applier with the bike paired and nothing changed.
void zevovaApplier(benchmark::State& state) {
    Patio patio;
    const Ref<AplicadorDoZevova> aplicador = *AplicadorDoZevova::s_Instancia;
    if (!aplicador || !patio.escape || !ModuloZevova::AppDisponivel()) {
        state.SkipWithError("no applier with a fitted module");
        return;
    }
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        bench::frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        aplicador->onUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(zevovaApplier)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

/// A pop on every third frame, its flame held back on every other one, and the queue's work each frame; with the
/// argument 1 each pop also starts a voice, which the mixer allocates as it does for every sound the game starts.
void zevovaPops(benchmark::State& state) {
    Patio patio;
    const Ref<EscapeDoZevova> escape = patio.escape;
    if (!escape || !escape->Chama()) {
        state.SkipWithError("no module exhaust with its flames");
        return;
    }
    const Asset<SoundClip> clipe =
        state.range(0) == 1 ? SoundClip::fromSamples("pop", std::vector<float>(9600, 0.2f), 1, 48000) : nullptr;
    // The first pops grow the particle lists to their caps.
    for (int i = 0; i < 60; ++i) {
        escape->Estourar(nullptr, 0.8f, 1, 1.5f, 0, 1);
        escape->Estourar(nullptr, 0.8f, 1, 1.5f, 0, 0);
        bench::frames(1);
    }
    uint64_t allocations = 0;
    int64_t count = 0;
    int most = 0;
    for (auto _ : state) {
        bench::frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        if (count % 3 == 0) escape->Estourar(clipe, 0.8f, 1, 1.2f, count % 2 ? 0.1f : 0, 0.5f);
        escape->onLateUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        most = std::max({most, escape->Chama()->particleCount() + escape->ChamaAzul()->particleCount()});
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["most flame particles"] = most;
}
BENCHMARK(zevovaPops)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
