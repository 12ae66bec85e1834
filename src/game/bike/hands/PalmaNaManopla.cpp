// The palm fit on a measured grip: the hand moved so that its palm sits on the grip with a small clearance, the
// knuckles lined up with it and rolled to a set angle round it; and the palm check after the fingers are placed.

#include "game/bike/hands/DedosDoPiloto.h"

namespace KelsaBikeIntegration {
namespace {

using DedosDoPiloto = ManetesDaMoto::DedosDoPiloto;

// Lengths up to 0.00001 give the zero vector, so the division never runs on a near-zero length.
Vec3 Normalizar(Vec3 v) {
    const float l = v.length();
    return l <= 0.00001f ? Vec3() : v / l;
}

/// The rotation carrying `de` onto `para`, by at most `teto` degrees.
Quat GiroLimitado(Vec3 de, Vec3 para, float teto) {
    const Quat cheio = Quat::fromTo(de, para);
    const float graus = angle(de, para);
    // Over the limit, only the fraction `teto / graus` of the turn is taken: 30 degrees with a
    // limit of 10 gives a third of it. The tiny-angle test keeps that division away from zero.
    return graus <= teto || graus < 1e-6f ? cheio : slerp(Quat::identity(), cheio, teto / graus);
}

} // namespace

Static<float> ManetesDaMoto::FolgaDaPalma{k_FolgaDaPalma};
Static<float> ManetesDaMoto::TetoDaPalma{k_TetoDaPalma};
Static<float> ManetesDaMoto::AnguloDosNos{k_AnguloDosNos};
Static<float> ManetesDaMoto::GiroMaximoDaPegada{k_GiroMaximoDaPegada};
Static<float> ManetesDaMoto::NivelDosNos{k_NivelDosNos};
Static<float> ManetesDaMoto::PalmaSemPele{k_PalmaSemPele};

void ManetesDaMoto::PalmaDaMao(int mao, Vec3& centro, float& comprimento) const {
    const DedosDoPiloto& d = *m_Dedos;
    const Vec3 h = d.Maos[mao]->position();
    // Bones are indexed 15 to a hand and three to a finger, so +6 is the first bone of the third
    // finger: 6 for hand 0, 21 for hand 1. Without it the hand's own position and a length of 0.1
    // stand in.
    const Ref<Transform>& meio = d.Ossos[mao * 15 + 6];
    centro = meio ? (h + meio->position()) * 0.5f : h;
    comprimento = meio ? (meio->position() - h).length() : 0.1f;
}

Quat ManetesDaMoto::LocalAtual(int osso) const {
    return m_TemUltima[osso] ? m_Ultima[osso] : m_Dedos->Ossos[osso]->localRotation();
}

// Fills the pose table for a hand imagined at the given pose, without moving any transform. Each
// hand has 16 slots: three for each finger, then the hand itself in slot 15. The skin measurements
// read this table, so it has to be filled before them.
void ManetesDaMoto::PosesDaMao(int mao, Vec3 posicao, Quat rotacao) {
    const DedosDoPiloto& d = *m_Dedos;
    m_OssoP[mao * 16 + 15] = posicao;
    m_OssoR[mao * 16 + 15] = rotacao;
    const Transform& h = *d.Maos[mao];
    // The turn from the hand's present rotation to the tried one; finger roots and their parents'
    // rotations are carried rigidly by it.
    const Quat desvio = rotacao * h.rotation().inverse();
    for (int dedo = 0; dedo < 5; ++dedo) {
        const int o = mao * 15 + dedo * 3;
        if (!d.Ossos[o] || !d.Ossos[o]->parent()) continue;
        Vec3 p = posicao + desvio * (d.Ossos[o]->position() - h.position());
        Quat q = desvio * d.Ossos[o]->parent()->rotation();
        for (int j = 0; j < 3 && d.Ossos[o + j]; ++j) {
            const Quat r = q * LocalAtual(o + j);
            m_OssoP[mao * 16 + dedo * 3 + j] = p;
            m_OssoR[mao * 16 + dedo * 3 + j] = r;
            p += r * d.Seg[o + j];
            q = r;
        }
    }
}

// Overwrites one finger's three table slots with its straight pose. `o` counts across both hands
// while the table counts within one, hence the modulo: bone 27 of hand 1 lands in slot 16 + 12 =
// 28.
void ManetesDaMoto::CadeiaRetaNaTabela(int mao, int o, Vec3 posicao, Quat rotacao) {
    const DedosDoPiloto& d = *m_Dedos;
    const Transform& h = *d.Maos[mao];
    const Ref<Transform>& base = d.Ossos[o];
    if (!base || !base->parent()) return;
    const Quat desfaz = rotacao * h.rotation().inverse();
    Vec3 p = posicao + desfaz * (base->position() - h.position());
    Quat m = desfaz * base->parent()->rotation();
    for (int j = 0; j < 3; ++j) {
        const int osso = o + j;
        const Quat r = m * d.Reto[osso];
        m_OssoP[mao * 16 + osso % 15] = p;
        m_OssoR[mao * 16 + osso % 15] = r;
        p += r * d.Seg[osso];
        m = r;
    }
}

// Takes the distance from the wanted clearance, whichever side it lies on. The two early returns
// leave the blend a fraction strictly between 0 and 1.
float ManetesDaMoto::PesoAlvoDaPalma(float erro) {
    if (erro <= k_PalmaNaManopla) return 1;
    if (erro >= k_PalmaSaindo) return 0;
    return 1 - Suave((erro - k_PalmaNaManopla) / (k_PalmaSaindo - k_PalmaNaManopla));
}

// Blends up to four bones by weight, from the pose table and not the live transforms. A negative
// bone index ends a point's list early.
Vec3 ManetesDaMoto::PontoDaPele(int mao, int i) const {
    const DedosDoPiloto& d = *m_Dedos;
    Vec3 p;
    for (int j = 0; j < 4; ++j) {
        const int osso = d.PeleOsso[4 * i + j];
        if (osso < 0) break;
        p += (m_OssoP[mao * 16 + osso] + m_OssoR[mao * 16 + osso] * d.PeleNoOsso[4 * i + j]) * d.PelePeso[4 * i + j];
    }
    return p;
}

float ManetesDaMoto::MenorAteOEixo(int mao, int i0, int i1) const {
    float menor = std::numeric_limits<float>::max();
    const DedosDoPiloto& d = *m_Dedos;
    for (int i = i0; i < i1; ++i) {
        const Vec3 v = PontoDaPele(mao, i) - m_CentroNoMundo[mao];
        const float ao = dot(m_EixoNoMundo[mao], v);
        // Removing the part along the axis leaves the distance to it: for v = (3, 4, 0) and an
        // axis along x, sqrt(25 - 9) = 4. This relies on a unit axis. The max stops rounding from
        // putting a negative number under the root.
        menor = math::min(menor, std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao)) - d.PeleRaio[i]);
    }
    return menor;
}

// Returns the space between the grip's surface and the nearest part of the palm, negative when the
// palm is inside the grip. `centro` and `comprimento` matter only when the hand has no palm skin
// points.
float ManetesDaMoto::GapDaPalma(int mao, Vec3 posicao, Quat rotacao, Vec3 centro, float comprimento) {
    ++m_Avaliacoes;
    const DedosDoPiloto& d = *m_Dedos;
    const int palma = 30 + mao;
    if (d.PeleFim[palma] > d.PeleInicio[palma]) {
        // The palm's skin and the straightened ring and little fingers move with the hand as one piece, so their
        // points in the hand's frame serve every pose the fit tries in a frame; only the grip is carried into it.
        const Quat desfaz = rotacao.inverse();
        const int base = mao * m_CapacidadeDaPalma;
        if (!m_PalmaNaMao[mao]) {
            int n = 0;
            const auto juntar = [&](int i0, int i1) {
                for (int i = i0; i < i1 && n < m_CapacidadeDaPalma; ++i, ++n) {
                    m_PeleNaPalma[base + n] = desfaz * (PontoDaPele(mao, i) - posicao);
                    m_RaioNaPalma[base + n] = d.PeleRaio[i];
                }
            };
            // The first measurement of a fit goes through the full pose table and stores its
            // points; later ones in the same fit take the shorter path below.
            PosesDaMao(mao, posicao, rotacao);
            float gap = MenorAteOEixo(mao, d.PeleInicio[palma], d.PeleFim[palma]);
            if (m_MedindoAPalma) juntar(d.PeleInicio[palma], d.PeleFim[palma]);
            for (int dedo : {3, 4}) {
                const int o = mao * 15 + dedo * 3;
                if (d.PeleFim[o] <= d.PeleInicio[o] || d.PeleRaio[d.PeleInicio[o]] > 0 || !d.Completo[mao * 5 + dedo])
                    continue;
                // Straightened only after the palm has been measured, because this replaces table
                // slots that palm points may also be weighted to.
                CadeiaRetaNaTabela(mao, o, posicao, rotacao);
                gap = math::min(gap, MenorAteOEixo(mao, d.PeleInicio[o], d.PeleFim[o]));
                if (m_MedindoAPalma) juntar(d.PeleInicio[o], d.PeleFim[o]);
            }
            m_PontosNaPalma[mao] = n;
            // The stored points are marked valid only during a fit. Outside one, every call
            // measures afresh, so fingers that have moved since are taken into account.
            m_PalmaNaMao[mao] = m_MedindoAPalma;
            return gap - raioDaManopla;
        }
        const Vec3 c = desfaz * (m_CentroNoMundo[mao] - posicao);
        const Vec3 a = desfaz * m_EixoNoMundo[mao];
        float gap = std::numeric_limits<float>::max();
        for (int k = base; k < base + m_PontosNaPalma[mao]; ++k) {
            const Vec3 v = m_PeleNaPalma[k] - c;
            const float ao = dot(a, v);
            gap = math::min(gap, std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao)) - m_RaioNaPalma[k]);
        }
        return gap - raioDaManopla;
    }
    // With no palm skin, the palm is treated as a ball round its centre, its radius a set share of
    // the palm's length.
    const Vec3 v = centro - m_CentroNoMundo[mao];
    const float ao = dot(m_EixoNoMundo[mao], v);
    return std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao)) - raioDaManopla - *PalmaSemPele * comprimento;
}

void ManetesDaMoto::EncaixarAPalma(int mao) {
    // Once per frame for each hand: a second call would start from the hand already moved by the
    // first.
    if (m_QuadroDaPalma[mao] == Time::frameCount()) return;
    m_QuadroDaPalma[mao] = Time::frameCount();
    // Within the fit the fingers keep their shape, so the palm's points are read once.
    m_MedindoAPalma = true;
    m_PalmaNaMao[mao] = false;
    // Runs on every return below, so points stored for this fit cannot be reused after the fingers
    // change shape.
    const Finally fim([this, mao] { m_MedindoAPalma = m_PalmaNaMao[mao] = false; });
    m_PalmaAntes[mao] = m_PalmaDepois[mao] = std::numeric_limits<float>::quiet_NaN();
    m_MaoLonge[mao] = true;
    const DedosDoPiloto& d = *m_Dedos;
    if (!d.Maos[mao] || !d.Antebracos[mao] || !d.Bracos[mao]) {
        m_PesoDaPalma[mao] = 0;
        return;
    }
    Transform& maoT = *d.Maos[mao];
    Vec3 p;
    float comprimento = 0;
    PalmaDaMao(mao, p, comprimento);
    const Vec3 c = m_CentroNoMundo[mao], a = m_EixoNoMundo[mao];
    const float folga = *FolgaDaPalma;

    const float antes = GapDaPalma(mao, maoT.position(), maoT.rotation(), p, comprimento);
    m_PalmaAntes[mao] = antes;
    const float h = math::abs(antes - folga);
    const float alvo = PesoAlvoDaPalma(h);
    const float dt = Time::delta();
    float& peso = m_PesoDaPalma[mao];
    // The weight climbs gradually but falls at once, so a hand coming back to the grip eases in
    // while one leaving it is not held back.
    if (alvo > peso && !m_SemLimite && dt > 0)
        peso = math::moveTowards(peso, alvo, dt / k_TempoDaPalma);
    else
        peso = alvo;
    if (!encaixeDaPalma) {
        m_PalmaDepois[mao] = antes;
        m_MaoLonge[mao] = h > k_PalmaNaoChegou;
        return;
    }
    if (peso <= 0.001f) {
        m_PalmaDepois[mao] = antes;
        return;
    }
    m_MaoLonge[mao] = false;
    Vec3 x = maoT.position();
    Quat q = maoT.rotation();
    // Kept so that `q * giroDaMao.inverse()` later gives the whole turn made so far, needed to
    // carry the knuckles along without moving the bones.
    const Quat giroDaMao = q;

    // The throttle's roll is undone about the palm, and done again about the grip at the end.
    const float g = mao == 1 ? m_GestoDoAcelerador : 0;
    const bool rolada = g > 0.001f;
    const Ref<Transform> pai = PaiDasManetes();
    if (rolada && GiroDaPonte() > 0.01f) {
        const Quat desfaz = Quat::angleAxis(g * GiroDaPonte(), LadoDoGuidao(pai));
        x = p + desfaz * (x - p);
        q = desfaz * q;
    }
    // Knuckles in line with the grip.
    const Ref<Transform>& indicador = d.Ossos[mao * 15 + 3];
    const Ref<Transform>& minimo = d.Ossos[mao * 15 + 12];
    if (indicador && minimo && *NivelDosNos > 0.01f) {
        Vec3 k = minimo->position() - indicador->position();
        if (k.lengthSquared() > 1e-8f) {
            k = k.normalized();
            // The grip's axis has no preferred end, so the nearer one is chosen. With a dot of
            // -0.9 the knuckles turn about 26 degrees towards `-a` instead of 154 towards `a`.
            const Vec3 para = dot(a, k) < 0 ? -a : a;
            // The limit applies before the weight: 20 degrees off, with a limit of 15 and a weight
            // of 0.5, turns 7.5.
            const Quat t = slerp(Quat::identity(), GiroLimitado(k, para, *NivelDosNos), peso);
            x = p + t * (x - p);
            q = t * q;
        }
    }
    // The knuckles rolled round the grip to their angle.
    const Ref<Transform>& meio = d.Ossos[mao * 15 + 6];
    const Ref<Transform>& anelar = d.Ossos[mao * 15 + 9];
    if (ContatoLigado() && TemLaminaMedida(mao) && meio && anelar) {
        Vec3 f, cima;
        DirecoesDaLamina(mao, 0, f, cima);
        // `n` and `w` span the plane across the grip: `n` opposes the blade's direction, and `w`
        // is square to it, flipped if needed to point upwards. The knuckle angle is 0 along `w`
        // and 90 along `n`.
        const Vec3 fora = f - a * dot(a, f);
        if (fora.lengthSquared() > 1e-8f) {
            const Vec3 n = -Normalizar(fora);
            Vec3 w = cross(a, n);
            if (w.y < 0) w = -w;
            // Tells whether a positive turn about `a` raises or lowers that angle, which depends
            // on whether `w` was flipped.
            const float s = dot(n, cross(a, w)) >= 0 ? 1.0f : -1.0f;
            const Vec3 nos = (meio->position() + anelar->position()) * 0.5f;
            const Vec3 k = p + (q * giroDaMao.inverse()) * (nos - p);
            Vec3 e = k - c;
            e -= a * dot(e, a);
            const float theta = math::atan2Deg(dot(n, e), dot(w, e));
            // Wrapped to take the short way round: a target of 170 with the knuckles at -170 gives
            // 340, which becomes -20.
            float m = *AnguloDosNos - theta;
            while (m > 180) m -= 360;
            while (m < -180) m += 360;
            m = math::clamp(m, -*GiroMaximoDaPegada, *GiroMaximoDaPegada) * peso;
            const Quat r = Quat::angleAxis(s * m, a);
            // Turning about the grip's own axis leaves the palm's distance from it unchanged.
            x = c + r * (x - c);
            q = r * q;
            p = c + r * (p - c);
            m_AnguloDosNos[mao] = theta;
            m_GiroDaPegada[mao] = m;
            m_SentidoDaPegada[mao] = s;
        }
    }
    // The palm brought to its clearance from the grip, along the grip's radius.
    Vec3 r = p - c;
    r -= a * dot(r, a);
    // A palm centre on the axis gives no direction to move in, so the arm is left as it was and
    // the hand reported as away.
    if (r.lengthSquared() < 1e-8f) {
        m_MaoLonge[mao] = true;
        return;
    }
    const Vec3 radial = r.normalized();
    Vec3 o;
    float gap = GapDaPalma(mao, x, q, p, comprimento);
    // The nearest skin point seldom lies exactly along `radial`, so one step may not close the gap
    // and the rest is measured again. A gap of 0.012 with a clearance of 0.002 first moves the
    // hand 0.010 inwards; too small a gap moves it outwards. The cap is on the total offset, not
    // on each step.
    for (int i = 0; i < 5; ++i) {
        o -= radial * (gap - folga);
        if (o.length() > *TetoDaPalma) o = o.normalized() * *TetoDaPalma;
        gap = GapDaPalma(mao, x + o, q, p + o, comprimento);
    }
    x += o * peso;
    p += o * peso;
    if (rolada && GiroDaPonte() > 0.01f) {
        // Done about the grip's axis, so the clearance just found survives the roll.
        const Quat rolo = Quat::angleAxis(-(GiroDaPonte() * g) * m_SentidoDaPegada[mao], a);
        x = c + rolo * (x - c);
        q = rolo * q;
        p = c + rolo * (p - c);
    }
    DoisOssos(*d.Bracos[mao], *d.Antebracos[mao], maoT, x, q);
    // Measured where the arm really put the hand, which can differ from the pose asked for.
    const float depois = GapDaPalma(mao, maoT.position(), maoT.rotation(), p, comprimento);
    m_PalmaDepois[mao] = depois;
    m_MaoLonge[mao] = !(peso >= k_MaoInteira && math::abs(depois - folga) <= k_PalmaNaoChegou);
}

void ManetesDaMoto::ConferirAPalma(int mao) {
    const DedosDoPiloto& d = *m_Dedos;
    if (!d.Maos[mao] || !d.Antebracos[mao] || !d.Bracos[mao] || !d.Ossos[mao * 15 + 6]) return;
    Transform& maoT = *d.Maos[mao];
    Vec3 p;
    float comprimento = 0;
    PalmaDaMao(mao, p, comprimento);
    const float folga = *FolgaDaPalma;
    const float gap = GapDaPalma(mao, maoT.position(), maoT.rotation(), p, comprimento);
    // Only a palm too close is corrected here; one too far out is just recorded.
    if (gap >= folga - 0.0002f) {
        m_PalmaDepois[mao] = gap;
        return;
    }
    Vec3 r = p - m_CentroNoMundo[mao];
    r -= m_EixoNoMundo[mao] * dot(r, m_EixoNoMundo[mao]);
    if (r.lengthSquared() < 1e-8f) return;
    // Pushed out, but never by more than the fingers round the grip can give.
    float cede = 0.003f;
    for (int dedo = 0; dedo < 5; ++dedo)
        if (d.Completo[mao * 5 + dedo]) cede = math::min(cede, m_FolgaDoDedo[mao * 5 + dedo]);
    // With a clearance of 0.002 and a gap of -0.003 the palm needs 0.005, but gets at most 0.003,
    // or less if a complete finger has less slack.
    const float empurra = math::min(folga - gap, cede);
    if (empurra <= 0.00001f) {
        m_PalmaDepois[mao] = gap;
        return;
    }
    const Vec3 passo = r.normalized() * empurra;
    DoisOssos(*d.Bracos[mao], *d.Antebracos[mao], maoT, maoT.position() + passo, maoT.rotation());
    // The push uses up the fingers' slack, so the stored values are lowered to match the hand's
    // new place.
    for (int dedo = 0; dedo < 5; ++dedo) m_FolgaDoDedo[mao * 5 + dedo] -= empurra;
    m_PalmaDepois[mao] = GapDaPalma(mao, maoT.position(), maoT.rotation(), p + passo, comprimento);
}

} // namespace KelsaBikeIntegration
