// What the black market costs. A riding frame: the strip of held Ts and bombs beside the minimap, which is all of it
// that runs when no screen is open, within 0.02 ms and no allocation. Memory: the seller's screen open with its five
// live previews, within 12 MB, and what of it is still held once it has closed.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "content/crime/BlackMarket.h"
#include "engine/ui/RawPicture.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/HudDoMercado.h"
#include "game/crime/MercadoDoMotoca.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using namespace KelsaXJ6;

/// A T and two bombs held, so that the strip shows and follows the minimap.
void ridingWithTheStrip(benchmark::State& state) {
    bench::startCityAt(10, 90);
    RegistroDaXJ6::GanharMicha();
    RegistroDaXJ6::GanharBomba();
    RegistroDaXJ6::GanharBomba();
    const Ref<HudDoMercado> hud = HudDoMercado::Instancia();
    if (!hud) return state.SkipWithError("no strip in the city");
    frames(30);
    hud->setEnabled(false); // only the timed call runs it
    bench::timeAfterEachFrame(
        state, [&](int64_t) { hud->onLateUpdate(); }, "allocations/frame");
    hud->setEnabled(true);
    Loop::reset();
}
BENCHMARK(ridingWithTheStrip)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The screen opened beside the seller of a mission of its own, its previews loaded, and then closed.
void screenWithPreviews(benchmark::State& state) {
    const auto startBesideTheSeller = [] {
        bench::startCityAt(10, 90);
        Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        if (missao) missao->setEnabled(false);
        const Ref<SceneObject> objeto = SceneObject::create("Mercado de medida");
        const Ref<MercadoDoMotoca> mercado = content::addBlackMarket(*objeto);
        frames(30);
        return mercado;
    };
    // What the town's heap grows by over the same frames with the screen shut is not the screen's.
    const double townGrowth = [&] {
        startBesideTheSeller();
        const double heap = bench::heapMegabytes();
        frames(60 + 60);
        const double growth = bench::heapMegabytes() - heap;
        Loop::reset();
        return growth;
    }();
    for (auto _ : state) {
        const Ref<MercadoDoMotoca> mercado = startBesideTheSeller();
        const double before = bench::residentMegabytes(), heap = bench::heapMegabytes();
        // Without a close callback it stays open away from the seller.
        mercado->Mostrar(nullptr);
        frames(60);
        state.counters["mb"] = bench::residentMegabytes() - before;
        state.counters["heap_mb"] = bench::heapMegabytes() - heap;
        int previas = 0;
        for (const auto& previa : mercado->Previas()) previas += previa ? 1 : 0;
        state.counters["previews"] = previas;
        mercado->Fechar();
        frames(60);
        state.counters["heap_mb_after"] = bench::heapMegabytes() - heap - townGrowth;
        Loop::reset();
    }
}
BENCHMARK(screenWithPreviews)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
