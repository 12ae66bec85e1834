// What a tuned car's stereo costs: a car with a 2x12 box playing the radio in an empty yard, heard through a capture
// as a player's device would, against the same car with its stereo off; the stereo's own main-thread work a frame
// (the bass analysis, two cones and the shaking lid); and the audio thread's work on one block (the spectrum tap and
// the equaliser); what the car holds once its stereo has played each of the radio's songs; and a bike with 20 stickers
// and every accessory beside a tuned car whose stereo plays, against the two stock, and what it holds with imported
// photos. Budgets: the audio work allocates nothing and never waits; the customised pair at most 0.06 ms a frame on
// the main thread, no allocation a frame, and under 40 MB more.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "Workshop.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SpectrumTap.h"
#include "engine/core/Heap.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "game/workshop/stereo/MontagemDoSom.h"
#include "game/workshop/stereo/SomAutomotivo.h"
#include "game/workshop/stereo/TampaQueTreme.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

namespace {

/// Calls that may block, made by the calling thread.
constinit thread_local uint64_t t_waits = 0;

/// The next definition of a libc function, looked up once; a race only looks it up twice.
template <class Function> Function next(std::atomic<Function>& cached, const char* name) {
    Function function = cached.load(std::memory_order_relaxed);
    if (!function) {
        function = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
        cached.store(function, std::memory_order_relaxed);
    }
    return function;
}

} // namespace

// Every blocking lock of the program passes through these and is counted, then taken as usual; a condition variable
// waits only on a mutex locked through them.
extern "C" {

int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept {
    static std::atomic<int (*)(pthread_mutex_t*)> real;
    ++t_waits;
    return next(real, "pthread_mutex_lock")(mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock) noexcept {
    static std::atomic<int (*)(pthread_rwlock_t*)> real;
    ++t_waits;
    return next(real, "pthread_rwlock_rdlock")(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock) noexcept {
    static std::atomic<int (*)(pthread_rwlock_t*)> real;
    ++t_waits;
    return next(real, "pthread_rwlock_wrlock")(lock);
}

int sem_wait(sem_t* semaphore) {
    static std::atomic<int (*)(sem_t*)> real;
    ++t_waits;
    return next(real, "sem_wait")(semaphore);
}
}

namespace {

using namespace KelsaVadarez;
using bench::frames;

/// The game started in a yard of flat ground, with somebody listening, so that the mixer and the filters run.
void startInAYard() {
    bench::startInAFlatYard();
    Audio::setCapture([](std::span<const float>) {});
    SceneObject::create("Ouvidos")->add<SoundListener>()->transform()->setPosition({0, 1, -4});
}

void leaveTheYard() {
    Audio::setCapture({});
    Loop::reset();
}

/// A bare car body with a trunk lid and a 2x12 box in its trunk.
struct Yard {
    Yard() {
        startInAYard();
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
    ~Yard() { leaveTheYard(); }

    void play() {
        montagem->Som()->Ligar();
        frames(120);
        if (!montagem->Som()->FaixaAtual()) throw std::runtime_error("the stereo plays nothing");
    }

    /// The radio's songs are made whole when first played, and are kept.
    void playEverySong() {
        play();
        for (size_t i = 1; i < montagem->Som()->Lista().size(); ++i) {
            montagem->Som()->Proxima();
            frames(120);
        }
    }

    std::shared_ptr<PortaMalas> porta;
    Ref<MontagemDoSom> montagem;
};

/// 0: the stereo off; 1: playing the radio. The difference is what playing adds to a frame.
void stereoFrames(benchmark::State& state) {
    Yard yard;
    if (state.range(0) == 1) yard.play();
    frames(60);
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(stereoFrames)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

/// Resident memory added by a tuned car's stereo that has played each of the radio's songs, over the same car silent.
void stereoMemory(benchmark::State& state) {
    for (auto _ : state) {
        Yard yard;
        // What the allocator keeps of freed blocks would hide what the songs hold.
        Heap::trim();
        const double before = bench::residentMegabytes();
        yard.playEverySong();
        frames(60);
        Heap::trim();
        state.counters["mb"] = bench::residentMegabytes() - before;
        double samples = 0;
        for (const Asset<SoundClip>& song : yard.montagem->Som()->Lista())
            samples += double(song->frames()) * song->channels() * sizeof(float);
        state.counters["songs_mb"] = samples / (1024.0 * 1024.0);
    }
}
BENCHMARK(stereoMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The stereo's own hooks a frame, timed alone while it plays: the playlist and bass analysis, the speaker cones and
/// the shaking lid with its muffling.
void stereoOwnWork(benchmark::State& state) {
    Yard yard;
    yard.play();
    const Ref<KelsaSomAutomotivo::SomAutomotivo> som = yard.montagem->Som();
    const auto cones = yard.montagem->transform()->getAllInChildren<KelsaSomAutomotivo::AltoFalante>();
    const Ref<KelsaSomAutomotivo::TampaQueTreme> tampa =
        yard.montagem->transform()->parent()->get<KelsaSomAutomotivo::TampaQueTreme>();
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            som->onUpdate();
            for (const auto& cone : cones) cone->onLateUpdate();
            if (tampa) tampa->onLateUpdate();
        },
        "allocations");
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

/// The audio thread's share for one playing stereo and one block of 256 stereo frames: every filter that it put on its
/// source (the spectrum tap, then the equaliser with a boosted bass and a low cut), as the mixer calls them.
void stereoAudioBlock(benchmark::State& state) {
    Yard yard;
    yard.montagem->Timbre()->Configurar(12, 70, 3, 40);
    yard.play();
    const auto filters = yard.montagem->Som()->Fonte()->filters();
    if (filters.size() < 2) throw std::runtime_error("the stereo's source lacks its spectrum tap or its equaliser");
    {
        // A lock that the counter does not see would let any wait pass unseen.
        std::mutex mutex;
        const uint64_t before = t_waits;
        const std::lock_guard hold(mutex);
        if (t_waits == before) throw std::runtime_error("the counter of blocking locks sees none");
    }
    std::vector<float> block(512);
    for (size_t i = 0; i < block.size(); ++i) block[i] = 0.5f * std::sin(float(i) * 0.05f);
    uint64_t allocations = 0, waits = 0;
    int64_t count = 0;
    double clock = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount(), waited = t_waits;
        for (const std::shared_ptr<SampleFilter>& filter : filters) filter->process(block, 2, clock);
        allocations += allocationCount() - before;
        waits += t_waits - waited;
        clock += 256.0 / 48000;
        ++count;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["waits"] = double(waits) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(stereoAudioBlock)->Iterations(20000)->Unit(benchmark::kMicrosecond);

/// The MT07 and a saloon side by side in the yard, the stereo heard. Customised: every part of the bike painted and
/// given its last model (every accessory fitted), with 20 stickers of the catalogue on its flanks; the saloon on
/// modular wheels, lowered, cambered and painted, its 2x12 box playing the radio.
struct Pair {
    explicit Pair(bool customised) {
        startInAYard();
        pecas = clone(Resources::loadTemplate(content::bikeTemplatePath("MT07")).get(), Vec3(0, 0, 0), Quat())
                    ->get<PecasDaMoto>();
        if (!pecas) throw std::runtime_error("the MT07 has no workshop parts");
        car = bench::saloonAt({4, 0, 0}, false, false);
        frames(60);
        if (customised) customise();
    }
    ~Pair() { leaveTheYard(); }

    /// `fotos`: imported pictures, laid on the tank, the front mudguard and the tail and taken by every other sticker.
    void customise(const std::vector<std::string>& fotos = {}) {
        dressTheBike(fotos);
        tuneTheCar();
        frames(120);
    }

    void dressTheBike(const std::vector<std::string>& fotos) {
        for (const PecaDaMoto& peca : pecas->Pecas) {
            std::string motivo;
            if (peca.TemOpcoes() && pecas->PodeEscolher(&peca, int(peca.Opcoes.size()) - 1, motivo))
                pecas->EscolherOpcao(&peca, int(peca.Opcoes.size()) - 1);
            PinturaDaPeca& pintura = pecas->Estado(peca);
            pintura.Pintar = true;
            pintura.Cor = Paletas::Pintura[11].Valor;
            pintura.Acabamento = 3;
            pecas->Aplicar(&peca);
        }
        const char* partes[] = {"tanque", "paralama", "rabeta"};
        for (size_t i = 0; i < fotos.size() && i < std::size(partes); ++i) {
            const PecaDaMoto* peca = pecas->Peca(partes[i]);
            if (!peca) throw std::runtime_error(std::string("the MT07 has no part ") + partes[i]);
            pecas->Estado(*peca).Imagem = fotos[i];
            pecas->Aplicar(peca);
        }
        const Asset<IndiceDeImagensDaMoto> indice = ImagensDaVadarez::Indice();
        if (!indice || indice->Imagens.empty()) throw std::runtime_error("the workshop has no catalogue pictures");
        const Ref<AdesivosDaMoto> adesivos = pecas->Adesivos();
        ListaDeAdesivos* lista = adesivos ? adesivos->Lista() : nullptr;
        if (!lista) throw std::runtime_error("the MT07 takes no stickers");
        // Along both flanks, from the front wheel to the tail, at two heights: the first 20 that lie on the body.
        for (int tried = 0; tried < 60 && int(lista->size()) < AdesivosDaMoto::k_Maximo; ++tried) {
            auto adesivo = std::make_shared<AdesivoDaMoto>();
            adesivo->Vista = tried % 2;
            adesivo->Centro = {-0.7f + 0.14f * float(tried / 2 % 11), 0.55f + 0.2f * float(tried / 22)};
            adesivo->Tamanho = 0.12f;
            adesivo->Giro = float(tried * 17 % 60);
            adesivo->Imagem = !fotos.empty() && tried % 2 == 1
                                  ? fotos[size_t(tried / 2) % fotos.size()]
                                  : std::string(ImagensDaVadarez::k_DoCatalogo) +
                                        indice->Imagens[size_t(tried) % indice->Imagens.size()].Caminho;
            adesivo->Normalizar(AdesivoDaMoto::k_Maior);
            std::optional<Asset<Texture>> textura;
            ImagensDaVadarez::CarregarAdesivo(adesivo->Imagem, [&textura](Asset<Texture> chegou) { textura = chegou; });
            for (int frame = 0; frame < 300 && !textura; ++frame) frames(1);
            if (!textura || !*textura) continue;
            lista->push_back(adesivo);
            if (adesivos->Atualizar(adesivo) == 0) lista->pop_back();
        }
        if (int(lista->size()) < AdesivosDaMoto::k_Maximo)
            throw std::runtime_error(fmt::format("only {} stickers lie on the MT07", lista->size()));
        adesivos->Montar(false);
        adesivos->Camadas();
    }

    void tuneTheCar() {
        const Ref<TuningDoCarro> tuning = car->object()->add<TuningDoCarro>();
        frames(2);
        if (!tuning->Pronto()) throw std::runtime_error("the car's wheels did not get ready");
        bench::tuneAsTheWorkshopDoes(tuning->Config);
        tuning->Config.Som.Caixa = 1;
        tuning->AplicarTudo();
        frames(2);
        if (!tuning->Som() || !tuning->Som()->Som()) throw std::runtime_error("the saloon's stereo was not built");
        tuning->Som()->Som()->Ligar();
        frames(120);
        if (!tuning->Som()->Som()->FaixaAtual()) throw std::runtime_error("the saloon's stereo plays nothing");
    }

    Ref<PecasDaMoto> pecas;
    Ref<Vekt_CarController> car;
};

/// Whole frames: 0 with the bike and the car stock, 1 customised. The difference is what the customisation adds.
void customisedPair(benchmark::State& state) {
    Pair pair(state.range(0) == 1);
    frames(60);
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(customisedPair)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// What the customised pair holds over the two stock, with three photos imported at 1024 px (as a phone under 4500 MB
/// imports them) on the bike's parts and on half its stickers, and the stereo having played.
void customisedPairMemory(benchmark::State& state) {
    for (auto _ : state) {
        Pair pair(false);
        SimulatedDevice::current().facts.memoryMb = 3000;
        const std::vector<std::string> fotos = bench::importedPhotos(3);
        frames(30);
        // What the allocator keeps of freed blocks would hide what the customisation holds.
        Heap::trim();
        const double before = bench::residentMegabytes();
        pair.customise(fotos);
        frames(120);
        Heap::trim();
        state.counters["mb"] = bench::residentMegabytes() - before;
    }
}
BENCHMARK(customisedPairMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
