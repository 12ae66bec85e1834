// What the helmet tab's sticker editor costs: whole menu frames, drawing off, while one finger keeps dragging the
// selected sticker over the flat helmet among eleven others. Only that sticker is projected again, at most once every
// 0.07 s; the frame must stay within 3 ms of the main thread. The editor's own allocations are what its frames make
// beyond the menu's, counted apart on the frames that project and on those that only move the frame around the
// sticker, from the third lap of the drag on: the first two cut pieces and grow their arrays, and are counted apart.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "engine/render/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"
#include "game/boot/Cenas.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/TelaDePersonagens.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/screen/ToqueDosAdesivos.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

using bench::frames;
using KelsaMenu::AbaDeCapacetes;
using KelsaVadarez::ImagensDaVadarez;
using Fase = KelsaVadarez::ToqueDosAdesivos::Fase;
using Papel = KelsaVadarez::ToqueDosAdesivos::Papel;

constexpr int kWarmFrames = 600;
constexpr int kMeasuredFrames = 600;

Ref<KelsaMenu::KelsaMenuController> IntoTheMenu() {
    bench::startGameIn(KelsaBoot::k_CenaDoMenu);
    frames(kWarmFrames);
    const Ref<KelsaMenu::KelsaMenuController> menu = Find::first<KelsaMenu::KelsaMenuController>();
    if (!menu) throw std::runtime_error("the menu has no controller");
    menu->CloseBetaNotice();
    return menu;
}

/// The editor open on the rider's helmet with twelve stickers of one stored picture, the last selected.
Ref<AbaDeCapacetes> OpenTheEditor(const Ref<KelsaMenu::KelsaMenuController>& menu) {
    menu->OpenCharacters();
    const Ref<KelsaMenu::TelaDePersonagens> screen = menu->get<KelsaMenu::TelaDePersonagens>();
    if (!screen) throw std::runtime_error("the characters screen did not open");
    screen->MostrarAba(true);
    frames(60);
    const Ref<AbaDeCapacetes> aba = screen->Capacetes();
    if (!aba || !aba->Previa() || !aba->Previa()->Capacete())
        throw std::runtime_error("the helmets tab shows no helmet");
    aba->EntrarNosAdesivos();
    std::string erro;
    const auto png = Image(256, 128, Color32(230, 40, 160, 255)).encodePng();
    const std::optional<std::string> imagem =
        ImagensDaVadarez::GuardarBytes(*png, erro, ImagensDaVadarez::SecaoCapacete, false);
    if (!imagem) throw std::runtime_error("the sticker picture was not stored: " + erro);
    while (aba->Adesivos().size() < 12) aba->CriarAdesivo(*imagem);
    frames(kWarmFrames);
    if (!aba->Editando() || !aba->AdesivoAtual()) throw std::runtime_error("the editor holds no selected sticker");
    return aba;
}

void stickerDrag(benchmark::State& state) {
    // On the virtual clock the menu does the same work on both runs, adverts included.
    IntoTheMenu();
    uint64_t before = allocationCount();
    frames(kMeasuredFrames);
    const double menuAlone = static_cast<double>(allocationCount() - before) / kMeasuredFrames;
    Loop::reset();

    const Ref<AbaDeCapacetes> aba = OpenTheEditor(IntoTheMenu());
    const Ref<UiRect> area = aba->Moldura()->get<UiRect>()->parentRect();
    const Vec2 centro = aba->AdesivoAtual()->Centro;
    const auto naTela = [&](Vec2 ponto) { return area->toScreen(aba->Previa()->VistaParaLocal(ponto)); };
    PointerEvent e;
    e.id = 0;
    e.position = naTela(centro);
    aba->AoTocar(int(Papel::Area), int(Fase::Desceu), e);

    // A slow circle of 3 cm around where it started, well past the dead zone from the first frame.
    int64_t frame = 0;
    const auto drag = [&] {
        const float angulo = static_cast<float>(frame++) * 0.05f;
        e.position = naTela(centro + Vec2(std::cos(angulo), std::sin(angulo)) * 0.03f);
        aba->AoTocar(int(Papel::Area), int(Fase::Arrastou), e);
    };
    constexpr int kLap = 126;
    before = allocationCount();
    for (int i = 0; i < 2 * kLap; ++i) {
        drag();
        frames(1);
    }
    const double firstLaps = static_cast<double>(allocationCount() - before);

    uint64_t allocations[2] = {0, 0};
    int64_t counted[2] = {0, 0};
    double seconds = 0;
    int64_t measured = 0;
    for (auto _ : state) {
        const bool pendente = aba->RecomporPendente();
        before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        drag();
        frames(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool projetou = pendente && !aba->RecomporPendente();
        allocations[projetou] += allocationCount() - before;
        ++counted[projetou];
        ++measured;
    }
    aba->AoTocar(int(Papel::Area), int(Fase::Subiu), e);
    frames(60);
    before = allocationCount();
    frames(kMeasuredFrames);
    state.counters["own allocations/still frame"] =
        std::max(0.0, static_cast<double>(allocationCount() - before) / kMeasuredFrames - menuAlone);
    const auto porQuadro = [&](int i) { return counted[i] ? double(allocations[i]) / double(counted[i]) : 0.0; };
    state.counters["menu allocations/frame"] = menuAlone;
    state.counters["own allocations/moving frame"] = std::max(0.0, porQuadro(0) - menuAlone);
    state.counters["own allocations/projecting frame"] = std::max(0.0, porQuadro(1) - menuAlone);
    state.counters["allocations in the first two laps"] = firstLaps;
    state.counters["projections/s"] = double(counted[1]) / (double(measured) * bench::kFrame);
    state.counters["frame_ms"] = seconds * 1000 / double(std::max<int64_t>(measured, 1));
    Loop::reset();
}
BENCHMARK(stickerDrag)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

} // namespace
