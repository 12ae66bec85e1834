// What the police's lights add to a frame at night: five chase cars' flashing light bars, the one shared light that
// the nearest of them lends its flash to, and the helicopter tracking the player with its searchlight, cone and
// glare. The budget allows one light for the whole city and no allocation a frame in the police's queries; the whole
// five-star chase at night must hold 1.5 ms mean and 20 allocations.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/player/Player.h"
#include "content/policecar/PoliceCars.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ZavivuvAzuv;

using bench::kFrame;

using bench::frames;

/// A flat square at 23:00 with the player in the middle, the scene's helicopter parked out of sight and a camera.
struct Night {
    Ref<HelicopteroDaPolicia> helicoptero;

    explicit Night(bool policia) {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                               bench::addFlatGround(4000, 4000, "Road");
                               content::addPlayer(nullptr, {{0, 0, 0}, {}});
                               const Ref<SceneObject> eye = SceneObject::create("Camera");
                               eye->setTag("MainCamera");
                               eye->add<Camera>();
                               eye->transform()->setPose({0, 6, -25}, Quat::euler(10, 0, 0));
                               const Ref<SceneObject> heli = SceneObject::create("Helicoptero");
                               heli->transform()->setPosition({0, -200, 0});
                               MeshRenderer::addTo(*heli, primitives::cube(), {});
                               for (const char* rotor : {"Helice Principal", "HeliceTraseira"})
                                   MeshRenderer::addTo(*SceneObject::create(rotor, heli.get()), primitives::cube(), {});
                           }));
        });
        KelsaClima::SistemaClimatico::FixarHora(23);
        if (policia) {
            for (int i = 0; i < 5; ++i) {
                const Ref<SceneObject> carro =
                    clone(Resources::loadTemplate(content::kChaseCar).get(),
                          Vec3(float(i - 2) * 6, 0.5f, -12.0f - 4.0f * float(i % 2)), Quat::identity());
                carro->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
                carro->get<MotoristaDaViatura>()->setEnabled(false);
                SistemaDeGiroflex::Extras.push_back(carro->getOrAdd<GiroflexDaViatura>());
            }
            RadioDaPolicia::PosicaoConhecida = Vec3();
            helicoptero = HelicopteroDaPolicia::Criar(KelsaPersonagem::JogadorAtivo::Raiz());
            helicoptero->transform()->setPosition({30, 45, 20});
        }
        frames(240);
    }
};

/// A frame at night, without the police (0) and with five light bars and the helicopter's searchlight (1).
void policeLightsAtNight(benchmark::State& state) {
    const Night night(state.range(0) == 1);
    bench::wholeFrames(state, "allocations/frame");
    int lit = 0;
    for (const Ref<GiroflexDaViatura>& bar : Find::all<GiroflexDaViatura>()) lit += bar->Aceso() ? 1 : 0;
    state.counters["bars lit"] = lit;
    const Ref<SistemaDeGiroflex> sistema = SistemaDeGiroflex::Instancia;
    state.counters["shared lights on"] = sistema && sistema->Luz() && sistema->Luz()->enabled() ? 1 : 0;
    state.counters["searchlight on"] =
        night.helicoptero && night.helicoptero->Spot() && night.helicoptero->Spot()->enabled() ? 1 : 0;
    Loop::reset();
}
BENCHMARK(policeLightsAtNight)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace
