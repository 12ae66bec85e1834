/*
 * Plays one channel as short runs of consecutive grains, evened in loudness and chosen near the
 * wanted pitch. Escolher is meant to run at each new grain: it continues the run or draws a new
 * start among rested grains, and keeps the previous grain for the splice. Ler then reads the
 * current grain by phase and returns silence until a first choice is made. The gains are measured
 * once per recording and kept with it.
 */
#include "game/bike/engine/granular/synth/CanalDaVevir.h"

#include "game/bike/engine/granular/synth/EscolhaDeGraos.h"

#include <mutex>

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

constexpr float k_FracaoInicial = 0.075f;
// Far enough back that an unplayed grain counts as well rested.
constexpr int k_NuncaUsado = -1'000'000;
constexpr int k_MaiorDescanso = 12;
constexpr int k_MuitosCandidatos = 8;
constexpr float k_MenorRms = 0.001f;

} // namespace

const std::vector<float>& CanalDaVevir::Ganhos(const BancoGranular& banco, const CanalGranular& canal) {
    static std::mutex s_Trava;
    // Held through both the test and the filling, so that two threads can't measure or store the
    // same gains at once.
    const std::scoped_lock trava(s_Trava);
    if (!canal.Analise.ganhos) {
        const Amostras16 pcm = banco.Trecho(canal);
        auto ganhos = std::make_shared<std::vector<float>>();
        const float rms = math::max(k_MenorRms, float(std::sqrt(Potencia(pcm))));
        for (int grao = 0; grao < canal.Graos(); ++grao) {
            // Measures up to four grains on either side, so that the gain follows slow changes in
            // loudness and not single grains.
            const int ultimo = std::min(canal.Graos() - 1, grao + 4), de = canal.GraoInicio[std::max(0, grao - 4)];
            const int64_t ate =
                std::min<int64_t>(canal.Comprimento, int64_t(canal.GraoInicio[ultimo]) + canal.GraoTamanho[ultimo]);
            const float local = float(std::sqrt(Potencia(pcm.subspan(de, std::max<int64_t>(0, ate - de)))));
            // A passage at half the overall level is raised by 1.62, not 2, which keeps part of
            // the dynamics. Dividing by the overall level brings different recordings to a common
            // loudness. A near-silent passage isn't boosted.
            ganhos->push_back(math::clamp(local > k_MenorRms ? std::pow(rms / local, 0.7f) : 1, 0.5f, 2) / rms);
        }
        canal.Analise.ganhos = std::move(ganhos);
    }
    return *canal.Analise.ganhos;
}

CanalDaVevir::CanalDaVevir(const BancoGranular& banco, int papel)
    : D(banco.Canais[papel]), Papel(papel), m_Pcm(banco.Trecho(D)), m_Lenta(papel == EscapeLenta),
      m_Ganhos(Ganhos(banco, D)) {
    Reiniciar();
}

void CanalDaVevir::Reiniciar() {
    m_Escolhas = m_RestantesNoTrecho = 0;
    m_FracaoDoTrecho = k_FracaoInicial;
    m_Anterior = Atual = -1;
    m_UltimoUso.assign(D.Graos(), k_NuncaUsado);
}

float CanalDaVevir::Ler(double fase, float hz) const {
    if (Atual < 0) return 0;
    const float valor = HermiteDaVevir(m_Pcm, D.GraoInicio[Atual] + D.GraoTamanho[Atual] * fase) * m_Ganhos[Atual];
    // About 6 ms as a fraction of the cycle: 0.3 at 50 Hz, bounded at 0.06 below 10 Hz and 0.45
    // above 75 Hz.
    const float emenda = math::clamp(0.006f * hz, 0.06f, 0.45f);
    if (!m_Emenda || fase >= emenda) return valor;
    const double adiante = Espelhar(D.GraoInicio[m_Anterior] + D.GraoTamanho[m_Anterior] * (1 + fase), m_Pcm);
    const float antes = HermiteDaVevir(m_Pcm, adiante) * m_Ganhos[m_Anterior];
    return math::lerpUnclamped(antes, valor, CossenoLevantado(float(fase / emenda)));
}

void CanalDaVevir::Escolher(float hz, Aleatorio& sorteio) {
    Busca busca = Preparar(hz);
    int grao = Atual + 1;
    const bool segue = Atual >= 0 && grao < D.Graos() && m_RestantesNoTrecho > 0 && Idade(grao) > busca.evitar &&
                       (m_Lenta || Distancia(grao, busca) <= busca.tolerancia);
    if (!segue) {
        // Must come before the draw, which uses the widened tolerance. The width is also
        // remembered, so that the rest of the run is judged by it.
        if (!busca.devagar && !m_Lenta) AdaptarTolerancia(busca);
        grao = Sortear(busca, sorteio);
        m_RestantesNoTrecho = NovoTrecho(busca, sorteio);
    }
    // No crossfade is needed when the new grain starts where the old one ends and the gains agree.
    // This has to be worked out before Atual changes.
    m_Emenda = Atual >= 0 && (D.GraoInicio[grao] - D.GraoInicio[Atual] != D.GraoTamanho[Atual] ||
                              std::abs(m_Ganhos[grao] - m_Ganhos[Atual]) > 0.001f);
    m_Anterior = std::exchange(Atual, grao);
    m_UltimoUso[grao] = ++m_Escolhas;
    --m_RestantesNoTrecho;
}

CanalDaVevir::Busca CanalDaVevir::Preparar(float hz) const {
    const float alvo = math::clamp(hz, D.HzMin, D.HzMax);
    if (Papel != EscapeDesacel || hz >= 0.65f * D.HzMax)
        return {alvo, alvo * m_FracaoDoTrecho, std::clamp(D.Graos() / 3, 2, k_MaiorDescanso)};

    // A slowing engine leaves few grains at low rpm.
    Busca busca{alvo, alvo * 0.055f, 0, true};
    // Widens from 5.5% to at most 7% of the pitch while three grains or fewer fit.
    for (int vez = 0; vez < 3 && Contar(busca) <= 3; ++vez) busca.tolerancia += 0.005f * alvo;
    busca.candidatos = Contar(busca);
    // With 8 candidates the last 2 choices are avoided, with 40 the last 12. Below 8 nothing is,
    // so that the few grains there can return.
    if (busca.candidatos >= k_MuitosCandidatos) busca.evitar = std::min(k_MaiorDescanso, (busca.candidatos - 1) / 3);
    return busca;
}

int CanalDaVevir::Contar(const Busca& busca) const {
    return int(std::ranges::count_if(D.GraoHz, [&](float hz) { return std::abs(hz - busca.hz) <= busca.tolerancia; }));
}

void CanalDaVevir::AdaptarTolerancia(Busca& busca) {
    const int desejados = std::clamp(D.Graos() / 3, 6, 24);
    busca.tolerancia = k_FracaoInicial * busca.hz;
    // Widens from 7.5% to at most 20% until a third of the grains, kept between 6 and 24, are in
    // reach.
    for (int vez = 0; vez < 5 && Contar(busca) < desejados; ++vez) busca.tolerancia += 0.025f * busca.hz;
    m_FracaoDoTrecho = busca.tolerancia / busca.hz;
}

int CanalDaVevir::Sortear(const Busca& busca, Aleatorio& sorteio) const {
    const bool emPares = m_Lenta && D.GraosPorCiclo == 2 && Atual >= 0;
    MenorCusto maisDescansado, maisProximo;
    int sorteado = -1;
    float soma = 0;
    for (int grao = 0; grao < D.Graos(); ++grao) {
        const float distancia = Distancia(grao, busca);
        maisProximo.Oferecer(grao, distancia);
        // Idles with two grains per cycle must switch between even and odd grains, so that the
        // halves alternate.
        if (grao == Atual || (emPares && (grao + Atual) % 2 == 0)) continue;
        if (!m_Lenta && distancia > busca.tolerancia) continue;
        const float desvio = distancia / math::max(0.001f, busca.tolerancia);
        maisDescansado.Oferecer(grao, desvio - float(Idade(grao)));
        if (Idade(grao) <= busca.evitar) continue;

        // A run started among the last four grains would soon reach the end of the recording.
        const float pertoDoFim = grao + 4 < D.Graos() ? 1 : 0.35f;
        const float peso = busca.devagar || m_Lenta ? 1 : math::max(0.15f, 1 - desvio) * pertoDoFim;
        soma += peso;
        // A weighted draw in one pass: with weights 1, 1 and 2 the third replaces the earlier pick
        // half the time, leaving a quarter to each of the others.
        if (sorteio.Unitario() * soma < peso) sorteado = grao;
    }
    if (sorteado >= 0) return sorteado;
    // If no grain has rested enough, the longest rested in reach is taken, and failing that the
    // nearest in pitch, even if it is the current one.
    return maisDescansado.escolhido >= 0 ? maisDescansado.escolhido : std::max(0, maisProximo.escolhido);
}

int CanalDaVevir::NovoTrecho(const Busca& busca, Aleatorio& sorteio) const {
    // Slow running gives runs of 2 to 4 grains, or single grains when candidates are few.
    // Otherwise idles run for 4 to 10 and the rest for 5 to 12.
    if (busca.devagar) return busca.candidatos >= k_MuitosCandidatos ? 2 + int(3 * sorteio.Unitario()) : 1;
    return m_Lenta ? 4 + int(7 * sorteio.Unitario()) : 5 + int(8 * sorteio.Unitario());
}

} // namespace KelsaBikeIntegration
