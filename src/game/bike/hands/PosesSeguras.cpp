// The fingers' targets along their solved paths, and the checks that keep a written finger out of the grip and the
// blade: an unsafe pose gives way to the best of a fixed run of fallbacks.

#include "game/bike/hands/DedosDoPiloto.h"

namespace KelsaBikeIntegration {

using DedosDoPiloto = ManetesDaMoto::DedosDoPiloto;

// Turns a solved finger into joint rotations at a weight along its path, and measures the room
// such a pose leaves to the grip and the blade. AlvoDoDedo builds the target, TabelaDoDedo lays
// its three bones out in the world, and FolgaDaPose reads the clearance from those shared tables,
// negative when the skin is inside. ConferirODedo drives the check: it takes a finger from
// m_PoseNaMao, lets EscolherPoseSegura keep or replace it through m_Candidata, and writes it back.
// FolgaDaPose raises m_Avaliacoes, the count that bounds the search.
Static<float> ManetesDaMoto::PolegarChegando{k_PolegarChegando};
// Knuckle angle from which a blade finger starts its hook at weight 0, and also its resting angle
// when it has no path.
Static<float> ManetesDaMoto::BaseDoGanchoAberto{k_BaseDoGanchoAberto};

// Angle of joint j (0 knuckle, 1 middle, 2 tip) for a blade finger at weight w, where o is the
// finger's first joint. At w = 0.25 the knuckle is halfway from BaseDoGanchoAberto to its solved
// angle; at w = 0.75 it is fully there and the middle joint is halfway from its small bend to its
// solved one.
float ManetesDaMoto::AnguloDoGancho(int o, int j, float w) const {
    const float a = m_Flexao[o], b = m_Flexao[o + 1];
    // The tip follows the middle joint in the solved proportion; a middle joint near zero would
    // make the division blow up, so a fixed ratio stands in.
    const float r = b > 1e-4f ? m_Flexao[o + 2] / b : *PontaSobreOMeioNaLamina;
    const float d = math::min(math::max(b, 0.0f), k_CurvaNaBaseLevantada);
    float base, meio;
    // The knuckle reaches its hook first; the middle joint bends a little only past a raised base, and closes in the
    // second half.
    if (w <= k_MeioDoGancho) {
        base = *BaseDoGanchoAberto + math::clamp01(2 * w) * (a - *BaseDoGanchoAberto);
        meio = d * math::clamp01((k_BaseLevantada - base) / 5);
    } else {
        base = a;
        // This is the bend the first formula gives once the knuckle has reached a, so the closing
        // starts from it without a jump at w = 0.5.
        const float dobra = d * math::clamp01((k_BaseLevantada - a) / 5);
        meio = dobra + math::clamp01(2 * (w - 0.5f)) * (b - dobra);
    }
    return j == 0 ? base : j == 1 ? meio : r * meio;
}

// Same bend as AnguloDoGancho applies past a raised base: none at k_BaseLevantada or above,
// growing to full 5 degrees below it. A base 2 degrees under the threshold gets 0.4 of the bend.
float ManetesDaMoto::CurvaNaBase(float base0, float meioDaSolucao) {
    return math::min(math::max(meioDaSolucao, 0.0f), k_CurvaNaBaseLevantada) *
           math::clamp01((k_BaseLevantada - base0) / 5);
}

// Joint angle at weight w, from the start of the path (0) to the solved flexion (1). Without a
// path w is ignored: a blade finger rests on its open knuckle, the thumb sits back by
// PolegarChegando, and the other fingers stay at zero.
float ManetesDaMoto::AnguloNoCaminho(int mao, int dedo, int j, float w) const {
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    const bool lamina = dedo == 1 || dedo == 2;
    if (!m_TemCaminho[k]) {
        if (lamina) return j == 0 ? *BaseDoGanchoAberto : 0;
        return dedo == 0 ? -*PolegarChegando * (*FlexaoDoPolegar)[j] : 0;
    }
    // The end of the path returns the stored solution itself, so a full weight gives exactly the
    // solved angles and not a recomputed approximation.
    if (w >= 0.9999f) return m_Flexao[o + j];
    if (lamina) return AnguloDoGancho(o, j, w);
    float s = m_TDePartida[k];
    Vec3 f = *FlexaoDoDedo;
    if (dedo == 0) {
        s = -*PolegarChegando;
        f = *FlexaoDoPolegar;
    }
    // The path runs to the furthest of the three locks, so that the last joint still closing sets
    // its length. With a start of 0 and locks at 10, 20 and 30, w = 0.5 gives p = 15: the first
    // joint stays at 10 while the others are at 15.
    const float e = math::max(m_TDaTrava[o], math::max(m_TDaTrava[o + 1], m_TDaTrava[o + 2]));
    const float p = s + math::clamp01(w) * (e - s);
    // Each joint stops at its own lock.
    return f[j] * NoCaminho(j, math::min(p, m_TDaTrava[o + j]));
}

void ManetesDaMoto::PoseNoCaminho(int mao, int dedo, float w, std::array<Quat, 3>& pose) const {
    const int o = 15 * mao + 3 * dedo;
    for (int j = 0; j < 3; ++j) pose[j] = Local(o + j, AnguloNoCaminho(mao, dedo, j, w));
}

// Builds the local rotations in layers: the path or the stored grip pose, then the blend toward
// the loose pose by relaxa, then the blend from m_DaPonteNaMao by pesoDosDedos. That last blend
// comes at the end so that a zero weight gives back m_DaPonteNaMao whatever the earlier layers
// did. The array has no hand index, so it must hold the values of the hand being posed.
void ManetesDaMoto::AlvoDoDedo(int mao, int dedo, float w, float relaxa, float pesoDosDedos, float aperto,
                               bool comCaminho, std::array<Quat, 3>& destino) const {
    const DedosDoPiloto& d = *m_Dedos;
    for (int j = 0; j < 3; ++j) {
        const int o = mao * 15 + dedo * 3 + j;
        if (!d.Ossos[o]) {
            destino[j] = Quat::identity();
            continue;
        }
        Quat pose;
        if (comCaminho)
            pose = Local(o, AnguloNoCaminho(mao, dedo, j, w));
        else if (dedo == 1 || dedo == 2)
            pose = slerp(d.PoseFirme[o], d.PoseApertada[o], aperto); // the lever squeezes them
        else
            pose = d.PoseFirme[o];
        if (relaxa > 1e-4f) {
            // On a path the thumb relaxes to the same backed-off angles that AnguloNoCaminho uses
            // for a thumb without one, not to PoseSolta.
            const Quat solta =
                dedo == 0 && comCaminho ? Local(o, -*PolegarChegando * (*FlexaoDoPolegar)[j]) : d.PoseSolta[o];
            pose = slerp(pose, solta, relaxa);
        }
        if (pesoDosDedos < 0.999f) pose = slerp(m_DaPonteNaMao[dedo * 3 + j], pose, pesoDosDedos);
        destino[j] = pose;
    }
}

// Chains three local rotations from the live position of the first bone and its parent's rotation,
// without touching the transforms. The bone o must exist. Each call overwrites m_P, m_R and the
// finger's table entries, so these describe the last pose tried.
void ManetesDaMoto::TabelaDoDedo(int o, Quat q0, Quat q1, Quat q2) {
    const DedosDoPiloto& d = *m_Dedos;
    const Transform& base = *d.Ossos[o];
    // The world tables keep 16 slots per hand against 15 finger joints, so joint 21 (hand 1, joint
    // 6) lands in slot 22.
    const int mesa = 16 * (o / 15) + o % 15;
    m_P[0] = base.position();
    m_R[0] = (base.parent() ? base.parent()->rotation() : Quat::identity()) * q0;
    m_R[1] = m_R[0] * q1;
    m_R[2] = m_R[1] * q2;
    for (int j = 0; j < 3; ++j) {
        m_P[j + 1] = m_P[j] + m_R[j] * d.Seg[o + j];
        m_OssoP[mesa + j] = m_P[j];
        m_OssoR[mesa + j] = m_R[j];
    }
}

// Smallest clearance of the pose to the grip and, for fingers other than the thumb, to the blade.
// The blade counts only with the hand in contact, a measured blade and at least two points to form
// a stretch.
float ManetesDaMoto::FolgaDaPose(int mao, int dedo, const std::array<Quat, 3>& pose) {
    const int o = 15 * mao + 3 * dedo;
    TabelaDoDedo(o, pose[0], pose[1], pose[2]);
    ++m_Avaliacoes;
    float c = MenorNaManopla(mao, o);
    if (dedo != 0 && m_Contato[mao] && TemLaminaMedida(mao) && m_PontosDaLamina >= 2) {
        // The whole blade is searched, and the minimum must be reset first or a value left from an
        // earlier pose would be taken for this one.
        m_TrechoIni = 0;
        m_TrechoFim = m_PontosDaLamina - 1;
        m_MenorNaLamina = std::numeric_limits<float>::max();
        for (int j = 0; j < 3; ++j) PeleNaLamina(mao, o + j);
        c = math::min(c, m_MenorNaLamina);
    }
    return c;
}

// Decides whether a finger needs the clearance check. Blended poses and hands without contact do,
// since the solver's own check does not cover them. A finger at full weight on a verified solution
// is skipped, and so is one that was safe before on a repeated hand with its weight practically
// unmoved.
bool ManetesDaMoto::PrecisaConferir(int mao, int k, float relaxa, float pesoDosDedos) const {
    if (relaxa > 1e-4f || pesoDosDedos < 0.999f || !m_Contato[mao]) return true;
    if (m_PesoDoDedo[k] >= 0.9999f && m_Valido[k] && m_Conferido[k]) return false;
    if (m_Repetiu[mao] && m_SeguroAntes[k] && math::abs(m_PesoDoDedo[k] - m_PesoAntes[k]) < 1e-5f) return false;
    return true;
}

// Solves the thumb, ring or little finger again from scratch and tries the result at full weight.
// It runs only on unblended poses with enough palm weight, and only if teto has room for
// k_CustoDoEnrolar more evaluations, unless m_SemLimite is set. On success the pose is left in
// m_Candidata; a result that is merely better than the best so far is handed back through melhor,
// pesoDaMelhor and m_MelhorPose.
bool ManetesDaMoto::EnrolarDeNovo(int mao, int dedo, float relaxa, float pesoDosDedos, float aperto, float limite,
                                  int teto, float& melhor, float& pesoDaMelhor) {
    const int k = 5 * mao + dedo;
    const bool limpo = relaxa <= 1e-4f && pesoDosDedos >= 0.999f;
    if ((dedo != 0 && dedo != 3 && dedo != 4) || !limpo || m_PesoDaPalma[mao] < k_MaoInteira ||
        (!m_SemLimite && teto < m_Avaliacoes + k_CustoDoEnrolar))
        return false;
    const bool valido = m_Valido[k], conferido = m_Conferido[k];
    const int falhas = m_Falhas[k], espera = m_EsperaAte[k], motivo = m_PorQueFalhou[k];
    const float folgaDaFalha = m_FolgaDaFalha[k];
    // Cleared so that the flag can only be true afterwards if this new solve verified itself; the
    // copies above put the flags and failure records back when it did not.
    m_Conferido[k] = false;
    EnrolarNaManopla(mao, dedo, dedo == 0 ? *FlexaoDoPolegar : *FlexaoDoDedo);
    if (!m_Valido[k] || !m_Conferido[k]) {
        m_Valido[k] = valido;
        m_Conferido[k] = conferido;
        m_Falhas[k] = falhas;
        m_EsperaAte[k] = espera;
        m_PorQueFalhou[k] = motivo;
        m_FolgaDaFalha[k] = folgaDaFalha;
        return false;
    }
    std::array<Quat, 3> pose;
    AlvoDoDedo(mao, dedo, 1, relaxa, pesoDosDedos, aperto, true, pose);
    const float c = FolgaDaPose(mao, dedo, pose);
    if (c >= math::min(limite, 0.0f)) {
        m_PesoDoDedo[k] = 1;
        m_FolgaEscrita[k] = c;
        m_Candidata = pose;
        ++Recuos[4];
        return true;
    }
    if (c > melhor) {
        melhor = c;
        pesoDaMelhor = 1;
        m_MelhorPose = pose;
    }
    return false;
}

// Leaves the pose to write in m_Candidata and its clearance in m_FolgaEscrita, returning whether
// that clearance was accepted. Recuos counts the outcome: 0 to 2 for other weights, 3 for a
// shifted knuckle, 4 for a new solve, 5 for blended poses and 6 when nothing passed.
bool ManetesDaMoto::EscolherPoseSegura(int mao, int dedo, float relaxa, float pesoDosDedos, float aperto) {
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    const bool limpo = relaxa <= 1e-4f && pesoDosDedos >= 0.999f;
    // A trusted solution may touch as deep as it was verified, up to 1.5 mm.
    const bool confiavel = limpo && m_Contato[mao] && m_Valido[k] && m_Conferido[k] && m_PesoDoDedo[k] >= 0.9999f;
    // Half a millimetre is allowed beyond the verified clearance, within the range -1.5 mm to 0.
    // Verified at -0.4 mm the limit is -0.9 mm; at -3 mm it stays at -1.5 mm; at +2 mm it is 0.
    const float limite = confiavel ? math::max(math::min(m_FolgaVerificada[k] - 0.0005f, 0.0f), -0.0015f) : 0;
    const float c = FolgaDaPose(mao, dedo, m_Candidata);
    m_FolgaEscrita[k] = c;
    if (c >= limite) return true;
    float melhor = c, pesoDaMelhor = m_PesoDoDedo[k];
    m_MelhorPose = m_Desejada = m_Candidata;
    const auto aceitar = [&](const std::array<Quat, 3>& pose, float folga, int recuo) {
        m_Candidata = pose;
        m_FolgaEscrita[k] = folga;
        ++Recuos[recuo];
        return true;
    };
    const auto guardarSeMelhor = [&](const std::array<Quat, 3>& pose, float folga, float peso) {
        if (folga <= melhor) return;
        melhor = folga;
        pesoDaMelhor = peso;
        m_MelhorPose = pose;
    };
    if (confiavel && EnrolarDeNovo(mao, dedo, relaxa, pesoDosDedos, aperto, limite,
                                   math::max(*OrcamentoPorQuadro, k_TetoDoQuadro), melhor, pesoDaMelhor))
        return true;
    // The fallbacks are tried only while the pass has room; past it the least intruding so far is written, and the
    // last word on the fingers keeps them out of grip and blade.
    const auto cabe = [&] { return Cabe(1); };
    std::array<Quat, 3> pose;
    if (limpo) {
        const float atual = m_PesoDoDedo[k], antes = m_PesoAntes[k];
        const float baixo = math::min(atual, antes), alto = math::max(atual, antes);
        int testados = 0, avaliados = 0;
        m_PesosTestados[testados++] = atual;
        // Ordered from least to most visible change: the previous weight, a step further closed,
        // the full path, then ever more open. With 0.6 now and 0.5 before, the last three are
        // 0.35, 0.3 and 0. Negative entries are skipped, which is how a missing path drops the
        // full weight.
        const std::array<float, 6> pesos{antes,
                                         math::min(alto + k_PassoNaConferencia, 1.0f),
                                         m_TemCaminho[k] ? 1.0f : -1.0f,
                                         baixo - 0.15f,
                                         0.6f * baixo,
                                         0};
        for (size_t i = 0; i < pesos.size() && avaliados < k_PosesVizinhas && cabe(); ++i) {
            const float w = pesos[i];
            if (w < 0) continue;
            bool visto = false;
            // Weights within 0.02 of one already tried would cost an evaluation for nearly the
            // same pose.
            for (int t = 0; t < testados; ++t) visto |= math::abs(w - m_PesosTestados[t]) < 0.02f;
            if (visto) continue;
            m_PesosTestados[testados++] = w;
            ++avaliados;
            AlvoDoDedo(mao, dedo, w, relaxa, pesoDosDedos, aperto, true, pose);
            const float folga = FolgaDaPose(mao, dedo, pose);
            // Only the end of the path may use the looser limit, because the verified depth
            // belongs to the solved pose; partial weights must be fully clear.
            if (folga >= 0 || (w >= 0.9999f && folga >= limite)) {
                m_PesoDoDedo[k] = w;
                return aceitar(pose, folga, i == 0 ? 0 : i <= 2 ? 1 : 2);
            }
            guardarSeMelhor(pose, folga, w);
        }
        if ((dedo == 1 || dedo == 2) && m_TemCaminho[k]) {
            // The hook's knuckle lifted or lowered a little.
            const float b0 = AnguloNoCaminho(mao, dedo, 0), m0 = AnguloNoCaminho(mao, dedo, 1);
            const float r = m0 > 1e-4f ? AnguloNoCaminho(mao, dedo, 2) / m0 : *PontaSobreOMeioNaLamina;
            for (float desvio : {-15.0f, -30.0f, 10.0f}) {
                if (!cabe()) break;
                // A lower angle opens the knuckle, so the floor keeps the lift within
                // AberturaDoDedo. The middle joint gets at least the bend that goes with a raised
                // base, and the tip follows by the ratio r.
                const float base = math::max(b0 + desvio, -*AberturaDoDedo);
                const float meio = math::max(m0, k_CurvaNaBaseLevantada * math::clamp01((k_BaseLevantada - base) / 5));
                pose = {Local(o, base), Local(o + 1, meio), Local(o + 2, r * meio)};
                const float folga = FolgaDaPose(mao, dedo, pose);
                if (folga >= 0) return aceitar(pose, folga, 3);
                guardarSeMelhor(pose, folga, atual);
            }
        }
        if (EnrolarDeNovo(mao, dedo, relaxa, pesoDosDedos, aperto, limite, *OrcamentoPorQuadro, melhor, pesoDaMelhor))
            return true;
        // The weight must match the pose written below, so it takes the one that belongs to
        // m_MelhorPose.
        m_PesoDoDedo[k] = pesoDaMelhor;
    } else {
        // What was written before, and the solved path, which blends need not follow.
        const bool comUltima = m_TemUltima[o] && m_TemUltima[o + 1] && m_TemUltima[o + 2];
        // In order: halfway between the last written pose and the wanted one, the last written
        // pose, then the path at the current weight, at 1 and at 0. The first two need all three
        // stored joints.
        for (int variante = 0; variante < 5 && cabe(); ++variante) {
            if (variante < 2 && !comUltima) continue;
            if (variante == 3 && !m_TemCaminho[k]) continue;
            if (variante == 0)
                for (int j = 0; j < 3; ++j) pose[j] = slerp(m_Ultima[o + j], m_Desejada[j], 0.5f);
            else if (variante == 1)
                pose = {m_Ultima[o], m_Ultima[o + 1], m_Ultima[o + 2]};
            else
                PoseNoCaminho(mao, dedo, variante == 2 ? m_PesoDoDedo[k] : variante == 3 ? 1.0f : 0.0f, pose);
            const float folga = FolgaDaPose(mao, dedo, pose);
            if (folga >= 0) return aceitar(pose, folga, 5);
            guardarSeMelhor(pose, folga, m_PesoDoDedo[k]);
        }
    }
    // Nothing passed, so the least intruding pose is used, which is the original candidate if no
    // fallback improved on it; the false result tells the caller it still intrudes.
    m_Candidata = m_MelhorPose;
    m_FolgaEscrita[k] = melhor;
    ++Recuos[6];
    return false;
}

// Checks one finger of m_PoseNaMao in place; trocou reports whether any joint turned by more than
// 0.01 from the pose that came in.
bool ManetesDaMoto::ConferirODedo(int mao, int dedo, float relaxa, float pesoDosDedos, float aperto, bool& trocou) {
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    for (int j = 0; j < 3; ++j) {
        m_Candidata[j] = m_PoseNaMao[dedo * 3 + j];
        m_DaPonte[j] = m_DaPonteNaMao[dedo * 3 + j];
    }
    const bool seguro = EscolherPoseSegura(mao, dedo, relaxa, pesoDosDedos, aperto);
    trocou = false;
    for (int j = 0; j < 3; ++j) {
        trocou |= angle(m_Candidata[j], m_PoseNaMao[dedo * 3 + j]) > 0.01f;
        m_PoseNaMao[dedo * 3 + j] = m_Candidata[j];
    }
    // The tables still hold the last fallback evaluated, which need not be the chosen one, so they
    // are rebuilt from the final pose.
    TabelaDoDedo(o, m_Candidata[0], m_Candidata[1], m_Candidata[2]);
    if (!std::isnan(m_FolgaEscrita[k])) m_FolgaDoDedo[k] = m_FolgaEscrita[k];
    return seguro;
}

// Debug line for one finger. Out-of-range indices are clamped, lengths are multiplied by 1000 to
// read in millimetres, and without m_Dedos the neighbour count prints as -1.
std::string ManetesDaMoto::EstadoDoDedo(int mao, int dedo) const {
    mao = mao >= 1;
    dedo = math::clamp(dedo, 0, 4);
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    const auto sim = [](bool b) { return b ? "True" : "False"; };
    return fmt::format("valido {} conferido {} caminho {} w {:.2f}<-{:.2f} folga {:.1f} (conferida {:.1f}) escrita "
                       "{:.1f} flexao {:.0f}/{:.0f}/{:.0f} repetiu {} contato {} pendente {} palma {:.1f}->{:.1f} "
                       "pesoPalma {:.2f} vizinhos {}",
                       sim(m_Valido[k]), sim(m_Conferido[k]), sim(m_TemCaminho[k]), m_PesoDoDedo[k], m_PesoAntes[k],
                       m_FolgaDoDedo[k] * 1000, m_FolgaVerificada[k] * 1000, m_FolgaEscrita[k] * 1000, m_Flexao[o],
                       m_Flexao[o + 1], m_Flexao[o + 2], sim(m_Repetiu[mao]), sim(m_Contato[mao]), sim(m_Pendente[mao]),
                       m_PalmaAntes[mao] * 1000, m_PalmaDepois[mao] * 1000, m_PesoDaPalma[mao],
                       m_Dedos ? m_Dedos->Vizinhos[k] : -1);
}

// Measures the finger from the live bone rotations instead of a planned pose. NaN means not
// measurable: everything is NaN without bones, measurements or grip, while naLamina alone is NaN
// when the blade does not apply. It reuses the shared tables and overwrites them.
float ManetesDaMoto::MedirDedoAgora(int mao, int dedo, float& naManopla, float& naLamina) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    naManopla = naLamina = nan;
    mao = mao > 0;
    dedo = math::clamp(dedo, 0, 4);
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
    if (!m_Dedos || !m_Dedos->TemDedos) return nan;
    const DedosDoPiloto& d = *m_Dedos;
    const Ref<Transform> pai = PaiDasManetes();
    if (!TemMedidas() || !pai || !ManoplaNoMundo(mao, pai) || !d.Completo[k] || !d.Maos[mao]) return nan;
    const int antes = m_Avaliacoes;
    PosesDaMao(mao, d.Maos[mao]->position(), d.Maos[mao]->rotation());
    TabelaDoDedo(o, d.Ossos[o]->localRotation(), d.Ossos[o + 1]->localRotation(), d.Ossos[o + 2]->localRotation());
    naManopla = MenorNaManopla(mao, o);
    if (dedo != 0 && m_Contato[mao] && TemLaminaMedida(mao)) {
        // The blade is placed at its final angle before its points are counted and searched.
        LaminaNoMundo(mao, m_GrausFinais[mao]);
        if (m_PontosDaLamina >= 2) {
            m_TrechoIni = 0;
            m_TrechoFim = m_PontosDaLamina - 1;
            m_MenorNaLamina = std::numeric_limits<float>::max();
            for (int j = 0; j < 3; ++j) PeleNaLamina(mao, o + j);
            naLamina = m_MenorNaLamina;
        }
    }
    // The count is put back so that measuring does not eat into the evaluation budget.
    m_Avaliacoes = antes;
    return std::isnan(naLamina) ? naManopla : math::min(naManopla, naLamina);
}

} // namespace KelsaBikeIntegration
