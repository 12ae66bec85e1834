// What a dirty bike adds to a riding frame in the town's traffic: the player's bikes' dirt, which grows the level of
// the ridden bike twice a second from a ray at the ground, and its dirt model, which follows the bike's parts and
// sends its cells to the chip when they change. Together at most 0.05 ms a frame and no allocation.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "drive/Lanes.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaLavaRapido::SujeiraDasMotosDoJogador;
using KelsaLavaRapido::SujeiraDoVeiculo;

/// Holds the ridden bike at the reference speed along its heading.
class DozeMetros : public Behaviour {
public:
    void onPhysicsStep() {
        const Ref<Brivo_Pro::BrivoBikeController> moto = get<Brivo_Pro::BrivoBikeController>();
        if (!moto || !moto->bikeReferences.BikeRb || !moto->bikeReferences.Rotator) return;
        const Ref<RigidBody> corpo = moto->bikeReferences.BikeRb;
        const Vec3 frente = moto->bikeReferences.Rotator->forward().flat().normalized();
        corpo->setVelocity(frente * 12 + Vec3::up() * corpo->velocity().y);
    }
};

void ridingDirty(benchmark::State& state) {
    bench::startCityAt(10);
    const Ref<onfoot::CharacterMotor> player = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    const Pose road = drive::nearestLane(player->transform()->position());
    const Ref<SceneObject> bike = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")),
                                        road.position + Vec3(0, 0.3f, 0), road.rotation);
    bike->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
    const auto ride = bike->get<KelsaBikeIntegration::LqmBikeDriveSource>();
    frames(60);
    bench::mountFromLeft(*player, *ride);
    const Ref<SujeiraDasMotosDoJogador> dirtOfBikes = SujeiraDasMotosDoJogador::Instancia();
    if (!ride->Montado() || !dirtOfBikes) return state.SkipWithError("no bike ridden with the car wash on");
    SujeiraDasMotosDoJogador::Definir(bike->get<KelsaVeiculos::VeiculoDaGaragem>(), 0.5f);
    const Ref<SujeiraDoVeiculo> dirt = bike->get<SujeiraDoVeiculo>();
    if (!dirt) return state.SkipWithError("the bike shows no dirt");
    bike->add<DozeMetros>();
    frames(120);
    // Off the loop, their steps are run here once a frame, timed alone.
    dirtOfBikes->setEnabled(false);
    dirt->setEnabled(false);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            dirtOfBikes->onUpdate();
            dirt->onLateUpdate();
        },
        "allocations/frame");
    state.counters["kmh"] =
        ride->get<Brivo_Pro::BrivoBikeController>()->bikeReferences.BikeRb->velocity().length() * 3.6f;
    Loop::reset();
}
BENCHMARK(ridingDirty)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
