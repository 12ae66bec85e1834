// What a scraping wheelie costs: the fender's every-frame pass with its probe, damage and breaks, the sparks, the hiss,
// the road marks and the chips, held on its ceiling at 20 km/h on a flat yard; and, with the fender torn off, the
// fairing ground away with its cap rebuilt at each wear step. The budget allows either 0.3 ms a frame and no
// allocation once the first scrape has made its pools.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaBikeIntegration;

/// Keeps the bike rolling and its rear pressed on the fender's ceiling.
class RaspadaFixa : public Behaviour {
public:
    Ref<ParaBarroDanificavel> paraBarro;
    bool empinada = true;
    float metrosPorSegundo = 20 / 3.6f;

    void onPhysicsStep() {
        const Ref<Brivo_Pro::BrivoBikeController> moto = get<Brivo_Pro::BrivoBikeController>();
        if (!moto || !paraBarro) return;
        const float teto = paraBarro->TetoDoGrau();
        moto->externalWheelieMin = !empinada ? 0 : std::isfinite(teto) ? teto + 0.3f : 60;
        const Ref<RigidBody> corpo = moto->bikeReferences.BikeRb;
        Vec3 frente = moto->bikeReferences.Rotator->forward();
        frente.y = 0;
        corpo->setVelocity(frente.normalized() * metrosPorSegundo + Vec3::up() * corpo->velocity().y);
    }
};

struct Patio {
    Ref<ParaBarroDanificavel> paraBarro;

    explicit Patio(bool raspando, bool carenagem = false) {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName,
                           SceneRecipe::Build([] { bench::addFlatGround(4000, 4000, "Chao"); }));
        });
        const Ref<SceneObject> moto =
            clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(), Quat());
        paraBarro = moto->getInChildren<ParaBarroDanificavel>();
        bench::frames(30);
        // Just short of a break, so that the timed frames break the tip and throw chips.
        paraBarro->DefinirDano(0.19f);
        if (carenagem) {
            // Worn quickly enough that every probe's wear moves the cut past what rebuilds the cap.
            paraBarro->metrosParaGastarACarenagem = 30;
            paraBarro->vezesMaisLentoNoBanco = 1;
            paraBarro->Arrancar();
        }
        const Ref<RaspadaFixa> fixa = moto->add<RaspadaFixa>();
        fixa->paraBarro = paraBarro;
        fixa->empinada = raspando;
        // The first scrape makes the sparks, marks and chips; the frames after it are the ones timed.
        bench::frames(120);
    }
    ~Patio() { Loop::reset(); }
};

/// The fender's frame alone, after a whole frame.
void fenderScrape(benchmark::State& state) {
    Patio patio(true);
    ParaBarroDanificavel& pb = *patio.paraBarro;
    if (!pb.Raspando() && pb.Dano() <= 0.19f) {
        state.SkipWithError("the fender does not scrape");
        return;
    }
    uint64_t allocations = 0;
    int64_t count = 0;
    const int quebras = pb.Quebras();
    for (auto _ : state) {
        bench::frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        pb.onUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["damage"] = pb.Dano();
    state.counters["breaks"] = pb.Quebras() - quebras;
}
BENCHMARK(fenderScrape)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

/// The fender's frame alone while the fairing is the support: its wear, the cut plane and the cap.
void fairingWear(benchmark::State& state) {
    Patio patio(true, true);
    ParaBarroDanificavel& pb = *patio.paraBarro;
    const Ref<SceneObject> tampa = pb.Tampa();
    if (!tampa || pb.GastoDaCarenagem() <= 0) {
        state.SkipWithError("the fairing does not wear");
        return;
    }
    const Asset<Mesh> malha = tampa->get<MeshRenderer>()->mesh();
    uint64_t allocations = 0;
    int64_t count = 0;
    const uint32_t versao = malha->version();
    const float gasto = pb.GastoDaCarenagem();
    for (auto _ : state) {
        bench::frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        pb.onUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["rebuilds"] = double(malha->version() - versao);
    state.counters["wear"] = pb.GastoDaCarenagem() - gasto;
}
BENCHMARK(fairingWear)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);

/// Whole frames of the yard, the bike rolling or scraping, with the allocations of all that a frame does.
void fenderScrapeFrames(benchmark::State& state) {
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
    state.counters["damage"] = patio.paraBarro->Dano();
}
BENCHMARK(fenderScrapeFrames)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
