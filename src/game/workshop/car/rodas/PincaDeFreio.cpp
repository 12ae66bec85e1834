/*
 * Keeps a brake caliper on its wheel after the frame's updates. Position comes from the wheel, but
 * rotation from the collider's transform and steering angle, so the caliper steers without
 * following the wheel model's own rotation. Camber and caster are added last.
 */
#include "game/workshop/PincaDeFreio.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace KelsaRodas {

void PincaDeFreio::onCreate() {
    m_Renderizador = get<Renderer>();
}

void PincaDeFreio::onLateUpdate() {
    if (!m_Roda) {
        if (m_Renderizador) m_Renderizador->setEnabled(false);
        return;
    }
    const bool ativa = m_Roda->object()->activeInHierarchy();
    if (m_Renderizador) m_Renderizador->setEnabled(ativa);
    if (!ativa) return;
    const Ref<engine::WheelCollider> colisor = m_Roda->Colisor();
    if (!colisor) return;

    const Transform& eixo = *colisor->transform();
    // Read right to left: the caliper's place on the disc, then steering, then the collider's
    // orientation. The pose is rebuilt each frame, so the tilts below don't add up.
    transform()->setPose(m_Roda->transform()->position(),
                         eixo.rotation() * Quat::angleAxis(colisor->steerAngle(), Vec3::up()) * m_RotacaoNaRoda);

    const Ref<Vekt_WheelCollider> roda = m_Roda->RodaDoVkt();
    if (!roda || (math::abs(roda->camber) <= 0.001f && math::abs(roda->caster) <= 0.001f)) return;
    // The tilt mirrors with the side: camber 2 turns by -2 where local x is negative.
    const float sinal = roda->transform()->localPosition().x < 0 ? -1.0f : 1.0f;
    const Vec3 aqui = transform()->position();
    transform()->rotateAround(aqui, roda->transform()->forward(), sinal * roda->camber);
    transform()->rotateAround(aqui, roda->transform()->right(), sinal * roda->caster);
}

} // namespace KelsaRodas
