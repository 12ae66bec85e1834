/*
 * Adjusts a character's pose late in the frame while it carries a load. onLateUpdate first brings
 * the hands to their targets, then measures how far the chest leans and spreads the excess over
 * the torso bones as a counter-turn. That turn would drag the arms along, so the hand poses are
 * recorded before it and restored by a second two-bone solve. Configurar has to supply the
 * animator and root first; PrenderAsMaos starts a grip that blends in over the given time.
 */
#include "engine/animation/Animator.h"
#include "game/jobs/fruit/CaixaNasMaos.h"

#include <cmath>
#include <limits>

namespace KelsaFrutas {

namespace {

// Rounding, or lengths that form no triangle, can push the cosine past 1, where acos gives NaN.
// The result is in degrees.
float Acos(float cosseno) {
    return std::acos(math::clamp(cosseno, -1.0f, 1.0f)) * 57.29578f;
}

// The wanted angle comes from Acos and is not negative; giving it the sign of the current one
// keeps the elbow bending to the same side.
float ComSinal(float querido, float atual) {
    return atual < 0 ? -querido : querido;
}

} // namespace

void PosturaComCarga::Configurar(Ref<Animator> animator, Ref<Transform> raiz) {
    m_Animator = animator;
    m_Raiz = raiz;
    const auto osso = [&](HumanBone qual) { return animator ? animator->bone(qual) : nullptr; };
    m_Coluna = osso(HumanBone::Spine);
    m_Peito = osso(HumanBone::Chest);
    m_PeitoAlto = osso(HumanBone::UpperChest);
    m_PeitoDeReferencia = m_PeitoAlto ? m_PeitoAlto : m_Peito ? m_Peito : m_Coluna;
    m_BracoE = osso(HumanBone::LeftUpperArm);
    m_AntebracoE = osso(HumanBone::LeftLowerArm);
    m_MaoE = osso(HumanBone::LeftHand);
    m_BracoD = osso(HumanBone::RightUpperArm);
    m_AntebracoD = osso(HumanBone::RightLowerArm);
    m_MaoD = osso(HumanBone::RightHand);
    m_Correcao = 0;
}

void PosturaComCarga::PrenderAsMaos(Ref<Transform> alvoEsquerdo, Ref<Transform> alvoDireito, Quat giroEsquerdo,
                                    Quat giroDireito, float tempoDoEncaixe) {
    m_AlvoE = alvoEsquerdo;
    m_AlvoD = alvoDireito;
    m_GiroE = giroEsquerdo;
    m_GiroD = giroDireito;
    // The floor keeps the division in GarantirAsMaos away from zero.
    m_TempoDoEncaixe = std::max(tempoDoEncaixe, 0.01f);
    m_ComecouOEncaixe = Time::now();
    m_Capturada = {};
    m_Avisou = {};
}

void PosturaComCarga::onLateUpdate() {
    if (!m_Animator || !m_Animator->isActiveAndEnabled() || !m_Raiz) return;
    // Hands go first, so the poses recorded below already include the grip, and a body without
    // torso bones still gets its hands held.
    GarantirAsMaos();
    if (!m_PeitoDeReferencia) return;

    const Vec3 direita = m_Raiz->right();
    Vec3 v = m_PeitoDeReferencia->up();
    if (direita.lengthSquared() >= std::numeric_limits<float>::min()) v = v - project(v, direita);
    if (v.lengthSquared() < 0.0001f) return;
    const float inclinacao = signedAngle(m_Raiz->up(), v, direita);
    // With a limit of 10 degrees, a lean of 25 asks for a correction of 15, and a lean of 8 for
    // none.
    const float alvo = std::max(inclinacao - m_InclinacaoMaxima, 0.0f);
    m_Correcao += (alvo - m_Correcao) * math::clamp(1 - std::exp(-m_Rapidez * Time::delta()), 0.0f, 1.0f);
    if (m_Correcao < 0.05f) return;

    const auto pose = [](const Ref<Transform>& mao) {
        return mao ? Pose{mao->position(), mao->rotation()} : Pose{Vec3::zero(), Quat::identity()};
    };
    const Pose maoE = pose(m_MaoE), maoD = pose(m_MaoD);
    const int ossos = int(bool(m_Coluna)) + int(bool(m_Peito)) + int(bool(m_PeitoAlto));
    if (ossos == 0) return;
    // Each bone is turned after its parent and carries the parent's turn, so 15 degrees over three
    // bones gives 5 at the spine, 10 at the chest and 15 at the upper chest.
    const Quat volta = Quat::angleAxis(-m_Correcao / float(ossos), direita);
    for (const Ref<Transform>& osso : {m_Coluna, m_Peito, m_PeitoAlto})
        if (osso) osso->setRotation(volta * osso->rotation());
    if (m_BracoE && m_AntebracoE && m_MaoE) {
        DoisOssos(*m_BracoE, *m_AntebracoE, *m_MaoE, maoE.position);
        m_MaoE->setRotation(maoE.rotation);
    }
    if (m_BracoD && m_AntebracoD && m_MaoD) {
        DoisOssos(*m_BracoD, *m_AntebracoD, *m_MaoD, maoD.position);
        m_MaoD->setRotation(maoD.rotation);
    }
}

void PosturaComCarga::GarantirAsMaos() {
    if (!m_AlvoE && !m_AlvoD) return;
    const float t = math::clamp((Time::now() - m_ComecouOEncaixe) / m_TempoDoEncaixe, 0.0f, 1.0f);
    Garantir(0, -1, m_BracoE.get(), m_AntebracoE.get(), m_MaoE.get(), m_AlvoE, m_GiroE, t);
    Garantir(1, 1, m_BracoD.get(), m_AntebracoD.get(), m_MaoD.get(), m_AlvoD, m_GiroD, t);
}

void PosturaComCarga::Garantir(int indice, float lado, Transform* braco, Transform* antebraco, Transform* mao,
                               const Ref<Transform>& alvo, Quat giro, float t) {
    if (!braco || !antebraco || !mao || !alvo) return;
    const std::size_t i = std::size_t(indice);
    const Quat raiz = m_Raiz->rotation();
    // Taken once per grip, relative to the root, so that later frames aim at a fixed orientation
    // that turns with the body instead of following the animated hand.
    if (!m_Capturada[i]) {
        m_LocalAnimada[i] = raiz.inverse() * mao->rotation();
        m_Capturada[i] = true;
    }
    if (distance(mao->position(), alvo->position()) > k_Tolerancia) {
        if (!std::exchange(m_Avisou[i], true))
            Log::info("[Frutas] o IK não levou a mão {} à caixa: a PosturaComCarga carrega o braço",
                      indice == 0 ? "esquerda" : "direita");
        const Vec3 meta = t >= 1 ? alvo->position() : lerp(mao->position(), alvo->position(), t);
        // The elbow is drawn towards a point below the shoulder and to the arm's own side, in the
        // root's axes so that it turns with the body.
        const Vec3 polo = braco->position() + m_Raiz->transformDirection({lado * 0.3f, -0.6f, -0.5f});
        DoisOssosComPolo(*braco, *antebraco, *mao, meta, polo);
    }
    const Quat querida = raiz * giro * m_LocalAnimada[i];
    mao->setRotation(t >= 1 ? querida : slerp(mao->rotation(), querida, t));
}

// Sets both joint angles by the law of cosines, which fixes only the distance from shoulder to
// hand, then swings the whole arm onto the target. Bones of 0.3 and 0.3 with a target 0.3 away
// need 60 degrees at both joints.
void PosturaComCarga::DoisOssos(Transform& raiz, Transform& meio, const Transform& ponta, Vec3 alvo) {
    const Vec3 p0 = raiz.position(), p1 = meio.position(), p2 = ponta.position();
    const float a = distance(p1, p0), b = distance(p2, p1);
    if (a < 0.0001f || b < 0.0001f) return;
    Vec3 n = cross(p2 - p0, p1 - p0);
    if (n.lengthSquared() < 1e-8f) n = cross(alvo - p0, Vec3::up());
    if (n.lengthSquared() < 1e-8f) return;
    n = n.normalized();
    // Out of reach, the arm stops just short of straight, and the last turn still points it at the
    // target.
    const float d = math::clamp(distance(alvo, p0), 0.01f, a + b - 0.0001f);
    const float phi0 = signedAngle(p2 - p0, p1 - p0, n);
    const float phi1 = signedAngle(p0 - p1, p2 - p1, n);
    const float theta0 = Acos((b * b - a * a - d * d) / (-2 * a * d));
    const float theta1 = Acos((d * d - a * a - b * b) / (-2 * a * b));
    raiz.setRotation(Quat::angleAxis(ComSinal(theta0, phi0) - phi0, n) * raiz.rotation());
    meio.setRotation(Quat::angleAxis(ComSinal(theta1, phi1) - phi1, n) * meio.rotation());
    raiz.setRotation(Quat::fromTo(ponta.position() - p0, alvo - p0) * raiz.rotation());
}

void PosturaComCarga::DoisOssosComPolo(Transform& raiz, Transform& meio, const Transform& ponta, Vec3 alvo, Vec3 polo) {
    const Vec3 p0 = raiz.position();
    const float a = distance(meio.position(), p0), b = distance(ponta.position(), meio.position());
    if (a < 0.0001f || b < 0.0001f) return;
    const Vec3 v = alvo - p0;
    if (v.lengthSquared() < 0.000001f) return;
    const float r = math::clamp(v.length(), 0.01f, a + b - 0.001f);
    const Vec3 u = v / v.length();
    Vec3 w = (polo - p0) - u * dot(polo - p0, u);
    if (w.lengthSquared() < 0.000001f) w = cross(u, Vec3::up());
    if (w.lengthSquared() < 0.000001f) w = cross(u, Vec3::right());
    w = w.length() > 0.00001f ? w / w.length() : Vec3::zero();
    // Where the elbow's foot falls on the line to the target: bones of 0.3 and 0.3 with r at 0.48
    // put it 0.24 along, and the elbow 0.18 out on the pole's side. A target too near for a
    // triangle gives a height of 0.
    const float aoLongo = (a * a - b * b + r * r) / (2 * r);
    const float h = std::sqrt(std::max(a * a - aoLongo * aoLongo, 0.0f));
    const Vec3 cotovelo = p0 + u * aoLongo + w * h;
    raiz.setRotation(Quat::fromTo(meio.position() - p0, cotovelo - p0) * raiz.rotation());
    const Vec3 p1 = meio.position(), p2 = ponta.position();
    meio.setRotation(Quat::fromTo(p2 - p1, p0 + u * r - p1) * meio.rotation());
}

} // namespace KelsaFrutas
