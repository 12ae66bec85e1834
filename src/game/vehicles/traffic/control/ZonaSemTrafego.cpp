/*
 * Keeps a circle free of traffic by pairing a Qzt_DontSpawnAround of the same radius with a sweep,
 * ten times a second, that sends the cars inside back to the spawner. Opening or moving the zone
 * sweeps at once; closing it destroys the object that carries both.
 */
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

namespace KelsaVeiculos {
namespace {

constexpr float k_Intervalo = 0.1f;
constexpr float k_RaioMinimo = 5;

} // namespace

Ref<ZonaSemTrafego> ZonaSemTrafego::Abrir(Vec3 centro, float raio, std::string_view motivo) {
    const Ref<SceneObject> objeto = SceneObject::create(fmt::format("Zona sem trafego ({})", motivo));
    const Ref<ZonaSemTrafego> zona = objeto->add<ZonaSemTrafego>();
    // The radius must be set before Mover, which already clears the road with it.
    zona->m_Raio = math::max(raio, k_RaioMinimo);
    objeto->add<Qzt_DontSpawnAround>()->radius = zona->m_Raio;
    zona->Mover(centro);
    return zona;
}

void ZonaSemTrafego::Fechar(Ref<ZonaSemTrafego>& zona) {
    if (zona) zona->Fechar();
    zona = nullptr;
}

void ZonaSemTrafego::Mover(Vec3 centro) {
    transform()->setPosition(centro);
    Limpar();
}

void ZonaSemTrafego::onUpdate() {
    if (Time::now() < m_Proxima) return;
    m_Proxima = Time::now() + k_Intervalo;
    Limpar();
}

void ZonaSemTrafego::Limpar() {
    // The search is made once per zone, even if it finds nothing.
    if (!std::exchange(m_ProcureiOSpawner, true)) m_Spawner = Find::first<Qzt_TrafficSpawner>(Inactive::Include);
    if (!m_Spawner) return;
    for (const Ref<Qzt_CarController>& carro : m_Spawner->spawnedTrafficVehicles) {
        if (!carro || !carro->object()->activeSelf()) continue;
        // Height is ignored, so cars on a bridge above or a road below are cleared too.
        if (distance(carro->transform()->position().xz(), transform()->position().xz()) > m_Raio) continue;
        m_Spawner->DeactivateVehicle(carro);
        ++m_Tirados;
    }
}

} // namespace KelsaVeiculos
