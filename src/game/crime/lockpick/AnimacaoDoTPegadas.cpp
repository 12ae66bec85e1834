/*
 * Works out where a hand must go to hold the T's stem or bar, or to slap its head: wrist place,
 * finger and palm directions, finger bends and thumb aims, as plain world-space values. Both holds
 * go through one cylinder solver, and the slap is built from a height between 0 on the head and 1
 * raised. Two targets can then be blended and the path between them bowed around the head. No bone
 * is moved here, but the results lean on what earlier posing left behind: the stored elbow of each
 * arm and the measured offset from wrist to palm base.
 */
#include "game/crime/lockpick/AnimacaoDoT.h"

#include "game/crime/lockpick/ModeloDoT.h"

#include <cmath>
#include <numbers>

// The grips: where each hand goes on the T, and how it holds or strikes it.

namespace KelsaXJ6 {
namespace {

constexpr float kDoPulsoAoContato = 0.012f; // the palm's thickness
constexpr float kSobreACabeca = 0.0134f;    // the head's surface above the T's top
constexpr float kAoLadoDaMao = 0.04f;
constexpr float kAlemDaCabeca = 0.03f;

} // namespace

bool AnimacaoDoT::Eixos(const Ref<Transform>& mao, const OssosDosDedos& dedos, Vec3& f, Vec3& lado) const {
    return mao && MaoNoCilindro::EixosDaMao(*mao, dedos, f, lado);
}

// Wrist to middle-finger knuckle: index 6 is the first bone of the third finger, three bones to a
// finger. 9 cm, scaled, stands in when a bone is absent.
float AnimacaoDoT::Palmo(const Braco& braco) const {
    if (!braco.mao || !braco.dedos[6]) return 0.09f * m_Escala;
    return distance(braco.mao->position(), braco.dedos[6]->position());
}

Vec3 AnimacaoDoT::BaseDaPalma(const Braco& braco) const {
    if (!braco.mao) return {};
    const Vec3 pulso = braco.mao->position();
    Vec3 f, lado;
    if (!Eixos(braco.mao, braco.dedos, f, lado)) return pulso;
    const Vec3 n = MaoNoCilindro::NormalDaPalma(f, lado, braco.direita);
    // With a 10 cm palm at scale 1 this is 2.8 cm towards the knuckles and 2.2 cm out of the palm.
    return pulso + f * (0.28f * Palmo(braco)) + n * (0.022f * m_Escala);
}

void AnimacaoDoT::MedirPalma() {
    if (!m_D.mao) return;
    const Vec3 v = BaseDaPalma(m_D) - m_D.mao->position();
    // The offset is in world space and so holds for the hand's present orientation. A zero vector
    // means nothing measured yet; after that each new measure counts half. Palmada subtracts it,
    // so that the palm's base and not the wrist lands on the contact point.
    m_DoPulsoABase = m_DoPulsoABase == Vec3() ? v : lerp(m_DoPulsoABase, v, 0.5f);
}

AnimacaoDoT::Pegada AnimacaoDoT::Cilindro(const Braco& braco, Vec3 centro, Vec3 eixo, float raio, Vec3 indicador,
                                          Vec3 dobras) const {
    // Falling back to the centre makes r zero below, and the player's front then gives the
    // direction.
    const Vec3 cotovelo = braco.temCotovelo ? braco.cotoveloAntes
                          : braco.cotovelo  ? braco.cotovelo->position()
                                            : centro;
    // The fingers point from the elbow across the cylinder, square to its axis, so the forearm
    // arrives without a twist.
    Vec3 r = projectOnPlane(centro - cotovelo, eixo);
    if (r.lengthSquared() < 1e-6f) r = projectOnPlane(Frente(), eixo);
    r = r.normalized();
    const Vec3 i = projectOnPlane(indicador, r).normalized();
    // The operands swap between the hands because they mirror each other: either way the palm
    // faces the cylinder with the index finger towards `indicador`.
    const Vec3 n = braco.direita ? cross(r, i) : cross(i, r);
    // The wrist lies back from the axis by the radius and the palm's thickness, and three quarters
    // of a palm short of it. With a 10 cm palm the knuckles end 2.5 cm past the axis, which leaves
    // the fingers free to curl round.
    return {.pulso = centro - n * (raio + kDoPulsoAoContato * m_Escala) - r * (0.75f * Palmo(braco)),
            .dedos = r,
            .palma = n,
            .contato = centro,
            .curva = dobras,
            .p0 = (0.35f * i + 0.5f * n - 0.3f * r).normalized(),
            .p1 = (0.1f * i + 0.8f * n - 0.45f * r).normalized(),
            .p2 = (0.6f * n - 0.65f * r - 0.05f * i).normalized(),
            .martelo = false,
            .envolve = true,
            .eixo = eixo.normalized(),
            .raio = raio};
}

AnimacaoDoT::Pegada AnimacaoDoT::NaHaste(const Braco& braco) const {
    if (!m_T) return {.pulso = braco.mao ? braco.mao->position() : Vec3()};
    const Transform& t = *m_T->transform();
    return Cilindro(braco, t.transformPoint({0, k_MaoNaHaste, 0}), t.up(), ModeloDoT::RaioDaHaste, t.up(), k_Haste);
}

AnimacaoDoT::Pegada AnimacaoDoT::NaBarraDoLado(const Braco& braco, float x) const {
    if (!m_T) return {.pulso = braco.mao ? braco.mao->position() : Vec3()};
    const Transform& t = *m_T->transform();
    // The index finger faces the bar's centre.
    return Cilindro(braco, t.transformPoint({x, ModeloDoT::Comprimento, 0}), t.right(), ModeloDoT::RaioDaBarra,
                    t.right() * (x > 0 ? -1.0f : 1.0f), k_Barra);
}

AnimacaoDoT::Pegada AnimacaoDoT::Palmada(const Braco& braco, float altura, Vec3 eixo, Vec3 barra) const {
    Vec3 c0 = (m_T ? m_T->Topo() : Vec3()) + eixo * kSobreACabeca;
    const Vec3 direita = Direita(), frente = Frente();
    // -10 is the starting value, before any tap. m_Certo also starts false, so without this test
    // the first raised hand would count as a wrong slap.
    if (!m_Certo && m_BateuEm > -10) {
        // A wrong slap lands towards the bar's end on his right, the most at the moment of contact.
        const float lado = dot(barra, direita) > 0 ? 1.0f : -1.0f;
        c0 += barra * (lado * (1 - altura) * k_Torto);
    }
    const float aoLado = braco.direita ? kAoLadoDaMao : -kAoLadoDaMao;
    // At height 0 this is the contact point itself, and each offset grows in step with the height:
    // at 0.5 the hand is 6.5 cm over it at scale 1.
    const Vec3 d = c0 + (eixo * (k_PalmaErguida * m_Escala) + frente * kAlemDaCabeca + direita * aoLado) * altura;
    const Vec3 cotovelo = braco.temCotovelo ? braco.cotoveloAntes
                          : braco.cotovelo  ? braco.cotovelo->position()
                                            : d - frente;
    const Vec3 g = (d - cotovelo).normalized();
    Vec3 c = projectOnPlane(eixo, g);
    // Under 0.2 in length, the axis is within about 11.5 degrees of the forearm and its projection
    // is too short to give a steady direction.
    if (c.lengthSquared() < 0.04f)
        c = projectOnPlane(frente, g); // the axis lies nearly along the forearm
    else
        c = -c; // down into the lock
    c = c.normalized();
    const float sen = std::sin(k_Estendido * math::kDegToRad), cos = std::cos(k_Estendido * math::kDegToRad);
    // Fingers and palm turn together by 35 degrees about the same axis, so they stay square to
    // each other while the hand bends back and the palm's base leads.
    const Vec3 dedos = (g * cos - c * sen).normalized();
    const Vec3 palma = (g * sen + c * cos).normalized();
    const Vec3 polegar = braco.direita ? cross(palma, dedos) : cross(dedos, palma);
    return {.pulso = d - m_DoPulsoABase,
            .dedos = dedos,
            .palma = palma,
            .contato = d,
            .curva = k_Palma,
            .p0 = (0.15f * palma + 0.65f * dedos + 0.55f * polegar).normalized(),
            .p1 = (0.1f * palma + 0.85f * dedos + 0.35f * polegar).normalized(),
            .p2 = (0.92f * dedos + 0.25f * polegar).normalized(),
            .martelo = true,
            .envolve = false,
            .eixo = {},
            .raio = 0};
}

// Positions and directions are blended, but whether the hand strikes or wraps, and round which
// axis and radius, cannot be halfway: those come from the side with the larger share. Close to
// either end that target is returned untouched.
AnimacaoDoT::Pegada AnimacaoDoT::Misturar(const Pegada& a, const Pegada& b, float s) {
    if (s >= 0.999f) return b;
    if (s <= 0.001f) return a;
    const Pegada& manda = s > 0.5f ? b : a;
    Pegada g = manda;
    g.pulso = a.pulso + (b.pulso - a.pulso) * s;
    g.curva = lerp(a.curva, b.curva, math::clamp01(s));
    g.dedos = slerp(a.dedos, b.dedos, s).normalized();
    g.palma = slerp(a.palma, b.palma, s).normalized();
    g.p0 = slerp(a.p0, b.p0, s);
    g.p1 = slerp(a.p1, b.p1, s);
    g.p2 = slerp(a.p2, b.p2, s);
    // For a wrapping grip the contact is the cylinder's centre and belongs with its axis and
    // radius, so it is not blended.
    g.contato = manda.envolve ? manda.contato : lerp(a.contato, b.contato, s);
    return g;
}

AnimacaoDoT::Pegada AnimacaoDoT::ArcoPorFora(Pegada g, float s) const {
    if (s <= 0.001f || s >= 0.999f || !m_T) return g;
    const Vec3 topo = m_T->Topo();
    if (distance(g.pulso, topo) < 0.001f) return g;
    const Vec3 fora = ((g.pulso - topo).normalized() + Vec3::up() * 0.5f).normalized();
    // The push is zero at both ends, so the path still starts and finishes on the grips. At scale
    // 1 it is about 4.9 cm at a quarter of the way and 7 cm halfway.
    g.pulso += fora * (std::sin(s * std::numbers::pi_v<float>) * 0.07f * m_Escala);
    return g;
}

} // namespace KelsaXJ6
