/*
 * Runs the master clock of the granular engine: it smooths the rpm, adds wobble and idle hunting,
 * and turns the result into a speed, a phase and a cut gain for each frame of a block. When the
 * phase wraps, ComecarCiclo draws a new jitter and decides whether the coming cycle is cut. That
 * decision rests on the commands LerCorte has taken in and on the count kept in m_Episodio.
 */
#include "game/bike/engine/granular/MotorGranular.h"

#include "game/bike/engine/granular/RegistroDoMotor.h"

namespace KelsaBikeIntegration {

using namespace engine;

void MotorGranular::LerCorte(bool ligado) {
    m_Corte.pedido = ligado && Comandos.Cortado && m_Aj.usarCorteNoGrao;
    const bool noLimitador = ligado && Comandos.NoLimitador && m_Aj.limitadorDoPacote;
    const int rearmes = Comandos.LimitadorRearmado;
    // A rearm, or entering the limiter afresh, forgets the cuts counted so far, so the maximum
    // applies to each stay.
    if (rearmes != m_Vistos.rearmes || (noLimitador && !m_Corte.noLimitador)) m_Episodio = {};
    m_Vistos.rearmes = rearmes;
    m_Corte.noLimitador = noLimitador;
    m_Corte.maxCortes = std::max(0, Comandos.CortesNoLimitador.load());
    if (m_Corte.maxCortes == 0) m_Episodio.encerrado = false;
}

void MotorGranular::AvancarGiro(int n, float alvo, float dt) {
    m_Marcha.tom = m_Aj.tomDoPacote >= 0.8f && m_Aj.tomDoPacote <= 1.25f ? m_Aj.tomDoPacote : 1;
    // Taken before the two advance, so that LacoMestre can glide from the old factors to the new
    // ones and the pitch does not step at block edges.
    const Fatores antes{m_Tremido.fator, m_Lenta.fator};
    AvancarTremido(dt);
    AvancarLenta(dt);
    LacoMestre(n, alvo, antes, {m_Tremido.fator, m_Lenta.fator});
}

/// An idling engine hunts a little.
void MotorGranular::AvancarLenta(float dt) {
    const float periodo = 1 / math::max(0.05f, m_Aj.frequenciaDaVariacaoDaLenta);
    // A long block may span several periods, hence the loop. The old target becomes the new start,
    // which keeps the curve unbroken.
    for (m_Lenta.t += dt; m_Lenta.t >= periodo; m_Lenta.t -= periodo)
        m_Lenta.de = std::exchange(m_Lenta.para, m_Rng.Simetrico());
    const float desvio = math::lerpUnclamped(m_Lenta.de, m_Lenta.para, CossenoLevantado(m_Lenta.t / periodo));
    m_Lenta.fator = 1 + desvio * m_Aj.variacaoDaLenta * m_Marcha.pesoLenta;
}

void MotorGranular::LacoMestre(int n, float alvo, Fatores antes, Fatores depois) {
    float ms = m_Aj.suavizacaoDoGiroMs;
    if (m_Amostra < m_Marcha.suavizarAte) ms = math::max(ms, m_Aj.suavizacaoNaTrocaMs);
    const float suavizacao = Coef(1.0f / float(m_Taxa), math::max(0.1f, ms));

    const ConfiguracaoZoz& zoz = *m_Banco->Zoz;
    const bool abafa = zoz.RevLimiterApplyType == 1 || zoz.RevLimiterApplyType == 2;
    const float ganhoCortado = abafa ? math::clamp01(Num(zoz.RevLimiterVolumeCut, 0)) : 0;
    float passoDoCorte = (1 - ganhoCortado) / math::max(1, m_Aj.rampaDoCorteMs * 0.001f * float(m_Taxa));
    // An uncut gain of 1 makes the step zero, and a gain still below 1 could then never climb
    // back.
    if (passoDoCorte <= 0) passoDoCorte = 1;

    const Padrao padrao = PadraoDoLimitador(alvo);
    const double fasePorRpm = 1 / (double(m_Taxa) * k_RpmPorHz);
    const float porQuadro = 1.0f / float(n);
    for (int quadro = 0; quadro < n; ++quadro) {
        // This reaches 1 on the last frame, exactly where the next block's glide begins.
        const float t = float(quadro + 1) * porQuadro;
        m_Marcha.s += suavizacao * (alvo - m_Marcha.s);
        m_SAmostra[quadro] = math::lerpUnclamped(antes.lenta, depois.lenta, t) *
                             math::lerpUnclamped(antes.tremido, depois.tremido, t) * m_Marcha.s * m_Marcha.tom;
        m_Marcha.fase += (1 + m_Marcha.jitter) * m_SAmostra[quadro] * fasePorRpm;
        if (m_Marcha.fase >= 1) {
            m_Marcha.fase -= std::floor(m_Marcha.fase);
            ComecarCiclo(quadro, padrao);
        }
        m_Fase[quadro] = m_Marcha.fase;
        m_Corte.ganho = math::moveTowards(m_Corte.ganho, m_Corte.noCiclo ? ganhoCortado : 1, passoDoCorte);
        m_GanhoCorte[quadro] = m_Corte.ganho;
    }
}

// Fixed counts from the settings win, then the pack's own, rescaled if a rhythm is set. With 3 and
// 3 from the pack, 80 cycles a second and a rhythm of 10 Hz, the scale is 80 / 20 / 3, about 1.33.
// That gives 4 and 4: eight cycles, or a tenth of a second.
MotorGranular::Padrao MotorGranular::PadraoDoLimitador(float alvo) const {
    if (m_Aj.ciclosTocandoNoLimitador > 0 && m_Aj.ciclosCortadosNoLimitador > 0)
        return {m_Aj.ciclosTocandoNoLimitador, m_Aj.ciclosCortadosNoLimitador};

    const auto ouTres = [](int ciclos) { return ciclos > 0 ? ciclos : 3; };
    const Padrao doPacote{ouTres(m_Banco->Zoz->RevLimiterGrainsToPlay), ouTres(m_Banco->Zoz->RevLimiterGrainsToSkip)};
    if (m_Aj.ritmoDoLimitadorHz <= 0) return doPacote;

    // The pack's proportions, at a rhythm that does not depend on the rpm.
    const float ciclosPorSegundo = math::max(1, alvo / k_RpmPorHz * m_Marcha.tom);
    const float metade = math::max(1, (float(doPacote.tocando) + float(doPacote.cortados)) / 2);
    const float escala = ciclosPorSegundo / (2 * m_Aj.ritmoDoLimitadorHz) / metade;
    const auto escalar = [escala](int ciclos) { return std::max(1, math::roundToInt(escala * float(ciclos))); };
    return {escalar(doPacote.tocando), escalar(doPacote.cortados)};
}

// Without variation a pattern of 3 and 3 lets cycles 0 to 2 sound and cuts 3 to 5. With it, each
// run draws its own length, at least 1, so the rhythm is less mechanical. The 64-bit sum keeps two
// large counts from overflowing.
bool MotorGranular::CortarNoLimitador(Padrao padrao) {
    const int ciclo = m_Episodio.ciclo++;
    const int variacao = m_Aj.variacaoDoRitmoDoLimitador;
    if (variacao < 1) return ciclo % (int64_t(padrao.tocando) + padrao.cortados) >= padrao.tocando;

    if (m_Episodio.resta <= 0) {
        m_Episodio.cortando = !m_Episodio.cortando;
        const int ciclos = m_Episodio.cortando ? padrao.cortados : padrao.tocando;
        m_Episodio.resta = std::max(1, ciclos + m_Rng.Entre(-variacao, variacao));
    }
    --m_Episodio.resta;
    return m_Episodio.cortando;
}

void MotorGranular::ComecarCiclo(int quadro, Padrao padrao) {
    ++m_Marcha.ciclos;
    m_Marcha.jitter = m_Aj.variacaoPorCiclo * m_Rng.Simetrico();
    if (Registro) Registro->Ciclo(m_Amostra + quadro);

    const bool noPadrao = PadraoAtivo();
    const bool cortar = noPadrao ? CortarNoLimitador(padrao) : m_Corte.pedido;
    // Past this point the state has changed, so `cortes` counts runs of cut cycles and not the
    // cycles themselves.
    if (cortar == m_Corte.noCiclo) return;
    m_Corte.noCiclo = cortar;
    if (Registro) Registro->Corte(m_Amostra + quadro, cortar);

    if (cortar) {
        PipocoDoCorte(quadro);
        // The maximum is checked when a cut run ends, so the last run allowed still plays out in
        // full.
        if (noPadrao) ++m_Episodio.cortes;
    } else if (noPadrao && m_Corte.maxCortes >= 1 && m_Episodio.cortes >= m_Corte.maxCortes) {
        m_Episodio.encerrado = true;
        m_Corte.pedido = false;
    }
}

} // namespace KelsaBikeIntegration
