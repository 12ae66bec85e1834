// What a ridden jet ski's sound, spray, handlebar and speedometer cost a frame, on a calm sea off a flat bed: the
// four engine layers and the water cross-faded, the four spray systems fed, the bar posed and the speed written, on
// top of the whole frame they run in. Their share is 0.02 ms and no allocation: the speedometer's texts are made
// once, so a steady or changing speed allocates nothing.

#include "GameStart.h"
#include "Measure.h"
#include "content/jet/JetSkiModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/SomDoJet.h"
#include "game/vehicles/jet/SprayDoJet.h"
#include "game/vehicles/jet/TelaDoJet.h"
#include "game/world/weather/MarMobile.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaJet::JetSki;

void mar() {
    const Ref<SceneObject> mar = SceneObject::create("Mar");
    mar->transform()->setLocalScale({40, 1, 40});
    mar->add<MeshRenderer>()->setMesh(primitives::plane());
    mar->add<KelsaMar::MarMobile>();
    const Ref<SceneObject> leito = SceneObject::create("Leito");
    leito->transform()->setPosition({0, -9, 0});
    leito->add<BoxCollider>()->setSize({400, 2, 400});
}

void effects(benchmark::State& state) {
    bench::startGameIn("Banco do jet", [] {
        *KelsaBoot::ProximaAtualizacao::JetSki = true;
        Scenes::define("Banco do jet", SceneRecipe::Build(mar));
    });
    KelsaJet::AguaDoMar::NoBoot();
    const Ref<JetSki> jet = JetSki::Criar(content::jetSkiModel(nullptr, {0, 0, 0})->transform(), nullptr);
    if (!jet) return state.SkipWithError("no jet");
    jet->IrParaAAgua({}, {});
    bench::frames(60);
    jet->Pilotado = true;
    jet->Acelerador = 0.7f;
    jet->Guidao = 0.4f;
    bench::frames(240);
    const Ref<KelsaJet::SomDoJet> som = jet->object()->get<KelsaJet::SomDoJet>();
    const Ref<KelsaJet::SprayDoJet> spray = jet->object()->getInChildren<KelsaJet::SprayDoJet>();
    if (!som || !spray || !som->Motor()[0]) return state.SkipWithError("the jet has no sound or spray");
    // Mounting shows the speedometer, and so builds the overlay.
    KelsaJet::TelaDoJet::Velocidade(0);
    int particulas = 0;
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        // The bar swings, so that its pose is written each frame.
        jet->Guidao = frame % 120 < 60 ? 0.4f : -0.4f;
        som->onUpdate();
        spray->onUpdate();
        jet->PosarOGuidao();
        KelsaJet::TelaDoJet::Velocidade(jet->VelocidadeKmh);
        particulas = std::max(particulas, spray->Rabo()->particleCount() + spray->Rastro()->particleCount());
    });
    state.counters["kmh"] = jet->VelocidadeKmh;
    state.counters["particles"] = particulas;
    if (jet->Estado() != JetSki::Fase::NaAgua || jet->VelocidadeKmh < 10 || particulas == 0)
        state.SkipWithError("the jet was not under way in the water, throwing spray");
    Loop::reset();
}
BENCHMARK(effects)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
