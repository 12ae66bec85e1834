// What the menu's characters screen costs: whole frames in the menu with the screen open and its showcase turning,
// on the characters tab (a character playing its idle) and on the helmets tab (a helmet), drawing off; each within
// 3 ms of the main thread. The menu by itself allocates now and then, whatever is open; the screen's own allocations
// are what its frames make beyond the same frames of the menu alone, and they must be none.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "game/boot/Cenas.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/TelaDePersonagens.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/menu/showcase/PreviaDePersonagem.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaMenu::TelaDePersonagens;

constexpr int kWarmFrames = 600;
constexpr int kMeasuredFrames = 600;

/// Into the menu, and the characters screen opened on that tab and settled; with `open` false the same frames pass
/// on the menu alone.
void Prepare(bool open, bool helmets) {
    bench::startGameIn(KelsaBoot::k_CenaDoMenu);
    frames(kWarmFrames);
    const Ref<KelsaMenu::KelsaMenuController> menu = Find::first<KelsaMenu::KelsaMenuController>();
    if (!menu) throw std::runtime_error("the menu has no controller");
    menu->CloseBetaNotice();
    if (open) menu->OpenCharacters();
    const Ref<TelaDePersonagens> screen = menu->get<TelaDePersonagens>();
    if (open && (!screen || !screen->Aberta())) throw std::runtime_error("the characters screen did not open");
    frames(kWarmFrames);
    if (open && helmets) screen->MostrarAba(true);
    frames(kWarmFrames);
    if (!open) return;
    if (helmets) {
        if (!screen->Capacetes() || !screen->Capacetes()->Previa() || !screen->Capacetes()->Previa()->Capacete())
            throw std::runtime_error("the helmets tab shows no helmet");
    } else if (!screen->Previa() || !screen->Previa()->Modelo()) {
        throw std::runtime_error("the characters tab shows no character");
    }
}

void Measure(benchmark::State& state, bool helmets) {
    // On the virtual clock the menu does the same work on both runs, adverts included.
    Prepare(false, helmets);
    const uint64_t before = allocationCount();
    frames(kMeasuredFrames);
    const double menuAlone = static_cast<double>(allocationCount() - before) / kMeasuredFrames;
    Loop::reset();

    Prepare(true, helmets);
    bench::wholeFrames(state, "allocations/frame");
    state.counters["menu allocations/frame"] = menuAlone;
    state.counters["own allocations/frame"] = std::max(0.0, state.counters["allocations/frame"] - menuAlone);
    Loop::reset();
}

void charactersTab(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(charactersTab)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void helmetsTab(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(helmetsTab)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

} // namespace
