/*
 * Lays conversation motion over the animated pose of a humanoid. Each late update saves the local
 * rotations of seven bones and then turns them; the saved values go back before the next update,
 * so the turns don't pile up. Em finds or adds the component and switches it on, while two
 * weights, for speech and for gaze, make the changes gradual. A shared list of enabled instances,
 * kept by onEnable and onDisable, is what DesfazerTodos walks.
 */
#include "game/missions/cena/GestosDeConversa.h"

#include "engine/animation/Animator.h"
#include "game/character/JogadorAtivo.h"

#include <cmath>

namespace KelsaMissaoMotoca {
namespace {

Static<std::vector<Ref<GestosDeConversa>>> s_Vivos;

} // namespace

void GestosDeConversa::Instalar() {
    // Before the mechanic pose undoes its own writes, since ours were laid over them.
    Loop::add(Phase::BeforeUpdate, DesfazerTodos, -10);
}

void GestosDeConversa::DesfazerTodos() {
    for (const Ref<GestosDeConversa>& g : *s_Vivos)
        if (g && g->m_Escreveu) g->Desfazer();
}

Ref<GestosDeConversa> GestosDeConversa::Em(Ref<SceneObject> quem, Ref<SceneObject> olharPara, float animo) {
    if (!quem) return nullptr;
    Ref<Animator> anim = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(quem.get());
    if (!anim) anim = quem->getInChildren<Animator>();
    if (!anim || !anim->isHumanoid()) return nullptr;
    Ref<GestosDeConversa> gestos = anim->get<GestosDeConversa>();
    if (!gestos) gestos = anim->object()->add<GestosDeConversa>();
    // Set on every call; onCreate falls back to the animator's own transform only when this is
    // empty.
    gestos->m_Raiz = quem->transform();
    gestos->OlharPara = std::move(olharPara);
    gestos->Animo = animo;
    gestos->Ligado = true;
    // onCreate disables the component when it finds no humanoid animator, and that state must not
    // be reversed here.
    if (!gestos->enabled() && gestos->m_Anim) gestos->setEnabled(true);
    return gestos;
}

void GestosDeConversa::onCreate() {
    m_Anim = get<Animator>();
    // Shifts the noise and the sway in time, so that two speakers don't move in step.
    m_Semente = Random::value() * 50;
    if (!m_Raiz) m_Raiz = transform();
    if (!m_Anim || !m_Anim->isHumanoid()) {
        m_Anim = nullptr;
        setEnabled(false);
        return;
    }
    m_Cabeca = m_Anim->bone(HumanBone::Head);
    m_Pescoco = m_Anim->bone(HumanBone::Neck);
    m_Peito = m_Anim->bone(HumanBone::Chest);
    if (!m_Peito) m_Peito = m_Anim->bone(HumanBone::Spine);
    m_BracoD = m_Anim->bone(HumanBone::RightUpperArm);
    m_AnteD = m_Anim->bone(HumanBone::RightLowerArm);
    m_BracoE = m_Anim->bone(HumanBone::LeftUpperArm);
    m_AnteE = m_Anim->bone(HumanBone::LeftLowerArm);
}

void GestosDeConversa::onEnable() {
    (*s_Vivos).push_back(Ref<GestosDeConversa>(this));
}

void GestosDeConversa::onDisable() {
    // Once out of the list DesfazerTodos no longer reaches this instance, so the pose is put back
    // now.
    if (m_Escreveu) Desfazer();
    std::erase(*s_Vivos, Ref<GestosDeConversa>(this));
}

void GestosDeConversa::Parar() {
    Ligado = false;
    Falando = false;
    destroy(this);
}

float GestosDeConversa::Ruido(float velocidade, float canal) const {
    return 2 * math::perlin(Time::now() * velocidade + m_Semente, canal) - 1;
}

void GestosDeConversa::Desfazer() {
    // Must keep the same bone order as the array in onLateUpdate, because m_Antes is matched by
    // index.
    const Ref<Transform>* ossos[k_Ossos] = {&m_Cabeca, &m_Pescoco, &m_Peito, &m_BracoD, &m_AnteD, &m_BracoE, &m_AnteE};
    for (int i = 0; i < k_Ossos; ++i)
        if (*ossos[i]) (*ossos[i])->setLocalRotation(m_Antes[size_t(i)]);
    m_Escreveu = false;
}

// Turns the bone about two world axes, `b` first and then `a`, on top of its present rotation.
void GestosDeConversa::Girar(const Ref<Transform>& osso, float a, Vec3 eixoA, float b, Vec3 eixoB) {
    if (!osso) return;
    osso->setRotation(Quat::angleAxis(a, eixoA) * Quat::angleAxis(b, eixoB) * osso->rotation());
}

void GestosDeConversa::onLateUpdate() {
    if (!m_Anim) return;
    const float dt = Time::delta();
    const float alvoDaFala = Ligado && Falando ? 1 : 0;
    // Speech fades in within 0.25 s and out within 0.5 s.
    m_Fala = math::moveTowards(m_Fala, alvoDaFala, (alvoDaFala > m_Fala ? 4 : 2) * dt);
    m_Olhar = math::moveTowards(m_Olhar, Ligado && OlharPara ? 1 : 0, 2.5f * dt);
    // Once switched off and fully faded, nothing is saved or written, and the animation shows
    // untouched.
    if (!Ligado && m_Fala <= 0 && m_Olhar <= 0) return;

    const Ref<Transform>* ossos[k_Ossos] = {&m_Cabeca, &m_Pescoco, &m_Peito, &m_BracoD, &m_AnteD, &m_BracoE, &m_AnteE};
    for (int i = 0; i < k_Ossos; ++i)
        if (*ossos[i]) m_Antes[size_t(i)] = (*ossos[i])->localRotation();
    m_Escreveu = true;

    const Transform& raiz = m_Raiz ? *m_Raiz : *transform();
    const Vec3 R = raiz.right(), F = raiz.forward(), U = Vec3::up();
    const float f = m_Fala * Animo;
    const float t = Time::now();

    // The sine term doesn't depend on `f`, so the chest keeps a slow sway of 0.8 degrees while the
    // character is silent.
    Girar(m_Peito, f * 4 * Ruido(0.8f, 1.3f) + 0.8f * std::sin(1.6f * t + m_Semente), U, f * 2.5f * Ruido(1.1f, 2.1f),
          R);

    if (OlharPara && m_Olhar > 0 && m_Cabeca) {
        const Vec3 d = OlharPara->transform()->position() - m_Cabeca->position();
        const Vec3 h = d.flat();
        // A target at the head or straight above it gives no heading to turn to.
        if (h.lengthSquared() > 0.0001f && d.lengthSquared() > 0.0001f) {
            // Neck and head share the turn 0.4 to 0.6: a target 100 degrees aside is clamped to
            // 65, giving 26 and 39. Without a neck the head takes the whole heading.
            const float rumo = math::clamp(signedAngle(F.flat().normalized(), h.normalized(), U), -65.0f, 65.0f);
            // Negative tilts up. A target 1 m higher at a distance of 2 m gives -30 degrees,
            // clamped to -25.
            const float inclina =
                math::clamp(-math::asinDeg(math::clamp(d.y / d.length(), -1.0f, 1.0f)), -25.0f, 25.0f);
            const Vec3 lado = Quat::angleAxis(rumo, U) * R;
            Girar(m_Pescoco, inclina * 0.4f * m_Olhar, lado, rumo * 0.4f * m_Olhar, U);
            Girar(m_Cabeca, inclina * 0.6f * m_Olhar, lado, rumo * m_Olhar * (m_Pescoco ? 0.6f : 1.0f), U);
        }
    }

    Girar(m_Cabeca, f * 6 * Ruido(3.2f, 4.7f) + 1.5f * Ruido(0.5f, 5.5f), R, f * 4 * Ruido(0.9f, 6.1f), F);

    if (f > 0.001f) {
        // With full weight and a = 0.5 the right upper arm lifts 17 degrees and its forearm bends
        // 52; the left arm moves about half as much.
        const float a = math::perlin(1.7f * t + m_Semente, 7.3f);
        Girar(m_BracoD, -(14 * a + 10) * f, R, f * (6 * Ruido(1.2f, 8.1f) + 6), F);
        Girar(m_AnteD, -(40 * a + 32) * f, R, 0, F);
        const float b = math::perlin(1.3f * t + m_Semente, 9.7f);
        Girar(m_BracoE, -(8 * b + 4) * f, R, -(4 * b + 3) * f, F);
        Girar(m_AnteE, -(26 * b + 14) * f, R, 0, F);
    }
}

} // namespace KelsaMissaoMotoca
