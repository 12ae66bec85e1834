// What the licence record and its phone app cost. Outside a lesson the subsystem may add 0.01 ms and no allocation to
// a frame: the phone asks the app for its badge four times a second, and the record answers from memory. A fill of the
// page shown runs only on a change, and writes only what differs.

#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "game/phone/apps/cnh/AppCnhDigital.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/Prontuario.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KelsaCnh;

/// A city with the phone and the player, whose record holds its full sixty infractions and one impounded bike.
Ref<AppCnhDigital> cityWithARecord() {
    bench::startGameIn(content::kCitySceneName, [&] {
        Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                           content::addPhone(*SceneObject::create("Sistemas"));
                           content::addPlayer(nullptr, {{0, 0, 0}, {}});
                       }));
    });
    for (int i = 0; i < 10; ++i) {
        Jobs::waitForAll();
        Loop::frame(1.0 / 60);
    }
    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 100);
    for (int i = 0; i < Prontuario::k_MaximoDeInfracoes; ++i)
        Prontuario::Registrar("Dirigir sem habilitacao", "Abordagem policial", "Vevir", 29347, 0, i % 2 == 0,
                              i % 3 == 0);
    VeiculosApreendidos::Marcar("Vevir");
    return Find::first<AppCnhDigital>(Inactive::Include);
}

void countAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs"] = {double(allocationCount() - before), benchmark::Counter::kAvgIterations};
}

/// The badge, the points left and the impound test, as the phone and the lesson ask them.
void idleQuestions(benchmark::State& state) {
    const Ref<AppCnhDigital> app = cityWithARecord();
    app->TemAviso();
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(app->TemAviso());
        benchmark::DoNotOptimize(Prontuario::Faltam());
        benchmark::DoNotOptimize(VeiculosApreendidos::NoPatio("Vevir"));
    }
    countAllocations(state, before);
}

/// A fill of each page that finds nothing to change.
void unchangedFill(benchmark::State& state) {
    const Ref<AppCnhDigital> app = cityWithARecord();
    const int aba = int(state.range(0));
    app->MostrarAba(aba);
    const uint64_t before = allocationCount();
    for (auto _ : state) app->MostrarAba(aba);
    countAllocations(state, before);
}

BENCHMARK(idleQuestions)->Unit(benchmark::kMicrosecond);
BENCHMARK(unchangedFill)
    ->DenseRange(AppCnhDigital::k_AbaCnh, AppCnhDigital::k_AbaMultas)
    ->Unit(benchmark::kMicrosecond);

} // namespace
