// What a change of gear does to the revs: the upshift's cut, the downshift's blip, and the bounces on the limiter.

#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/bike/engine/rpm/Quadro.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_GasDoKickdown = 0.6f;
constexpr float k_GasDeRodaLivre = 0.1f;
// Seconds after the clutch comes out during which the landing may still be decided.
constexpr float k_JanelaDoReengate = 0.15f;
constexpr float k_EsperaDoQuickShift = 0.15f;
// Seconds allowed for the climb before the bounces start anyway.
constexpr float k_SubidaMaximaNoLimite = 0.6f;
constexpr float k_VoltaDaAcelerada = 6;

// The grains cannot follow a steeper blip than this. In rev ranges, and rev ranges a second.
constexpr float k_MaiorQuedaDosGraos = 0.04f;
// On a range of 8000 rpm this is 20000 rpm a second.
constexpr float k_MaiorSubidaDosGraos = 2.5f;
constexpr float k_TaxaDoGiroLivre = 4;
// Shares of the rpm cap.
constexpr float k_TetoDoBlip = 0.9f;
constexpr float k_TetoDoGiroLivre = 0.95f;

} // namespace

// The sound's gear follows the bike's at once on the way up, but on the way down it may wait and
// then drops one gear a frame.
void LqmBikeEngineSound::SeguirAMarcha(Quadro& quadro) {
    int& doSom = m_Trocas.marchaDoSom;
    quadro.somAtrasa = quadro.granular && quadro.Marchas() >= 2 && m_FolgaNaReduzida && !quadro.manual;
    if (!quadro.somAtrasa || !m_Ligada || quadro.semPiloto || doSom > quadro.Marchas() || quadro.marcha >= doSom)
        doSom = quadro.marcha;
    else if (SomPodeReduzir(quadro))
        --doSom;
    else
        return;
    // Reached only when the gear has been settled. While the sound waits, the early return keeps
    // the point already drawn.
    m_Trocas.pontoDaReduzida.reset();
}

/// A rider coasts well into the lower gear's band before he changes down, unless he wants to pull away.
bool LqmBikeEngineSound::SomPodeReduzir(const Quadro& quadro) {
    std::optional<float>& ponto = m_Trocas.pontoDaReduzida;
    // Drawn once per wait and then kept; a new draw each frame would soon hit a high value and
    // spoil the delay. Without throttle the point lies lower in the band.
    if (!ponto) ponto = quadro.gas < k_GasDeRodaLivre ? Random::range(0.05f, 0.3f) : Random::range(0.2f, 0.4f);

    // The sound's gear is above the bike's here and inside the table, so this is at least 1 and a
    // valid index.
    const int abaixo = m_Trocas.marchaDoSom - 1;
    const Faixa faixa{abaixo >= 2 ? float(quadro.marchas[abaixo - 1]) : 0, float(quadro.marchas[abaixo]),
                      RpmNoPe(quadro, abaixo)};
    if (quadro.gas > k_GasDoKickdown) {
        if (!m_ReduzidaComoZoz) return true;
        // A kickdown is accepted if the lower gear would not rev too high at this speed. The next
        // test lets it through anyway when an automatic is meant to land on the limiter.
        if (faixa.Rpm(quadro.velocidade, quadro.tetoDaMarcha) <= quadro.tetoDaMarcha * m_TetoDoKickdown) return true;
        if (quadro.podeCairNoAutomatico && quadro.Estoura(faixa, m_LimiarDaReduzidaNoLimite)) return true;
    }
    // In a band from 10 to 20 m/s, a point of 0.2 waits until 12 m/s.
    return quadro.velocidade <= math::lerp(faixa.base, faixa.topo, *ponto);
}

// Must run before AcompanharTrocas, which overwrites desengatadoAntes. The gear is noted as the
// clutch goes in, and a lower one as it comes out opens the window for ConferirReengate.
void LqmBikeEngineSound::AcompanharEmbreagem(const Quadro& quadro) {
    if (quadro.desengatado == m_Trocas.desengatadoAntes) return;
    if (quadro.desengatado)
        m_Trocas.marchaAoDesengatar = quadro.marcha;
    else if (quadro.manual && quadro.marcha < m_Trocas.marchaAoDesengatar)
        m_Trocas.reengateAte = quadro.agora + k_JanelaDoReengate;
}

void LqmBikeEngineSound::AcompanharTrocas(Quadro& quadro) {
    // A manual box shifts up straight off the limiter, and that shift is still heard.
    const bool saindoDoCorte = quadro.manual && quadro.CorteEDono() && quadro.corteNaEstrada;
    const int antes = m_Trocas.ultimaMarcha;
    // Without a bike the old gear is repeated, so no change is seen.
    const int marcha = !m_Moto ? antes : quadro.somAtrasa ? m_Trocas.marchaDoSom : m_Moto->currentGear;
    if (marcha != antes) {
        // Any change of gear ends the bounces of the one before, without its withheld sound.
        TerminarNoLimite(false);
        m_Trocas.quickShiftAte = k_Nunca;
        const bool subiu = marcha > antes;
        // An earlier gear below 1 is a starting state and not a shift. During a cut, only a manual
        // upshift off the road limiter is treated.
        if (m_Ligada && !quadro.semPiloto && antes >= 1 && (!quadro.cortando || (subiu && saindoDoCorte)))
            TratarTroca(quadro, subiu, marcha == antes - 1);
        m_Trocas.ultimaMarcha = marcha;
    }
    // Updated after TratarTroca, which needs the clutch's state from the frame before.
    m_Trocas.desengatadoAntes = quadro.desengatado;

    if (quadro.cortando) {
        m_Reduzida.comecou = k_Nunca;
        if (!saindoDoCorte) m_Trocas.trocandoAte = 0;
    }
    // Lowers the target and not the revs, which still fall at the frame's rate; MoverOGiro stops
    // them at idle.
    if (quadro.agora < m_Trocas.trocandoAte) quadro.alvo -= m_ShiftCutRpm;
}

void LqmBikeEngineSound::TratarTroca(const Quadro& quadro, bool subiu, bool desceuUma) {
    // Only a drop of exactly one gear can land on the limiter. The band is the one MirarPelaRoda
    // worked out for the sound's gear this frame.
    const bool caiNoLimite = desceuUma && quadro.podeCairNoLimite && quadro.noChao && !quadro.deRe &&
                             quadro.Estoura(quadro.faixa, m_LimiarDaReduzidaNoLimite) &&
                             (quadro.manual || quadro.podeCairNoAutomatico);
    // The grains are not told of the shift yet; TerminarNoLimite plays it if the series runs to
    // its end.
    if (caiNoLimite) return ComecarNoLimite(quadro, false);

    // A dry shift needs the clutch engaged in this frame and in the one before.
    const bool seca =
        subiu && quadro.manual && m_QuickShiftNoManual && !quadro.desengatado && !m_Trocas.desengatadoAntes;
    if (quadro.granular) m_Granular->AoTrocarMarcha(subiu, seca);
    if (seca) {
        // Asks MoverOGiro for a jump in place of the usual dip, which is why trocandoAte is
        // cleared.
        m_Trocas.quickShiftAte = quadro.agora + k_EsperaDoQuickShift;
        m_Trocas.trocandoAte = 0;
    } else if (subiu) {
        m_Trocas.trocandoAte = quadro.agora + m_ShiftTime;
    } else if (m_ReduzidaAgressiva) {
        ComecarReduzida(quadro);
    }
}

void LqmBikeEngineSound::ComecarReduzida(const Quadro& quadro) {
    // The free revs start at the present ones, so the blip begins without a step.
    m_Reduzida = {.comecou = quadro.agora, .giroLivre = m_Rpm};
    if (!quadro.granular) return;
    if (!m_ReduzidaComoZoz)
        m_Reduzida.fatorDoEstouro =
            quadro.gas >= k_GasAberto ? Random::range(1.06f, 1.12f) : Random::range(1.03f, 1.07f);
    // Varies the length so that repeated downshifts differ: 0.4 s becomes 0.34 to 0.46 s.
    m_Reduzida.fatorDoTempo = Random::range(0.85f, 1.15f);
}

float LqmBikeEngineSound::SubidaDoBlip(const Quadro& quadro) const {
    return quadro.granular ? math::min(m_SubidaDaReduzida, k_MaiorSubidaDosGraos * quadro.alcance) : m_SubidaDaReduzida;
}

// A downshift first cuts the revs and then blips them above the wheel's. With m_ReduzidaComoZoz
// both phases give way to a blend from free revs to the wheel's.
void LqmBikeEngineSound::AplicarReduzida(Quadro& quadro) {
    const float decorrido = quadro.agora - m_Reduzida.comecou;
    const float duracao = m_TempoDaReduzida * m_Reduzida.fatorDoTempo;
    quadro.naReduzida = m_Ligada && m_Reduzida.comecou >= 0 && decorrido < duracao;
    if (!quadro.naReduzida) {
        m_Reduzida.comecou = k_Nunca;
        m_Acelerada = math::moveTowards(m_Acelerada, 0, k_VoltaDaAcelerada * quadro.dt);
        return;
    }
    // The timer goes on and naReduzida stays true, but the target belongs to the cut or the
    // bounces.
    if (quadro.cortando || ReduzindoNoLimite()) return;
    if (m_ReduzidaComoZoz) return SeguirOGiroLivre(quadro, decorrido / math::max(duracao, 0.05f));

    if (decorrido < m_CorteDaReduzida) {
        const float queda =
            quadro.granular ? math::min(m_QuedaNoCorte, k_MaiorQuedaDosGraos * quadro.alcance) : m_QuedaNoCorte;
        quadro.alvo = math::max(m_IdleRpm, quadro.alvo - queda);
        quadro.queda = m_VelocidadeDoCorte;
        // Silences the grains' load in CargaDoGranular until the blip begins.
        quadro.corteDoBlip = true;
        return;
    }
    const float roda = quadro.rpmDaRoda;
    // Here the overshoot is a factor, held under 0.9 of the ceiling but not under the wheel. With
    // a 10000 ceiling and a factor of 1.1, 8000 gives 8800, 8700 gives 9000 and 9500 stays 9500.
    if (quadro.granular)
        quadro.alvo = math::min(roda * m_Reduzida.fatorDoEstouro, math::max(roda, k_TetoDoBlip * quadro.tetoDoGiro));
    else
        quadro.alvo = roda + m_EstouroDaReduzida * m_Reduzida.fatorDoEstouro;
    quadro.subida = SubidaDoBlip(quadro);
    quadro.cargaDoBlip = true;
    const float blip = m_TempoDaReduzida - m_CorteDaReduzida;
    // Fades from one as the blip goes on: with a cut of 0.1 s in a total of 0.5 s, it is 0.75 at
    // 0.2 s.
    m_Acelerada = blip > 0.01f ? math::clamp01(1 - (decorrido - m_CorteDaReduzida) / blip) : 1;
}

/// The clutch comes out over the length of the shift, and the revs pass from the throttle to the wheel.
void LqmBikeEngineSound::SeguirOGiroLivre(Quadro& quadro, float progresso) {
    float& livre = m_Reduzida.giroLivre;
    const float pedido = math::lerp(m_IdleRpm, k_TetoDoGiroLivre * quadro.tetoDoGiro, quadro.gas);
    // The free revs move at the engine's ordinary rates and are kept between frames, apart from
    // m_Rpm.
    livre = math::moveTowards(livre, pedido, (pedido > livre ? m_RpmRise : m_RpmFall) * quadro.dt);
    // Halfway through, free revs of 6000 and a wheel target of 9000 give 7500.
    quadro.alvo = math::lerp(livre, quadro.alvo, progresso);
    // Rates this high let the revs keep to the blend, which already carries the slower movement.
    quadro.subida = quadro.queda = k_TaxaDoGiroLivre * quadro.alcance;
}

/// Letting the clutch out in too low a gear, with the throttle shut, lands on the limiter as well.
void LqmBikeEngineSound::ConferirReengate(const Quadro& quadro) {
    if (!quadro.podeCairNoLimite) TerminarNoLimite(false);
    if (m_Trocas.reengateAte < 0) return;
    const bool valendo = quadro.gas < k_GasAberto && quadro.agora <= m_Trocas.reengateAte;
    // The window stays open while landing is not allowed yet, and is spent on the first frame that
    // allows it.
    if (valendo && !quadro.podeCairNoLimite) return;
    m_Trocas.reengateAte = k_Nunca;
    if (valendo && quadro.noChao && !quadro.deRe && quadro.Estoura(quadro.faixa, m_LimiarDaReduzidaNoLimite))
        ComecarNoLimite(quadro, true);
}

void LqmBikeEngineSound::ComecarNoLimite(const Quadro& quadro, bool naSoltada) {
    // The landing replaces the blip and the pending clutch check, so neither can start again
    // underneath it.
    m_Reduzida.comecou = m_Trocas.reengateAte = k_Nunca;
    if (!quadro.manual) m_Historico.noLimiteAutomaticoEm = quadro.agora;

    // A landing from a gear change owes the grains their shift sound; one from letting the clutch
    // out does not.
    NoLimite& serie = m_NoLimite = {.desde = quadro.agora, .eventoGuardado = !naSoltada};
    if (quadro.comCorte) {
        const CorteDeGiro::Batida batida = m_Corte->BatidaDoCorte();
        // The lower bound also matters to BaterNoLimite, which divides by this rate.
        serie.porSegundo =
            math::clamp(batida.porSegundo, CorteDeGiro::k_BatidaMaisLenta, CorteDeGiro::k_BatidaMaisRapida);
        serie.parte = math::clamp(batida.parte, 0.05f, CorteDeGiro::k_MaiorParteCortada);
        serie.quedaTaxa = math::max(m_Corte->quedaEngatada, 100);
        serie.subidaTaxa = math::max(m_Corte->subidaEngatada, 100);
        serie.cargaNoCorte = math::clamp01(m_Corte->cargaNoCorte);
        serie.volumeNoCorte = math::clamp(m_Corte->volumeNoCorte, 0.3f, 1);
    }
    // Worked out after the limiter's values are copied, so the depth matches the rate and share in
    // use.
    serie.queda = CorteDeGiro::QuedaPorBatida({serie.porSegundo, serie.parte}, serie.quedaTaxa);
    serie.subida = math::max(SubidaDoBlip(quadro), 1000);
}

// The series has three parts: a climb to the ceiling, a counted run of cuts, and a tail that eases
// the revs and load back to the wheel and throttle.
void LqmBikeEngineSound::BaterNoLimite(Quadro& quadro) {
    NoLimite& serie = m_NoLimite;
    const float cargaCheia = !quadro.granular ? 1 : m_ReduzidaComoZoz ? 0 : m_CargaNoBlip;
    quadro.cargaNoLimite = cargaCheia;
    // Forces the arrival after 0.6 s, so a climb that falls short cannot hold the series open.
    if (serie.noTeto < 0 && quadro.agora - serie.desde >= k_SubidaMaximaNoLimite) ChegouNoTeto();
    if (serie.noTeto < 0) {
        quadro.alvo = quadro.tetoDaBatida;
        quadro.subida = serie.subida;
        return;
    }

    // Cuts are counted, so that a long frame skips none.
    const int batidas = math::max(m_BatidasNaReduzida, 1);
    // Counts beats since the ceiling, each with its cut at the end. At 10 a second with a share of
    // 0.3, 0.18 s gives a phase of 1.8: the second cut has begun, since 1.8 + 0.3 passes 2.
    const float fase = (quadro.agora - serie.noTeto) * serie.porSegundo;
    const int cortes = math::clamp(math::floorToInt(fase + serie.parte), 0, batidas);
    const bool corteNovo = cortes > std::exchange(serie.cortesVistos, cortes);
    // A new cut is shown for this frame even if the phase has already run past the last beat.
    if (fase < batidas || corteNovo) {
        quadro.batidaCortada = corteNovo || fase - std::floor(fase) >= 1 - serie.parte;
        quadro.alvo = quadro.tetoDaBatida - (quadro.batidaCortada ? serie.queda : 0);
        quadro.subida = serie.subidaTaxa;
        quadro.queda = serie.quedaTaxa;
        return;
    }

    // Share of the tail that has passed: 0.1 s after the last beat of a 0.5 s tail gives 0.2.
    const float cauda = (fase - batidas) / serie.porSegundo / math::max(m_DaaanDaReduzida, 0.01f);
    if (cauda >= 1) return TerminarNoLimite(true);
    const float peso = math::smooth01(cauda);
    // The fall is a share of the rev range and stops at the wheel's revs, so the tail joins the
    // road speed without a dip.
    quadro.alvo = math::max(quadro.rpmDaRoda, quadro.tetoDaBatida - peso * m_CaidaNoDaaan * quadro.alcance);
    quadro.subida = serie.subidaTaxa;
    quadro.cargaNoLimite = math::lerp(cargaCheia, quadro.gas, peso);
}

// Called when the revs touch the ceiling or the climb runs out of time. Resetting the count makes
// the first cut register as new.
void LqmBikeEngineSound::ChegouNoTeto() {
    m_NoLimite.noTeto = Time::now();
    m_NoLimite.cortesVistos = 0;
    if (UsaGranular()) m_Granular->RearmarLimitador();
}

void LqmBikeEngineSound::TerminarNoLimite(bool natural) {
    if (!ReduzindoNoLimite()) return;
    // The state is cleared before the sound is sent. The withheld shift is heard only after a full
    // tail; an interrupted series loses it.
    const bool guardado = std::exchange(m_NoLimite, {}).eventoGuardado;
    if (guardado && natural && m_Ligada && UsaGranular()) m_Granular->AoTrocarMarcha(false, false);
}

} // namespace KelsaBikeIntegration
