// The officer's gestures: after the clips have posed him, arms, hands, neck and head turn towards computed
// directions, each faded by a weight that follows what the owners want.
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"

namespace KelsaBlitz {
namespace {

// `peso` 0 gives no turn and 1 the whole of `q`, so a bone at weight 0 keeps the clip's pose.
Quat Escalar(const Quat& q, float peso) {
    return slerp(Quat::identity(), q, peso);
}

Vec3 Unit(Vec3 v) {
    return v.normalized();
}

} // namespace

// Each weight moves in a straight line, its rate being the change per second: at 3.2 a full halt
// sign takes about 0.31 s. Running or sitting mounted fades every gesture out, and walking fades
// the radio too, whatever the owners still ask for.
void PolicialDaBlitz::PesarGestos(float dt) {
    const bool pode = m_Modo != Modo::Correndo && !m_Montado;
    const auto seguir = [dt](float& atual, float alvo, float ritmo) {
        atual = math::moveTowards(atual, alvo, ritmo * dt);
    };
    seguir(m_Pare, pode ? QuerPare : 0, 3.2f);
    seguir(m_Radio, pode && m_Modo != Modo::Andando ? QuerRadio : 0, 2.6f);
    seguir(m_Apontar, pode ? QuerApontar : 0, 4);
    seguir(m_Aceno, pode ? QuerAceno : 0, 3);
    seguir(m_Olhar, pode && Olhar ? 1.0f : 0.0f, 2.5f);
}

bool PolicialDaBlitz::Visivel() const {
    if (m_Escondido) return false;
    for (const Ref<Renderer>& r : m_Renderers) {
        if (r && r->isVisible()) return true;
    }
    return false;
}

// Uses the same 0.01 threshold as `Gestos`, so a false here means that pass would turn nothing.
bool PolicialDaBlitz::TemGesto() const {
    return (m_BracoD && (m_Apontar > 0.01f || m_Pare > 0.01f || m_Aceno > 0.01f)) || (m_BracoE && m_Radio > 0.01f) ||
           (m_Cabeca && m_Olhar > 0.01f);
}

void PolicialDaBlitz::onLateUpdate() {
    // A frozen animator leaves last frame's bones, gestures included: turning them again would twist them on.
    if (m_Montado || !m_Anim || !m_Mistura || !m_Anim->isActiveAndEnabled() || !TemGesto() || !Visivel()) return;
    Gestos();
}

void PolicialDaBlitz::Gestos() {
    const Vec3 U = Vec3::up();
    const Vec3 plano = transform()->forward().flat();
    // Falls back to world forward when his own forward is almost vertical and leaves nothing to
    // normalize.
    const Vec3 F = plano.lengthSquared() > 0.0001f ? plano.normalized() : Vec3::forward();
    const Vec3 R = cross(U, F);
    const Vec3 eu = transform()->position();
    const Vec3 A = Olhar ? Olhar->transform()->position() + U * 1.35f : eu + F * 10 + U * 1.5f;

    // The right arm carries one gesture at a time: pointing beats the halt sign, which beats
    // waving. A lower one shows only once the weight above it has dropped to 0.01.
    if (m_Apontar > 0.01f && m_BracoD) {
        const Vec3 D = Unit(A - m_BracoD->position());
        const Vec3 D2 = Unit(D + Vec3::down() * 0.05f);
        // Shoulder, then elbow, then wrist: turning a bone carries its children along, so each
        // call must read positions left by the one before.
        Mirar(m_BracoD, m_AntebracoD, D, m_Apontar);
        Mirar(m_AntebracoD, m_MaoD, D, m_Apontar);
        Mirar(m_MaoD, m_MedioD, D2, m_Apontar);
        Palma(m_MaoD, m_MedioD, m_IndicadorD, m_MinimoD, true, Vec3::down(), m_Apontar);
    } else if (m_Pare > 0.01f && m_BracoD) {
        const Vec3 ate = (A - eu).flat();
        // Nearer than about 0.7 m on the ground, the direction to the target is too unsteady and
        // his own forward serves.
        const Vec3 P = ate.lengthSquared() > 0.5f ? ate.normalized() : F;
        const Vec3 RP = cross(U, P);
        Mirar(m_BracoD, m_AntebracoD, Unit(P * 0.93f + U * 0.2f + RP * 0.3f), m_Pare);
        Mirar(m_AntebracoD, m_MaoD, Unit(P * 0.78f + U * 0.62f + RP * 0.06f), m_Pare);
        Mirar(m_MaoD, m_MedioD, Unit(P * 0.22f + U * 0.95f - RP * 0.04f), m_Pare);
        Palma(m_MaoD, m_MedioD, m_IndicadorD, m_MinimoD, true, P, m_Pare);
    } else if (m_Aceno > 0.01f && m_BracoD) {
        // 7.5 radians a second makes one sweep there and back in about 0.84 s.
        const float s = std::sin(7.5f * Time::now());
        const Vec3 a1 = Unit(F * 0.75f + U * 0.55f + R * 0.2f);
        const Vec3 a2 = Unit(F * 0.05f + U * 0.45f + R * 0.85f);
        const Vec3 W = slerp(a1, a2, 0.5f + 0.5f * s);
        Mirar(m_BracoD, m_AntebracoD, Unit(F * 0.45f - U * 0.3f + R * 0.7f), m_Aceno);
        Mirar(m_AntebracoD, m_MaoD, W, m_Aceno);
        Mirar(m_MaoD, m_MedioD, Unit(W + U * 0.25f), m_Aceno);
    }

    if (m_Radio > 0.01f && m_BracoE) {
        Mirar(m_BracoE, m_AntebracoE, Unit(F * 0.42f - U * 0.8f - R * 0.4f), m_Radio);
        Mirar(m_AntebracoE, m_MaoE, Unit(F * 0.3f + U * 0.8f + R * 0.52f), m_Radio);
        Mirar(m_MaoE, m_MedioE, Unit(F * 0.2f + U * 0.75f + R * 0.45f), m_Radio);
    }

    if (m_Olhar > 0.01f && m_Cabeca) {
        const Vec3 V = A - m_Cabeca->position();
        const Vec3 chao = V.flat();
        // With the target within 0.2 m of straight above or below, yaw has no meaning, so the head
        // stays as the clip left it.
        if (chao.lengthSquared() > 0.04f) {
            const float guinada = std::clamp(signedAngle(F, chao, U), -70.0f, 70.0f);
            const float inclinacao = std::clamp(math::atan2Deg(V.y, chao.length()), -25.0f, 20.0f);
            // A positive turn about `R` tips forward downwards, hence the minus: a target above
            // the head gives a positive pitch and must raise the gaze.
            const Vec3 L = Quat::angleAxis(guinada, U) * (Quat::angleAxis(-inclinacao, R) * F);
            const Quat q = Quat::fromTo(F, L);
            // The head inherits the neck's 35% and adds its own 65%, which together make the whole
            // turn at full weight.
            if (m_Pescoco) m_Pescoco->setRotation(Escalar(q, 0.35f * m_Olhar) * m_Pescoco->rotation());
            m_Cabeca->setRotation(Escalar(q, 0.65f * m_Olhar) * m_Cabeca->rotation());
        }
    }
}

// Turns `osso` by the shortest arc that brings `filho` onto `direcao`, a unit vector in world
// space. It leaves the roll about the bone unset, which is why the hands need `Palma`.
void PolicialDaBlitz::Mirar(Ref<Transform> osso, Ref<Transform> filho, Vec3 direcao, float peso) {
    if (!osso || !filho) return;
    const Vec3 agora = filho->position() - osso->position();
    if (agora.length() < 0.001f) return;
    const Quat q = Quat::fromTo(agora.normalized(), direcao);
    osso->setRotation(Escalar(q, peso) * osso->rotation());
}

// Rolls the hand about the line from wrist to middle finger until the palm faces `paraOnde`. The
// cross product is swapped for a left hand, since index and little finger lie the other way round.
void PolicialDaBlitz::Palma(Ref<Transform> mao, Ref<Transform> medio, Ref<Transform> indicador, Ref<Transform> minimo,
                            bool direita, Vec3 paraOnde, float peso) {
    if (!mao || !medio || !indicador || !minimo) return;
    const Vec3 eixoBruto = medio->position() - mao->position();
    if (eixoBruto.length() < 0.001f) return;
    const Vec3 eixo = eixoBruto.normalized();
    const Vec3 lado = indicador->position() - minimo->position();
    const Vec3 normal = direita ? cross(eixo, lado) : cross(lado, eixo);
    // Both vectors are flattened against the finger axis, so the turn between them is pure roll
    // and keeps the aim `Mirar` gave.
    const Vec3 n = projectOnPlane(normal, eixo);
    const Vec3 alvo = projectOnPlane(paraOnde, eixo);
    if (n.lengthSquared() < 0.000001f || alvo.lengthSquared() < 0.000001f) return;
    const Quat q = Quat::fromTo(n.normalized(), alvo.normalized());
    mao->setRotation(Escalar(q, peso) * mao->rotation());
}

} // namespace KelsaBlitz
