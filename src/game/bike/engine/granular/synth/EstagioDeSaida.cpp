/*
 * Processes the two buses in place, a block at a time. The straight pipe colours only the exhaust
 * bus, the tone filters run on both, and the limiter comes next, with the volume ramp last. Peaks
 * are measured before the limiter and again after the volume. Filter memories, the pipe's mix and
 * the limiter's gain carry over between blocks. MudarTaxa must run before Processar, because the
 * rate starts at zero and the time constants divide by it.
 */
#include "game/bike/engine/granular/synth/EstagioDeSaida.h"

#include "game/bike/engine/granular/synth/Sinal.h"

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

void Filtrar(FiltroBiquad& filtro, std::span<float> bus) {
    for (float& amostra : bus) amostra = filtro.Processar(amostra);
    filtro.Limpar();
}

void Medir(Par& pico, std::span<const float> motor, std::span<const float> escape) {
    for (const float amostra : motor) pico.motor = math::max(pico.motor, std::abs(amostra));
    for (const float amostra : escape) pico.escape = math::max(pico.escape, std::abs(amostra));
}

} // namespace

void EstagioDeSaida::MudarTaxa(int taxa) {
    // The straight pipe's memories hold samples of the old rate; the tone filters carry on.
    m_Taxa = float(taxa);
    m_Grave = m_Corpo = {};
    m_Grave.PrateleiraGrave(taxa, m_Aj.canoDiretoGraveHz, m_Aj.canoDiretoGraveDb);
    m_Corpo.Pico(taxa, m_Aj.canoDiretoCorpoHz, m_Aj.canoDiretoCorpoQ, m_Aj.canoDiretoCorpoDb);
    for (FiltroBiquad& filtro : m_Agudo) filtro.PrateleiraAguda(taxa, math::max(200, m_Aj.agudosHz), m_Aj.agudosDb);
    // Coefficients are computed only in this method, so a changed filter setting takes effect at
    // its next call.
    if (m_Aj.passaBaixaHz <= 0) return;
    for (FiltroBiquad& filtro : m_PassaBaixa) filtro.PassaBaixa(taxa, m_Aj.passaBaixaHz, 0.707);
}

void EstagioDeSaida::Reiniciar(bool canoDireto) {
    m_GanhoLim = 1;
    // Repousar clears the filter memories only when told that the pipe is off, so it's called that
    // way first even if the pipe is to start on.
    Repousar(false);
    Repousar(canoDireto);
}

void EstagioDeSaida::Repousar(bool canoDireto) {
    m_MixCano = canoDireto ? 1 : 0;
    if (canoDireto) return;
    m_Grave.Zerar();
    m_Corpo.Zerar();
}

void EstagioDeSaida::Processar(std::span<float> motor, std::span<float> escape, bool canoDireto, float volumeAntes,
                               float volume) {
    // After being switched off, the pipe keeps running until its mix has faded to zero.
    if (canoDireto || m_MixCano > 0) CanoDireto(escape, canoDireto);
    for (const int bus : {0, 1}) {
        if (std::abs(m_Aj.agudosDb) > 0.01f) Filtrar(m_Agudo[bus], bus == 0 ? motor : escape);
        if (m_Aj.passaBaixaHz > 0) Filtrar(m_PassaBaixa[bus], bus == 0 ? motor : escape);
    }
    Medir(PicoPre, motor, escape);
    Limitar(motor, escape);

    const float porQuadro = 1.0f / float(motor.size());
    // Both buses must have the same length, since the motor's size drives the loop.
    for (size_t quadro = 0; quadro < motor.size(); ++quadro) {
        // The ramp lands exactly on the new volume at the last frame: four frames from 0 to 1 give
        // 0.25, 0.5, 0.75 and 1.
        const float ganho = math::lerpUnclamped(volumeAntes, volume, float(quadro + 1) * porQuadro);
        motor[quadro] *= ganho;
        escape[quadro] *= ganho;
    }
    Medir(Pico, motor, escape);
}

void EstagioDeSaida::CanoDireto(std::span<float> escape, bool ligado) {
    // The mix moves by a fixed amount per sample: 50 ms at 48000 Hz is 1/2400. The transition
    // lasts at least 1 ms, which also prevents a division by zero.
    const float passo = 1 / (math::max(0.001f, m_Aj.canoDiretoTransicaoMs * 0.001f) * m_Taxa);
    const float ganho = Db(m_Aj.canoDiretoGanhoDb);
    for (float& amostra : escape) {
        const float colorida = m_Corpo.Processar(m_Grave.Processar(amostra));
        m_MixCano = math::moveTowards(m_MixCano, ligado ? 1 : 0, passo);
        amostra += (ganho * colorida - amostra) * m_MixCano;
    }
    // Once faded out, the memories are cleared so that the next use doesn't begin with old sound.
    if (!ligado && m_MixCano <= 0) Repousar(false);
    m_Grave.Limpar();
    m_Corpo.Limpar();
}

void EstagioDeSaida::Limitar(std::span<float> motor, std::span<float> escape) {
    const float joelho = Db(math::min(0, m_Aj.limiteDoClipeDb));
    const float teto = Db(math::min(0, m_Aj.limiarDoLimitadorDb));
    const float soltura = Coef(1 / m_Taxa, math::max(1, m_Aj.solturaDoLimitadorMs));
    const bool saturarASoma = m_Aj.limitadorConjunto && m_Aj.saturarASoma;

    for (size_t quadro = 0; quadro < motor.size(); ++quadro) {
        float& m = motor[quadro];
        float& e = escape[quadro];
        // The sum of magnitudes is the most the two buses can reach together, whatever their
        // signs.
        const float soma = std::abs(m) + std::abs(e);
        if (saturarASoma) {
            if (soma <= joelho) continue;
            // One gain for both keeps their balance. With a knee of 0.5, values of 0.6 and 0.4 sum
            // to 1, which bends to about 0.88, leaving 0.53 and 0.35.
            const float ganho = Clipe(soma, joelho) / soma;
            m *= ganho;
            e *= ganho;
            continue;
        }
        if (m_Aj.limitadorConjunto) {
            const float alvo = soma > teto ? teto / soma : 1;
            // The gain drops at once but recovers gradually. With a ceiling of 0.9 and a sum of
            // 1.2 it falls straight to 0.75.
            m_GanhoLim = alvo < m_GanhoLim ? alvo : m_GanhoLim + soltura * (alvo - m_GanhoLim);
        }
        m = Clipe(m * m_GanhoLim, joelho);
        e = Clipe(e * m_GanhoLim, joelho);
    }
}

float EstagioDeSaida::Clipe(float x, float limiar) {
    if (std::abs(x) <= limiar) return x;
    const float folga = 1 - limiar;
    // A knee at full scale leaves no room to bend, so the value is cut there instead of dividing
    // by nearly zero.
    if (folga <= 1e-6f) return std::copysign(limiar, x);
    // The curve leaves the knee with a slope of 1, so there is no corner, and tanh keeps the
    // magnitude from passing 1.
    return std::copysign(limiar + folga * std::tanh((std::abs(x) - limiar) / folga), x);
}

} // namespace KelsaBikeIntegration
