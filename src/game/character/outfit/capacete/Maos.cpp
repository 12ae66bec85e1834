// Where the hands go: both on the shell while the helmet goes on or off, the left index on a part, and the natural
// reach of the cap and the balaclava.

#include "engine/animation/Animator.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/GestoDoCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PontosDoGesto.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {
namespace {

using Dedos = PoseDosDedos;

// Index 0 is the left side and 1 the right in these tables, matching Sinal, which gives -1 and +1.
constexpr std::array<HumanBone, 2> k_Braco{HumanBone::LeftUpperArm, HumanBone::RightUpperArm};
constexpr std::array<HumanBone, 2> k_Antebraco{HumanBone::LeftLowerArm, HumanBone::RightLowerArm};
constexpr std::array<HumanBone, 2> k_Mao{HumanBone::LeftHand, HumanBone::RightHand};
constexpr std::array<HumanBone, 2> k_Medio{HumanBone::LeftMiddleProximal, HumanBone::RightMiddleProximal};

float S5(float x) {
    const float u = math::clamp01(x);
    return u * u * u * (u * (u * 6 - 15) + 10);
}

float Suave(float x) {
    const float u = math::clamp01(x);
    return u * u * (3 - 2 * u);
}

float Sino(float x) {
    return std::sin(math::kPi * math::clamp01(x));
}

// Vectors too short to have a direction become zero instead of being divided by almost nothing.
Vec3 Normalizar(Vec3 v) {
    const float n = v.length();
    return n <= 1e-5f ? Vec3() : v / n;
}

// `eixo` must have unit length, or the wrong amount is removed.
Vec3 SemComponente(Vec3 v, Vec3 eixo) {
    return v - eixo * dot(v, eixo);
}

/// `de` turned towards `para` by at most `graus`.
Vec3 GirarAte(Vec3 de, Vec3 para, float graus) {
    // Parallel or opposite vectors define no turning axis, so `de` comes back unchanged.
    const Vec3 eixo = cross(de, para);
    if (eixo.lengthSquared() < 1e-12f) return de;
    // The turn is the whole of `graus`, without stopping at `para`, so the caller must first check
    // that the angle between them is larger.
    return Quat::angleAxis(graus, eixo.normalized()) * de;
}

float Sinal(int lado) {
    return lado == 0 ? -1.0f : 1.0f;
}

} // namespace

// On the head, the matrix is built from MatrizDaCabeca, which undoes a head or neck shrunk to hide
// it. The object's own world matrix would carry that shrinking and bring the hands' targets in
// with it.
Mat4 Capacete::MatrizDoCapacete() const {
    const Transform& objeto = *m_Objeto.Objeto;
    const Ref<Transform> cabeca = m_Animador ? m_Animador->bone(HumanBone::Head) : nullptr;
    if (m_Estado.NaCabeca && cabeca && objeto.parent() == cabeca)
        return MatrizDaCabeca() * Mat4::trs(objeto.localPosition(), objeto.localRotation(), objeto.localScale());
    return objeto.localToWorld();
}

// Caches the helmet's frame for NoCapacete, DirecaoNoCapacete and MaosNoCapacete, so it must run
// after the helmet or the body has moved and before those are called.
void Capacete::MedirOCapacete() {
    Maos& m = m_Maos;
    const Mat4 M = MatrizDoCapacete();
    m.Mcap = M;
    m.CapPos = M.position();
    if (m_Objeto.Pecas) {
        m.CapEscala = M.columns[1].xyz().length();
        return;
    }
    // The fallback object's own scale is part of its shape (the cube uses 0.26), so the body's
    // scale is used and the rotation kept apart. With parts, `CapRot` is not refreshed and `Mcap`
    // is used instead.
    m.CapEscala = Escala();
    const Ref<Transform> cabeca = m_Animador ? m_Animador->bone(HumanBone::Head) : nullptr;
    const Transform& objeto = *m_Objeto.Objeto;
    m.CapRot = m_Estado.NaCabeca && cabeca && objeto.parent() == cabeca
                   ? MatrizDaCabeca().rotation() * objeto.localRotation()
                   : objeto.rotation();
}

Vec3 Capacete::NoCapacete(Vec3 p) const {
    if (m_Objeto.Pecas) return m_Maos.Mcap.transformPoint(p);
    return m_Maos.CapPos + m_Maos.CapRot * (p * m_Maos.CapEscala);
}

Vec3 Capacete::DirecaoNoCapacete(Vec3 d) const {
    // The matrix includes scale, so the result is normalized again. The plain rotation in the
    // other branch keeps the length as it is.
    if (m_Objeto.Pecas) return Normalizar(m_Maos.Mcap.transformVector(d));
    return m_Maos.CapRot * d;
}

void Capacete::GuardarBase() {
    if (m_Gravada) GestoDoCapacete::GuardarBase(*m_Gravada, m_Maos.Base);
}

void Capacete::MaosNoCapacete(float contato, float soltando, float paraTras) {
    const Maos& m = m_Maos;
    // Both kinds of helmet end up as one matrix whose columns hold axes times scale, which is what
    // MaosNoCasco reads.
    const Mat4 M = m_Objeto.Pecas ? m.Mcap : Mat4::trs(m.CapPos, m.CapRot, Vec3::one() * m.CapEscala);
    GestoDoCapacete::MaosNoCasco(*m_Gravada, *m_Animador->transform(), Escala(), M, MeiaLarguraDoCapacete(), contato,
                                 soltando, m_Maos.Base, paraTras);
}

void GestoDoCapacete::GuardarBase(const PoseGravadaDoCapacete& g, BaseDosBracos& base) {
    for (size_t lado = 0; lado < 2; ++lado) {
        const Ref<Transform> mao = g.Osso(k_Mao[lado]);
        const Ref<Transform> antebraco = g.Osso(k_Antebraco[lado]);
        // A missing bone leaves its earlier entries untouched.
        if (mao) {
            base.Pulso[lado] = mao->position();
            base.Mao[lado] = mao->rotation();
        }
        if (antebraco) base.Cotovelo[lado] = antebraco->position();
        // The hand's rotation relative to the forearm. Multiplying a later forearm rotation by it
        // gives a hand that simply follows the arm.
        if (mao && antebraco) base.MaoNoAntebraco[lado] = antebraco->rotation().inverse() * mao->rotation();
    }
}

void GestoDoCapacete::MaosNoCasco(PoseGravadaDoCapacete& g, const Transform& corpo, float s, const Mat4& M, float meia,
                                  float contato, float soltando, BaseDosBracos& base, float paraTras) {
    const float b = math::clamp01(paraTras);
    const Vec3 T = M.position(), X = M.columns[0].xyz(), Y = M.columns[1].xyz();
    // Finger directions in helmet space: `tras` points up and back, `frente` up and slightly
    // forward. `b` blends towards `tras`.
    const Vec3 tras = Normalizar(M.transformVector({0, 0.45f, -0.89f}));
    const Vec3 frente = Normalizar(M.transformVector({0, 0.95f, 0.31f}));
    for (int lado = 0; lado < 2; ++lado) {
        const float w = Sinal(lado);
        // Points inwards from either side: on the left w is -1, so the normal is +X.
        const Vec3 n = Normalizar(X * -w);
        // The palm target sits 0.004 outside the shell and 0.045 below its origin, in helmet
        // units. With a half width of 0.13 that is 0.134 to the side.
        const Vec3 P = T + X * (w * (meia + 0.004f)) + Y * -0.045f;
        const Vec3 polo = corpo.right() * (w * 0.8f) - corpo.up() * 0.5f + corpo.forward() * 0.25f;
        const Ref<Transform> braco = g.Osso(k_Braco[size_t(lado)]);
        const Ref<Transform> antebraco = g.Osso(k_Antebraco[size_t(lado)]);
        const Ref<Transform> mao = g.Osso(k_Mao[size_t(lado)]);
        Vec3 D = frente;
        bool linhaConhecida = false;
        if (braco && antebraco && mao) {
            const float L1 = distance(braco->position(), antebraco->position());
            // The forearm is lengthened by about the distance from wrist to palm, so the elbow is
            // solved for a line that reaches P itself.
            const float L2 = distance(antebraco->position(), mao->position()) + 0.06f * s;
            const Vec3 E = PoseGravadaDoCapacete::CotoveloComPunhoReto(braco->position(), P, L1, L2, polo);
            // The forearm's line, flattened into the palm's plane, becomes the finger direction
            // that leaves the wrist straight.
            const Vec3 d = SemComponente(P - E, n);
            if (d.lengthSquared() > 1e-6f) {
                D = d.normalized();
                linhaConhecida = true;
            }
        }
        Vec3 K = b >= 0.999f ? tras : Normalizar(slerp(D, tras, b));
        // Backward fingers may leave the forearm's line by k_DobraMaximaDoPunho at most. The limit
        // is skipped when the line is unknown, because D is then just the default direction.
        if (linhaConhecida && angle(D, K) > Capacete::k_DobraMaximaDoPunho)
            K = Normalizar(GirarAte(D, K, Capacete::k_DobraMaximaDoPunho));
        const Quat R = g.RotacaoDaMao(lado, K, n);
        // The target is for the palm, while the arm solver moves the wrist, so the palm's offset
        // under this rotation is subtracted.
        const Vec3 c = g.CentroDaPalma(lado, R);
        MaoComVolta(g, corpo, s, base, lado, P - c, R, polo, contato, soltando);
        SegurarOPunho(g, lado, contato);
    }
}

// `k` is how far the hand is drawn from its current pose to the helmet, and `v` how far the
// release has gone back to the saved base pose.
void GestoDoCapacete::MaoComVolta(PoseGravadaDoCapacete& g, const Transform& corpo, float s, BaseDosBracos& base,
                                  int lado, Vec3 A, Quat R, Vec3 polo, float k, float v) {
    const Ref<Transform> braco = g.Osso(k_Braco[size_t(lado)]);
    const Ref<Transform> antebraco = g.Osso(k_Antebraco[size_t(lado)]);
    const Ref<Transform> mao = g.Osso(k_Mao[size_t(lado)]);
    if (!braco || !antebraco || !mao) return;
    const size_t i = size_t(lado);
    if (v > 1e-4f) {
        const float q = math::clamp01(v);
        const float e = std::sin(math::kPi * q) * s;
        // The way back is a straight line plus an arc outwards and forwards, so the hand clears
        // the helmet. At v = 0.5 and scale 1 it is halfway, 0.06 out and 0.04 forward; the arc is
        // zero at both ends.
        A = A + (base.Pulso[i] - A) * q + (corpo.right() * (Sinal(lado) * 0.06f) + corpo.forward() * 0.04f) * e;
        const Vec3 cotovelo = base.Cotovelo[i] - braco->position();
        if (cotovelo.lengthSquared() > 1e-6f) polo = slerp(Normalizar(polo), cotovelo.normalized(), v);
    }
    const Vec3 H = mao->position();
    // The target is blended from the wrist's present position, so a weight of 0 leaves it there.
    PoseGravadaDoCapacete::DoisOssosComPolo(braco, antebraco, mao, H + (A - H) * math::clamp01(k), polo, k,
                                            base.Dobra[i]);
    const Quat R1 = mao->rotation();
    const Quat segue = antebraco->rotation() * base.MaoNoAntebraco[i];
    if (v > 1e-4f) {
        // The rotation returns in two stages: by v = 0.6 the hand has gone over to following the
        // forearm, and from 0.6 to 1 it turns to its saved rotation.
        const Quat volta = slerp(segue, base.Mao[i], S5((v - 0.6f) / 0.4f));
        R = slerp(R, volta, S5(v / 0.6f));
    }
    const Quat final = slerp(segue, R, k);
    // Up to half of the twist is shared, fading out with the release so that the base pose is not
    // altered.
    PoseGravadaDoCapacete::DividirTorcao(antebraco, mao, final, R1, 0.5f * k * (1 - v));
    g.AplicarDedos(lado, Dedos::Pega, Dedos::Pega, 0, (1 - v) * k);
}

// A soft limit on the wrist's bend, in degrees, run after the arm is solved because it measures
// the resulting pose.
void GestoDoCapacete::SegurarOPunho(PoseGravadaDoCapacete& g, int lado, float p) {
    if (p <= 1e-4f) return;
    const Ref<Transform> antebraco = g.Osso(k_Antebraco[size_t(lado)]);
    const Ref<Transform> mao = g.Osso(k_Mao[size_t(lado)]);
    const Ref<Transform> medio = g.Osso(k_Medio[size_t(lado)]);
    if (!antebraco || !mao || !medio) return;
    const Vec3 a = mao->position() - antebraco->position();
    const Vec3 m = medio->position() - mao->position();
    const float angulo = angle(a, m);
    const Vec3 eixo = cross(m, a);
    if (angulo <= 58 || eixo.lengthSquared() < 1e-8f) return;
    // Up to 58 degrees nothing changes. Beyond that the excess is squeezed below 12, so the bend
    // stays under 70 at full weight. For 82 degrees the excess of 24 becomes about 10.4, the hand
    // turns back 13.6 and ends near 68.4. Close to 58 the correction starts from zero, which
    // avoids a snap.
    const float h = 12 * (1 - std::exp(-(angulo - 58) / 12));
    mao->setRotation(Quat::angleAxis(math::clamp01(p) * (angulo - 58 - h), eixo.normalized()) * mao->rotation());
}

void Capacete::PontoEDirecoes(float t, Vec3& ponto, Vec3& aprox, Vec3& dedos, Vec3& palma) const {
    const PecasDoCapacete& pecas = *m_Objeto.Pecas;
    const GestoDaPeca& g = m_Gesto;
    // The finger rides along with the moving part up to `Alcance`; past that the part goes on
    // without it.
    const float x = math::min(pecas.AtualDe(g.DaMao), g.Alcance);
    const Mat4 H = pecas.MatrizDaDobradicaEm(g.DaMao, x);
    Vec3 Q = H.transformPoint(g.PontoDob);
    Vec3 a = g.Abrindo ? g.AproxAbrir : g.AproxFechar;
    Vec3 d = g.Abrindo ? g.DedosAbrir : g.DedosFechar;
    if (g.NaCasca) {
        // On the shell the point is pinned just outside the left side, and the directions don't
        // turn with the part.
        Q.x = -(MeiaLarguraDoCapacete() + 0.003f);
    } else {
        // The hand turns half as far as the part: 20 degrees for a part opened by 40.
        const Quat giro = Quat::angleAxis(0.5f * pecas.AnguloEm(g.DaMao, x), Vec3::right());
        a = giro * a;
        d = giro * d;
    }
    if (g.DoisTempos && t < g.TauC) {
        // In a gesture with two stages the finger stays at `Trava` until 0.5 s, then slides to the
        // part by `TauC`. The 0.01 floor prevents a division by zero when `TauC` is close to 0.5.
        const float r = t < 0.5f ? 0 : S5((t - 0.5f) / math::max(g.TauC - 0.5f, 0.01f));
        Q = g.Trava + (Q - g.Trava) * r;
        a = Normalizar(slerp(PontosDoGesto::AproxNaCasca, a, r));
        d = Normalizar(slerp(PontosDoGesto::DedosNaCasca, d, r));
    }
    ponto = NoCapacete(Q);
    aprox = DirecaoNoCapacete(a);
    dedos = DirecaoNoCapacete(d);
    palma = DirecaoNoCapacete(PontosDoGesto::Palma(a, d));
}

void Capacete::IndicadorNaPeca(float t, float braco, float pesoDosDedos) {
    PoseGravadaDoCapacete& g = *m_Gravada;
    const Transform& corpo = *m_Animador->transform();
    const float s = Escala();
    Vec3 ponto, aprox, dedos, palma;
    PontoEDirecoes(t, ponto, aprox, dedos, palma);
    // The fingertip's target, moved off the surface by the gesture's gap. The sideways term bows
    // the path to the left by up to 0.04 at half weight and vanishes at 0 and 1, so the contact
    // point itself is not shifted.
    const Vec3 A = ponto + aprox * (FolgaDoGesto(t, m_Gesto.TauFim, m_Gesto.Clique) * m_Maos.CapEscala) -
                   corpo.right() * (Sino(braco) * 0.04f * s);
    const Vec3 polo = corpo.forward() * 0.55f - corpo.up() * 0.65f - corpo.right() * 0.45f;
    const float mistura = MisturaDoIndicador(t, m_Gesto.TauFim, m_Gesto.Clique);
    const Ref<Transform> ombro = g.Osso(HumanBone::LeftUpperArm);
    const Ref<Transform> antebraco = g.Osso(HumanBone::LeftLowerArm);
    const Ref<Transform> mao = g.Osso(HumanBone::LeftHand);
    const bool ossos = ombro && antebraco && mao;
    if (ossos) {
        const float L1 = distance(ombro->position(), antebraco->position());
        // The distance from wrist to fingertip extends the forearm, so the elbow is solved for one
        // straight line ending at the fingertip.
        const float L2 = distance(antebraco->position(), mao->position()) +
                         g.PontaDoIndicador(0, Quat::identity(), mistura).length();
        const Vec3 E = PoseGravadaDoCapacete::CotoveloComPunhoReto(ombro->position(), A, L1, L2, polo);
        if ((A - E).lengthSquared() > 1e-6f) {
            dedos = (A - E).normalized();
            // The palm is made perpendicular to the new finger direction. If the two are nearly
            // parallel, the earlier palm is kept.
            const Vec3 p = SemComponente(palma, dedos);
            if (p.lengthSquared() > 1e-6f) palma = p.normalized();
        }
    }
    const Quat Rh = g.RotacaoDaMao(0, dedos, palma);
    // Depends on the final rotation, so it comes after it. Subtracting it from A gives the wrist's
    // target.
    const Vec3 f = g.PontaDoIndicador(0, Rh, mistura);
    if (ossos && braco > 1e-4f) {
        // Read before the arm is solved, because solving turns the hand along with the forearm.
        const Quat R0 = mao->rotation();
        const Vec3 H = mao->position();
        PoseGravadaDoCapacete::DoisOssosComPolo(ombro, antebraco, mao, H + ((A - f) - H) * math::clamp01(braco), polo,
                                                braco, m_Maos.Base.Dobra[0]);
        PoseGravadaDoCapacete::DividirTorcao(antebraco, mao, slerp(R0, Rh, braco), mao->rotation(), 0.5f * braco);
    }
    g.AplicarDedos(0, Dedos::Aponta, Dedos::Aperta, mistura, pesoDosDedos);
}

// ---- The natural reach of the cap and the balaclava

Vec3 Capacete::PoloNatural(const Transform& corpo, float s, Vec3 meio, Vec3 ombro, Vec3 pulso, float la, float lb,
                           Vec3 desejado, float lado) {
    // With fixed shoulder and wrist the elbow can lie anywhere on a circle. The code starts from
    // the desired side and swings the elbow forwards around that circle until it is low enough,
    // returning the direction as a pole for the arm solver. `lado` is the sign -1 or +1 here, not
    // an index.
    const float D = distance(pulso, ombro);
    if (la < 1e-4f || lb < 1e-4f || D < 1e-4f) return desejado;
    const Vec3 d = (pulso - ombro) / D;
    Vec3 u = SemComponente(desejado, d);
    if (u.lengthSquared() < 1e-8f) return desejado;
    u = u.normalized();
    const Vec3 cima = corpo.up();
    // The correction fades in with the wrist's height over the shoulder. At scale 1 it is 0 at
    // 0.02 below, half at 0.03 above and full at 0.08 above.
    const float f = Suave((dot(pulso - ombro, cima) / s + 0.02f) / 0.1f);
    if (f <= 1e-4f) return u;

    // Keeps the distance within what the two bones can form: for 0.30 and 0.25 that is 0.055 to
    // 0.5495.
    const float Dl = math::clamp(D, std::abs(la - lb) + 0.005f, la + lb - 0.0005f);
    // Law of cosines at the shoulder. With both bones and the distance at 0.3, c is 0.5, so the
    // circle's centre lies 0.15 along the line and its radius is about 0.26.
    const float c = math::clamp((la * la + Dl * Dl - lb * lb) / (2 * la * Dl), -1.0f, 1.0f);
    const Vec3 C = ombro + d * (la * c);
    const float r = std::sqrt(math::max(0.0f, 1 - c * c)) * la;
    Vec3 v = cross(d, u);
    // A positive angle must swing the elbow towards the body's front on either arm.
    if (dot(v, corpo.forward()) < 0) v = -v;
    const float N = dot(pulso, cima) - k_CotoveloAbaixo * s;
    const auto cotovelo = [&](float theta) {
        const float rad = theta * math::kPi / 180;
        return C + (u * std::cos(rad) + v * std::sin(rad)) * r;
    };
    const auto altura = [&](float theta) { return dot(cotovelo(theta), cima); };
    float theta = 0;
    if (altura(0) > N) {
        float melhor = 0, maisBaixa = altura(0), anterior = altura(0);
        bool parou = false;
        // Steps of 3 degrees, up to 150.
        for (int i = 1; i <= 50 && !parou; ++i) {
            const float th = float(i) * 3;
            // The elbow must stay at least 0.07 times the scale out from the middle of the
            // shoulders. Past that, the lowest angle found so far is taken.
            if (dot(cotovelo(th) - meio, corpo.right()) * lado < 0.07f * s) {
                theta = melhor;
                parou = true;
                break;
            }
            const float h = altura(th);
            if (h <= N) {
                // Interpolates between the last two samples. If 9 degrees was 0.01 too high and 12
                // is 0.02 below the limit, the result is 10, which avoids jumps of 3 degrees
                // between frames.
                theta = th - 3 + 3 * (anterior - N) / math::max(anterior - h, 1e-6f);
                parou = true;
                break;
            }
            if (h < maisBaixa) {
                maisBaixa = h;
                melhor = th;
            }
            anterior = h;
        }
        if (!parou) theta = melhor;
    } else {
        return u;
    }
    const float rad = theta * math::kPi / 180;
    return slerp(u, u * std::cos(rad) + v * std::sin(rad), f);
}

void Capacete::MaoNatural(int lado, Vec3 P, Quat R, Vec3 poloDesejado, float k, float v) {
    PoseGravadaDoCapacete& g = *m_Gravada;
    const Ref<Transform> braco = g.Osso(k_Braco[size_t(lado)]);
    const Ref<Transform> antebraco = g.Osso(k_Antebraco[size_t(lado)]);
    const Ref<Transform> mao = g.Osso(k_Mao[size_t(lado)]);
    if (!braco || !antebraco || !mao) return;
    const Transform& corpo = *m_Animador->transform();
    const float s = Escala();
    const float w = Sinal(lado);
    const size_t i = size_t(lado);
    const Ref<Transform> outro = g.Osso(k_Braco[1 - i]);
    // The point between the shoulders is the reference that keeps the elbow out. With one shoulder
    // missing, the body's position stands in.
    const Vec3 M = outro ? (braco->position() + outro->position()) * 0.5f : corpo.position();
    const Vec3 ombro = braco->position();
    const float la = distance(ombro, antebraco->position());
    const float lb = distance(antebraco->position(), mao->position());

    // The arm is worked out twice. The first pass finds the forearm's line for the wanted
    // rotation; the wrist limit may then change that rotation, which moves the palm, so wrist and
    // pole are computed again to keep the palm on P.
    const Vec3 W = P - g.CentroDaPalma(lado, R);
    const Vec3 polo1 = PoloNatural(corpo, s, M, ombro, W, la, lb, poloDesejado, w);
    const Vec3 E = PoseGravadaDoCapacete::CotoveloComPunhoReto(ombro, W, la, lb, polo1);
    Quat R2 = g.PunhoNoLimite(lado, R, W - E, k_PunhoNatural);
    Vec3 W2 = P - g.CentroDaPalma(lado, R2);
    Vec3 polo2 = PoloNatural(corpo, s, M, ombro, W2, la, lb, poloDesejado, w);
    if (v > 1e-4f) {
        const float q = math::clamp01(v);
        // The same way back to the saved pose as in MaoComVolta, arc included.
        W2 = W2 + (m_Maos.Base.Pulso[i] - W2) * q +
             (corpo.right() * (w * 0.06f) + corpo.forward() * 0.04f) * (std::sin(math::kPi * q) * s);
        const Vec3 base = m_Maos.Base.Cotovelo[i] - ombro;
        if (base.length() > 0.001f) polo2 = slerp(Normalizar(polo2), base.normalized(), v);
    }
    const Vec3 H = mao->position();
    PoseGravadaDoCapacete::DoisOssosComPolo(braco, antebraco, mao, H + (W2 - H) * math::clamp01(k), polo2, k,
                                            m_Maos.Base.Dobra[i]);
    const float p = (1 - v) * k;
    g.EndireitarOBraco(lado, p);
    if (v > 1e-4f) {
        const Quat base =
            slerp(antebraco->rotation() * m_Maos.Base.MaoNoAntebraco[i], m_Maos.Base.Mao[i], S5((v - 0.6f) / 0.4f));
        R2 = slerp(R2, base, S5(v / 0.6f));
    }
    // Taken after the arm is solved, so it follows the new forearm.
    const Quat segue = antebraco->rotation() * m_Maos.Base.MaoNoAntebraco[i];
    const Quat natural = slerp(segue, g.MaoNeutra(lado), p);
    const Quat final = slerp(segue, R2, k);
    PoseGravadaDoCapacete::DividirTorcao(antebraco, mao, final, natural, 0.5f * p);
    g.AplicarDedos(lado, Dedos::Pega, Dedos::Pega, 0, p);
}

} // namespace KelsaPersonagem
