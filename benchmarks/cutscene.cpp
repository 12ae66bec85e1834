// What a mission cut-scene costs a frame, in the town: the player and the chop-shop seller face to face, both
// gesturing, the seller's line typed out letter by letter with its beeps, a live shot over the player's shoulder kept
// clear of walls, ceilings and ground, the bars in and the muffling. The kit's and the gestures' own work of a frame
// within 2 ms, and the gestures allocating nothing.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using namespace KelsaMissaoMotoca;

constexpr const char* k_Linha = "Aí sim, chegou! Encosta aí que a história é comprida.";

struct Conversa {
    Ref<SceneObject> jogador, vendedor;
    Ref<GestosDeConversa> dele, doVendedor;
    Ref<CenaDaMissao> cena;
    Routine fala;

    Conversa() {
        bench::startCityAt(10);
        jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = KelsaXJ6::MissaoDaXJ6::Instancia();
        vendedor = xj6 ? xj6->Vendedor() : nullptr;
        if (!jogador || !vendedor) throw std::runtime_error("no player or no seller in the town");
        // Face to face, 1.6 m apart, in the seller's own spot.
        const Transform& v = *vendedor->transform();
        jogador->transform()->setPose(v.position() + v.forward() * 1.6f, Quat::look(-v.forward()));
        frames(30);
        dele = GestosDeConversa::Em(jogador, vendedor, 1);
        doVendedor = GestosDeConversa::Em(vendedor, jogador, 1);
        cena = CenaDaMissao::Comecar("medida");
        cena->Faixas(1);
        const Ref<Transform> ele = jogador->transform();
        cena->PlanoVivo(
            [ele] { return ele->position() - ele->forward() * 1.4f + ele->right() * 0.6f + Vec3(0, 1.75f, 0); },
            [ele] { return ele->position() + ele->forward() * 1.6f + Vec3(0, 1.55f, 0); }, 40);
        frames(60);
        // Driven below by hand, so that only the timed calls do their work.
        cena->setEnabled(false);
        dele->setEnabled(false);
        doVendedor->setEnabled(false);
    }
    ~Conversa() { Loop::reset(); }

    /// One frame of the seller's line, a new one once it has been read.
    void Falar() {
        if (fala.isDone()) {
            fala = cena->Falar(Falante("VOZOZU ROVO", Color(0.29f, 0.9f, 0.79f, 1), 0.8f, doVendedor), k_Linha, 0);
            fala.step();
            return;
        }
        fala.step();
    }
};

/// The kit's after-frame update, the line's step and both speakers' gestures.
void sceneFrame(benchmark::State& state) {
    Conversa c;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            c.Falar();
            c.dele->onLateUpdate();
            c.doVendedor->onLateUpdate();
            c.cena->onLateUpdate();
        },
        "allocations/frame");
}
BENCHMARK(sceneFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Both speakers' gestures alone, the seller talking.
void gestures(benchmark::State& state) {
    Conversa c;
    c.doVendedor->Falando = true;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            c.dele->onLateUpdate();
            c.doVendedor->onLateUpdate();
        },
        "allocations/frame");
}
BENCHMARK(gestures)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
