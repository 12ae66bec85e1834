/*
 * Eases a weight towards the wanted gesture, then bends the right arm and hand over the pose the
 * animation left and lays the note between hand and finger. De attaches the component and caches
 * the bones; onLateUpdate then runs Posar, which reads the public wishes and keeps its progress in
 * m_Peso. PontoDaEntrega repeats the target formula of Posar at full reach, so a change to one
 * offset must be made in both.
 */
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"

#include "engine/animation/Animator.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/jobs/car_wash/ferramentas/MaoNaPistola.h"

namespace KelsaLavaRapido {

Ref<GestoDoCliente> GestoDoCliente::De(Ref<Animator> anim) {
    if (!anim || !anim->isHumanoid()) return nullptr;
    // Calling this again for the same object reuses the component and refreshes the bones, while
    // the note is built once.
    Ref<GestoDoCliente> g = anim->object()->get<GestoDoCliente>();
    if (!g) g = anim->object()->add<GestoDoCliente>();
    g->m_Anim = anim;
    g->m_Braco = anim->bone(HumanBone::RightUpperArm);
    g->m_Antebraco = anim->bone(HumanBone::RightLowerArm);
    g->m_Mao = anim->bone(HumanBone::RightHand);
    g->m_BracoE = anim->bone(HumanBone::LeftUpperArm);
    g->m_Medio = anim->bone(HumanBone::RightMiddleProximal);
    g->m_Indicador = anim->bone(HumanBone::RightIndexProximal);
    g->m_Minimo = anim->bone(HumanBone::RightLittleProximal);
    if (!g->m_Nota) {
        g->m_Nota = ModelosDoLavaRapido::Peca(
            ModelosDoLavaRapido::Primitiva::Cubo, anim->object().get(), {}, {0.075f, 0.004f, 0.15f}, {},
            ModelosDoLavaRapido::Cor({0.42f, 0.66f, 0.42f, 1}, 0.2f, 0), "Nota de dinheiro");
        if (g->m_Nota) g->m_Nota->setActive(false);
    }
    return g;
}

void GestoDoCliente::onLateUpdate() {
    int64_t b0 = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(b0);
    try {
        Posar(Time::delta());
    } catch (...) {
        // The measurement is closed on the error path too, so a throw from Posar can't leave it
        // open.
        CronometroDoLavaRapido::Parar(t0, b0);
        throw;
    }
    CronometroDoLavaRapido::Parar(t0, b0);
}

Vec3 GestoDoCliente::Alcance(Vec3 ombros) const {
    Vec3 d = Para ? (Para->transform()->position() - ombros).flat() : transform()->forward().flat();
    // A target straight above or below the shoulders leaves no flat direction, so the body's own
    // forward serves.
    if (d.lengthSquared() < 0.0001f) d = transform()->forward();
    return d.length() <= 0.00001f ? Vec3() : d.normalized();
}

std::optional<Vec3> GestoDoCliente::PontoDaEntrega() const {
    if (!m_Braco || !m_BracoE) return std::nullopt;
    const Vec3 c = (m_Braco->position() + m_BracoE->position()) * 0.5f;
    const Vec3 d = Alcance(c);
    return c + d * 0.42f + Vec3::down() * 0.22f + cross(Vec3::up(), d) * 0.1f;
}

void GestoDoCliente::Posar(float dt) {
    const float quer = SemPagar ? 0 : math::clamp01(Quer);
    // The weight moves 2.5 per second, so a full raise or lowering takes 0.4 s and never
    // overshoots the goal.
    m_Peso = m_Peso < quer ? std::min(m_Peso + 2.5f * dt, quer) : std::max(m_Peso - 2.5f * dt, quer);
    const bool mostra = m_Peso > 0.35f && !Entregou && !SemPagar;
    // The note is switched before the early return below, so it still disappears when the weight
    // reaches zero or a bone is absent.
    if (m_Nota && m_Nota->activeSelf() != mostra) m_Nota->setActive(mostra);
    if (m_Peso <= 0 || !m_Braco || !m_Mao || !m_BracoE) return;

    const Vec3 c = (m_Braco->position() + m_BracoE->position()) * 0.5f;
    const Vec3 d = Alcance(c);
    const Vec3 r = cross(Vec3::up(), d);
    const float p = math::clamp01(m_Peso);
    // Smooth start and stop: a weight of 0.25 gives about 0.16, 0.5 gives 0.5.
    const float w = 3 * p * p - 2 * p * p * p;
    MaoNaPistola::DoisOssos(m_Braco.get(), m_Antebraco.get(), m_Mao.get(),
                            c + d * 0.42f + Vec3::down() * 0.22f + r * 0.1f, r * 0.5f + Vec3::down() * 0.7f, w);
    Vec3 dedos = d - r * 0.15f;
    dedos = dedos.length() <= 0.00001f ? d : dedos.normalized();
    MaoNaPistola::Mao(m_Mao.get(), m_Medio.get(), m_Indicador.get(), m_Minimo.get(), true, dedos, Vec3::up(), w);
    if (!mostra || !m_Nota) return;
    const Vec3 dedo = m_Medio ? m_Medio->position() : m_Mao->position() + d * 0.08f;
    m_Nota->transform()->setPosition((dedo + m_Mao->position()) * 0.5f + Vec3::up() * 0.025f);
    if (d.lengthSquared() > 0) m_Nota->transform()->setRotation(Quat::look(d, Vec3::up()));
}

} // namespace KelsaLavaRapido
