/*
 * Works out where the passenger's feet, hands and elbows should go and passes those targets to
 * PoseDaGarupa, which poses the limbs. The small static helpers measure arm length, shortfall and
 * distance to a leg, and Maos combines them to pick a grip on the rider's waist. Maos carries
 * state from one call to the next: the waist in the bike's frame, the weight of the hands on the
 * rider, each hand's pull back and the lean asked for by the arms. GirarOsso and AplicarATrava
 * turn torso bones, and Excesso measures how deep he overlaps the rider.
 */
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"

// Feet on the pegs and hands on the thighs or round the rider's waist, after the clip and the seat spring. The waist
// grip is searched for a height where the hands clear his own legs and his arms reach; an arm that falls short makes
// him lean in, so that he never holds the air.

namespace KelsaUber {
namespace {

// Falls back to seNada for a near-zero vector, where dividing by the length would give a
// meaningless direction or NaN.
Vec3 Unit(Vec3 v, Vec3 seNada) {
    const float n = v.length();
    return n <= 1e-6f ? seNada : v / n;
}

// Arm length as the sum of its two bones in world space, measured from the current pose, so the
// body's scale is already included.
float Braco(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao) {
    return distance(braco->position(), antebraco->position()) + distance(antebraco->position(), mao->position());
}

} // namespace

// Projects p on the segment and clamps to its ends, so a point past an end is measured to that
// end. A segment of almost no length counts as the point a.
float PassageiroDeMoto::DistanciaAoSegmento(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float l2 = ab.lengthSquared();
    const float t = l2 <= 1e-8f ? 0 : math::clamp01(dot(p - a, ab) / l2);
    return distance(p, a + ab * t);
}

float PassageiroDeMoto::DistanciaAoSegmento(Vec3 p, const Ref<Transform>& a, const Ref<Transform>& b) {
    // A missing bone gives infinity, so LongeDasPernas treats that part of the leg as clear.
    if (!a || !b) return math::kInfinity;
    return DistanciaAoSegmento(p, a->position(), b->position());
}

bool PassageiroDeMoto::LongeDasPernas(Vec3 p) const {
    return DistanciaAoSegmento(p, m_CoxaE, m_CanelaE) >= 0.1f && DistanciaAoSegmento(p, m_CanelaE, m_PeE) >= 0.1f &&
           DistanciaAoSegmento(p, m_CoxaD, m_CanelaD) >= 0.1f && DistanciaAoSegmento(p, m_CanelaD, m_PeD) >= 0.1f;
}

// Positive when the arm falls short, negative when it has length to spare. With a 0.60 m arm and a
// target 0.60 m away the result is 0.60 - 0.558 = 0.042. Missing bones give 0, which lies inside
// the dead band of the lean in Maos.
float PassageiroDeMoto::Falta(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                              Vec3 alvo) {
    if (!braco || !antebraco || !mao) return 0;
    return distance(braco->position(), alvo) - 0.93f * Braco(braco, antebraco, mao);
}

// Solves for the smaller s at which the target, moved back by s along frente, lies exactly c from
// the shoulder; frente must have unit length. For a target 0.60 m straight ahead and c = 0.55, s =
// 0.60 - 0.55 = 0.05.
float PassageiroDeMoto::Recuo(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                              Vec3 alvo, Vec3 frente) {
    if (!braco || !antebraco || !mao) return 0;
    const Vec3 d = alvo - braco->position();
    const float c = 0.96f * Braco(braco, antebraco, mao);
    const float d2 = d.lengthSquared();
    if (d2 <= c * c) return 0;
    const float fd = dot(frente, d);
    // When no shift along frente brings the target within c, the root is clamped to 0 and s
    // becomes the shift of closest approach.
    const float s = fd - std::sqrt(std::max(fd * fd + c * c - d2, 0.0f));
    // A negative s means the target is already behind the shoulder, where moving it further back
    // would only take it away.
    if (s < 0) return 0;
    return std::min(s, k_RecuoMaximoDaMao);
}

// Negative when the toes are lower than the foot: 0.1 m down over 0.1 m along gives -45. Both
// bones must exist.
float PassageiroDeMoto::Angulo(const Ref<Transform>& pe, const Ref<Transform>& dedos) {
    const Vec3 d = dedos->position() - pe->position();
    return std::atan2(d.y, std::max(d.flat().length(), 1e-4f)) * 57.29578f;
}

void PassageiroDeMoto::Pernas(float peso) {
    if (!m_Garupa || !m_Garupa->Quadro()) return;
    const Ref<Transform> q = m_Garupa->Quadro();
    // A measured m_PePlano of -30 gives 40 degrees, and one of 0 gives 10, raised to 25. Without a
    // measurement -1 is passed instead.
    const float ponta = m_TemPePlano ? std::clamp(10 - m_PePlano, 25.0f, 55.0f) : -1;
    const float escala = std::abs(m_Modelo->transform()->worldScale().y);
    PoseDaGarupa::Perna(m_CoxaE, m_CanelaE, m_PeE, m_DedosE, m_Garupa->ApoioDoPe(-1), q->forward(), q->up(), q->right(),
                        -1, escala, peso, ponta);
    PoseDaGarupa::Perna(m_CoxaD, m_CanelaD, m_PeD, m_DedosD, m_Garupa->ApoioDoPe(1), q->forward(), q->up(), q->right(),
                        1, escala, peso, ponta);
}

void PassageiroDeMoto::Maos(float dt, float peso) {
    if (!m_Garupa || !m_Garupa->Quadro()) return;
    GarupaDaMoto& g = *m_Garupa;
    const Ref<Transform> quadro = g.Quadro();
    const Vec3 up = quadro->up(), fwd = quadro->forward(), direita = quadro->right();

    Vec3 W, R, F;
    float segura = 0;
    if (g.CinturaDoPiloto(W, R, F)) {
        Vec3 H, N, cabeca;
        if (g.EixoDoPiloto(H, N, cabeca)) {
            const Vec3 eixo = N - H;
            const Vec3 u = Unit(eixo, up);
            // The bike's forward with its part along the rider's spine removed, so that F stays
            // square to his torso when he leans. If the two are nearly parallel, the F from
            // CinturaDoPiloto is kept.
            const Vec3 f = fwd - u * dot(fwd, u);
            if (f.lengthSquared() > 1e-4f) F = f.normalized();

            const float meia = g.CinturaDoPilotoMeia() + 0.03f;
            const bool comBracos = m_BracoE && m_BracoD && m_AntebracoE && m_MaoE;
            Vec3 ombros{};
            float alcance = 0;
            if (comBracos) {
                ombros = (m_BracoE->position() + m_BracoD->position()) * 0.5f;
                alcance = 0.95f * Braco(m_BracoE, m_AntebracoE, m_MaoE);
            }
            float primeiro = -1, escolhido = -1, guardado = -1, melhor = math::kInfinity;
            // Tries 25 heights up the line from H to N, from 0.22 to 0.70 of its length, lowest
            // first. The limit of 0.701 leaves room for rounding, so that 0.70 itself is tried. A
            // height counts only if both hand points are clear of his legs.
            for (int i = 0;; ++i) {
                const float k = 0.22f + 0.02f * i;
                if (k > 0.701f) break;
                const Vec3 P = H + eixo * k;
                if (!LongeDasPernas(P - R * meia) || !LongeDasPernas(P + R * meia)) continue;
                if (primeiro < 0) primeiro = k;
                if (!comBracos) {
                    escolhido = k;
                    break;
                }
                const float d0 = distance(ombros, P);
                if (d0 <= alcance) {
                    escolhido = k;
                    break;
                }
                // Also accepts a height that comes within reach once the hands slide back 0.12 m,
                // the same limit as Recuo applies later. The shifted points need their own leg
                // check.
                const Vec3 P2 = P - F * 0.12f;
                const float d1 = distance(ombros, P2);
                if (d1 <= alcance && LongeDasPernas(P2 - R * meia) && LongeDasPernas(P2 + R * meia)) {
                    escolhido = k;
                    break;
                }
                // Out of reach either way: remember the clear height closest to the shoulders as a
                // fallback for when none can be reached.
                const float d = std::min(d0, d1);
                if (d < melhor) {
                    melhor = d;
                    guardado = k;
                }
            }
            if (escolhido < 0) escolhido = guardado >= 0 ? guardado : 0.7f;
            if (primeiro < 0) primeiro = 0.7f;

            float alvo = 0;
            if (m_Atual == Modo::Sentado) {
                // The lean is judged at the lowest clear height, not the chosen one. The chosen
                // one may have been taken higher up just because the arms reach it there, and
                // would then ask for no lean.
                const Vec3 M = H + eixo * primeiro - F * 0.06f;
                // A free hand reports minus infinity so that the other hand alone decides. With
                // both free, the clamp below turns it into -6 and the lean fades out.
                const float fE =
                    m_MaoLivre[0] > 0.5f ? -math::kInfinity : Falta(m_BracoE, m_AntebracoE, m_MaoE, M - R * meia);
                const float fD =
                    m_MaoLivre[1] > 0.5f ? -math::kInfinity : Falta(m_BracoD, m_AntebracoD, m_MaoD, M + R * meia);
                const float m = std::max(fE, fD);
                alvo = m_InclinaPeloBraco;
                // Turns the shortfall into degrees as an arc of 0.45 m radius: 0.02 m gives about
                // 2.5 degrees. Between -0.04 and 0.01 nothing changes, which keeps the lean from
                // hunting back and forth.
                if (m > 0.01f || m < -0.04f) alvo += std::clamp(m / 0.45f * 57.29578f, -6.0f, 6.0f);
                // The back stop outranks the reach: with m_TravaDasCostas at 2 the target is at
                // least 1.2 degrees below the current lean.
                if (m_TravaDasCostas > 0.3f) alvo = std::min(alvo, m_InclinaPeloBraco - 0.6f * m_TravaDasCostas);
                alvo = std::clamp(alvo, 0.0f, k_InclinaMaximaPeloBraco);
            }
            m_InclinaPeloBraco = math::moveTowards(m_InclinaPeloBraco, alvo, 5 * dt);
            m_PegadaT = escolhido;
            m_PegadaTPernas = primeiro;
            W = H + eixo * escolhido;
        }
        const Vec3 local = quadro->inverseTransformPoint(W);
        // On the first sight of the waist the filter starts on it, at rest, so the hands don't
        // sweep in from an old value.
        if (!m_TemCintura) {
            m_CinturaLocal = local;
            m_CinturaVel = {};
        }
        // Smoothed in the bike's frame, so the grip lags only the rider's movement on the bike and
        // not the bike's own travel. The floor on dt keeps a zero step out of the filter.
        m_CinturaLocal = smoothDamp(m_CinturaLocal, local, m_CinturaVel, 0.08f, math::kInfinity, std::max(dt, 1e-4f));
        m_DireitaLocal = quadro->inverseTransformDirection(R);
        m_FrenteLocal = quadro->inverseTransformDirection(F);
        m_TemCintura = true;
        W = quadro->transformPoint(m_CinturaLocal);
        segura = 1;
    } else if (m_TemCintura) {
        // The waist is lost: hold its last place on the bike while segura stays 0 and the hands
        // fade to the thighs.
        W = quadro->transformPoint(m_CinturaLocal);
        R = quadro->transformDirection(m_DireitaLocal);
        F = quadro->transformDirection(m_FrenteLocal);
    }

    Vec3 alvoE{}, alvoD{};
    if (m_TemCintura) {
        const float meia = g.CinturaDoPilotoMeia() + 0.03f;
        alvoE = W - R * meia - F * 0.02f;
        alvoD = W + R * meia - F * 0.02f;
        // The pull back changes by at most 0.5 m/s, so a hand doesn't jump when its arm starts to
        // fall short.
        m_RecuoE = math::moveTowards(m_RecuoE, Recuo(m_BracoE, m_AntebracoE, m_MaoE, alvoE, F), 0.5f * dt);
        m_RecuoD = math::moveTowards(m_RecuoD, Recuo(m_BracoD, m_AntebracoD, m_MaoD, alvoD, F), 0.5f * dt);
        alvoE -= F * m_RecuoE;
        alvoD -= F * m_RecuoD;
    }
    // A full change between thighs and waist takes 0.4 s.
    m_MaosNoPiloto = math::moveTowards(m_MaosNoPiloto, segura, 2.5f * dt);

    for (int s = -1; s <= 1; s += 2) {
        const bool esq = s < 0;
        const Ref<Transform>& braco = esq ? m_BracoE : m_BracoD;
        const Ref<Transform>& antebraco = esq ? m_AntebracoE : m_AntebracoD;
        const Ref<Transform>& mao = esq ? m_MaoE : m_MaoD;
        if (!braco || !antebraco || !mao) continue;
        const Ref<Transform>& coxa = esq ? m_CoxaE : m_CoxaD;
        const Ref<Transform>& canela = esq ? m_CanelaE : m_CanelaD;
        const Vec3 fora = direita * float(s);
        // Until a waist has been seen the weight is 0, so the unset waist targets have no effect.
        const float t = m_TemCintura ? m_MaosNoPiloto : 0;

        Vec3 repouso, dedosRepouso;
        if (coxa && canela) {
            repouso = coxa->position() + (canela->position() - coxa->position()) * 0.45f + up * 0.07f + fora * 0.035f -
                      fwd * 0.05f;
            dedosRepouso = (fwd * 0.85f - up * 0.35f - fora * 0.1f).normalized();
        } else {
            // Without leg bones there is no thigh to rest on, so the hand's own position is its
            // target.
            repouso = mao->position();
            dedosRepouso = fwd;
        }
        // Forward with its part along R removed, so that D, R and U form the frame for the fingers
        // and elbow at the waist.
        Vec3 D = fwd - R * dot(fwd, R);
        D = D.lengthSquared() <= 1e-4f ? F : D.normalized();
        const Vec3 U = cross(D, R);
        const Vec3 dedosCintura = (D * 0.94f - R * (float(s) * 0.24f) - U * 0.12f).normalized();
        const Vec3 dedos = slerp(dedosRepouso, dedosCintura, t);
        const Vec3 palma = slerp(-up, -R * float(s), t);
        const Vec3 ombro = braco->position();
        const float tc = math::clamp01(t);
        const Vec3 cotovelo =
            lerp(ombro + fora * 0.25f - fwd * 0.2f, ombro + R * (float(s) * 0.32f) - U * 0.3f - D * 0.12f, tc);
        const Vec3 alvo = lerp(repouso, esq ? alvoE : alvoD, tc);
        PoseDaGarupa::MaoNoAlvo(braco, antebraco, mao, esq ? m_MedioE : m_MedioD, esq ? m_IndicadorE : m_IndicadorD,
                                esq ? m_MinimoE : m_MinimoD, alvo, dedos, palma, cotovelo, s, peso, 40);
    }
}

// Applies this bone's share of the sideways tilt first and of m_Inclina second. Both turns are in
// world space, since they multiply from the left.
void PassageiroDeMoto::GirarOsso(const Ref<Transform>& osso, float parte, Vec3 eixoDaInclinacao, Vec3 eixoDoLado,
                                 float lado, float peso) {
    if (!osso) return;
    osso->setRotation(Quat::angleAxis(m_Inclina * parte * peso, eixoDaInclinacao) *
                      Quat::angleAxis(parte * lado * peso, eixoDoLado) * osso->rotation());
}

void PassageiroDeMoto::AplicarATrava() {
    if (m_TravaDasCostas <= 0.001f || !m_Garupa || !m_Garupa->Quadro()) return;
    const Ref<Transform>& osso = m_Coluna ? m_Coluna : m_Quadril;
    if (!osso) return;
    // While he is on the pillion the stop acts in full, even if m_PesoDaGarupa is still below 1.
    const float peso = std::max(m_PesoDaGarupa, NaGarupa() ? 1.0f : 0.0f);
    osso->setRotation(Quat::angleAxis(-m_TravaDasCostas * peso, m_Garupa->Quadro()->right()) * osso->rotation());
}

// Takes the worst of three overlaps: chest against the rider's hips-to-neck line, head against
// head, and head against that line. With costas 0.12, raioDoPeito 0.13 and a distance of 0.25, the
// chest overlaps by 0.12 + 0.13 + 0.03 - 0.25 = 0.03. A missing chest counts as -1, and without a
// head the chest alone decides.
float PassageiroDeMoto::Excesso(const Ref<Transform>& peito, float raioDoPeito, float costas, Vec3 quadrilDoPiloto,
                                Vec3 pescocoDoPiloto, float raioDaCabecaDoPiloto, float raioDaCabeca,
                                Vec3 cascoDoPiloto, bool comCasco, Vec3 cascoNaCabeca,
                                const Ref<Transform>& referencia) const {
    float torso = -1;
    if (peito)
        torso = std::max(costas + raioDoPeito + 0.03f -
                             DistanciaAoSegmento(peito->position(), quadrilDoPiloto, pescocoDoPiloto),
                         -1.0f);
    if (!m_Cabeca) return torso;
    const Vec3 cima = referencia ? referencia->up() : Vec3::up();
    const Vec3 cabeca = comCasco ? m_Cabeca->transformPoint(cascoNaCabeca) : m_Cabeca->position() + cima * 0.03f;
    const float cabecas = raioDaCabecaDoPiloto + raioDaCabeca + 0.025f - distance(cabeca, cascoDoPiloto);
    const float coluna = costas + raioDaCabeca + 0.02f - DistanciaAoSegmento(cabeca, quadrilDoPiloto, pescocoDoPiloto);
    return std::max({torso, cabecas, coluna});
}

} // namespace KelsaUber
