// What the bike waiting to be stolen costs the ride, in the town: the player on his running bike 100 m from the
// locked bike at its kerbside spot, the mission's own step of a frame timed alone (its context action every 0.12 s,
// the parked bike examined every 0.5 s), within 0.05 ms and allocating nothing; and the same step while a pursuit
// lasts and one of the mission's chase cars waits for room, tried once a second.

#include "City.h"
#include "Frames.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/policecar/PoliceCars.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/ApproachPoint.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/boot/ZavivuvAzuvBoot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::frames;
using KelsaXJ6::MissaoDaXJ6;

constexpr float kAwayFromTheBike = 100;

struct Street {
    Ref<MissaoDaXJ6> missao;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> bike;

    Street() {
        bench::startCityAt(10);
        missao = MissaoDaXJ6::Instancia();
        if (!missao) {
            missao = SceneObject::create("Missao da XJ6")->add<MissaoDaXJ6>();
            missao->Locais = std::make_shared<KelsaXJ6::LugaresDaXJ6>();
            missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico")->add<onfoot::ApproachPoint>();
        }
        onfoot::CharacterMotor& player = *KelsaPersonagem::JogadorAtivo::Raiz()->get<onfoot::CharacterMotor>();
        const KelsaXJ6::LugaresDaXJ6::Vaga spot = missao->Pontos().at(0);
        player.place(spot.Posicao + Vec3{0, 0.1f, 3}, {});
        frames(2);
        missao->m_ModeloAtual = "Roubada_XRE";
        missao->m_Planejada = true;
        if (!missao->GarantirMotoParada()) throw std::runtime_error("no bike waits to be stolen");
        // At another spot about 100 m off, on a bike of his own with the engine running.
        const auto& spots = missao->Pontos();
        const auto there = std::ranges::find_if(spots, [&](const auto& other) {
            return std::abs(distance(other.Posicao, spot.Posicao) - kAwayFromTheBike) < 15;
        });
        if (there == spots.end()) throw std::runtime_error("no spot 100 m from the first");
        const Quat heading = Quat::euler(0, there->Rumo, 0);
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")).get(),
                     there->Posicao + Vec3{0, 0.3f, 0}, heading)
                   ->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        frames(60);
        if (!bench::mountFromLeft(player, *bike, heading)) throw std::runtime_error("the player did not get on");
        bike->IgnicaoAtiva()->Ligar();
        frames(120);
        missao->setEnabled(false);
        frames(2);
    }
    ~Street() { Loop::reset(); }

    void step() const {
        missao->onUpdate();
        missao->onLateUpdate();
    }
};

/// The mission's step of a riding frame with the locked bike waiting 100 m away.
void ridingPastAWaitingBike(benchmark::State& state) {
    Street street;
    bench::timeAfterEachFrame(
        state, [&](int64_t) { street.step(); }, "allocations/frame");
    state.counters["bike_waiting"] = street.missao->m_Moto ? 1 : 0;
}
BENCHMARK(ridingPastAWaitingBike)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The same step in a pursuit, with one of the mission's chase cars waiting for room, tried once a second: a car
/// placed is put back to wait again, off the clock.
void aChaseCarWaiting(benchmark::State& state) {
    Street street;
    const Ref<SceneObject> car = clone(Resources::loadTemplate(content::kChaseCar).get());
    car->setActive(false);
    ZavivuvAzuv::NivelDeProcura::Forcar(1);
    const Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI> waiting = car->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
    // A game bakes the police's mesh on a worker once the player has arrived, long before a pursuit, and holds their
    // questions until it is there. This city comes without the way in, so its first place sought baked the whole mesh
    // on the clock: it is asked for here, before it.
    if (!ZavivuvAzuv::ZavivuvAzuvNavMesh::Garantir() || !Navigation::nearestPoint(car->transform()->position(), 50))
        throw std::runtime_error("the town has no police mesh");
    int placed = 0;
    for (auto _ : state) {
        if (car->activeSelf()) {
            car->setActive(false);
            ++placed;
        }
        if (street.missao->m_ViaturasPendentes.empty()) street.missao->m_ViaturasPendentes = {waiting};
        // The pursuit goes on, though no unit of it is out.
        if (ZavivuvAzuv::NivelDeProcura::Estrelas() == 0) ZavivuvAzuv::NivelDeProcura::Forcar(1);
        frames(1);
        const auto start = std::chrono::steady_clock::now();
        street.step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["placed"] = placed;
}
BENCHMARK(aChaseCarWaiting)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
