// What the body spring's applier costs a riding frame: its look for the ridden bike and its switch, with a rider
// paired and the spring on, and one edit of the settings a second, which writes the rider's values again. The issue
// gives the applier and the throttle and brake feel 0.03 ms of the 1.5 ms riding frame together, and no allocation.

#include "RidingYard.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AplicadorDoMolejo.h"

namespace {

using namespace KelsaBikeIntegration;

void springApplier(benchmark::State& state) {
    const bench::RidingYard yard;
    AplicadorDoMolejo::CriarSozinho();
    bench::frames(2);
    AjusteDoMolejo::UsarPerfil(2); // "MACIO"
    const Ref<AplicadorDoMolejo> applier = AplicadorDoMolejo::Instancia();
    const ItemDoMolejo* ginga = AjusteDoMolejo::Achar("mola.ginga");
    if (!applier || !AjusteDoMolejo::TesteMexe() || !ginga) {
        state.SkipWithError("no applier, or the spring is not on the ridden bike");
        return;
    }
    applier->setEnabled(false);
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        applier->onUpdate();
        if (frame % 60 == 0) AjusteDoMolejo::Mudar(*ginga, frame % 120 ? 10.0f : 20.0f);
    });
}
BENCHMARK(springApplier)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
