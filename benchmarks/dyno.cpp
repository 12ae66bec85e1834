// What the dyno costs a frame of a second power run: its own frame and physics step, with the run's measurement, the
// spin of the wheel and roller, the live readout every 0.1 s and its glass screen, the graph drawn once, over the
// climb through the gears. The issue gives the glass screen and the run 1 ms a frame, and no allocation a frame; the
// frame that reaches the limiter shows its warning, once a run, and is left out.

#include "RidingYard.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/TelaDoDinamometro.h"

namespace {

using namespace KelsaBikeIntegration;

/// A machine and a roller under the bike's rear wheel, as the town's dyno shed has them.
void buildMachine(const Ref<LqmBikeDriveSource>& bike) {
    const Ref<SceneObject> shed = SceneObject::create("Oficina");
    const Ref<SceneObject> machine = SceneObject::create("DinamometroMoto", shed.get());
    machine->transform()->setPose({0, 1.4f, 3}, Quat::look(Vec3::up(), Vec3::right()));
    MeshRenderer::addTo(*machine, primitives::cube(), {Material::lit("Maquina", Color::grey(0.3f))});
    const Vec3 wheel = bike->Controlador()->bikeReferences.RearWheel->position();
    const Ref<SceneObject> roller = SceneObject::create("Cylinder", shed.get());
    roller->transform()->setPose({wheel.x, -0.2166f, wheel.z}, Quat::look(Vec3::right()));
    roller->transform()->setLocalScale({0.4332f, 0.4332f, 1.3f});
    MeshRenderer::addTo(*roller, primitives::cube(), {Material::lit("Rolo", Color::grey(0.7f))});
}

void dynoRun(benchmark::State& state) {
    const bench::RidingYard yard;
    buildMachine(yard.bike);
    const Ref<Dinamometro> dino = Dinamometro::Instancia();
    for (int i = 0; i < 400 && dino && dino->EstadoAtual() != Dinamometro::Estado::Pronto; ++i) bench::frames(1);
    if (!dino || dino->EstadoAtual() != Dinamometro::Estado::Pronto || !dino->Tela()) {
        state.SkipWithError("the bike is not on the dyno");
        return;
    }
    // A first run leaves the texts as long as a run makes them; the second is timed.
    for (int run = 0; run < 2; ++run) {
        dino->PedirPassada();
        bench::frames(60);
        SimulatedInput::key(Key::W, true);
        bench::frames(2);
        dino->ComecarPassada();
        if (run == 1) break;
        bench::frames(660);
        SimulatedInput::key(Key::W, false);
        for (int i = 0; i < 1200 && dino->EstadoAtual() != Dinamometro::Estado::Resultado; ++i) bench::frames(1);
    }
    bench::frames(30);
    const Ref<TelaDoDinamometro> tela = dino->Tela();
    dino->setEnabled(false);
    tela->setEnabled(false);
    bench::timeAfterEachFrame(state, [&](int64_t) {
        dino->onPhysicsStep();
        dino->onUpdate();
        tela->onUpdate();
    });
    SimulatedInput::key(Key::W, false);
    if (dino->EstadoAtual() != Dinamometro::Estado::Passada) state.SkipWithError("the run did not last");
}
BENCHMARK(dynoRun)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

} // namespace
