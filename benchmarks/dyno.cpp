// What the dyno costs a frame of a second power run: its own frame and physics step, with the run's measurement, the
// spin of the wheel and roller, the live readout every 0.1 s and its glass screen, the graph drawn once, over the
// climb through the gears and on to the limiter, whose warning shows once a run. The glass screen and the run have 1 ms
// a frame, and no allocation a frame. The tuning's screens, the dyno's glass with the phone's apps, the body spring's
// bar and the camera's strip, may hold 4 MB in all.

#include "RidingYard.h"
#include "content/phone/Phone.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/tuning/AppCameraDaMoto.h"
#include "game/bike/tuning/AppGasEFreio.h"
#include "game/bike/tuning/AppMolejo.h"
#include "game/bike/tuning/AppZevova.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/PainelDaCameraDaMoto.h"
#include "game/bike/tuning/TelaDoDinamometro.h"
#include "game/phone/Celular.h"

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
    if (!tela->Avisando()) state.SkipWithError("the run never reached the limiter");
}
BENCHMARK(dynoRun)->UseManualTime()->Iterations(700)->Unit(benchmark::kMicrosecond);

/// What the tuning's screens hold once each has been shown: the apps "Molejo", "Gás e Freio" and "Zevova" opened in
/// turn, the body spring's bar and the camera's strip, and the dyno's glass and buttons with a result drawn. It is what
/// the heap and the resident memory give back once they are all destroyed; drawing is off, so the pictures' copies stay
/// in the heap where the game would hand them to the graphics.
void tuningScreensMemory(benchmark::State& state) {
    using KelsaCelular::Celular;
    for (auto _ : state) {
        const bench::RidingYard yard;
        content::addPhone(*SceneObject::create("Sistemas"));
        // As a scene's load would install them: the camera's app installs the body spring's and the module's first.
        KelsaCelular::AppCameraDaMoto::Instalar();
        KelsaCelular::AppGasEFreio::Instalar();
        buildMachine(yard.bike);
        bench::frames(60);
        const Ref<Dinamometro> dino = Dinamometro::Instancia();
        for (int i = 0; i < 400 && dino && dino->EstadoAtual() != Dinamometro::Estado::Pronto; ++i) bench::frames(1);
        if (!dino || !dino->Tela() || !Celular::Instancia()) return state.SkipWithError("no dyno or no phone");
        dino->Sair();
        bench::frames(10);

        std::vector<Ref<SceneObject>> screens;
        const auto open = [&](Ref<KelsaCelular::AppDoCelular> app) {
            if (!app) return;
            Celular::Instancia()->Abrir();
            Celular::Instancia()->AbrirApp(app);
            bench::frames(30);
            Celular::Instancia()->FecharOApp(false);
            Celular::Instancia()->Fechar();
            bench::frames(30);
            screens.push_back(app->object());
        };
        open(Find::first<KelsaCelular::AppMolejo>(Inactive::Include));
        open(Find::first<KelsaCelular::AppGasEFreio>(Inactive::Include));
        open(Find::first<KelsaCelular::AppZevova>(Inactive::Include));
        for (const Ref<Behaviour>& strip : {Ref<Behaviour>(KelsaCelular::BarraDoMolejo::Garantir()),
                                            Ref<Behaviour>(KelsaCelular::PainelDaCameraDaMoto::Garantir())}) {
            if (!strip) return state.SkipWithError("no bar or no strip");
            screens.push_back(strip->object());
        }
        KelsaCelular::BarraDoMolejo::Instancia()->Mostrar();
        bench::frames(30);
        KelsaCelular::BarraDoMolejo::Instancia()->Esconder();
        KelsaCelular::PainelDaCameraDaMoto::Instancia()->Mostrar();
        bench::frames(30);
        KelsaCelular::PainelDaCameraDaMoto::Instancia()->Esconder();
        bench::frames(30);
        if (screens.size() != 5) return state.SkipWithError("an app is missing");
        screens.push_back(dino->Tela()->object());

        const double heap = bench::heapMegabytes(), resident = bench::residentMegabytes();
        for (const Ref<SceneObject>& screen : screens)
            if (screen) destroy(screen);
        bench::frames(3);
        Resources::unloadUnused();
        bench::frames(3);
        state.counters["heap_mb"] = heap - bench::heapMegabytes();
        state.counters["mb"] = resident - bench::residentMegabytes();
    }
}
BENCHMARK(tuningScreensMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
