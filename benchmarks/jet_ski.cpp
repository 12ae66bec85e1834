// What a ridden jet ski costs a physics step: its water step, timed alone after each frame, with the rider holding
// some throttle and steering, in open water (0) and in the shallows (1), where it looks for a way out as well. Its
// share is 0.05 ms a step and no allocation. The step is run once more than the loop runs it, which only pushes the
// jet a little harder.

#include "Measure.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/world/weather/MarMobile.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaJet::JetSki;

/// A sea 400 m square over a bed `fundo` deep, and a ridden jet in its middle.
Ref<JetSki> jetNoMar(float fundo) {
    Loop::reset();
    Time::useVirtualClock();
    Physics::install();
    const Ref<SceneObject> mar = SceneObject::create("Mar");
    mar->transform()->setLocalScale({40, 1, 40});
    mar->add<MeshRenderer>()->setMesh(primitives::plane());
    mar->add<KelsaMar::MarMobile>();
    const Ref<SceneObject> leito = SceneObject::create("Leito");
    leito->transform()->setPosition({0, -fundo - 1, 0});
    leito->add<BoxCollider>()->setSize({400, 2, 400});
    KelsaJet::AguaDoMar::NoBoot();

    const Ref<SceneObject> raiz = SceneObject::create("Jet");
    raiz->transform()->setPosition({0, 0, -150});
    const Ref<JetSki> jet = raiz->add<JetSki>();
    jet->Montar(nullptr, nullptr, nullptr);
    jet->IrParaAAgua({}, {});
    bench::frames(60);
    jet->Pilotado = true;
    jet->Acelerador = 0.4f;
    jet->Guidao = 0.3f;
    bench::frames(120);
    return jet;
}

void waterStep(benchmark::State& state) {
    const bool raso = state.range(0) == 1;
    const Ref<JetSki> jet = jetNoMar(raso ? 0.5f : 8);
    bench::timeAfterEachFrame(state, [&](int64_t) { jet->onPhysicsStep(); });
    const bool certo = jet && jet->Estado() == JetSki::Fase::NaAgua && jet->NoRaso == raso && jet->Molhado > 0;
    if (!certo) state.SkipWithError("the jet left the water it was measured in");
    Loop::reset();
}
BENCHMARK(waterStep)->Arg(0)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
