/*
 * Films the T's head from beyond it, off to the player's right and a little above, placing the
 * camera afresh from the T's pose at each late update. Posicionar eases the camera in, brings it
 * in front of obstacles, adds the jolt of a slap and then lets FugirDaRoda turn the view away from
 * the wheel. The animation must have posed the T earlier in the frame, or the picture trails
 * behind it. s_Atual holds the latest one created, which is the one a jolt reaches.
 */
#include "game/crime/lockpick/CloseDoT.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"
#include "game/crime/lockpick/RodaDoT.h"

namespace KelsaXJ6 {

Ref<CloseDoT> CloseDoT::Ligar(Ref<Transform> jogador) {
    const Ref<Camera> principal = Camera::main();
    if (!principal || !jogador) return nullptr;
    const Ref<CloseDoT> close = SceneObject::create("Close do T")->add<CloseDoT>();
    close->m_Jogador = std::move(jogador);
    close->m_Desde = Time::now();
    close->Montar(principal, 48);
    // Placed once right away, after the player and start time it reads are set, so the first
    // picture does not wait for a late update.
    close->Posicionar();
    return close;
}

void CloseDoT::Zerar() {
    CloseContado::Zerar();
    *s_Atual = nullptr;
}

void CloseDoT::Tremer(float amplitude) {
    const Ref<CloseDoT> atual = *s_Atual;
    if (!atual) return;
    atual->m_Tremor = amplitude;
    atual->m_TremorDesde = Time::now();
}

void CloseDoT::onCreate() {
    CloseContado::onCreate();
    *s_Atual = Ref<CloseDoT>(this);
}

void CloseDoT::onDestroy() {
    // A newer close-up may have taken the slot already, and it must survive the end of this one.
    if ((*s_Atual).get() == this) *s_Atual = nullptr;
    CloseContado::onDestroy();
}

void CloseDoT::onLateUpdate() {
    Posicionar();
}

void CloseDoT::Posicionar() {
    const Ref<AnimacaoDoT> animacao = AnimacaoDoT::Instancia();
    const Ref<ModeloDoT> t = animacao ? animacao->Modelo() : nullptr;
    if (!t || !m_Jogador || !m_Camera) return;
    const Vec3 cima = Vec3::up();
    Vec3 frente = (t->transform()->position() - m_Jogador->position()).flat();
    if (frente.lengthSquared() > 1e-4f)
        frente = frente.normalized();
    else
        frente = m_Jogador->forward();
    const Vec3 direita = cross(cima, frente);
    const Vec3 olhar = t->Topo() - frente * 0.16f - cima * 0.02f;

    const float agora = Time::now();
    const float e = math::clamp01((agora - m_Desde) / k_Entrada);
    // Starts at one and a half times the final distance and slows as it arrives: halfway through
    // the 0.6 seconds the factor is already about 1.06.
    const float k = 1.5f - 0.5f * (1 - (1 - e) * (1 - e) * (1 - e));
    Vec3 ponto = olhar + (direita * 0.38f + frente * 0.95f + cima * 0.4f) * k;

    const float distancia = (ponto - olhar).length();
    if (distancia > 0.01f) {
        const Vec3 direcao = (ponto - olhar) / distancia;
        std::array<RayHit, 12>& toques = *s_Toques;
        const int n =
            Physics::raycastAll(olhar, direcao, toques, distancia + 0.1f, Physics::kDefaultMask, Triggers::Ignore);
        float maisPerto = distancia + 0.1f;
        for (int i = 0; i < n; ++i) {
            const RayHit& toque = toques[size_t(i)];
            // Hits that carry a body and the player's own colliders do not block the view; what
            // remains is taken as the scenery.
            if (toque.body || !toque.collider) continue;
            if (toque.collider->transform()->isChildOf(m_Jogador.get())) continue;
            maisPerto = std::min(maisPerto, toque.distance);
        }
        // The camera stops 12 cm before the obstacle, but no nearer than 25 cm to the point it
        // looks at: a wall at 0.80 m puts it at 0.68 m.
        if (maisPerto < distancia + 0.1f) ponto = olhar + direcao * std::max(maisPerto - 0.12f, 0.25f);
    }

    const float tremendo = agora - m_TremorDesde;
    // The swing fades to nothing over 0.12 seconds. It comes after the obstacle test, and the view
    // is still aimed at the same point.
    if (tremendo >= 0 && tremendo < 0.12f)
        ponto += Vec3::down() * ((1 - tremendo / 0.12f) * std::sin(90 * tremendo) * m_Tremor);

    m_Camera->transform()->setPose(ponto, Quat::look(olhar - ponto, Vec3::up()));
    FugirDaRoda(ponto, olhar);
}

void CloseDoT::FugirDaRoda(Vec3 ponto, Vec3 olhar) {
    // The share of the screen's width kept between the T's head and the wheel: room for the bar and the slapping hand.
    constexpr float k_Folga = 0.12f;
    const float largura = Window::size().x;
    if (const Ref<RodaDoT> roda = RodaDoT::NaTela(); roda && largura > 0) {
        const float alvo = std::min(0.5f, roda->BordaEsquerda() / largura - k_Folga);
        const float meia = math::tanDeg(m_Camera->fieldOfView / 2) * m_Camera->aspect();
        // Turns the wanted place across the screen into an angle. With the wheel's edge at 0.55 of
        // the width, the target is 0.43; if the half-width at unit distance is 0.8, the turn is
        // atan(0.14 * 0.8), about 6.4 degrees.
        m_Desvio = alvo < 0.5f ? math::atan2Deg((1 - 2 * alvo) * meia, 1) : 0;
    }
    if (m_Desvio == 0) return;
    m_Camera->transform()->setPose(ponto,
                                   Quat::angleAxis(m_Desvio, Vec3::up()) * Quat::look(olhar - ponto, Vec3::up()));
}

} // namespace KelsaXJ6
