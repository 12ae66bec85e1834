// Fingers wrapped round a measured grip, and the index and middle hooked round a measured blade, each laid on a circle
// about the grip's or the blade's axis, a phalanx at a time, on the bike whose hands fit by contact. And the wrap that
// solves a finger's joints by closing it along a path, knuckle first, each joint stopping where its bone meets the
// grip.

#include "game/bike/hands/DedosDoPiloto.h"

#include <numbers>

namespace KelsaBikeIntegration {
namespace {

using DedosDoPiloto = ManetesDaMoto::DedosDoPiloto;

// Vectors of 0.00001 or shorter give zero instead of a division that would blow up.
Vec3 Normalizar(Vec3 v) {
    const float l = v.length();
    return l <= 0.00001f ? Vec3() : v / l;
}

} // namespace

// Eases in and out with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
// 0.5.
float ManetesDaMoto::Suave(float x) {
    x = math::clamp01(x);
    return x * x * (3 - 2 * x);
}

Static<float> ManetesDaMoto::FolgaDoEnrolado{k_FolgaDoEnrolado};
Static<float> ManetesDaMoto::PertoInteiro{k_PertoInteiro};
Static<float> ManetesDaMoto::PertoNenhum{k_PertoNenhum};
Static<float> ManetesDaMoto::ApertoNosDedos{k_ApertoNosDedos};
Static<float> ManetesDaMoto::AberturaNaManopla{k_AberturaNaManopla};
Static<float> ManetesDaMoto::AberturaDoAnelar{k_AberturaDoAnelar};
Static<Vec3> ManetesDaMoto::OrdemDoFechamento{k_OrdemDoFechamento};
Static<int> ManetesDaMoto::VarreduraDoContato{k_VarreduraDoContato};
Static<int> ManetesDaMoto::PassosDoContato{k_PassosDoContato};

// Bends the three joints that start at o, given as angles, in the tables rather than on the live
// bones. Each call counts as one evaluation, and callers subtract two readings of the counter to
// book the cost of a part.
void ManetesDaMoto::Cadeia(int o, float a0, float a1, float a2) {
    TabelaDoDedo(o, Local(o, a0), Local(o + 1, a1), Local(o + 2, a2));
    ++m_Avaliacoes;
}

// Turns a position t on the closing path into the share of its full bend that joint j has reached.
// With an order value of 0.5, t = 0.25 gives 0.5, and from t = 0.5 on the joint is fully bent. An
// order value near zero means fully bent from the start, which also avoids the division.
float ManetesDaMoto::NoCaminho(int j, float t) const {
    // Behind the start every joint opens by the same share.
    if (t < 0) return t;
    const float c = (*OrdemDoFechamento)[j];
    return c > 1e-4f ? math::clamp01(t / c) : 1;
}

float ManetesDaMoto::MenorNaManopla(int mao, int o) const {
    return math::min(PeleNaManopla(mao, o), math::min(PeleNaManopla(mao, o + 1), PeleNaManopla(mao, o + 2)));
}

// Poses the finger at t and returns how far its nearest free bone is from touching: positive is
// clear, zero or less is contact. travado is the index of the last locked joint, -1 for none.
// Locked joints stay at their own t in m_Travado and their bones are not measured. qual receives
// the nearest bone, which is always past the locked ones.
float ManetesDaMoto::GapNaManopla(int mao, int o, Vec3 flexao, int travado, float t, int& qual) {
    const float t0 = travado < 0 ? t : m_Travado[0];
    const float t1 = travado >= 1 ? m_Travado[1] : t;
    Cadeia(o, flexao.x * NoCaminho(0, t0), flexao.y * NoCaminho(1, t1), flexao.z * NoCaminho(2, t));
    float menor = std::numeric_limits<float>::max();
    qual = travado + 1;
    for (int j = travado + 1; j < 3; ++j) {
        const float g = PeleNaManopla(mao, o + j);
        if (g < menor) {
            menor = g;
            qual = j;
        }
    }
    return menor - *FolgaDaPele;
}

// Closes one finger on the grip in the tables and stores its angles only if the result passes the
// final check. k counts fingers over both hands and o counts bones, so hand 1 with finger 3 gives
// k = 8 and o = 24.
void ManetesDaMoto::EnrolarNaManopla(int mao, int dedo, Vec3 flexao) {
    const DedosDoPiloto& d = *m_Dedos;
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    if (!d.Completo[k]) {
        m_Valido[k] = false;
        return;
    }
    const int n = math::max(*VarreduraDoContato, 1);
    // The thumb has its own opening allowance; the other fingers wrapped here share the second
    // one.
    const float abertura = dedo == 0 ? *AberturaNaManopla : *AberturaDoAnelar;
    int qual = 0;
    float t0 = 0;
    // A finger already in the grip at the start of its path opens first, a quarter of what it may at a time.
    if (GapNaManopla(mao, o, flexao, -1, 0, qual) <= 0)
        for (int i = 1; i <= 4; ++i) {
            t0 = -abertura * float(i) / 4;
            if (GapNaManopla(mao, o, flexao, -1, t0, qual) > 0) break;
        }
    // f is the last locked joint. Every round either locks at least joint f + 1 or leaves the
    // loop, so there are at most three rounds.
    int f = -1;
    float t = t0;
    m_Travado = {};
    while (f <= 1) {
        const float g = GapNaManopla(mao, o, flexao, f, t, qual);
        // Contact at the present position locks the touching bone's joint and those before it on
        // the spot, without moving t.
        if (g <= 0) {
            for (int j = f + 1; j <= qual; ++j) m_Travado[j] = t;
            f = qual;
            continue;
        }
        float livre = t, folgaLivre = g;
        bool tocou = false;
        for (int i = 1; i <= n && !tocou; ++i) {
            // The sweep covers only what is left of the path: from t = 0.4 with three steps it
            // tries 0.6, 0.8 and 1.
            const float ti = t + (1 - t) * float(i) / float(n);
            int qi = 0;
            const float gi = GapNaManopla(mao, o, flexao, f, ti, qi);
            if (gi > 0) {
                livre = ti;
                folgaLivre = gi;
                continue;
            }
            tocou = true;
            float toca = ti, folgaToca = gi;
            int qualToca = qi;
            // Halves the interval while keeping livre clear and toca in contact, and carries the
            // gap at both ends for the interpolation below.
            for (int p = 0; p < *PassosDoContato; ++p) {
                const float meio = (livre + toca) * 0.5f;
                int qm = 0;
                const float gm = GapNaManopla(mao, o, flexao, f, meio, qm);
                if (gm > 0) {
                    livre = meio;
                    folgaLivre = gm;
                } else {
                    toca = meio;
                    folgaToca = gm;
                    qualToca = qm;
                }
            }
            // Places the contact in proportion to the two gaps: 0.3 clear and -0.1 in contact put
            // it three quarters of the way from livre to toca. The lower limit on the divisor
            // covers two equal gaps.
            const float tc =
                livre + (toca - livre) * math::clamp01(folgaLivre / math::max(folgaLivre - folgaToca, 1e-6f));
            // Joints past the touching bone stay free and go on closing from tc in the next round.
            for (int j = f + 1; j <= qualToca; ++j) m_Travado[j] = tc;
            f = qualToca;
            t = tc;
        }
        if (!tocou) {
            // Never meets the grip: closed all the way.
            for (int j = f + 1; j < 3; ++j) m_Travado[j] = 1;
            break;
        }
    }
    const Vec3 a{flexao.x * NoCaminho(0, m_Travado[0]), flexao.y * NoCaminho(1, m_Travado[1]),
                 flexao.z * NoCaminho(2, m_Travado[2])};
    // The tables still hold the last trial, so the chain is rebuilt from the locked angles. All
    // three bones are measured now, including those the sweep stopped watching once they were
    // locked.
    Cadeia(o, a.x, a.y, a.z);
    const float c = MenorNaManopla(mao, o);
    int motivo = 0;
    // Reason 1 is a finger left too far from the grip, 2 one too deep in it, and 3 a thumb that
    // stayed at almost its whole opening in all three joints. Reason 3 needs a real opening
    // allowance, since with none every term would compare against zero.
    if (c > *FolgaDaPele + k_ToleranciaDoContatoFora)
        motivo = 1;
    else if (c < -k_DentroDaManopla)
        motivo = 2;
    else if (dedo == 0 && abertura > 0.01f && t0 <= -0.99f * abertura && a.x <= -0.95f * abertura * flexao.x &&
             a.y <= -0.95f * abertura * flexao.y && a.z <= -0.95f * abertura * flexao.z)
        motivo = 3;
    // Leaves before the angles are written, so the ones stored earlier survive a failure, although
    // the finger is no longer marked valid.
    if (motivo != 0) {
        m_PorQueFalhou[k] = motivo;
        m_FolgaDaFalha[k] = c;
        Falhou(k);
        return;
    }
    m_Flexao[o] = a.x;
    m_Flexao[o + 1] = a.y;
    m_Flexao[o + 2] = a.z;
    m_TDePartida[k] = t0;
    for (int j = 0; j < 3; ++j) m_TDaTrava[o + j] = m_Travado[j];
    m_TemCaminho[k] = m_Conferido[k] = true;
    m_FolgaVerificada[k] = m_FolgaDoDedo[k] = c;
    Achou(k);
}

// Measures the stored angles against the grip as it is now, without searching. The outer limit is
// the one EnrolarNaManopla accepts, so a fresh wrap is not rejected at once for being too far out.
// On false, TrabalharNaMao wraps the finger again.
bool ManetesDaMoto::AindaNaManopla(int mao, int dedo) {
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    Cadeia(o, m_Flexao[o], m_Flexao[o + 1], m_Flexao[o + 2]);
    const float c = MenorNaManopla(mao, o);
    m_FolgaVerificada[k] = m_FolgaDoDedo[k] = c;
    return c >= *FolgaDaPele - k_ToleranciaDoContato && c <= *FolgaDaPele + k_ToleranciaDoContatoFora;
}

void ManetesDaMoto::Falhou(int k) {
    // Tried again after 8, 16, 32, 64, then every 120 frames.
    m_Valido[k] = false;
    // The count stops at 8, which keeps the shift below at 7 or less however often the finger
    // fails.
    m_Falhas[k] = math::min(m_Falhas[k] + 1, 8);
    m_EsperaAte[k] = Time::frameCount() + math::min(k_EsperaDaNovaTentativa << (m_Falhas[k] - 1), k_EsperaMaxima);
}

int ManetesDaMoto::EsperaDoDedo(int mao, int dedo) const {
    return math::max(0, m_EsperaAte[SlotDoDedo(mao, dedo)] - int(Time::frameCount()));
}

// Clearing the count makes the next failure start again from the shortest wait.
void ManetesDaMoto::Achou(int k) {
    m_Valido[k] = true;
    m_Falhas[k] = 0;
    m_PorQueFalhou[k] = 0;
}

// Copies the live pose into tables with 16 entries a hand: 15 finger bones, then the hand itself
// at 15. The bone list has only 15 a hand, so bone 3 of hand 1 is Ossos[18] but table entry 19. A
// missing bone leaves its old entry in place.
void ManetesDaMoto::TabelaAoVivo(int mao) {
    const DedosDoPiloto& d = *m_Dedos;
    for (int b = 0; b < 15; ++b)
        if (const Ref<Transform>& osso = d.Ossos[mao * 15 + b]) {
            m_OssoP[mao * 16 + b] = osso->position();
            m_OssoR[mao * 16 + b] = osso->rotation();
        }
    if (d.Maos[mao]) {
        m_OssoP[mao * 16 + 15] = d.Maos[mao]->position();
        m_OssoR[mao * 16 + 15] = d.Maos[mao]->rotation();
    }
}

// Refreshes one finger after its live bones were turned. It converts between the same two layouts:
// o = 24 goes to entries 25 to 27.
void ManetesDaMoto::OssosNaTabela(int o) {
    const DedosDoPiloto& d = *m_Dedos;
    for (int j = 0; j < 3; ++j)
        if (const Ref<Transform>& osso = d.Ossos[o + j]) {
            m_OssoP[16 * (o / 15) + o % 15 + j] = osso->position();
            m_OssoR[16 * (o / 15) + o % 15 + j] = osso->rotation();
        }
}

// Smallest clearance between bone b's skin points and the grip, taken as a cylinder without ends.
// Each point counts as a ball of its own radius, and a negative result means it is inside. A bone
// with no skin points returns a huge value and so never counts as touching.
float ManetesDaMoto::PeleNaManopla(int mao, int b) const {
    const DedosDoPiloto& d = *m_Dedos;
    float menor = std::numeric_limits<float>::max();
    for (int i = d.PeleInicio[b]; i < d.PeleFim[b]; ++i) {
        const Vec3 v = PontoDaPele(mao, i) - m_CentroNoMundo[mao];
        const float ao = dot(v, m_EixoNoMundo[mao]);
        // Rounding can push the difference slightly below zero for a point on the axis, and the
        // square root would then give NaN.
        menor = math::min(menor, std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao)) - d.PeleRaio[i]);
    }
    return menor - raioDaManopla;
}

// Returns the clearance of this bone alone, but also lowers m_MenorNaLamina and moves
// m_PontoDoToque across calls. A caller that wants the touch point of a whole finger must reset
// m_MenorNaLamina before the first bone.
float ManetesDaMoto::PeleNaLamina(int mao, int b) {
    const DedosDoPiloto& d = *m_Dedos;
    float menor = std::numeric_limits<float>::max();
    for (int i = d.PeleInicio[b]; i < d.PeleFim[b]; ++i) {
        const Vec3 p = PontoDaPele(mao, i);
        for (int j = m_TrechoIni; j < m_TrechoFim && j + 1 < m_PontosDaLamina; ++j) {
            const float folga = DistanciaAoTrecho(p, j) - d.PeleRaio[i];
            menor = math::min(menor, folga);
            if (folga < m_MenorNaLamina) {
                m_MenorNaLamina = folga;
                m_PontoDoToque = p;
            }
        }
    }
    return menor;
}

float ManetesDaMoto::DistanciaNoCirculo(Vec3 centro, Vec3 u, Vec3 vs, float raio, Vec3 de, float angulo) {
    return (centro + (u * std::cos(angulo) + vs * std::sin(angulo)) * raio - de).length();
}

// Finds the first angle, going forward from angulo, whose point on the circle is at least
// comprimento away from de. It steps 15 degrees at a time through half a turn, then halves that
// step ten times, to about 0.015 degrees. If the start is already far enough it is returned as it
// is, and a length the circle cannot span ends half a turn on.
float ManetesDaMoto::ProximoNoCirculo(Vec3 centro, Vec3 u, Vec3 vs, float raio, Vec3 de, float comprimento,
                                      float angulo) {
    if (DistanciaNoCirculo(centro, u, vs, raio, de, angulo) >= comprimento) return angulo;
    constexpr float passo = std::numbers::pi_v<float> / 12;
    for (int i = 1; i <= 12; ++i) {
        const float ate = angulo + passo * i;
        if (DistanciaNoCirculo(centro, u, vs, raio, de, ate) < comprimento) continue;
        float perto = ate - passo, longe = ate;
        for (int k = 0; k < 10; ++k) {
            const float meio = (perto + longe) * 0.5f;
            if (DistanciaNoCirculo(centro, u, vs, raio, de, meio) >= comprimento)
                longe = meio;
            else
                perto = meio;
        }
        return longe;
    }
    return angulo + std::numbers::pi_v<float>;
}

// Turns the live bones so that each phalanx ends on the circle, starting from where the knuckle
// stands round the axis. With soNaDobra a bone may turn only about its own hinge, otherwise it
// swings freely towards its target.
void ManetesDaMoto::CadeiaNoCirculo(int o, Vec3 c, Vec3 e, Vec3 u, Vec3 vs, float raio, bool soNaDobra) {
    const DedosDoPiloto& d = *m_Dedos;
    const Vec3 b = d.Ossos[o]->position();
    const Vec3 centro = c + e * dot(b - c, e);
    float theta = std::atan2(dot(b - centro, vs), dot(b - centro, u));
    Vec3 p = b;
    for (int j = 0; j < 3; ++j) {
        Transform& osso = *d.Ossos[o + j];
        Vec3 s = osso.rotation() * d.Seg[o + j];
        const float l = s.length();
        // A phalanx without length has no direction to aim; it and the joints after it stay as
        // they are.
        if (l < 1e-5f) return;
        // theta carries over from one phalanx to the next, so the chain only ever advances round
        // the circle in one direction.
        theta = ProximoNoCirculo(centro, u, vs, raio, p, l, theta);
        Vec3 alvo = centro + (u * std::cos(theta) + vs * std::sin(theta)) * raio - osso.position();
        if (alvo.lengthSquared() > 1e-10f) {
            Quat giro;
            if (soNaDobra) {
                const Ref<Transform> pai = osso.parent();
                // The hinge follows the parent's present rotation, so the joints have to be turned
                // from the knuckle outwards.
                const Vec3 h = (pai ? pai->rotation() : Quat::identity()) * d.Reto[o + j] * d.Eixo[o + j];
                if (h.lengthSquared() >= std::numeric_limits<float>::min()) {
                    s = projectOnPlane(s, h);
                    alvo = projectOnPlane(alvo, h);
                }
                giro = Quat::angleAxis(signedAngle(s, alvo, h), h);
            } else {
                giro = Quat::fromTo(s, alvo);
            }
            osso.setRotation(giro * osso.rotation());
        }
        // The end is read back from the turned bone, because a hinge may not let it reach the
        // circle exactly.
        p = osso.position() + osso.rotation() * d.Seg[o + j];
    }
}

// Weight from 1 near the grip to 0 far from it, by the distance from the grip's axis to the
// midpoint between the hand and the middle finger's first bone. With limits of 0.1 and 0.2, a
// distance of 0.15 gives 0.5. Equal limits give 1.
float ManetesDaMoto::PertoDaManopla(int mao) const {
    const DedosDoPiloto& d = *m_Dedos;
    const Ref<Transform>& meio = d.Ossos[mao * 15 + 6];
    if (!d.Maos[mao] || !meio) return 0;
    const Vec3 v = (d.Maos[mao]->position() + meio->position()) * 0.5f - m_CentroNoMundo[mao];
    const float ao = dot(v, m_EixoNoMundo[mao]);
    const float dist = std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao));
    const float faixa = *PertoNenhum - *PertoInteiro;
    const float t = faixa == 0 ? 0 : math::clamp01((dist - *PertoInteiro) / faixa);
    return 1 - Suave(t);
}

// Wraps the live finger up to three times, correcting the circle's radius by the error in
// clearance: 2 mm too much shrinks it by 2 mm, within the limits given. It then blends by peso and
// records the resulting local rotations.
void ManetesDaMoto::Envolver(int mao, int dedo, float peso, Vec3 centro, Vec3 eixo, Vec3 u, Vec3 v, float raio,
                             float menorRaio, float maiorRaio, bool naLamina) {
    const DedosDoPiloto& d = *m_Dedos;
    const int o = mao * 15 + dedo * 3;
    std::array<Quat, 3> salvos, envolvidos;
    for (int j = 0; j < 3; ++j) salvos[j] = d.Ossos[o + j]->localRotation();
    TabelaAoVivo(mao);
    const float alvo = *FolgaDoEnrolado;
    for (int vez = 0; vez < 3; ++vez) {
        // Each try starts from the saved pose, so the turns of the previous radius do not pile up.
        for (int j = 0; j < 3; ++j) d.Ossos[o + j]->setLocalRotation(salvos[j]);
        CadeiaNoCirculo(o, centro, eixo, u, v, raio, dedo > 0);
        OssosNaTabela(o);
        ++m_Avaliacoes;
        float g = std::numeric_limits<float>::max();
        // The first bone is left out for the thumb and for any hook on the blade, so it cannot
        // drive the radius.
        for (int j = dedo == 0 || naLamina ? 1 : 0; j < 3; ++j)
            g = math::min(g, naLamina ? PeleNaLamina(mao, o + j) : PeleNaManopla(mao, o + j));
        if (math::abs(alvo - g) < 0.0005f) break;
        raio = math::clamp(raio + alvo - g, menorRaio, maiorRaio);
    }
    if (peso < 0.999f) {
        for (int j = 0; j < 3; ++j) envolvidos[j] = d.Ossos[o + j]->localRotation();
        for (int j = 0; j < 3; ++j) d.Ossos[o + j]->setLocalRotation(slerp(salvos[j], envolvidos[j], peso));
    }
    // The blend moved the bones after the last measurement, so the tables are brought level with
    // them.
    OssosNaTabela(o);
    for (int j = 0; j < 3; ++j) {
        m_Ultima[o + j] = d.Ossos[o + j]->localRotation();
        m_TemUltima[o + j] = true;
    }
}

// Lays a live finger round the grip. u points from the axis to the palm, and v is chosen by the
// side on which the index knuckle lies, which makes it work for either hand.
void ManetesDaMoto::Enrolar(int mao, int dedo, float peso) {
    const DedosDoPiloto& d = *m_Dedos;
    const Ref<Transform>& indicador = d.Ossos[mao * 15 + 3];
    const Ref<Transform>& meio = d.Ossos[mao * 15 + 6];
    if (peso <= 0.001f || !d.Completo[mao * 5 + dedo] || !d.Maos[mao] || !indicador || !meio) return;
    const Vec3 c = m_CentroNoMundo[mao], a = m_EixoNoMundo[mao];
    Vec3 u = projectOnPlane((d.Maos[mao]->position() + meio->position()) * 0.5f - c, a);
    // A palm centred on the axis gives no direction to start from.
    if (u.lengthSquared() < 1e-8f) return;
    u = u.normalized();
    Vec3 v = cross(a, u);
    // The thumb wraps the other way round from the fingers.
    const bool positivo = dot(indicador->position() - c, cross(a, u)) >= 0;
    if (!(positivo != (dedo == 0))) v = -v;
    const float folga = dedo == 0 ? 0.01f : 0.009f;
    Envolver(mao, dedo, peso, c, a, u, v, raioDaManopla + folga, raioDaManopla + 0.003f, raioDaManopla + 0.03f, false);
}

// Treats the blade near the finger as a cylinder: the axis is the segment nearest to the finger's
// plane point q, and the radius is interpolated along it. Radii of 4 and 6 mm at t = 0.5 give 5
// mm.
void ManetesDaMoto::GanchoNaLamina(int mao, int dedo, float peso) {
    const DedosDoPiloto& d = *m_Dedos;
    if (peso <= 0.001f || !d.Completo[mao * 5 + dedo]) return;
    const int o = mao * 15 + dedo * 3;
    const float graus = m_GrausFinais[mao];
    LaminaNoMundo(mao, graus);
    Vec3 fecha, cima, q, frente;
    DirecoesDaLamina(mao, graus, fecha, cima);
    if (!PlanoDoDedo(o, fecha, q, frente)) return;
    int perto = 0;
    DistanciaALamina(q, perto);
    const Vec3 inicio = m_Lamina[perto];
    Vec3 a = m_Lamina[perto + 1] - inicio;
    const float t = math::clamp01(dot(q - inicio, a) / math::max(a.lengthSquared(), 1e-10f));
    const float rho = m_RaioDaLamina[perto] + t * (m_RaioDaLamina[perto + 1] - m_RaioDaLamina[perto]);
    if (a.lengthSquared() < 1e-10f) return;
    a = Normalizar(a);
    Vec3 u = projectOnPlane(d.Ossos[o]->position() - q, a);
    if (u.lengthSquared() < 1e-8f) return;
    u = u.normalized();
    Vec3 v = cross(a, u);
    // Round the far side of the blade.
    if (dot(v, frente) < 0) v = -v;
    // PeleNaLamina only ever lowers this value, so an older finger's minimum would hide the new
    // touch point.
    m_MenorNaLamina = std::numeric_limits<float>::max();
    Envolver(mao, dedo, peso, q, a, u, v, rho + 0.008f, rho + 0.003f, rho + 0.03f, true);
}

// Clearance between the blade at this angle and the n gathered skin points. A full pass tests all
// segments and remembers the nearest for each point; a short pass tests only that segment and its
// neighbours. So a full pass over the same points has to come first.
float ManetesDaMoto::LaminaNaPele(int mao, float graus, int n, bool completa) {
    LaminaNoMundo(mao, graus);
    ++m_Avaliacoes;
    float menor = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        const Vec3 p = m_PeleNoMundo[i];
        float d = std::numeric_limits<float>::max();
        if (completa) {
            int trecho = 0;
            d = m_PontosDaLamina < 2 ? d : DistanciaALamina(p, trecho);
            m_SegmentoDaPele[i] = trecho;
        } else {
            const int s = m_SegmentoDaPele[i];
            for (int j = s > 0 ? s - 1 : s; j <= s + 1 && j + 1 < m_PontosDaLamina; ++j)
                d = math::min(d, DistanciaAoTrecho(p, j));
        }
        menor = math::min(menor, d - m_RaioDaPeleNoMundo[i]);
    }
    return menor;
}

// Largest lever angle up to pedido at which the blade still clears the ring and little fingers. It
// may wrap those live fingers on the way, so callers save and restore their rotations, and it
// leaves the blade table at the last angle tried.
float ManetesDaMoto::GrausAteOsDedos(int mao, float pedido) {
    if (pedido <= 0.01f) return pedido;
    if (enrolarNaManopla) {
        Enrolar(mao, 3, 1);
        Enrolar(mao, 4, 1);
    }
    const DedosDoPiloto& d = *m_Dedos;
    int n = 0;
    for (int dedo : {3, 4}) {
        if (!d.Completo[mao * 5 + dedo]) continue;
        const int o = mao * 15 + dedo * 3;
        // Runs from the first bone's start to the third bone's end, so it relies on the three skin
        // ranges lying one after another. Points beyond the array's size are dropped.
        for (int i = d.PeleInicio[o]; i < d.PeleFim[o + 2] && n < static_cast<int>(m_PeleNoMundo.size()); ++i) {
            m_PeleNoMundo[n] = PontoDaPele(mao, i);
            m_RaioDaPeleNoMundo[n++] = d.PeleRaio[i];
        }
    }
    if (n == 0) return pedido;
    // The blade may press this far into the skin of the fingers round the grip.
    const float b = *FolgaDaPele - *ApertoNosDedos;
    float aperto = LaminaNaPele(mao, pedido, n, true);
    if (aperto > b) return pedido;
    // Already too close with the lever at rest, so no pull is allowed.
    float livre = LaminaNaPele(mao, 0, n, true);
    if (livre <= b) return 0;
    // The pressing end keeps its clearance, so that a crossing in the last step is still placed between its ends.
    float baixo = 0, alto = pedido;
    // Seven halvings cut a pull of 40 degrees to about 0.3 before the interpolation.
    for (int i = 0; i < 7; ++i) {
        const float meio = (baixo + alto) * 0.5f;
        const float f = LaminaNaPele(mao, meio, n, false);
        if (f > b) {
            baixo = meio;
            livre = f;
        } else {
            alto = meio;
            aperto = f;
        }
    }
    return baixo + (alto - baixo) * math::clamp01((livre - b) / math::max(livre - aperto, 1e-6f));
}

// Applies the stop to the levers at once. The ring and little fingers are put back afterwards,
// since their wrap served only for measuring.
void ManetesDaMoto::PararNosDedos(int mao) {
    const DedosDoPiloto& d = *m_Dedos;
    std::array<Quat, 6> salvos;
    for (int j = 0; j < 6; ++j) {
        const Ref<Transform>& osso = d.Ossos[mao * 15 + 9 + j];
        salvos[j] = osso ? osso->localRotation() : Quat::identity();
    }
    TabelaAoVivo(mao);
    const float s = GrausAteOsDedos(mao, m_GrausPedidos[mao]);
    for (int j = 0; j < 6; ++j)
        if (const Ref<Transform>& osso = d.Ossos[mao * 15 + 9 + j]) osso->setLocalRotation(salvos[j]);
    OssosNaTabela(mao * 15 + 9);
    OssosNaTabela(mao * 15 + 12);
    // Changes within 0.01 degrees are ignored, so the levers are not turned again for nothing.
    if (math::abs(s - m_GrausFinais[mao]) > 0.01f) {
        m_GrausFinais[mao] = s;
        GirarAsManetes();
    }
}

} // namespace KelsaBikeIntegration
