#include "game/bike/falls/TomboDaMoto.h"

#include "engine/physics/Physics.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

void TomboDaMoto::onCreate() {
    m_Ponte = get<LqmBikeDriveSource>();
    m_Moto = m_Ponte && m_Ponte->Controlador() ? m_Ponte->Controlador() : get<Brivo_Pro::BrivoBikeController>();
}

void TomboDaMoto::onLateUpdate() {
    if (m_Ponte && m_Ponte->Montado()) Cancelar();
}

void TomboDaMoto::Cancelar() {
    m_Casco.reset();
    m_Apoio.reset();
}

const CascoDaMoto& TomboDaMoto::MontarCasco(Vec3 apoioLocal, const Pose& gravada, const Plane& chao) {
    m_Apoio.reset();
    return m_Casco.emplace(CascoDaMoto::DeQueda(*m_Moto, meiaLarguraDoPneu, apoioLocal, gravada, chao));
}

void TomboDaMoto::MontarApoio() {
    m_Apoio = CascoDaMoto::DeApoio(*m_Moto, meiaLarguraDoPneu);
}

std::optional<Plane> TomboDaMoto::MedirChaoEm(Vec3 ponto) const {
    const Ref<SceneObject> piloto = m_Ponte ? m_Ponte->Piloto() : nullptr;
    std::array<RayHit, 8> toques;
    const int quantos = Physics::raycastAll(ponto + Vec3::up() * 2, Vec3::down(), toques, 6,
                                            m_Moto->bikeSettings.drivableLayerMask, Triggers::Ignore);
    for (const RayHit& toque : std::span(toques).first(quantos)) {
        const Transform& onde = *toque.collider->transform();
        if (!onde.isChildOf(transform()) && !(piloto && onde.isChildOf(piloto->transform())))
            return Plane(toque.normal, toque.point);
    }
    return std::nullopt;
}

std::optional<float> TomboDaMoto::FolgaDoCasco() {
    const Ref<Transform> inclinacao = m_Moto ? m_Moto->bikeReferences.LeanTransform : nullptr;
    const std::optional<Plane> chao = inclinacao ? MedirChaoEm(m_Moto->transform()->position()) : std::nullopt;
    if (!chao) return std::nullopt;
    if (!m_Casco && !m_Apoio) MontarApoio();
    return (m_Casco ? *m_Casco : *m_Apoio).Folga(inclinacao->pose(), *chao);
}

} // namespace KelsaBikeIntegration
