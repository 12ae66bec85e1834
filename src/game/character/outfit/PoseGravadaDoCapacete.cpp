/*
 * Blends recorded rotations over whatever pose the bones hold when called, then corrects arms,
 * neck and wrists with world-space turns. Arm bones sit at side × 4 + part (shoulder, upper arm,
 * forearm, hand), and a row of m_Rel holds eight rotations in that same order; fingers take
 * fifteen places a side. The writers read the bones back as they go, so a later call builds on
 * what an earlier one left, and calling them in another order gives another pose. Corrections that
 * roll an arm put the hand's rotation back afterwards, since it turns with its parents.
 */
#include "engine/animation/Animator.h"
#include "game/character/outfit/PoseDoCapacete.h"

#include <algorithm>

// Playing a baked helmet gesture back after the frame's animation, and the arm solvers that put a hand on the helmet.
// Everything here runs every frame of a gesture: nothing allocates.

namespace KelsaPersonagem {
namespace {

using enum HumanBone;

// Eases in and out with no slope at 0 and 1, so weights built on it start and stop without a jerk:
// 0.25 gives about 0.16, 0.5 gives 0.5.
float Suave(float x) {
    const float u = math::clamp01(x);
    return u * u * (3 - 2 * u);
}

// Unsigned degrees, 0 to 180, for vectors of any length. A vector of almost no length gives 0, and
// the clamp keeps rounding from handing acos a value just over 1, which would return NaN.
float Angulo(Vec3 a, Vec3 b) {
    const float raiz = std::sqrt(a.lengthSquared() * b.lengthSquared());
    if (raiz < 1e-15f) return 0;
    return std::acos(std::clamp(dot(a, b) / raiz, -1.0f, 1.0f)) * math::kRadToDeg;
}

// The part of v at a right angle to `ao`. Dividing by the squared length means `ao` need not be a
// unit vector; a zero one returns v whole.
Vec3 SemComponente(Vec3 v, Vec3 ao) {
    const float n = ao.lengthSquared();
    return n < std::numeric_limits<float>::min() ? v : v - ao * (dot(v, ao) / n);
}

/// Turns the bone by R in the world; its children follow.
void Girar(Transform& osso, Quat R) {
    osso.setRotation(R * osso.rotation());
}

// The signed degrees that delta turns about `eixo`, which must be a unit vector; any swing away
// from the axis is left out. A quaternion and its negative are the same rotation, so w is made
// positive first and the result stays within ±180.
float Torcao(Quat delta, Vec3 eixo) {
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    return 2 * std::atan2(dot(Vec3(delta.x, delta.y, delta.z), eixo), delta.w) * math::kRadToDeg;
}

} // namespace

Ref<Transform> PoseGravadaDoCapacete::Osso(HumanBone osso) const {
    constexpr std::array<HumanBone, 8> braco{LeftShoulder,  LeftUpperArm,  LeftLowerArm,  LeftHand,
                                             RightShoulder, RightUpperArm, RightLowerArm, RightHand};
    for (size_t k = 0; k < 8; ++k)
        if (braco[k] == osso) return m_Ossos[k];
    if (osso == Neck) return m_Pescoco;
    if (osso == Head) return m_Cabeca;
    // Bones outside the arms, neck and head were not stored, so they are looked up on the
    // animator, and there are none once it is gone.
    return Animador ? Animador->bone(osso) : nullptr;
}

Quat PoseGravadaDoCapacete::MaoNeutra(int lado) const {
    // Index 2 is the left forearm and 6 the right. The neutral hand is stored against the forearm,
    // so it follows wherever the forearm points now; without that measurement the hand's present
    // rotation stands in.
    const Ref<Transform>& antebraco = m_Ossos[size_t(lado * 4 + 2)];
    if (antebraco && m_TemNeutro[size_t(lado)]) return antebraco->rotation() * m_MaoNeutra[size_t(lado)];
    const Ref<Transform>& mao = m_Ossos[size_t(lado * 4 + 3)];
    return mao ? mao->rotation() : Quat::identity();
}

Quat PoseGravadaDoCapacete::RotacaoDaMao(int lado, Vec3 dedos, Vec3 palma) const {
    if (dedos.lengthSquared() < 1e-8f) {
        const Ref<Transform>& mao = m_Ossos[size_t(lado * 4 + 3)];
        return mao ? mao->rotation() : Quat::identity();
    }
    if (palma.lengthSquared() < 1e-8f) palma = Perpendicular(dedos);
    // look builds a frame from the two directions, and the stored rotation carries it over to the
    // hand bone's own axes.
    return Quat::look(dedos, palma) * m_DoModeloDaMao[size_t(lado)];
}

Vec3 PoseGravadaDoCapacete::PontaDoIndicador(int lado, Quat mao, float mistura) const {
    const size_t l = size_t(lado);
    // Both points were measured in hand space, so the tip moves between them in a straight line.
    // The result is an offset: add the wrist's position to get a place in the world.
    return mao * (m_Ponta[l] + (m_PontaAperta[l] - m_Ponta[l]) * math::clamp01(mistura));
}

void PoseGravadaDoCapacete::AplicarBraco(int lado, float tClip, float pesoOmbro, float pesoBraco, float pesoMao) {
    if (m_Rel.empty() || m_Quadros <= 0) return;
    if (pesoOmbro <= 1e-4f && pesoBraco <= 1e-4f && pesoMao <= 1e-4f) return;
    // Time becomes a fractional frame, held at the first and last. At 30 frames a second, 0.75 s
    // gives p = 22.5: halfway between frames 22 and 23. On the last frame `proximo` stays put, so
    // m_Rel is not read past its end.
    const float p = std::clamp(m_Fps * tClip, 0.0f, static_cast<float>(m_Quadros - 1));
    const int a = static_cast<int>(std::floor(p));
    const float frac = p - static_cast<float>(a);
    const int proximo = std::min(a + 1, m_Quadros - 1);
    // Goes from shoulder to hand because the parent's rotation is read afresh: a forearm must be
    // placed against an upper arm that has already turned.
    for (int parte = 0; parte < 4; ++parte) {
        const size_t k = size_t(lado * 4 + parte);
        const Ref<Transform>& osso = m_Ossos[k];
        const Ref<Transform>& pai = m_Pais[k];
        if (!osso || !pai) continue;
        const float peso = parte == 0 ? pesoOmbro : parte == 3 ? pesoMao : pesoBraco;
        if (peso <= 1e-4f) continue;
        const Quat gravado = slerp(m_Rel[size_t(a) * 8 + k], m_Rel[size_t(proximo) * 8 + k], frac);
        const Quat rPai = pai->rotation();
        const Quat atual = rPai.inverse() * osso->rotation();
        osso->setRotation(rPai * slerp(atual, gravado, math::clamp01(peso)));
    }
}

void PoseGravadaDoCapacete::AplicarDedos(int lado, PoseDosDedos a, PoseDosDedos b, float mistura, float peso) {
    if (peso <= 1e-4f || !TemDedos) return;
    const auto& da = m_Dedos[size_t(a)];
    const auto& db = m_Dedos[size_t(b)];
    const float m = math::clamp01(mistura);
    const float w = math::clamp01(peso);
    for (size_t i = size_t(lado) * 15; i < size_t(lado) * 15 + 15; ++i) {
        const Ref<Transform>& f = m_Falanges[i];
        if (!f) continue;
        Quat alvo = m <= 1e-4f ? da[i] : slerp(da[i], db[i], m);
        // Below full weight the blend starts from the finger's present pose; at full weight that
        // pose is replaced outright.
        if (w < 0.9999f) alvo = slerp(f->localRotation(), alvo, w);
        f->setLocalRotation(alvo);
    }
}

void PoseGravadaDoCapacete::Inclinar(Vec3 eixo, float graus) {
    if (std::abs(graus) < 0.01f || !m_Cabeca || eixo.lengthSquared() < 1e-8f) return;
    if (m_Cabeca->localScale().x < 0.01f) return;
    if (m_Pescoco && m_Pescoco->localScale().x < 0.01f) return;
    if (m_Pescoco) {
        Girar(*m_Pescoco, Quat::angleAxis(0.4f * graus, eixo));
        // The head already follows the neck, so it adds just the rest: for 20 degrees the neck
        // turns 8 and the head 12 more.
        Girar(*m_Cabeca, Quat::angleAxis(0.6f * graus, eixo));
    } else {
        Girar(*m_Cabeca, Quat::angleAxis(graus, eixo));
    }
}

float PoseGravadaDoCapacete::EndireitarOBraco(int lado, float peso) {
    const size_t l = size_t(lado);
    const Ref<Transform>& braco = m_Ossos[l * 4 + 1];
    const Ref<Transform>& antebraco = m_Ossos[l * 4 + 2];
    const Ref<Transform>& mao = m_Ossos[l * 4 + 3];
    if (peso <= 1e-4f || !m_TemNeutro[l] || !braco || !antebraco || !mao) return 0;
    const Vec3 cima = antebraco->position() - braco->position();
    const Vec3 baixo = mao->position() - antebraco->position();
    if (cima.lengthSquared() < 1e-8f || baixo.lengthSquared() < 1e-8f) return 0;

    const float dobra = Angulo(cima, baixo);
    // A nearly straight arm has no clear bend plane, and correcting it would make it spin. The
    // correction is nil up to 6 degrees of bend, half at 13 and full from 20.
    const float w = math::clamp01(peso) * Suave(math::clamp01((dobra - 6) / 14));
    if (w <= 1e-4f) return 0;

    float rolou = 0;
    bool rolouOBraco = false;
    const Vec3 u = cima.normalized();
    // h is where the recorded hinge points now and n is the axis the elbow really bends about.
    // Both are at right angles to the upper arm, so the angle between them is the roll that is
    // needed, signed about u.
    const Vec3 h = SemComponente(braco->rotation() * m_Dobradica[l], u);
    const Vec3 n = cross(cima, baixo);
    if (n.lengthSquared() > 1e-10f && h.lengthSquared() > 1e-8f) {
        const float sinal = dot(u, cross(h, n)) < 0 ? -1.0f : 1.0f;
        rolou = w * Angulo(h, n) * sinal;
        // Rolling the upper arm leaves the elbow in place but swings the hand away. The forearm is
        // then turned to bring the hand back to H, and the hand's own rotation is restored last.
        const Vec3 H = mao->position();
        const Quat rMao = mao->rotation();
        Girar(*braco, Quat::angleAxis(rolou, u));
        Girar(*antebraco, Quat::fromTo(mao->position() - antebraco->position(), H - antebraco->position()));
        mao->setRotation(rMao);
        rolouOBraco = true;
    }

    const Vec3 f = (mao->position() - antebraco->position()).normalized();
    const Quat rBraco = braco->rotation();
    // The forearm as it would sit with the neutral pose bent further about its hinge: at a bend of
    // 50 with a neutral of 20, 30 degrees more. Just the twist along the forearm is taken from it,
    // so the hand does not move.
    const Quat alvo =
        Quat::angleAxis(dobra - m_DobraNeutra[l], rBraco * m_Dobradica[l]) * (rBraco * m_AntebracoNeutro[l]);
    const float torcao = Torcao(alvo * antebraco->rotation().inverse(), f);
    const Quat rMao = mao->rotation();
    Girar(*antebraco, Quat::angleAxis(w * torcao, f));
    mao->setRotation(rMao);
    return rolouOBraco ? rolou : 0;
}

Quat PoseGravadaDoCapacete::PunhoNoLimite(int lado, Quat mao, Vec3 dirAntebraco, float graus) const {
    if (dirAntebraco.lengthSquared() < 1e-8f) return mao;
    const Vec3 d = mao * m_DedosL[size_t(lado)];
    if (Angulo(dirAntebraco, d) <= graus) return mao;
    // With a limit of 60 and fingers 80 degrees off the forearm, the hand turns back 20, by the
    // shortest way, which adds no roll about the fingers.
    const Vec3 limitado = rotateTowards(dirAntebraco.normalized(), d.normalized(), graus);
    return Quat::fromTo(d, limitado) * mao;
}

void PoseGravadaDoCapacete::DoisOssosComPolo(const Ref<Transform>& a, const Ref<Transform>& b, const Ref<Transform>& c,
                                             Vec3 alvo, Vec3 dirPolo, float pesoPolo, Vec3& dobraAnterior) {
    if (!a || !b || !c) return;
    const Vec3 A = a->position(), B = b->position(), C = c->position();
    const float L1 = (B - A).length(), L2 = (C - B).length();
    if (L1 < 1e-4f || L2 < 1e-4f) return;
    float D = (alvo - A).length();
    if (D < 1e-5f) return;
    const Vec3 dir = (alvo - A) / D;

    const float w = math::clamp01(pesoPolo);
    const float total = L1 + L2;
    const float S = 0.97f * total;
    // Past 97% of full length the reach eases towards the total without getting there, so the
    // elbow does not snap straight. With a total of 0.60, a target at 0.60 is reached for at about
    // 0.593.
    if (D > S) {
        const float macio = S + 0.03f * total * (1 - std::exp(-(D - S) / (0.03f * total)));
        D = D + w * (macio - D);
    }
    D = std::clamp(D, std::abs(L1 - L2) + 0.005f, total - 0.0005f);

    Vec3 dicaA = SemComponente(B - A, dir);
    Vec3 dicaP = SemComponente(dirPolo, dir);
    const bool temA = dicaA.lengthSquared() > 1e-8f, temP = dicaP.lengthSquared() > 1e-8f;
    if (temA) dicaA = dicaA.normalized();
    if (temP) dicaP = dicaP.normalized();

    Vec3 dobra;
    // When the present bend and the pole oppose each other, their mix shrinks to nothing and its
    // direction is noise. Below a length of 0.2 the previous bend is used, which stops the elbow
    // flipping; the caller must therefore keep `dobraAnterior` for that arm between calls.
    const Vec3 mistura = dicaA * (1 - w) + dicaP * w;
    const Vec3 anterior = SemComponente(dobraAnterior, dir);
    if (w <= 0.001f && temA)
        dobra = dicaA;
    else if (w >= 0.999f && temP)
        dobra = dicaP;
    else if (temA && temP && mistura.lengthSquared() > 0.04f)
        dobra = mistura.normalized();
    else if (anterior.lengthSquared() > 1e-8f)
        dobra = anterior.normalized();
    else if (temP)
        dobra = dicaP;
    else if (temA)
        dobra = dicaA;
    else
        dobra = Perpendicular(dir);
    dobraAnterior = dobra;

    // Law of cosines: with both bones 0.3 and D 0.3 the cosine is 0.5, so the elbow lies 0.15
    // along the line and 0.26 out to the side.
    const float cosseno = std::clamp((L1 * L1 + D * D - L2 * L2) / (2 * L1 * D), -1.0f, 1.0f);
    const float seno = std::sqrt(std::max(0.0f, 1 - cosseno * cosseno));
    const Vec3 cotovelo = A + dir * (L1 * cosseno) + dobra * (L1 * seno);
    Girar(*a, Quat::fromTo(B - A, cotovelo - A));
    // Turning the first bone carried the other two along, so their positions are read again before
    // the second is aimed.
    const Vec3 B2 = b->position(), C2 = c->position();
    Girar(*b, Quat::fromTo(C2 - B2, A + dir * D - B2));
}

// `lb` runs from elbow to fingertip, the straight wrist making forearm and hand one bone. Without
// usable lengths or distance the elbow hangs straight down from the shoulder.
Vec3 PoseGravadaDoCapacete::CotoveloComPunhoReto(Vec3 ombro, Vec3 ponta, float la, float lb, Vec3 dirPolo) {
    const float distancia = (ponta - ombro).length();
    if (la < 1e-4f || lb < 1e-4f || distancia < 1e-5f) return ombro - Vec3(0, la, 0);
    const Vec3 dir = (ponta - ombro).normalized();
    const float D = std::clamp(distancia, std::abs(la - lb) + 0.005f, la + lb - 0.0005f);
    Vec3 polo = SemComponente(dirPolo, dir);
    polo = polo.lengthSquared() > 1e-8f ? polo.normalized() : Perpendicular(dir);
    const float cosseno = std::clamp((la * la + D * D - lb * lb) / (2 * la * D), -1.0f, 1.0f);
    const float seno = std::sqrt(std::max(0.0f, 1 - cosseno * cosseno));
    return ombro + dir * (la * cosseno) + polo * (la * seno);
}

void PoseGravadaDoCapacete::DividirTorcao(const Ref<Transform>& antebraco, const Ref<Transform>& mao, Quat rotacaoFinal,
                                          Quat rotacaoDepoisDoIK, float fracao) {
    if (!mao) return;
    if (fracao > 1e-4f && antebraco && (mao->position() - antebraco->position()).lengthSquared() > 1e-8f) {
        const Vec3 eixo = (mao->position() - antebraco->position()).normalized();
        const float torcao = Torcao(rotacaoFinal * rotacaoDepoisDoIK.inverse(), eixo);
        // Near 180 degrees the twist can change sign between frames and would throw the forearm
        // across, so its share fades from 100 to 160. At a fraction of 0.5, a twist of 80 gives
        // the forearm 30, and one of 130 gives 15.
        const float some = 1 - Suave(math::clamp01((std::abs(torcao) - 100) / 60));
        Girar(*antebraco, Quat::angleAxis(math::clamp01(fracao) * std::clamp(torcao, -60.0f, 60.0f) * some, eixo));
    }
    mao->setRotation(rotacaoFinal);
}

} // namespace KelsaPersonagem
