/*
 * Poses the pillion passenger's free arm and kicking leg while the bike performs a trick.
 * OssosDoPiloto caches the rider's bones, and AfastarDoPiloto pushes a point away from the shapes
 * built on them. The hand and leg methods share one path: measure the limb, build a target as a
 * fraction of its length, push it off the rider, blend it in by weight, clamp the reach, solve the
 * two bones and then turn the hand or foot. That order matters, because the final turn reads or
 * overrides what the solve left.
 */
#include "engine/animation/Animator.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/character/outfit/Capacete.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"

// The partner joins the bike's tricks from the pillion: a freed hand swings out, a foot kicks into the wind, always
// kept out of the rider's body, which is a few capsules and a head sphere.

namespace KelsaUber {
namespace {

using KelsaBikeIntegration::TrajetoriaDoMembro;

// The rider's capsules: bone A to bone B of the rider table, with their radius.
constexpr int s_CapA[9] = {0, 3, 4, 6, 7, 9, 10, 12, 13};
// The three arrays run in parallel and index the table filled by OssosDoPiloto. Entry 0 joins hips
// (0) to neck (1) with radius 0.15, and entry 1 joins the left upper leg (3) to the left lower leg
// (4). Renumbering that table means changing these pairs too.
constexpr int s_CapB[9] = {1, 4, 5, 7, 8, 10, 11, 13, 14};
constexpr float s_CapR[9] = {0.15f, 0.09f, 0.07f, 0.09f, 0.07f, 0.06f, 0.05f, 0.06f, 0.05f};

// Eases in and out with zero slope at both ends: 0.25 gives 0.156, 0.5 gives 0.5, and input
// outside 0 to 1 is clamped first.
float Suave3(float c) {
    c = math::clamp01(c);
    return 3 * c * c - 2 * c * c * c;
}

// Returns the fallback when the vector is too short to have a direction, which happens with the
// bend of a straight limb.
Vec3 Unit(Vec3 v, Vec3 seNada) {
    const float n = v.length();
    return n <= 1e-6f ? seNada : v / n;
}

} // namespace

// Only a released foot can be out of reach: one that stays on its peg passes whatever its
// trajectory says, and so does a null limb.
bool PassageiroDeMoto::PeForaDoAlcance(const Membro* membro) {
    return membro && membro->Solto &&
           (membro->Trajetoria == TrajetoriaDoMembro::PernaCruzada ||
            membro->Trajetoria == TrajetoriaDoMembro::PesNoBanco);
}

// One foot out of reach rules out the whole trick. The hands are not consulted, and a null trick
// is refused.
bool PassageiroDeMoto::GarupaFaz(const Manobra* manobra) {
    return manobra && !PeForaDoAlcance(&manobra->PeEsquerdo) && !PeForaDoAlcance(&manobra->PeDireito);
}

// A hand that scrapes the ground counts as free even when its Solto flag is unset.
bool PassageiroDeMoto::MembroSolto(const Membro* membro) {
    return membro && (membro->Solto || membro->Trajetoria == TrajetoriaDoMembro::RasparMaoNoChao);
}

bool PassageiroDeMoto::ManobraRaspaAMao(const Manobra* manobra) {
    return manobra && manobra->MaoEsquerda.Trajetoria == TrajetoriaDoMembro::RasparMaoNoChao;
}

// Turns the trick's weight into this limb's, holding it at zero until Atraso has passed and then
// easing to 1. With Atraso 0.5, a weight of 0.75 gives x = 0.5 and returns 0.5. Capping the delay
// at 0.9 keeps the divisor at 0.1 or more, so a full weight still reaches 1.
float PassageiroDeMoto::PesoDoMembroDaManobra(const Membro* membro, float peso) {
    if (!MembroSolto(membro)) return 0;
    const float d = std::clamp(membro->Atraso, 0.0f, 0.9f);
    const float x = math::clamp01((peso - d) / (1 - d));
    return 3 * x * x - 2 * x * x * x;
}

// Clears the trick index and the ground-scrape state together, so the next trick inherits nothing.
// The hand clearance restarts at infinity, which makes any finite reading smaller than it.
void PassageiroDeMoto::ZerarAManobra() {
    m_IndiceDaManobra = -1;
    m_RaspaTempoNoContato = 0;
    m_RaspaFolgaDaMao = math::kInfinity;
    m_RaspaFatorDoChao = m_RaspaTempoSemChao = m_RaspaDescida = m_RaspaDescidaVel = 0;
    m_RaspaLado = m_RaspaLadoVel = m_RaspaLadoResolvido = 0;
    m_RaspaChaoValido = m_RaspaRaspando = m_RaspaLogou = false;
}

void PassageiroDeMoto::OssosDoPiloto() {
    const auto moto = m_Garupa ? m_Garupa->Moto() : nullptr;
    const Ref<Animator> anim = moto && moto->Montado() ? moto->AnimadorDoPiloto() : nullptr;
    // Bones are looked up again only when the animator changes. Dismounting turns it null, which
    // empties the table and so switches AfastarDoPiloto off.
    if (anim == m_AnimadorDoPilotoVisto) return;
    m_AnimadorDoPilotoVisto = anim;
    m_OssosDoPilotoDaMoto = {};
    if (!anim || !anim->isHumanoid()) return;
    auto& o = m_OssosDoPilotoDaMoto;
    o[0] = anim->bone(HumanBone::Hips);
    o[1] = anim->bone(HumanBone::Neck);
    o[2] = anim->bone(HumanBone::Head);
    // Without a neck bone the torso capsule runs up to the head instead of being skipped.
    if (!o[1]) o[1] = o[2];
    o[3] = anim->bone(HumanBone::LeftUpperLeg);
    o[4] = anim->bone(HumanBone::LeftLowerLeg);
    o[5] = anim->bone(HumanBone::LeftFoot);
    o[6] = anim->bone(HumanBone::RightUpperLeg);
    o[7] = anim->bone(HumanBone::RightLowerLeg);
    o[8] = anim->bone(HumanBone::RightFoot);
    o[9] = anim->bone(HumanBone::LeftUpperArm);
    o[10] = anim->bone(HumanBone::LeftLowerArm);
    o[11] = anim->bone(HumanBone::LeftHand);
    o[12] = anim->bone(HumanBone::RightUpperArm);
    o[13] = anim->bone(HumanBone::RightLowerArm);
    o[14] = anim->bone(HumanBone::RightHand);
    o[15] = anim->bone(HumanBone::Chest);
    if (!o[15]) o[15] = anim->bone(HumanBone::Spine);
}

// Fetches the finger poses once per animator, so a new body gets its own.
void PassageiroDeMoto::PrepararOsDedos() {
    if (!m_Anim || m_Anim == m_AnimadorDosDedos) return;
    m_AnimadorDosDedos = m_Anim;
    KelsaBikeIntegration::ManobrasDaMoto::PoseDosDedos(m_Anim, m_Dedos, m_Arminha, m_MaoAberta);
}

// Pushes p out to the distance minimo from the nearest point of segment a-b and tells whether it
// had to. A preferred direction d is followed by solving |p - c + d*s| = minimo for s. With r =
// 0.1, minimo = 0.2 and d square to the offset, u is 0 and s is the root of 0.03, about 0.173.
// Without one, the point leaves radially, or straight up when it lies on the axis.
bool PassageiroDeMoto::Afastar(Vec3& p, Vec3 a, Vec3 b, float minimo, Vec3 preferida) {
    const Vec3 c = closestOnSegment(p, a, b);
    const float r = distance(p, c);
    if (r >= minimo) return false;
    if (preferida.lengthSquared() > 1e-6f) {
        const Vec3 d = preferida.normalized();
        const float u = dot(p - c, d);
        const float arg = minimo * minimo - r * r + u * u;
        const float s = std::max(arg < 0 ? minimo : std::sqrt(arg) - u, 0.0f);
        p += d * s;
    } else {
        p = c + (r <= 1e-4f ? Vec3::up() : (p - c) / r) * minimo;
    }
    return true;
}

void PassageiroDeMoto::AfastarDoPiloto(Vec3& ponto, float raio, Vec3 preferida) const {
    const auto& o = m_OssosDoPilotoDaMoto;
    if (!o[0]) return;
    // Leaving one capsule can put the point inside another already tested, hence the second pass,
    // which is skipped when the first moved nothing.
    for (int passe = 0; passe < 2; ++passe) {
        bool empurrou = false;
        for (int i = 0; i < 9; ++i) {
            const Ref<Transform>& a = o[s_CapA[i]];
            const Ref<Transform>& b = o[s_CapB[i]];
            if (!a || !b) continue;
            // The required gap is bone radius plus the limb's own radius plus a 0.03 margin: for
            // the torso and a hand of 0.07 that makes 0.25. A capsule missing either bone is left
            // out.
            empurrou |= Afastar(ponto, a->position(), b->position(), s_CapR[i] + raio + 0.03f, preferida);
        }
        // The player's helmet shell when he wears one, else his head bone.
        Vec3 centro;
        float raioDaCabeca = 0;
        if (!KelsaPersonagem::Capacete::CascoNaCabeca(centro, raioDaCabeca) && o[2]) {
            centro = o[2]->position();
            raioDaCabeca = 0.12f;
        }
        // A zero radius means neither helmet nor head bone was found. Passing the centre as both
        // ends turns the capsule test into a sphere test.
        if (raioDaCabeca > 0)
            empurrou |= Afastar(ponto, centro, centro, raioDaCabeca * 1.15f + raio + 0.03f, preferida);
        if (!empurrou) break;
    }
}

// Keeps the offset from the limb's root between minimo and maximo, so the solver is never asked
// for a fully straight or collapsed limb. An offset with almost no length points up.
Vec3 PassageiroDeMoto::LimitarAlcanceDoMembro(Vec3 v, float minimo, float maximo) {
    const float n = v.length();
    if (n < 1e-4f) return Vec3::up() * minimo;
    if (n < minimo) return v * (minimo / n);
    if (n > maximo) return v * (maximo / n);
    return v;
}

// The middle joint's offset with its part along the root-to-end axis removed, which is the way the
// elbow or knee bends now. It is zero when root and end coincide, and the callers pass it through
// Unit to fall back on a hint.
Vec3 PassageiroDeMoto::DobraDoMembro(const Ref<Transform>& raiz, const Ref<Transform>& meio,
                                     const Ref<Transform>& fim) {
    const Vec3 r = raiz->position();
    const Vec3 eixo = fim->position() - r;
    if (eixo.lengthSquared() < 1e-8f) return {};
    const Vec3 m = meio->position() - r;
    return m - project(m, eixo);
}

// Signed angle, about the finger direction, from where the palm faces now to where it should face.
// The cross product swaps its operands between hands because index and little finger sit mirrored.
// Both vectors are flattened against the fingers first, and if either vanishes the answer is 0.
float PassageiroDeMoto::AnguloDaMinhaPalma(const Ref<Transform>& mao, const Ref<Transform>& medio,
                                           const Ref<Transform>& indicador, const Ref<Transform>& minimo, bool direita,
                                           Vec3 palma) {
    const Vec3 fm = medio->position() - mao->position();
    const Vec3 f = fm.lengthSquared() < 1e-6f ? Vec3() : fm.normalized();
    const Vec3 atraves = indicador->position() - minimo->position();
    Vec3 n = direita ? cross(f, atraves) : cross(atraves, f);
    n -= f * dot(n, f);
    palma -= f * dot(palma, f);
    if (n.lengthSquared() < 1e-6f || palma.lengthSquared() < 1e-6f) return 0;
    return signedAngle(n, palma, f);
}

void PassageiroDeMoto::PalmaComOAntebraco(const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                                          const Ref<Transform>& medio, const Ref<Transform>& indicador,
                                          const Ref<Transform>& minimo, bool direita, Vec3 dedos, Vec3 palma,
                                          float peso) {
    if (!antebraco || !mao || !medio || !indicador || !minimo || peso <= 0.001f) return;
    const float a = AnguloDaMinhaPalma(mao, medio, indicador, minimo, direita, palma);
    const Vec3 eixo = mao->position() - antebraco->position();
    if (std::abs(a) > 0.01f && eixo.lengthSquared() > 1e-6f) {
        // The forearm takes 55% of the twist, up to 70 degrees, so the wrist does not carry it
        // all: 100 degrees gives 55, while 150 would give 82.5 and is held at 70.
        antebraco->setRotation(Quat::angleAxis(std::clamp(0.55f * a, -70.0f, 70.0f) * peso, eixo.normalized()) *
                               antebraco->rotation());
        // Rolling the forearm carried the hand with it, so the fingers are aimed again before the
        // palm takes up the rest.
        PoseDaGarupa::Mirar(mao, medio, dedos, peso);
    }
    PoseDaGarupa::Palma(mao, medio, indicador, minimo, direita, palma, peso);
}

// Cubic curve that starts at p0 and ends at p3, with p1 and p2 pulling it. At t = 0.5 the weights
// are 1/8, 3/8, 3/8 and 1/8.
Vec3 PassageiroDeMoto::Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    t = math::clamp01(t);
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Index 0 is the left hand and any other value the right. N turns the trick's directions into
// world space.
void PassageiroDeMoto::MaoSoltaDaManobra(int i, const Membro& membro, float w, Quat N) {
    const bool esq = i == 0;
    const Ref<Transform>& braco = esq ? m_BracoE : m_BracoD;
    const Ref<Transform>& antebraco = esq ? m_AntebracoE : m_AntebracoD;
    const Ref<Transform>& mao = esq ? m_MaoE : m_MaoD;
    const Ref<Transform>& medio = esq ? m_MedioE : m_MedioD;
    if (!braco || !antebraco || !mao) return;
    const Vec3 ombro = braco->position();
    // Reach is a fraction of the arm as measured on this body, so one trick fits different sizes:
    // an arm of 0.6 with Alcance 0.8 puts the target 0.48 from the shoulder.
    const float L = distance(ombro, antebraco->position()) + distance(antebraco->position(), mao->position());
    if (L < 0.05f) return;

    const Vec3 dir = membro.Direcao.lengthSquared() <= 1e-4f ? Vec3::up() : membro.Direcao.normalized();
    Vec3 alvo = ombro + N * dir * (L * std::clamp(membro.Alcance, 0.5f, 0.98f));
    // The swing is scaled by w, so the waving grows in with the blend instead of starting at full
    // width.
    if (membro.Amplitude > 1e-4f && membro.EixoDoMovimento.lengthSquared() > 1e-4f)
        alvo += N * membro.EixoDoMovimento.normalized() *
                (membro.Amplitude * std::sin(2 * math::kPi * membro.Frequencia * m_RelogioDaManobra) * w);
    AfastarDoPiloto(alvo, 0.07f, {});
    // The blend starts from where the hand already is, which avoids a jump at low weight. Clamping
    // comes last because the push off the rider may have lengthened the reach.
    const Vec3 meta =
        ombro + LimitarAlcanceDoMembro(lerp(mao->position(), alvo, math::clamp01(w)) - ombro, 0.3f * L, 0.96f * L);
    const Vec3 dica = (N * Vec3(esq ? -0.6f : 0.6f, -0.6f, -0.4f)).normalized();
    const Vec3 dobra = Unit(DobraDoMembro(braco, antebraco, mao), dica);
    // The elbow eases from its present bend to the hint, out to its own side and down, rather than
    // flipping over.
    const Vec3 d = slerp(dobra, dica, Suave3(w));
    PoseDaGarupa::DoisOssos(braco, antebraco, mao, meta, ombro + d * 0.4f, 1);

    // Read after the solve, since the fingers continue the line of the forearm's new pose.
    const Vec3 ao = mao->position() - antebraco->position();
    if (medio && ao.lengthSquared() > 1e-6f) {
        const Vec3 dedos = ao.normalized();
        PoseDaGarupa::Mirar(mao, medio, dedos, w);
        PalmaComOAntebraco(antebraco, mao, medio, esq ? m_IndicadorE : m_IndicadorD, esq ? m_MinimoE : m_MinimoD, !esq,
                           dedos, N * Vec3(0, 0.35f, 1), w);
    }
}

// Index 2 is the left leg. The foot pumps between a drawn-in and a stretched point along the
// trick's direction, taken in the bike frame's space.
void PassageiroDeMoto::ChuteDaManobra(int i, const Membro& membro, float w) {
    const bool esq = i == 2;
    const Ref<Transform>& coxa = esq ? m_CoxaE : m_CoxaD;
    const Ref<Transform>& canela = esq ? m_CanelaE : m_CanelaD;
    const Ref<Transform>& pe = esq ? m_PeE : m_PeD;
    if (!coxa || !canela || !pe || !m_Garupa || !m_Garupa->Quadro()) return;
    const float s = esq ? -1.0f : 1.0f;
    const Quat Q = m_Garupa->Quadro()->rotation();
    const Vec3 quadril = coxa->position();
    const float L = distance(quadril, canela->position()) + distance(canela->position(), pe->position());
    if (L < 0.05f) return;

    float fase = m_RelogioDaManobra * std::max(membro.Frequencia, 0.2f);
    fase -= std::floor(fase);
    // The first 40% of the cycle stretches the leg, the next 10% holds it and the last half draws
    // it back. Phases 0.2 and 0.75 both feed 0.5 to S5, one going out and one coming back.
    const float e = fase < 0.4f ? S5(fase / 0.4f) : (fase < 0.5f ? 1 : S5(1 - (fase - 0.5f) * 2));
    const Vec3 dir = Q * (membro.Direcao.lengthSquared() <= 1e-4f ? Vec3::forward() : membro.Direcao.normalized());
    const Vec3 longe = quadril + dir * (L * std::clamp(membro.Alcance, 0.5f, 0.98f));
    const Vec3 perto = quadril + dir * (L * 0.72f);
    Vec3 alvo = lerp(perto, longe, e);

    Vec3 chao, normal;
    const Transform* moto = m_Garupa->Moto() ? m_Garupa->Moto()->transform().get() : nullptr;
    if (KelsaBikeIntegration::ManobrasDaMoto::ChaoSob(alvo, moto, transform().get(), chao, normal) &&
        alvo.y < chao.y + k_PeAcimaDoChaoNoChute)
        alvo.y = chao.y + k_PeAcimaDoChaoNoChute;
    // The preferred direction is the leg's own side of the bike, so the foot leaves the rider
    // sideways and not across his body.
    AfastarDoPiloto(alvo, 0.1f, m_Garupa->Quadro()->right() * s);

    const float u = math::clamp01(w);
    const Vec3 meta = quadril + LimitarAlcanceDoMembro(lerp(pe->position(), alvo, u) - quadril, 0.3f * L, 0.97f * L);
    // Saved before the solves so the final foot turn starts from the original rotation, whatever
    // they do to the foot.
    const Quat R0 = pe->rotation();
    const Vec3 dica = (Q * Vec3(0.45f * s, 0.65f, 0.5f)).normalized();
    const Vec3 dobra = Unit(DobraDoMembro(coxa, canela, pe), dica);
    const Vec3 d = slerp(dobra, dica, 3 * u * u - 2 * u * u * u);
    PoseDaGarupa::DoisOssos(coxa, canela, pe, meta, quadril + d * 0.4f, 1);

    const Vec3 joelho = canela->position();
    // Clearing the foot's target says nothing about the knee, so a copy of the knee is pushed to
    // measure how deep it sits. A push of 0.04 gives q = 0.5 and swings the bend 0.4375 of the way
    // outwards. The second solve keeps the same foot target.
    Vec3 empurrado = joelho;
    AfastarDoPiloto(empurrado, 0.06f, {});
    const float q = std::min(distance(empurrado, joelho) / 0.08f, 1.0f);
    if (q > 0.001f) {
        const Vec3 dicaDoJoelho = (Q * Vec3(s, 0.3f, 0.2f)).normalized();
        const Vec3 d2 = slerp(d, dicaDoJoelho, 0.875f * q);
        PoseDaGarupa::DoisOssos(coxa, canela, pe, meta, quadril + d2 * 0.4f, 1);
    }
    // At full weight, the side of the foot that faced the bike's down faces along the kick.
    pe->setRotation(slerp(R0, Quat::fromTo(Q * Vec3::down(), dir) * R0, w));
}

} // namespace KelsaUber
