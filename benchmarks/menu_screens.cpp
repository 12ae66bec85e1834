// What the menu's vehicles screen and earn-money card cost: whole frames in the menu with the screen open, drawing
// off. The vehicles screen's showcase turns its vehicle; each is held within 3 ms of the main thread. The menu by
// itself makes about one allocation a frame, whatever is open; a screen's own allocations are what its frames make
// beyond the same frames of the menu alone, and with nothing changing on it they must be none.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "engine/render/MeshRenderer.h"
#include "game/boot/Cenas.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/menu/TelaDeGanharDinheiro.h"
#include "game/menu/TelaDeVeiculos.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;

constexpr int kWarmFrames = 600;
constexpr int kMeasuredFrames = 600;

enum class Tela { Veiculos, Ganhar };

/// Into the menu, and the screen opened and settled; with `open` false the same frames pass on the menu alone.
void Prepare(bool open, Tela tela) {
    bench::startGameIn(KelsaBoot::k_CenaDoMenu);
    frames(kWarmFrames);
    const Ref<KelsaMenu::KelsaMenuController> menu = Find::first<KelsaMenu::KelsaMenuController>();
    if (!menu) throw std::runtime_error("the menu has no controller");
    menu->CloseBetaNotice();
    if (open && tela == Tela::Veiculos) {
        menu->OpenVehicles();
        // A vehicle that is not the chosen one, so that its model is loaded for the screen alone.
        menu->get<KelsaMenu::TelaDeVeiculos>()->Ver("ZJ6");
    } else if (open) {
        menu->OpenEarnMoney();
    }
    // Long enough for its model to load and its adverts to be asked for and come, which allocate once.
    frames(2 * kWarmFrames);
    if (!open) return;
    if (tela == Tela::Ganhar) {
        if (!menu->get<KelsaMenu::TelaDeGanharDinheiro>()->Aberta())
            throw std::runtime_error("the earn-money card did not open");
        return;
    }
    const Ref<SceneObject> palco = Find::byName("Vitrine de Veiculos");
    if (!palco || palco->getAllInChildren<MeshRenderer>().empty())
        throw std::runtime_error("the vehicles screen shows no vehicle");
}

void Measure(benchmark::State& state, Tela tela) {
    // On the virtual clock the menu does the same work on both runs, adverts included.
    Prepare(false, tela);
    const uint64_t before = allocationCount();
    frames(kMeasuredFrames);
    const double menuAlone = static_cast<double>(allocationCount() - before) / kMeasuredFrames;
    Loop::reset();

    Prepare(true, tela);
    bench::wholeFrames(state, "allocations/frame");
    state.counters["menu allocations/frame"] = menuAlone;
    state.counters["own allocations/frame"] = std::max(0.0, state.counters["allocations/frame"] - menuAlone);
    Loop::reset();
}

void vehiclesScreen(benchmark::State& state) {
    Measure(state, Tela::Veiculos);
}
BENCHMARK(vehiclesScreen)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void earnMoneyCard(benchmark::State& state) {
    Measure(state, Tela::Ganhar);
}
BENCHMARK(earnMoneyCard)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

} // namespace
