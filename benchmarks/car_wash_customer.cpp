// What a car-wash customer costs: its own steps a frame while it drives a car in along the lanes (route, bends,
// sphere casts) and while it stands before the player holding out the banknote (walking, looking, the arm's pose),
// with no allocation; and the memory of a customer in the bay, its car, dirt and body, at most 12 MB, none of it
// kept once it has gone.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Heap.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using bench::frames;
using KelsaLavaRapido::ClienteDoLavaRapido;
using Fase = ClienteDoLavaRapido::Fase;

/// The town by day, the player beside the car wash's bay.
struct Lavagem {
    Lavagem() {
        bench::startCityAt(10, 60);
        // The clock runs on across the benchmarks of one run.
        entrada = Time::unscaledNow() - 60 * bench::kFrame;
        const Ref<SceneObject> area = Find::byName("AreaLavaRapido");
        if (area) vaga = area->transform()->position();
        jogador = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
        jogador->place(vaga + Vec3(5, 0, -8), {});
        frames(120);
    }
    ~Lavagem() { Loop::reset(); }

    /// A car driven in from the lanes to the bay's south end; its model is loaded for it, as the job's is.
    Ref<ClienteDoLavaRapido> cliente(const std::string& modelo = "vizoduvo") {
        const Ref<SceneObject> molde = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(modelo);
        const Vec3 entrada = vaga - Vec3(0, 0, 9.5f);
        std::vector<Vec3> rota;
        Vec3 nascer;
        float rumo = 0;
        std::string conta, motivo;
        if (!KelsaLavaRapido::FaixasDoCliente::Chegada(entrada, 1.7f, 30, 60, {}, rota, nascer, rumo, conta)) {
            nascer = entrada - Vec3(0, 0, 20);
            rota = {nascer};
        }
        rota.insert(rota.end(), {entrada, vaga - Vec3(0, 0, 4.5f), vaga});
        return ClienteDoLavaRapido::Criar(molde, modelo, true, "mandraka", nascer, rumo, rota, vaga, 0,
                                          vaga + Vec3(2.8f, 0, 0), 270, {}, {entrada}, vaga - Vec3(0, 0, 200), 0.9f,
                                          motivo);
    }

    /// A draw, as the game makes every frame. In the game the town is drawn before a dirty vehicle first comes: the
    /// graphics context and the shader compiler are up, which a run with drawing off has yet to open. And the
    /// graphics let go of the textures deleted since only at their next work, which with drawing off may be a later
    /// vehicle's dirt.
    void desenhar() {
        if (!Graphics::drawsInto(TextureFormat::Rgba)) return;
        const Asset<Texture> fonte = Texture::create(4, 4);
        const Asset<RenderTexture> alvo = RenderTexture::create(4, 4);
        Graphics::blit(*fonte, *alvo);
        // Read back, so that the chip has finished what was asked of it before, and let go of what it held.
        (void)alvo->read();
        frames(2);
    }

    static bool ate(const Ref<ClienteDoLavaRapido>& c, Fase fase, int quadros) {
        for (int i = 0; i < quadros && c && c->Atual != fase && c->Atual != Fase::Falhou; ++i) frames(1);
        return c && c->Atual == fase;
    }

    Vec3 vaga;
    Ref<onfoot::CharacterMotor> jogador;
    float entrada = 0;
};

/// 0: driving in; 1: before the player with the banknote.
void customerFrames(benchmark::State& state) {
    Lavagem lavagem;
    const Ref<ClienteDoLavaRapido> c = lavagem.cliente();
    if (!Lavagem::ate(c, Fase::Chegando, 900)) return state.SkipWithError("the customer never set off");
    frames(90);
    if (state.range(0) == 1) {
        if (!Lavagem::ate(c, Fase::Esperando, 3600)) return state.SkipWithError("the customer never waited");
        c->IrPagar(KelsaPersonagem::JogadorAtivo::Objeto()->transform());
        if (!Lavagem::ate(c, Fase::NoJogador, 1200)) return state.SkipWithError("the customer never came to pay");
        frames(60);
    }
    // Off the loop, their steps are run here once a frame, timed alone.
    const Ref<KelsaLavaRapido::GestoDoCliente> gesto = c->Gesto;
    c->setEnabled(false);
    if (gesto) gesto->setEnabled(false);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            c->onUpdate();
            if (gesto) gesto->onLateUpdate();
        },
        "allocations/frame");
    state.counters["phase_ok"] = c->Atual == (state.range(0) == 1 ? Fase::NoJogador : Fase::Chegando) ? 1 : 0;
}
BENCHMARK(customerFrames)->Arg(0)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

void customerMemory(benchmark::State& state) {
    for (auto _ : state) {
        Lavagem lavagem;
        // The town's own first loads are not the customer's: the bike to steal is modelled some seconds after
        // entry and set down later, which fell among the customer's frames or after them as the workers ran.
        while (Time::unscaledNow() - lavagem.entrada < KelsaXJ6::MissaoDaXJ6::k_NascerDepoisDe + 2) frames(1);
        lavagem.desenhar();
        // The first dirty vehicle of a run makes what every dirt model shares (its shaders, the outside views'
        // pass): a player's dirty bike has usually paid for it before any customer comes. Shown apart.
        const double primeiro = bench::residentMegabytes();
        const Ref<SceneObject> carro = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo("vizoduvo");
        const Ref<SceneObject> sujo = clone(carro, lavagem.vaga + Vec3(40, 0.3f, 0), Quat());
        frames(30);
        KelsaLavaRapido::SujeiraDoVeiculo::Sujar(sujo, 0.9f);
        frames(60);
        destroy(sujo.get());
        frames(30);
        state.counters["first_dirt_mb"] = bench::residentMegabytes() - primeiro;
        // What the town grows by meanwhile is not the customer's. The pages that the allocator keeps free are
        // handed back before each reading, as the game's drawn frames do once they add up.
        const auto resident = [] {
            engine::Heap::trim();
            return bench::residentMegabytes();
        };
        // Three customers in three models, one after the other; the median of each figure counts, so that what
        // the town makes or lets go among one customer's frames does not, and a bank kept by each model does.
        std::array<double, 3> mb{}, heap{}, kept{};
        const std::array<std::string, 3> modelos{"vizoduvo", "sabre", "journey"};
        for (size_t i = 0; i < modelos.size(); ++i) {
            // The model is the catalogue's, and what its first copy makes is kept for every copy: both come before,
            // as the first dirty vehicle's did.
            const Ref<SceneObject> molde = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(modelos[i]);
            if (!molde) return state.SkipWithError("a customer's model is missing");
            const Ref<SceneObject> primeira = clone(molde, lavagem.vaga + Vec3(40, 0.3f, 0), Quat());
            frames(30);
            KelsaLavaRapido::SujeiraDoVeiculo::Sujar(primeira, 0.9f);
            frames(60);
            destroy(primeira.get());
            frames(30);
            lavagem.desenhar();
            const double settling = resident();
            frames(30);
            const double before = resident(), heapBefore = bench::heapMegabytes();
            const Ref<ClienteDoLavaRapido> c = lavagem.cliente(modelos[i]);
            if (!Lavagem::ate(c, Fase::Chegando, 900)) return state.SkipWithError("the customer never set off");
            c->EstacionarNaHora();
            if (!Lavagem::ate(c, Fase::Esperando, 120)) return state.SkipWithError("the customer was not parked");
            frames(60);
            lavagem.desenhar();
            mb[i] = (resident() - before) - (before - settling);
            heap[i] = bench::heapMegabytes() - heapBefore;
            c->Sumir();
            frames(30);
            lavagem.desenhar();
            kept[i] = bench::heapMegabytes() - heapBefore;
        }
        const auto median = [](std::array<double, 3> figures) {
            std::ranges::sort(figures);
            return figures[1];
        };
        state.counters["mb"] = median(mb);
        state.counters["heap_mb"] = median(heap);
        state.counters["kept_mb"] = median(kept);
    }
}
BENCHMARK(customerMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
