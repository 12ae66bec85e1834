/*
 * Films the jammer up close during its use. Ligar needs a main camera to build on and returns null
 * without one; from then on each late update aims the shot again, so it follows the device and the
 * player.
 */
#include "game/crime/CloseDoBloqueador.h"

#include "engine/render/Camera.h"

namespace KelsaBloqueador {

Ref<CloseDoBloqueador> CloseDoBloqueador::Ligar(Ref<Transform> aparelho, Ref<Transform> jogador) {
    const Ref<Camera> principal = Camera::main();
    if (!principal || !aparelho || !jogador) return nullptr;
    const Ref<CloseDoBloqueador> close = SceneObject::create("Close do bloqueador")->add<CloseDoBloqueador>();
    close->m_Aparelho = std::move(aparelho);
    close->m_Jogador = std::move(jogador);
    close->m_Desde = Time::now();
    close->Montar(principal, 42);
    close->Posicionar();
    return close;
}

void CloseDoBloqueador::onLateUpdate() {
    Posicionar();
}

void CloseDoBloqueador::Posicionar() {
    if (!m_Aparelho || !m_Jogador || !m_Camera) return;
    const Vec3 alvo = m_Aparelho->position() - m_Aparelho->up() * 0.015f;
    const float u = math::clamp01((Time::now() - m_Desde) / k_Entrada);
    // Eases out cubically while the distance shrinks from 1.6 times the offset to 1: halfway
    // through k_Entrada, e is 0.875 and the factor 1.075.
    const float e = 1 - (1 - u) * (1 - u) * (1 - u);
    const float fator = 1.6f - 0.6f * e;
    const Vec3 ponto =
        alvo + (m_Jogador->right() * 0.18f + m_Jogador->up() * 0.26f - m_Jogador->forward() * 0.11f) * fator;
    m_Camera->transform()->setPose(ponto, Quat::look(alvo - ponto, Vec3::up()));
}

} // namespace KelsaBloqueador
