// What the chop shop costs in the town. Memory: a stolen bike's parts pile laid out on the bench, beside the hidden
// copy of a bike kept for the next theft, within 12 MB resident. A frame of work: the mission's chop-shop step, the
// cut and the falling part while DESMANCHAR is held at the bench.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "engine/platform/Settings.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/desmanche/BotaoDeSegurar.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using namespace KelsaXJ6;

constexpr Vec3 k_Bancada{551.46f, 23.03f, 569.55f};

/// A batch of that model with so many parts off, as the registry stores it.
void Lote(std::string_view modelo, int pecas) {
    Settings::setString("KelsaXJ6.v1.modelo", std::string(modelo));
    Settings::setInt("KelsaXJ6.v1.desmontando", 1);
    Settings::setInt("KelsaXJ6.v1.pecas", pecas);
    Settings::setInt("KelsaXJ6.v1.valor", 250000);
    RegistroDaXJ6::EsquecerOGuardado();
}

/// The biggest stolen bike's pile with all its parts off, and a hidden copy of a stolen bike.
void pileAndKeptBike(benchmark::State& state) {
    for (auto _ : state) {
        bench::startCityAt(10, 90);
        const double settling = bench::residentMegabytes();
        frames(30);
        const double before = bench::residentMegabytes(), heap = bench::heapMegabytes();
        Lote("Roubada_R1250", 8);
        const Ref<SceneObject> molde = Resources::loadTemplate("XJ6/Desmanche/Roubada_R1250");
        const Ref<DesmancheDaXJ6> pilha = clone(molde.get())->get<DesmancheDaXJ6>();
        pilha->Preparar(nullptr);
        const Ref<SceneObject> modelo = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo("Roubada_XRE");
        if (!modelo) return state.SkipWithError("no stolen bike to keep");
        const Ref<SceneObject> guardada = clone(modelo.get());
        guardada->setActive(false);
        frames(30);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        Loop::reset();
    }
}
BENCHMARK(pileAndKeptBike)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A part being cut at the bench, held through the hold button: the step of every frame, a part off every 2.8 s.
void cuttingFrames(benchmark::State& state) {
    bench::startCityAt(10, 90);
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // The city's own mission, switched off so that only these calls drive it.
    Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (!missao) {
        missao = SceneObject::create("Missao de medida")->add<MissaoDaXJ6>();
        auto locais = std::make_shared<LugaresDaXJ6>();
        locais->Desmanche = k_Bancada;
        locais->RumoDoDesmanche = 90;
        missao->Locais = locais;
    }
    missao->setEnabled(false);
    Lote("Roubada_XRE", 0);
    missao->RestaurarDesmanche();
    jogador->transform()->setPosition(k_Bancada + Vec3(0, 0, 1.6f));
    frames(10);
    missao->AtualizarDesmanche(jogador);
    if (missao->BotaoDoDesmanche()) missao->BotaoDoDesmanche()->Forcar = true;
    missao->ComecarCorte();
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            if (RegistroDaXJ6::Pecas() >= 7) Lote("Roubada_XRE", 0);
            if (!missao->CortandoNoDesmanche()) missao->ComecarCorte();
            missao->AtualizarDesmanche(jogador);
            if (const Ref<DesmancheDaXJ6> pilha = missao->PecasDoDesmanche()) pilha->onUpdate();
        },
        "allocations/frame");
    Loop::reset();
}
BENCHMARK(cuttingFrames)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
