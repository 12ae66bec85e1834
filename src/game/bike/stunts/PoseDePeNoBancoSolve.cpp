// The feet-on-seat body as a chain from the ankles to the grips, solved in the seat's side plane: the legs' lean and
// stretch and the trunk's pitch that put both shoulders within reach with the hips bent as the trick likes.
#include "game/bike/stunts/PoseDePeNoBanco.h"

namespace KelsaBikeIntegration {
namespace {

// Points in this solver are (y, z) pairs, so 0 degrees is straight up and positive angles lean
// towards the grips.
float Angulo(Vec2 v) {
    return math::atan2Deg(v.y, v.x);
}

Vec3 NoPlanoDe(Vec3 v, Vec3 n) {
    const float n2 = n.lengthSquared();
    return n2 < std::numeric_limits<float>::min() ? v : v - n * (dot(v, n) / n2);
}

// Zero counts as not negative, so an error of exactly zero still forms a sign change with a
// negative neighbour.
bool Negativo(float x) {
    return x < 0;
}

} // namespace

// Builds the frame with y on the bike's up and z towards the grips. Forward is reversed if the
// grips lie behind the seat, then flattened against up. If that leaves almost nothing, the
// direction to the grips is tried, then the cross of right and up, so that normalising has some
// length to work with.
void PoseDePeNoBanco::Referencia(const Transform& baseDaMoto, Vec3 banco, Vec3 manoplaE, Vec3 manoplaD, Quat& quadro) {
    const Vec3 u = baseDaMoto.up();
    Vec3 f = baseDaMoto.forward();
    const Vec3 meio = (manoplaE + manoplaD) * 0.5f;
    if (dot(meio - banco, f) < 0) f = -f;
    Vec3 r;
    if (u.lengthSquared() < std::numeric_limits<float>::min()) {
        r = f.lengthSquared() < 1e-6f ? meio - banco : f;
    } else {
        r = NoPlanoDe(f, u);
        if (r.lengthSquared() < 1e-6f) r = NoPlanoDe(meio - banco, u);
    }
    if (r.lengthSquared() < 1e-6f) r = cross(baseDaMoto.right(), u);
    quadro = Quat::look(r.normalized(), u);
}

// Vectors from the hip joints to each shoulder in the neutral frame. Only the part below the spine
// bone is tipped back by encaixe; the part above keeps its direction because Aplicar bends the
// spine forward by the same angle.
void PoseDePeNoBanco::VetoresDoTronco(const Corpo& c, float encaixe, Vec3& esquerdo, Vec3& direito) {
    const Quat r = Quat::angleAxis(-encaixe, Vec3::right());
    const Vec3 s = r * (c.ColunaNoModelo - c.JuntasNoModelo);
    esquerdo = s + (c.OmbroNoModelo[0] - c.ColunaNoModelo);
    direito = s + (c.OmbroNoModelo[1] - c.ColunaNoModelo);
}

// Intersects two circles. Circles that are apart, nested or share a centre return false with
// zeroed points. For centres (0,0) and (6,0) with radii 5, a is 3 and h is 4, giving (3,4) and
// (3,-4).
bool PoseDePeNoBanco::Circulos(Vec2 c1, float r1, Vec2 c2, float r2, Vec2& p1, Vec2& p2) {
    p1 = p2 = {};
    const Vec2 d = c2 - c1;
    const float l = d.length();
    if (l < 1e-5f || l > r1 + r2 || l < math::abs(r1 - r2)) return false;
    const float a = (r1 * r1 - r2 * r2 + l * l) / (2 * l);
    // At near-tangency rounding can make the difference slightly negative, so it is held at zero
    // before the root.
    const float h = std::sqrt(math::max(r1 * r1 - a * a, 0));
    const Vec2 P = c1 + d * (a / l);
    const Vec2 perp = Vec2{-d.y, d.x} * (h / l);
    p1 = P + perp;
    p2 = P - perp;
    return true;
}

// Finds the trunk pitch that puts one shoulder exactly alcance from its grip. Pitching does not
// change the shoulder's x, so the sideways gap is taken out of the reach first; if it uses up the
// reach, no pitch can work.
bool PoseDePeNoBanco::TroncoDeUmLado(Vec2 j, Vec3 g, Vec3 v, float alcance, float& tronco) {
    tronco = 0;
    const float r2 = alcance * alcance - (v.x - g.x) * (v.x - g.x);
    if (r2 <= 1e-6f) return false;
    Vec2 p1, p2;
    if (!Circulos(j, std::sqrt(v.y * v.y + v.z * v.z), {g.y, g.z}, std::sqrt(r2), p1, p2)) return false;
    const float a1 = Angulo(p1 - j), a2 = Angulo(p2 - j);
    if (a1 <= -30 && a2 <= -30) return false;
    // Of the two meeting points, the smaller angle above -30 degrees wins, which is the more
    // upright trunk. The shoulder's own neutral angle is then subtracted: points at 80 and 25 with
    // a neutral angle of 5 give a pitch of 20.
    const float escolhido = a2 <= -30 || (a1 <= a2 && a1 > -30) ? a1 : a2;
    tronco = escolhido - math::atan2Deg(v.z, v.y);
    return true;
}

bool PoseDePeNoBanco::TroncoPara(float pernas, float altura, Vec3 manoplaE, Vec3 manoplaD, Vec3 ombroE, Vec3 ombroD,
                                 float alcanceE, float alcanceD, float& tronco) {
    const float rad = pernas * math::kDegToRad;
    const Vec2 j{std::cos(rad) * altura, std::sin(rad) * altura};
    float e, d;
    if (TroncoDeUmLado(j, manoplaE, ombroE, alcanceE, e) && TroncoDeUmLado(j, manoplaD, ombroD, alcanceD, d)) {
        // Each side asks for its own pitch and the deeper one is kept, since the more upright one
        // would leave the other arm short: 20 and 23 give 23.
        tronco = math::max(e, d);
        return true;
    }
    tronco = 0;
    return false;
}

// For each leg lean, TroncoPara fixes the trunk, leaving one error: trunk minus legs minus the
// wanted hip bend. The lean is scanned for a sign change of that error, which is then halved down
// to a root. On failure the outputs are still written: zero angles and the requested stretch.
bool PoseDePeNoBanco::Resolver(const Corpo& c, Quat quadro, Vec3 tornozelos, Vec3 manoplaE, Vec3 manoplaD, float perna,
                               float bracoE, float bracoD, float esticaBraco, float esticaPerna, float dobra,
                               float encaixe, float pernasMaximo, float& pernas, float& tronco, float& esticada) {
    const Quat inv = quadro.inverse();
    const Vec3 gE = inv * (manoplaE - tornozelos), gD = inv * (manoplaD - tornozelos);
    Vec3 vE, vD;
    VetoresDoTronco(c, encaixe, vE, vD);
    const float alcanceE = bracoE * esticaBraco, alcanceD = bracoD * esticaBraco;
    const float tMax = math::min(pernasMaximo, 70);
    // Steps of 5 degrees from -10, with the last one cut to tMax. A cap of 22 gives n = 7, whose
    // sample of 25 becomes 22. The small subtraction keeps rounding from adding a step.
    const int n = int(std::ceil((tMax + 10) / 5 - 0.001f));

    bool temMelhor = false;
    float melhorPernas = 0, melhorTronco = 0, melhorErro = math::kInfinity, melhorEsticada = esticaPerna;
    // Straighter legs are tried first, and the knees bend by 2% at a time down to 80% when no
    // exact bend is found. A request already below 80% gets a single pass.
    for (float e = esticaPerna; e >= math::min(esticaPerna, 0.8f) - 0.0001f; e -= 0.02f) {
        const float h = e * perna;
        bool achou = false;
        float esteP = 0, esteT = 0, esteErro = math::kInfinity;
        if (tMax >= -10) {
            bool antesOk = false;
            float antesPhi = 0, antesErro = 0;
            for (int i = 0; i <= n; ++i) {
                const float phi = math::min(-10 + 5 * float(i), tMax);
                float beta;
                if (!TroncoPara(phi, h, gE, gD, vE, vD, alcanceE, alcanceD, beta)) {
                    // An unreachable lean breaks the chain, so a root is sought only between two
                    // neighbouring samples that both reach.
                    antesOk = false;
                    continue;
                }
                const float L = beta - phi - dobra;
                if (!achou || math::abs(L) < math::abs(esteErro)) {
                    esteP = phi;
                    esteT = beta;
                    esteErro = L;
                }
                achou = true;
                if (antesOk && Negativo(L) != Negativo(antesErro)) {
                    float lo = antesPhi, loErro = antesErro, hi = phi;
                    bool quebrou = false;
                    // Sixteen halvings shrink 5 degrees to under 0.0001. A midpoint out of reach
                    // drops this interval, and the scan goes on to the next.
                    for (int k = 0; k < 16 && !quebrou; ++k) {
                        const float meio = (lo + hi) / 2;
                        float bm;
                        if (!TroncoPara(meio, h, gE, gD, vE, vD, alcanceE, alcanceD, bm)) {
                            quebrou = true;
                            break;
                        }
                        const float Lm = bm - meio - dobra;
                        if (Negativo(Lm) == Negativo(loErro)) {
                            lo = meio;
                            loErro = Lm;
                        } else {
                            hi = meio;
                        }
                    }
                    float bf;
                    if (!quebrou && TroncoPara((lo + hi) / 2, h, gE, gD, vE, vD, alcanceE, alcanceD, bf)) {
                        pernas = (lo + hi) / 2;
                        tronco = bf;
                        esticada = e;
                        return true;
                    }
                }
                antesOk = true;
                antesPhi = phi;
                antesErro = L;
            }
        }
        if (!achou) continue;
        // Without a cap, the closest bend at the first stretch that reaches is accepted, favouring
        // straight legs. With a cap, the remaining stretches are compared as well and the smallest
        // error wins.
        if (std::isinf(pernasMaximo)) {
            pernas = esteP;
            tronco = esteT;
            esticada = e;
            return true;
        }
        if (math::abs(esteErro) < math::abs(melhorErro)) {
            temMelhor = true;
            melhorPernas = esteP;
            melhorTronco = esteT;
            melhorErro = esteErro;
            melhorEsticada = e;
        }
    }
    pernas = temMelhor ? melhorPernas : 0;
    tronco = temMelhor ? melhorTronco : 0;
    esticada = temMelhor ? melhorEsticada : esticaPerna;
    return temMelhor;
}

// How far roll alone moves each shoulder relative to the hip joints at the given pitch. Callers
// subtract it from the grips, so the flat solve needs no roll of its own. The sign matches the
// roll that Aplicar gives the hips.
void PoseDePeNoBanco::DesvioDaRolagem(const Corpo& c, Quat quadro, Vec3 direita, Vec3 frente, float tronco,
                                      float encaixe, float rolagem, Vec3& desvioE, Vec3& desvioD) {
    Vec3 vE, vD;
    VetoresDoTronco(c, encaixe, vE, vD);
    const Quat q = Quat::angleAxis(tronco, direita) * quadro;
    const Vec3 pE = q * vE, pD = q * vD;
    const Quat r = Quat::angleAxis(-rolagem, frente);
    desvioE = r * pE - pE;
    desvioD = r * pD - pD;
}

// The same pitch search with the top of the legs already fixed, used when the hips drop for a
// scraping foot. The grips are measured from that point, so the circle's centre is the origin.
bool PoseDePeNoBanco::TroncoParaAsJuntas(const Corpo& c, Quat quadro, Vec3 juntas, Vec3 manoplaE, Vec3 manoplaD,
                                         float alcanceE, float alcanceD, float encaixe, float& tronco) {
    tronco = 0;
    Vec3 vE, vD;
    VetoresDoTronco(c, encaixe, vE, vD);
    const Quat inv = quadro.inverse();
    float e, d;
    if (!TroncoDeUmLado({}, inv * (manoplaE - juntas), vE, alcanceE, e) ||
        !TroncoDeUmLado({}, inv * (manoplaD - juntas), vD, alcanceD, d))
        return false;
    tronco = math::max(e, d);
    return true;
}

// The roll offset depends on the very pitch being sought, so the first pass uses the current pitch
// and the second repeats with the answer. A failed second pass keeps the first result; a failed
// first returns false and leaves tronco at atual.
bool PoseDePeNoBanco::TroncoComRolagem(const Corpo& c, Vec3 manoplaE, Vec3 manoplaD, Quat quadro, Vec3 direita,
                                       Vec3 frente, Vec3 juntas, float alcanceE, float alcanceD, float encaixe,
                                       float rolagem, float atual, float& tronco) {
    float beta = tronco = atual;
    bool primeiro = false;
    for (int passe = 0; passe < 2; ++passe) {
        Vec3 dE, dD;
        DesvioDaRolagem(c, quadro, direita, frente, beta, encaixe, rolagem, dE, dD);
        float novo;
        if (!TroncoParaAsJuntas(c, quadro, juntas, manoplaE - dE, manoplaD - dD, alcanceE, alcanceD, encaixe, novo))
            break;
        beta = tronco = novo;
        if (passe == 0) primeiro = true;
    }
    return primeiro;
}

} // namespace KelsaBikeIntegration
