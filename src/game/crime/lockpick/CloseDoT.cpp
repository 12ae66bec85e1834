#include "game/crime/lockpick/CloseDoT.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"

namespace KelsaXJ6 {

Ref<CloseDoT> CloseDoT::Ligar(Ref<Transform> jogador) {
    const Ref<Camera> principal = Camera::main();
    if (!principal || !jogador) return nullptr;
    const Ref<CloseDoT> close = SceneObject::create("Close do T")->add<CloseDoT>();
    close->m_Jogador = std::move(jogador);
    close->m_Desde = Time::now();
    close->Montar(principal);
    close->Posicionar();
    return close;
}

bool CloseDoT::Ativo() {
    return *s_Vivas > 0;
}

void CloseDoT::Tremer(float amplitude) {
    const Ref<CloseDoT> atual = *s_Atual;
    if (!atual) return;
    atual->m_Tremor = amplitude;
    atual->m_TremorDesde = Time::now();
}

void CloseDoT::Desligar() {
    Devolver();
    destroy(object().get());
}

void CloseDoT::onCreate() {
    *s_Vivas += 1;
    *s_Atual = Ref<CloseDoT>(this);
}

void CloseDoT::onDestroy() {
    *s_Vivas = std::max(0, *s_Vivas - 1);
    if ((*s_Atual).get() == this) *s_Atual = nullptr;
    Devolver();
}

void CloseDoT::onLateUpdate() {
    Posicionar();
}

void CloseDoT::Montar(const Ref<Camera>& principal) {
    m_Camera = object()->add<Camera>();
    m_Camera->copyFrom(*principal);
    // A main camera another view has already silenced would hand over its emptied layers: take them as it had them.
    static_cast<CameraSettings&>(*m_Camera) = KelsaCelular::CameraEmprestada::Original(principal);
    if (m_Camera->background != Background::Sky && m_Camera->background != Background::Color)
        m_Camera->background = Background::Sky;
    object()->setTag("Untagged");
    m_Camera->depth = principal->depth + 5;
    m_Camera->setTarget(nullptr);
    m_Camera->nearPlane = 0.03f;
    m_Camera->fieldOfView = 48;
    // Drawn over it at the screen's full size, the main camera is passed over; emptied as well, it costs nothing
    // should anything else draw it.
    m_Principal = principal;
    m_Emprestada.Calar(principal, false);
    m_Calou = true;
}

void CloseDoT::Devolver() {
    if (m_Calou && m_Principal) m_Emprestada.Devolver();
    m_Principal = nullptr;
    m_Calou = false;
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
            if (toque.body || !toque.collider) continue;
            if (toque.collider->transform()->isChildOf(m_Jogador.get())) continue;
            maisPerto = std::min(maisPerto, toque.distance);
        }
        if (maisPerto < distancia + 0.1f) ponto = olhar + direcao * std::max(maisPerto - 0.12f, 0.25f);
    }

    const float tremendo = agora - m_TremorDesde;
    if (tremendo >= 0 && tremendo < 0.12f)
        ponto += Vec3::down() * ((1 - tremendo / 0.12f) * std::sin(90 * tremendo) * m_Tremor);

    m_Camera->transform()->setPose(ponto, Quat::look(olhar - ponto, Vec3::up()));
}

} // namespace KelsaXJ6
