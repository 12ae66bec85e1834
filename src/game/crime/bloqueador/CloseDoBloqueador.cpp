#include "game/crime/CloseDoBloqueador.h"

#include "engine/render/Camera.h"

namespace KelsaBloqueador {

bool CloseDoBloqueador::Ativo() {
    return *s_Vivas > 0;
}

void CloseDoBloqueador::Zerar() {
    *s_Vivas = 0;
}

Ref<CloseDoBloqueador> CloseDoBloqueador::Ligar(Ref<Transform> aparelho, Ref<Transform> jogador) {
    const Ref<Camera> principal = Camera::main();
    if (!principal || !aparelho || !jogador) return nullptr;
    const Ref<CloseDoBloqueador> close = SceneObject::create("Close do bloqueador")->add<CloseDoBloqueador>();
    close->m_Aparelho = std::move(aparelho);
    close->m_Jogador = std::move(jogador);
    close->m_Desde = Time::now();
    close->Montar(principal);
    close->Posicionar();
    return close;
}

void CloseDoBloqueador::Desligar() {
    Devolver();
    destroy(object().get());
}

void CloseDoBloqueador::Devolver() {
    if (m_Calou && m_Principal) m_Emprestada.Devolver();
    m_Principal = nullptr;
    m_Calou = false;
}

void CloseDoBloqueador::onCreate() {
    *s_Vivas += 1;
}

void CloseDoBloqueador::onDestroy() {
    *s_Vivas = std::max(0, *s_Vivas - 1);
    Devolver();
}

void CloseDoBloqueador::onLateUpdate() {
    Posicionar();
}

void CloseDoBloqueador::Montar(const Ref<Camera>& principal) {
    m_Camera = object()->add<Camera>();
    m_Camera->copyFrom(*principal);
    if (m_Camera->background != Background::Sky && m_Camera->background != Background::Color)
        m_Camera->background = Background::Sky;
    // Never found as the main camera itself.
    object()->setTag("Untagged");
    m_Camera->depth = principal->depth + 5;
    m_Camera->setTarget(nullptr);
    m_Camera->nearPlane = 0.03f;
    m_Camera->fieldOfView = 42;
    m_Principal = principal;
    m_Emprestada.Calar(principal, false);
    m_Calou = true;
}

void CloseDoBloqueador::Posicionar() {
    if (!m_Aparelho || !m_Jogador || !m_Camera) return;
    const Vec3 alvo = m_Aparelho->position() - m_Aparelho->up() * 0.015f;
    const float u = math::clamp01((Time::now() - m_Desde) / k_Entrada);
    const float e = 1 - (1 - u) * (1 - u) * (1 - u);
    const float fator = 1.6f - 0.6f * e;
    const Vec3 ponto =
        alvo + (m_Jogador->right() * 0.18f + m_Jogador->up() * 0.26f - m_Jogador->forward() * 0.11f) * fator;
    m_Camera->transform()->setPose(ponto, Quat::look(alvo - ponto, Vec3::up()));
}

} // namespace KelsaBloqueador
