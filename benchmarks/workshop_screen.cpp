// What the workshop costs: the service while its screen is closed, its own work a frame and what it holds; a page
// of the open screen rebuilt; the camera's orbit about the MT07 under a dragging mouse, its own work a frame; and a
// finger dragging a sticker on the bike's flat view, whole frames, with how many projections the drag makes a
// second; and what the screen holds once every page was shown. Budgets: closed, at most 0.02 ms a frame, no
// allocation and 1 MB; a page rebuilt in under 8 ms; the screen and its icons at most 20 MB; the orbit
// allocates nothing a frame; a drag projects at most once every 0.06 s and stays under 4 ms a frame.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "content/town/TownResources.h"
#include "engine/core/Heap.h"
#include "engine/input/SimulatedInput.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Button.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/IconesDasPecas.h"
#include "game/workshop/screen/PainelDaVadarez.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaVadarez;
using bench::frames;

/// The MT07 on flat ground, the scene's main camera beside it, and the workshop's camera and screen on one object.
struct Workshop {
    explicit Workshop(bool abrir = true) {
        // The window's size is the loop's: set it after the reset and before the game lays out its screens.
        Files::setDataFolder(*Files::createTemporaryFolder());
        Loop::reset();
        Time::useVirtualClock();
        Window::setSize(1920, 1080);
        app::assembleGame();
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([] { bench::addFlatGround(200, 200, "Chao"); }));
        Resources::define<NavMesh>(content::town::kNavMeshPath, [] { return Asset<NavMesh>(); });
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        Scenes::loadNow(content::kCitySceneName);
        frames(2);

        const Ref<SceneObject> olho = SceneObject::create("Camera da bancada");
        olho->setTag(engine::Camera::kMainTag);
        olho->add<engine::Camera>();
        olho->transform()->setPosition({-5, 1.5f, 0});
        moto = clone(Resources::loadTemplate(content::bikeTemplatePath("MT07")).get(), Vec3(0, 0, 0), Quat())
                   ->get<PecasDaMoto>();
        if (!moto) throw std::runtime_error("the MT07 has no workshop parts");
        const Ref<SceneObject> oficina = SceneObject::create("Vadarez da bancada");
        camera = oficina->add<CameraDaVadarez>();
        frames(60);
        if (!camera->AssumirMoto(moto)) throw std::runtime_error("the workshop camera found no main camera");
        if (abrir) Abrir();
    }
    void Abrir() {
        painel = camera->object()->add<PainelDaVadarez>();
        painel->AbrirMoto(nullptr, moto);
        frames(30);
    }
    ~Workshop() { Loop::reset(); }

    Ref<PecasDaMoto> moto;
    Ref<CameraDaVadarez> camera;
    Ref<PainelDaVadarez> painel;
};

/// The town's service, closed, after each whole frame: its searches, marker and bike pass come due in turn.
void closedService(benchmark::State& state) {
    Workshop oficina;
    oficina.painel->Fechar();
    oficina.camera->Devolver();
    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    if (!vadarez || Vadarez::Aberta()) throw std::runtime_error("the town has no closed workshop service");
    frames(10);
    bench::timeAfterEachFrame(
        state, [&](int64_t) { vadarez->onUpdate(); }, "allocations");
}
BENCHMARK(closedService)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// What the closed service holds once it has looked for its point and passed over the town's vehicles.
void closedServiceMemory(benchmark::State& state) {
    for (auto _ : state) {
        Workshop oficina;
        if (const Ref<Vadarez> vadarez = Vadarez::Instancia()) destroyNow(vadarez->object().get());
        frames(30);
        Heap::trim();
        const double before = bench::residentMegabytes();
        Vadarez::CriarSozinho();
        frames(120);
        Heap::trim();
        state.counters["mb"] = bench::residentMegabytes() - before;
    }
}
BENCHMARK(closedServiceMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What the screen holds once built and every bike page was shown, each part's page on each tab, with every part icon.
void screenMemory(benchmark::State& state) {
    for (auto _ : state) {
        Workshop oficina(false);
        frames(30);
        Heap::trim();
        const double before = bench::residentMegabytes();
        oficina.Abrir();
        using Pagina = PainelDaVadarez::Pagina;
        for (const PecaDaMoto& peca : oficina.moto->Pecas) {
            oficina.painel->Ir(Pagina::MotoPrincipal);
            frames(1);
            const Ref<Transform> linha = oficina.painel->Conteudo()->transform()->findDeep("Botao " + peca.Nome);
            if (!linha) throw std::runtime_error("no row for " + peca.Nome);
            linha->get<Button>()->click();
            frames(1);
            for (const char* aba : {"ACABAMENTO", "IMAGEM", "COR"})
                if (const Ref<Transform> botao =
                        oficina.painel->Conteudo()->transform()->findDeep(std::string("Botao ") + aba)) {
                    botao->get<Button>()->click();
                    frames(1);
                }
        }
        for (const Pagina pagina : {Pagina::MotoZevova, Pagina::MotoImportar, Pagina::MotoAdesivos,
                                    Pagina::MotoAdesivoImagem, Pagina::MotoPrincipal}) {
            oficina.painel->Ir(pagina);
            frames(2);
        }
        for (std::string_view chave : IconesDasPecas::Chaves()) IconesDasPecas::Carregar(chave, "");
        frames(30);
        Heap::trim();
        state.counters["mb"] = bench::residentMegabytes() - before;
    }
}
BENCHMARK(screenMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The bike's start page rebuilt whole, as after every tap.
void pageRebuild(benchmark::State& state) {
    Workshop oficina;
    for (auto _ : state) {
        oficina.painel->Redesenhar(false);
        state.PauseTiming();
        frames(1); // the rows of the last page go at the frame's end
        state.ResumeTiming();
    }
}
BENCHMARK(pageRebuild)->Iterations(200)->Unit(benchmark::kMillisecond);

/// The camera's work after each whole frame while the left button drags the orbit round.
void orbitOwnWork(benchmark::State& state) {
    Workshop oficina;
    Vec2 ponteiro{700, 500};
    SimulatedInput::moveMouse(ponteiro);
    SimulatedInput::mouseButton(MouseButton::Left, true);
    frames(2);
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        ponteiro.x = ponteiro.x > 1200 ? 500 : ponteiro.x + 7;
        SimulatedInput::moveMouse(ponteiro);
        frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        oficina.camera->onLateUpdate();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
}
BENCHMARK(orbitOwnWork)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Whole frames with a finger on a sticker of the left view, moving 3 px a frame back and forth.
void stickerDrag(benchmark::State& state) {
    Workshop oficina;
    oficina.painel->Ir(PainelDaVadarez::Pagina::MotoAdesivoImagem);
    oficina.painel->UsarImagem("cat:TexturasDaMoto/chamas");
    for (int i = 0; i < 300 && !oficina.painel->AdesivoAtual(); ++i) frames(1);
    const AdesivoDaMoto* adesivo = oficina.painel->AdesivoAtual();
    if (!adesivo) throw std::runtime_error("no sticker was made");
    frames(10);
    const Ref<AdesivosDaMoto> adesivos = oficina.moto->Adesivos();
    const auto versao = [&] {
        uint64_t soma = 0;
        if (const AdesivosDaMoto::Montado* montado = adesivos->MontadoDe(adesivo))
            for (const AdesivosDaMoto::PedacoMontado& pedaco : montado->Pedacos)
                if (pedaco.Malha) soma += pedaco.Malha->version();
        return soma;
    };

    const Vec2 meio = oficina.camera->VistaParaTela(adesivo->Centro);
    SimulatedInput::fingerDown(0, meio);
    frames(1);
    Vec2 dedo = meio;
    float passo = 3;
    int64_t count = 0, projecoes = 0;
    uint64_t ultima = versao();
    for (auto _ : state) {
        if (std::abs(dedo.x - meio.x) > 120) passo = -passo;
        dedo.x += passo;
        SimulatedInput::fingerMove(0, dedo);
        frames(1);
        const uint64_t agora = versao();
        projecoes += agora != ultima;
        ultima = agora;
        ++count;
    }
    SimulatedInput::fingerUp(0, dedo);
    frames(2);
    state.counters["projections/s"] = double(projecoes) / (double(std::max<int64_t>(count, 1)) * bench::kFrame);
}
BENCHMARK(stickerDrag)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
