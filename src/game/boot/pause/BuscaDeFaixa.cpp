/*
 * Picks the spot on a traffic lane where the player can be set down. The search starts at the
 * waypoint nearest to him and follows the nextWaypoint links. At each stop it measures ground and
 * heading, switches off the traffic cars found there, and only then tests the same box for other
 * bodies, because that test counts the traffic layer too. The first spot to pass is returned.
 */
#include "game/boot/pause/BuscaDeFaixa.h"

#include "engine/physics/Physics.h"
#include "game/police/Captura.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace KelsaUI {
namespace {

// Bounds the walk along the links, so that a lane that closes on itself cannot hold the search
// forever.
constexpr int k_Visitados = 6;
/// The world, bikes and cars.
constexpr LayerMask k_Obstaculos = Layers::bit(0) | Layers::bit(9) | Layers::bit(10);

// Metres.
constexpr float k_AcimaDoWaypoint = 2;
constexpr float k_MenorRumo = 0.1f;
// Half extents: the box is 4.4 wide, 2 high and 7 long, its length lying along the lane.
constexpr Vec3 k_MeiaCaixa{2.2f, 1, 3.5f};

using Ocupantes = std::array<Ref<Collider>, 64>;

LayerMask CamadaDoTrafego() {
    return Layers::mask({"Qzt_TrafficVehicle"});
}

Ref<Qzt_Waypoint> MaisPerto(Vec3 de) {
    const std::vector<Ref<Qzt_Waypoint>> todos = Find::all<Qzt_Waypoint>();
    const auto distancia = [de](const Ref<Qzt_Waypoint>& ponto) {
        return distance(ponto->transform()->position(), de);
    };
    return todos.empty() ? nullptr : *std::ranges::min_element(todos, {}, distancia);
}

PontoDaFaixa MedirFaixa(const Qzt_Waypoint& waypoint) {
    const Vec3 lugar = waypoint.transform()->position();
    // With no ground found from 2 m above, the waypoint's own position stands in for it.
    const Vec3 chao = ZavivuvAzuv::Captura::ChaoEstatico(lugar + Vec3::up() * k_AcimaDoWaypoint).value_or(lugar);

    const Ref<Qzt_Waypoint>& proximo = waypoint.nextWaypoint;
    const Vec3 rumo = proximo ? proximo->transform()->position() - lugar : waypoint.transform()->forward();
    // Links this short on the plane, such as one waypoint right above another, give no usable
    // heading, so the yaw is 0.
    if (std::hypot(rumo.x, rumo.z) < k_MenorRumo) return {chao, 0};
    // Yaw is measured from +Z towards +X and kept from 0 up to 360: a link pointing along -X gives
    // -90, stored as 270.
    return {chao, math::repeat(math::atan2Deg(rumo.x, rumo.z), 360)};
}

std::span<Ref<Collider>> NaCaixa(const PontoDaFaixa& ponto, LayerMask camadas, Ocupantes& ocupantes) {
    const Probe caixa = Probe::box(ponto.Chao + Vec3::up() * k_MeiaCaixa.y, k_MeiaCaixa, ponto.Rotacao());
    // The result is a view into the caller's array, which must outlive it and holds at most 64
    // colliders.
    return std::span(ocupantes).first(Physics::overlap(caixa, ocupantes, camadas, Triggers::Ignore));
}

void LimparTrafegoEm(const PontoDaFaixa& ponto) {
    Ocupantes ocupantes;
    for (const Ref<Collider>& colisor : NaCaixa(ponto, CamadaDoTrafego(), ocupantes)) {
        const Ref<Qzt_CarController> carro = colisor ? colisor->getInParent<Qzt_CarController>() : nullptr;
        // A car with several colliders turns up once for each; after the first has switched it
        // off, the others are skipped here.
        if (!carro || !carro->object()->activeInHierarchy()) continue;
        carro->object()->setActive(false);
        Log::info("[Pause] {} estava no lugar do respawn: devolvido ao pool do trafego.", carro->name());
    }
}

bool LugarLivre(const PontoDaFaixa& ponto, const Ref<RigidBody>& corpo, const Transform& jogador) {
    Ocupantes ocupantes;
    const std::span<Ref<Collider>> achados = NaCaixa(ponto, k_Obstaculos | CamadaDoTrafego(), ocupantes);
    if (achados.size() == ocupantes.size()) return false; // Anything may be among those that did not fit.
    return std::ranges::none_of(achados, [&](const Ref<Collider>& colisor) {
        // Colliders without a body do not block, so fixed scenery inside the box is ignored.
        return colisor->body() && colisor->body() != corpo && !colisor->transform()->isChildOf(&jogador);
    });
}

} // namespace

std::optional<PontoDaFaixa> AchouRua(Vec3 de, Ref<RigidBody> corpo, const Transform& jogador) {
    const Ref<Qzt_Waypoint> primeiro = MaisPerto(de);
    if (!primeiro) return std::nullopt;

    Ref<Qzt_Waypoint> waypoint = primeiro;
    for (int pulados = 0; waypoint && pulados < k_Visitados; ++pulados, waypoint = waypoint->nextWaypoint) {
        const PontoDaFaixa ponto = MedirFaixa(*waypoint);
        LimparTrafegoEm(ponto);
        if (!LugarLivre(ponto, corpo, jogador)) continue;
        if (pulados > 0) Log::info("[Pause] ponto da faixa ocupado: respawn {} waypoint(s) adiante.", pulados);
        return ponto;
    }
    Log::warning("[Pause] nenhum ponto livre na faixa em {} waypoints: respawn no primeiro mesmo assim.", k_Visitados);
    // Measured afresh, but not cleared again: the first step of the walk already did that.
    return MedirFaixa(*primeiro);
}

} // namespace KelsaUI
