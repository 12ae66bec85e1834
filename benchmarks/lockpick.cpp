// What breaking an ignition with the T costs, in the town: the player on foot beside a handlebar, the T seated in
// its cylinder and slapped twice a second, hits and misses, with the close-up on. The lock-pick's own passes of a
// frame (the tool driver with the grips, the arm, body and head posing and the finger closing, then the close-up
// camera) within 0.3 ms; the finger closing alone, both hands on the T, allocating nothing; and the whole of it with
// the wheel showing the running challenge, allocating nothing either.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "engine/animation/Animator.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/roubo/DesafioDaMicha.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using namespace KelsaXJ6;

struct Hammering {
    Ref<AnimacaoDoT> t;
    Ref<CloseDoT> close;
    Ref<Transform> handlebar;

    Hammering() {
        bench::startCityAt(10);
        const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
        const Transform& at = *player->transform();
        handlebar = SceneObject::create("Guidao de medida")->transform();
        handlebar->setPose(at.position() + at.forward() * 0.6f + Vec3(0, 0.98f, 0), at.rotation());
        const Vec3 ignition = handlebar->position() - at.forward() * 0.07f;
        const Vec3 axis = (Vec3::up() - at.forward() * 0.45f).normalized();
        t = AnimacaoDoT::Garantir();
        t->Carregar(player);
        frames(5);
        t->Encaixar(player, handlebar, ignition, axis, at.right(), std::nullopt);
        close = CloseDoT::Ligar(player->transform());
        frames(90);
        if (!t->Pronto()) throw std::runtime_error("the T never seated");
    }
    ~Hammering() { Loop::reset(); }

    /// A judged tap every half second, every third one a miss.
    void tap(int64_t frame) const {
        if (frame % 30 == 0) t->Bater(frame % 90 != 0);
    }
};

/// The lock-pick's own passes of a hammering frame, taken off the loop and timed alone.
void hammeringPasses(benchmark::State& state) {
    Hammering h;
    h.t->setEnabled(false);
    if (h.close) h.close->setEnabled(false);
    frames(2);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t frame) {
            h.tap(frame);
            h.t->onLateUpdate();
            if (h.close) h.close->onLateUpdate();
        },
        "allocations/frame");
    state.counters["seated"] = h.t->Agora == AnimacaoDoT::Etapa::Batendo ? 1 : 0;
}
BENCHMARK(hammeringPasses)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Both hands' fingers closed on the T as the posing closes them, after the frame's own pass: round the stem and on
/// the head.
void fingerClosing(benchmark::State& state) {
    Hammering h;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t frame) {
            h.tap(frame);
            const AnimacaoDoT& t = *h.t;
            for (const AnimacaoDoT::Braco* braco : {&t.m_E, &t.m_D}) {
                Vec3 f, lado;
                if (!t.Eixos(braco->mao, braco->dedos, f, lado)) continue;
                const AnimacaoDoT::Pegada g = braco->direita ? t.NaBarraDoLado(*braco, 0.075f) : t.NaHaste(*braco);
                MaoNoCilindro::Fechar(braco->dedos, g.dedos, g.palma, braco->direita, t.m_Escala, t.m_CapsT, 2, true,
                                      g.contato, g.eixo, g.raio, g.curva, g.p0, g.p1, g.p2, 1);
            }
        },
        "allocations/frame");
}
BENCHMARK(fingerClosing)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The lock-pick's passes with the wheel shown and the challenge running under it, as the mission drives them.
void withTheWheel(benchmark::State& state) {
    Hammering h;
    h.t->setEnabled(false);
    if (h.close) h.close->setEnabled(false);
    const Ref<RodaDoT> roda = RodaDoT::Criar();
    roda->Mostrar(nullptr, nullptr);
    DesafioDaMicha desafio(11, false);
    frames(2);
    uint64_t daRoda = 0;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t frame) {
            h.tap(frame);
            h.t->onLateUpdate();
            if (h.close) h.close->onLateUpdate();
            const uint64_t antes = allocationCount();
            desafio.Avancar(float(bench::kFrame));
            roda->Atualizar(&desafio, h.t->Pronto());
            if (frame % 30 == 0) roda->Resposta(frame % 90 != 0, desafio.Erros());
            daRoda += allocationCount() - antes;
        },
        "allocations/frame");
    state.counters["wheel allocations/frame"] = double(daRoda) / double(state.iterations());
}
BENCHMARK(withTheWheel)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
