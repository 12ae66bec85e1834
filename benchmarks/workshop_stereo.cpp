// What a tuned car's stereo costs: a car with a 2x12 box playing the radio in an empty yard, heard through a capture
// as a player's device would, against the same car with its stereo off; the stereo's own main-thread work a frame
// (the bass analysis, two cones and the shaking lid); and the audio thread's work on one block (the spectrum tap and
// the equaliser). Budgets: the audio work allocates nothing; the main-thread work no allocation a frame.

#include "Frames.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SpectrumTap.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "game/workshop/stereo/MontagemDoSom.h"
#include "game/workshop/stereo/SomAutomotivo.h"
#include "game/workshop/stereo/TampaQueTreme.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaVadarez;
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
        // Somebody listens, so that the mixer and the filters run.
        Audio::setCapture([](std::span<const float>) {});
        SceneObject::create("Ouvidos")->add<SoundListener>()->transform()->setPosition({0, 1, -4});

        const Ref<SceneObject> raiz = SceneObject::create("vizoduvo (banco)");
        raiz->add<RigidBody>()->setKinematic(true);
        const Ref<Vekt_CarController> carro = raiz->add<Vekt_CarController>();
        const Ref<SceneObject> tampa = SceneObject::create("boot_dummy");
        tampa->transform()->setParent(raiz->transform(), Keep::Local);
        tampa->transform()->setLocalPosition({0, 0.6f, -2.2f});
        MeshRenderer::addTo(*tampa, content::toMesh(content::box({0.8f, 0.8f, 0.05f}).move({0, -0.4f, 0})),
                            {Material::lit("Tampa", Color::white())});
        porta = PortaMalas::De(carro.get());
        montagem = MontagemDoSom::Criar(raiz);
        ConfigDoSom som;
        som.Caixa = 1;
        if (montagem->Montar(&som, porta.get()) != MontagemDoSom::Encaixe::Fechado)
            throw std::runtime_error("the 2x12 box does not fit the car");
        frames(30);
    }
    ~Yard() {
        Audio::setCapture({});
        Loop::reset();
    }

    void play() {
        montagem->Som()->Ligar();
        frames(120);
        if (!montagem->Som()->FaixaAtual()) throw std::runtime_error("the stereo plays nothing");
    }

    std::shared_ptr<PortaMalas> porta;
    Ref<MontagemDoSom> montagem;
};

/// 0: the stereo off; 1: playing the radio. The difference is what playing adds to a frame.
void stereoFrames(benchmark::State& state) {
    Yard yard;
    if (state.range(0) == 1) yard.play();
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
BENCHMARK(stereoFrames)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The stereo's own hooks a frame, timed alone while it plays: the playlist and bass analysis, the speaker cones and
/// the shaking lid with its muffling.
void stereoOwnWork(benchmark::State& state) {
    Yard yard;
    yard.play();
    const Ref<KelsaSomAutomotivo::SomAutomotivo> som = yard.montagem->Som();
    const auto cones = yard.montagem->transform()->getAllInChildren<KelsaSomAutomotivo::AltoFalante>();
    const Ref<KelsaSomAutomotivo::TampaQueTreme> tampa =
        yard.montagem->transform()->parent()->get<KelsaSomAutomotivo::TampaQueTreme>();
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        som->onUpdate();
        for (const auto& cone : cones) cone->onLateUpdate();
        if (tampa) tampa->onLateUpdate();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(stereoOwnWork)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The 1024-bin spectrum that the bass analysis reads each frame, alone: most of the stereo's own work.
void stereoSpectrum(benchmark::State& state) {
    SpectrumTap tap;
    std::vector<float> block(8192);
    for (size_t i = 0; i < block.size(); ++i) block[i] = 0.5f * std::sin(float(i) * 0.05f);
    tap.process(block, 1, 0);
    std::vector<float> bins(1024);
    for (auto _ : state) {
        tap.spectrum(bins);
        benchmark::DoNotOptimize(bins.data());
    }
}
BENCHMARK(stereoSpectrum)->Iterations(2000)->Unit(benchmark::kMicrosecond);

/// The audio thread's share for one stereo and one block of 256 stereo frames: the spectrum tap, then the equaliser
/// with a boosted bass and a low cut.
void stereoAudioBlock(benchmark::State& state) {
    Yard yard;
    const Ref<GraveDaCaixa> eq = yard.montagem->Timbre();
    eq->Configurar(12, 70, 3, 40);
    SpectrumTap tap;
    std::vector<float> block(512);
    for (size_t i = 0; i < block.size(); ++i) block[i] = 0.5f * std::sin(float(i) * 0.05f);
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        tap.process(block, 2, 0);
        eq->Processar(block, 2);
        allocations += allocationCount() - before;
        ++count;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(stereoAudioBlock)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
