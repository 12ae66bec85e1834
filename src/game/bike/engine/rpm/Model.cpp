// The rpm model: each stage moves the frame's target, and the last moves the revs towards it.

#include "engine/input/Keyboard.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/rpm/Quadro.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

// An automatic box lands on the limiter only when the bike slows although the throttle is held.
constexpr float k_GasDoAutomaticoNoLimite = 0.6f;
// Seconds for which the throttle must have stayed at k_GasDoAutomaticoNoLimite or above.
constexpr float k_GasSeguradoNoAutomatico = 0.3f;
// In m/s², compared with the smoothed acceleration, so one jolt is unlikely to pass for a bike
// that is slowing.
constexpr float k_DesaceleracaoNoAutomatico = -0.3f;
// Seconds between one landing on the limiter and the next with an automatic box.
constexpr float k_EsperaNoAutomatico = 1;
// Time constant in seconds. A frame of 0.016 s moves the smoothed value about a tenth of the way
// to the new reading.
constexpr float k_SuavidadeDaAceleracao = 0.15f;

// Shares of the ceiling.
constexpr float k_MaiorPeDeMarcha = 0.85f;
constexpr float k_GiroNoAr = 0.8f;
constexpr float k_GiroNoBorrachao = 0.9f;
constexpr float k_TetoDoEstouroDoGrau = 0.92f;

/// m/s by which the clutch has stopped slipping.
constexpr float k_FimDoGiroLivre = 6;
constexpr float k_IntervaloDoEstouroDoGrau = 1;
constexpr float k_GasDoEstouroDoGrau = 0.1f;
constexpr float k_DuracaoDoFlare = 0.9f;
// Share of the flare spent at full height: 0.12 of 0.9 s is about 0.11 s.
constexpr float k_PlatoDoFlare = 0.12f;

} // namespace

// Left unclamped so that overspeed shows as more than one. With 5000 rpm at 10 m/s and 10000 at 20
// m/s, a speed of 24 m/s gives 12000, or 1.2 of a 10000 limit.
float LqmBikeEngineSound::RazaoDaRoda(float rpmNoPe, float base, float topo, float velocidade, float tetoDaMarcha,
                                      float limite) {
    return math::lerpUnclamped(rpmNoPe, tetoDaMarcha, Faixa{base, topo}.Parte(velocidade)) / math::max(limite, 1);
}

// The stages share one Quadro and their order matters. The sound's gear is settled before its band
// is read, shifts are judged against that band, and the feeds run last, once m_Rpm has its value
// for the frame.
void LqmBikeEngineSound::AlimentarFnx() {
    if (!m_Fnx && !UsaGranular()) return;
    // The search happens once, even if it finds nothing, so a gearbox added later is not noticed
    // here.
    if (!std::exchange(m_ProcurouCambio, true)) m_Cambio = get<CambioDaMoto>();

    Quadro quadro = LerQuadro();
    LembrarOGas(quadro);
    SeguirAMarcha(quadro);
    MirarPelaRoda(quadro);
    AcompanharEmbreagem(quadro);
    AcompanharTrocas(quadro);
    ConferirReengate(quadro);
    if (m_Fnx) {
        const bool preso = quadro.cortando || ReduzindoNoLimite();
        m_Emprestimo.SilenciarEstouros(*m_Fnx,
                                       (preso && m_SemEstouroNoCorte) || (quadro.comZevova && CorteFazPipocos()));
    }
    // This may end the series. No old blip then resumes in AplicarReduzida, because
    // ComecarNoLimite has already cleared it.
    if (ReduzindoNoLimite()) BaterNoLimite(quadro);
    AplicarReduzida(quadro);
    AcompanharGrau(quadro);
    // Without a working limiter the model itself climbs to the ceiling. With one, MoverOGiro
    // copies the limiter's own revs instead.
    if (quadro.cortando && !quadro.comCorte) {
        quadro.alvo = Teto();
        quadro.subida = m_SubidaDoCorte;
    }
    ObedecerAoCambio(quadro);
    // Overrides what the earlier stages asked for, so a bike without a rider settles at idle at
    // the ordinary rates. The flare comes afterwards and can still lift that idle.
    if (quadro.semPiloto) {
        quadro.alvo = m_IdleRpm;
        quadro.subida = m_RpmRise;
        quadro.queda = m_RpmFall;
        quadro.cargaDoBlip = false;
    }
    AplicarFlare(quadro);
    MoverOGiro(quadro);

    if (m_Fnx) {
        EscreverGiroNoFnx(quadro.comZevova);
        EscreverCargaNoFnx(quadro);
        EscreverEntradasNoFnx(quadro);
    }
    // Clearing the flag while the grains are off lets a shift already under way count as new when
    // they come back.
    if (quadro.granular)
        AlimentarGranular(quadro);
    else
        m_Trocas.trocaExternaAntes = false;
}

// The reads depend on each other: semPiloto needs the owner, LargarSemPiloto needs the bike's
// speed and gears, and LerCorte needs semPiloto.
LqmBikeEngineSound::Quadro LqmBikeEngineSound::LerQuadro() {
    Quadro quadro;
    quadro.granular = UsaGranular();
    quadro.subida = m_RpmRise;
    quadro.queda = m_RpmFall;
    quadro.manual = m_Cambio && m_Cambio->Manual();
    quadro.desengatado = m_Cambio && m_Cambio->Desengatado();
    if (m_Moto) LerMoto(quadro);
    if (AgulhaDeFora()) quadro.dono = donoDoGiro;
    quadro.semPiloto = PonteViva() && (!m_Ponte->ComPiloto() || m_Ponte->Caida()) && !quadro.dono;
    if (quadro.semPiloto) LargarSemPiloto(quadro);
    LerCorte(quadro);
    return quadro;
}

void LqmBikeEngineSound::LerMoto(Quadro& quadro) const {
    const Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    quadro.velocidade = moto.localBikeVelocity.length();
    quadro.deRe = moto.localBikeVelocity.z < k_VelocidadeDeRe;
    quadro.velocidadeDaRoda = quadro.deRe ? 0 : quadro.velocidade;
    quadro.velocidadeMaxima = math::max(moto.bikeSettings.maxSpeed, 1);
    quadro.gas = math::clamp01(moto.bikeInput.Accelerate);
    quadro.marchas = moto.gearSpeeds;
    // The inner limit comes first, so an empty gear table still yields gear 1 and not 0.
    quadro.marcha = math::max(math::min(moto.currentGear, quadro.Marchas()), 1);
    quadro.noChao = moto.bikeIsGrounded;
    quadro.borrachao = moto.isDoingBurnout;
}

void LqmBikeEngineSound::LerCorte(Quadro& quadro) const {
    quadro.comCorte = EmUso(m_Corte);
    quadro.comZevova = quadro.comCorte && m_Corte->ComZevova();
    // The three ceilings differ on purpose: tetoDoGiro bounds the revs, tetoDaMarcha is what the
    // top of a gear reaches, and tetoDaBatida is where the bounces strike. The limiter moves
    // tetoDaMarcha only when comZevova is set.
    quadro.tetoDoGiro = quadro.comCorte ? m_Corte->Limite() : Teto();
    quadro.tetoDaMarcha = quadro.comZevova ? quadro.tetoDoGiro : Teto();
    quadro.tetoDaBatida = quadro.comCorte ? quadro.tetoDoGiro : TetoDoSom();
    quadro.alcance = math::max(Teto() - m_IdleRpm, 1);

    bool segurado = false;
    if (quadro.comCorte) {
        quadro.corteNaLenta = m_Corte->SituacaoAgora() == CorteDeGiro::Situacao::Lenta;
        quadro.corteNaEstrada = m_Corte->SituacaoAgora() == CorteDeGiro::Situacao::Estrada;
        segurado = m_Corte->DonoDoGiro();
    } else {
        const bool montada = !PonteViva() || m_Ponte->Montado();
        segurado =
            (m_CorteDeGiroLigado && montada && Keyboard::held(m_TeclaDeCorte)) || (m_Cambio && m_Cambio->GiroLivre());
    }
    // Without a rider only the limiter's idle cut may go on; a cut from the key or on the road is
    // dropped.
    quadro.cortando = m_Ligada && segurado && (!quadro.semPiloto || quadro.corteNaLenta);
}

// Ends pending shifts, blips and bounces together. Passing false means that a withheld shift sound
// is not played.
void LqmBikeEngineSound::FecharJanelas() {
    m_Trocas.trocandoAte = 0;
    m_Trocas.reengateAte = m_Trocas.quickShiftAte = m_Reduzida.comecou = k_Nunca;
    TerminarNoLimite(false);
}

void LqmBikeEngineSound::LargarSemPiloto(Quadro& quadro) {
    m_Grau.comecou = k_Nunca;
    FecharJanelas();
    // Below its first threshold the controller leaves the gear as it was.
    if (quadro.marchas.empty() || m_Moto->externalGear > 0 || m_Moto->currentGear < 2) return;
    // Above the first threshold the controller can still change down by itself, so the gear is
    // left alone.
    if (quadro.velocidade > quadro.marchas.front()) return;
    // The frame's copy must follow the bike, or later stages would aim with the old gear.
    m_Moto->SincronizarMarcha(1);
    quadro.marcha = 1;
}

void LqmBikeEngineSound::LembrarOGas(Quadro& quadro) {
    Historico& antes = m_Historico;
    if (quadro.gas < k_GasDoAutomaticoNoLimite)
        antes.gasAltoDesde = k_Nunca;
    else if (antes.gasAltoDesde < 0)
        antes.gasAltoDesde = quadro.agora;
    // The first frame has no earlier speed, and a tiny dt would turn a small change of speed into
    // a huge acceleration.
    if (antes.velocidadeAntes && quadro.dt > 1e-5f) {
        const float aceleracao = (quadro.velocidadeDaRoda - *antes.velocidadeAntes) / quadro.dt;
        antes.aceleracaoSuave =
            math::lerp(antes.aceleracaoSuave, aceleracao, 1 - std::exp(-quadro.dt / k_SuavidadeDaAceleracao));
    }
    antes.velocidadeAntes = quadro.velocidadeDaRoda;

    // Shared conditions for landing on the limiter. Ground contact and direction are tested by the
    // callers, and ConferirReengate ends a running series as soon as this turns false.
    quadro.podeCairNoLimite = m_ReduzidaNoLimite && m_Ligada && !quadro.desengatado && !quadro.semPiloto &&
                              !quadro.cortando && !quadro.dono && quadro.Marchas() >= 2 && !quadro.borrachao;
    const bool gasSegurado = antes.gasAltoDesde >= 0 && quadro.agora - antes.gasAltoDesde >= k_GasSeguradoNoAutomatico;
    quadro.podeCairNoAutomatico = quadro.podeCairNoLimite && quadro.noChao && !quadro.manual && !quadro.deRe &&
                                  gasSegurado && antes.aceleracaoSuave <= k_DesaceleracaoNoAutomatico &&
                                  quadro.agora - antes.noLimiteAutomaticoEm >= k_EsperaNoAutomatico;
}

// First gear starts at idle. With a share of 0.5, 0.05 more per gear and a 10000 ceiling, fourth
// gear starts at 6000. The cap leaves every gear some room to climb.
float LqmBikeEngineSound::RpmNoPe(const Quadro& quadro, int marcha) const {
    if (marcha < 2) return m_IdleRpm;
    return quadro.tetoDaMarcha * math::min(m_RpmNoPeDaMarcha + m_SubidaPorMarcha * (marcha - 2), k_MaiorPeDeMarcha);
}

void LqmBikeEngineSound::MirarPelaRoda(Quadro& quadro) {
    const int marcha = m_Trocas.marchaDoSom;
    const float velocidade = quadro.velocidadeDaRoda;
    Faixa& faixa = quadro.faixa;
    faixa.rpmNoPe = RpmNoPe(quadro, marcha);
    // Gear n runs from marchas[n - 1] to marchas[n], and first gear starts from zero. With {5, 10,
    // 20}, second covers 10 to 20 m/s. SeguirAMarcha has already kept the gear inside the table.
    faixa.base = marcha >= 2 ? quadro.marchas[marcha - 1] : 0;
    if (marcha < quadro.Marchas())
        faixa.topo = quadro.marchas[marcha];
    else
        faixa.topo = math::max(quadro.velocidadeMaxima, quadro.marchas.empty() ? 0 : quadro.marchas.back() + 1);

    // Below its band a manual gear, or a sound gear above the bike's, drags the revs towards idle
    // instead of holding them at the foot. At 5 m/s in a gear that starts at 10 m/s with 5000 rpm,
    // an idle of 1500 gives 3250.
    const bool abaixoDaFaixa = marcha >= 2 && velocidade < faixa.base;
    if (abaixoDaFaixa && (quadro.manual || marcha > quadro.marcha))
        m_RpmDaRoda = math::lerp(m_IdleRpm, faixa.rpmNoPe, velocidade / math::max(faixa.base, 0.01f));
    else
        m_RpmDaRoda = faixa.Rpm(velocidade, quadro.tetoDaMarcha);
    // The member keeps the wheel's figure even with the clutch in; only the frame's copy drops to
    // idle.
    quadro.rpmDaRoda = quadro.desengatado ? m_IdleRpm : m_RpmDaRoda;

    float livre = m_IdleRpm;
    // With the throttle open the slipping clutch holds the revs near m_RevRpm at rest, and lets go
    // of them by 6 m/s.
    if (quadro.gas > 0 && !quadro.deRe) livre = math::lerp(m_RevRpm, m_IdleRpm, velocidade / k_FimDoGiroLivre);
    // Pulling away in too high a manual gear reaches at most halfway from idle to the gear's foot.
    if (quadro.manual && abaixoDaFaixa) livre = math::min(livre, math::lerp(m_IdleRpm, faixa.rpmNoPe, 0.5f));

    quadro.alvo = math::max(quadro.rpmDaRoda, livre);
    if (!quadro.noChao && quadro.gas > 0) quadro.alvo = math::max(quadro.alvo, k_GiroNoAr * quadro.tetoDaMarcha);
    if (quadro.borrachao) quadro.alvo = math::max(quadro.alvo, k_GiroNoBorrachao * quadro.tetoDaMarcha);
}

bool LqmBikeEngineSound::GrauPedeEstouro(const Quadro& quadro) const {
    // The effort must have just risen above zero, so holding the wheelie does not set off a second
    // burst.
    const bool puxou = m_Moto->wheelieLiftEffort > 0 && m_Grau.ultimoEsforco <= 0;
    // The throttle threshold matters only when GrauPeloAnalogico is set; otherwise the pull is
    // enough.
    const bool comGas = quadro.gas > k_GasDoEstouroDoGrau || !m_Moto->bikeInput.GrauPeloAnalogico;
    return puxou && comGas && m_EstouroDoGrau > 0 &&
           quadro.agora - m_Grau.ultimoEstouro >= k_IntervaloDoEstouroDoGrau &&
           m_Moto->wheelieAngle < m_Moto->bikeWheelie.throttleControlAngle;
}

void LqmBikeEngineSound::AcompanharGrau(Quadro& quadro) {
    if (!m_Moto) return;
    const bool preso = quadro.cortando || ReduzindoNoLimite();
    const float plato = math::max(m_TempoDoEstouroDoGrau, 0.05f);
    // An expired burst is cleared before the test for a new one, so both can happen in one frame.
    if (quadro.agora - m_Grau.comecou >= plato + math::max(m_VoltaDoEstouroDoGrau, 0)) m_Grau.comecou = k_Nunca;
    if (m_Ligada && !preso && m_Grau.comecou < 0 && GrauPedeEstouro(quadro))
        m_Grau.comecou = m_Grau.ultimoEstouro = quadro.agora;
    // Recorded before the early return, so a pull that began during a cut is not taken for a fresh
    // one when the cut ends.
    m_Grau.ultimoEsforco = m_Moto->wheelieLiftEffort;
    if (preso || quadro.naReduzida) return;

    if (quadro.gas > 0 && m_ExtraNoGrau > 0 && m_Moto->wheelieAngle > k_FrenteNoAr) {
        const float extra = m_ExtraNoGrau * math::clamp01(m_Moto->wheelieAngle / math::max(m_AnguloDoExtraDoGrau, 1));
        quadro.alvo = math::max(quadro.alvo, quadro.rpmDaRoda + extra);
    }
    if (m_Grau.comecou < 0) return;
    const float depoisDoPlato = quadro.agora - m_Grau.comecou - plato;
    // The larger of a fixed jump and a share of the rev range: with 1500 rpm, 0.2 and a range of
    // 8500, the jump is 1700.
    const float salto = math::max(m_EstouroDoGrau, m_EstouroDoGrauNaFaixa * quadro.alcance);
    const float resto = 1 - math::smooth01(depoisDoPlato / math::max(m_VoltaDoEstouroDoGrau, 0.01f));
    // The cap holds the burst under the limiter, and the maximum below keeps it from pulling down
    // a target that is already higher.
    const float estouro = math::min(quadro.rpmDaRoda + salto * resto, k_TetoDoEstouroDoGrau * quadro.tetoDoGiro);
    quadro.alvo = math::max(quadro.alvo, estouro);
    if (depoisDoPlato < 0) quadro.subida = math::max(quadro.subida, SubidaDoBlip(quadro));
    quadro.cargaDoBlip = true;
}

void LqmBikeEngineSound::ObedecerAoCambio(Quadro& quadro) const {
    if (!m_Cambio || quadro.cortando || ReduzindoNoLimite()) return;
    // The floor is applied before the bite, so a bite below the floor wins. An outside owner skips
    // the bite.
    quadro.alvo = math::max(quadro.alvo, m_Cambio->PisoDoGiro());
    const float mordida = m_Cambio->MordidaDoGiro();
    if (quadro.dono || mordida <= 0) return;
    quadro.alvo = math::min(quadro.alvo, mordida);
    quadro.queda = math::max(quadro.queda, m_QuedaNaMordida);
}

void LqmBikeEngineSound::AplicarFlare(Quadro& quadro) {
    if (m_FlareComecou < 0) return;
    const float progresso = (quadro.agora - m_FlareComecou) / k_DuracaoDoFlare;
    // The flare is dropped, not paused: once a cut or an owner interrupts it, it does not resume.
    if (progresso >= 1 || !m_Ligada || quadro.cortando || quadro.dono || !quadro.granular) {
        m_FlareComecou = k_Nunca;
        return;
    }
    const float resto = 1 - math::smooth01((progresso - k_PlatoDoFlare) / (1 - k_PlatoDoFlare));
    // With an idle of 1500 and m_FlareNaPartida at 0.5, the flare starts at 2250 and eases back to
    // idle.
    quadro.alvo = math::max(quadro.alvo, m_IdleRpm * (1 + m_FlareNaPartida * resto));
}

void LqmBikeEngineSound::MoverOGiro(Quadro& quadro) {
    // A stopped engine aims at zero, below idle, and the revs run down at the frame's falling
    // rate.
    const float alvo = m_Ligada ? math::clamp(quadro.alvo, m_IdleRpm, quadro.tetoDoGiro) : 0;
    // An outside owner comes before the limiter, and both replace the revs directly. The targets
    // of the earlier stages count only when neither is in charge.
    if (quadro.dono) {
        m_Rpm = math::clamp(quadro.dono->Rpm(), 0, quadro.tetoDoGiro);
    } else if (quadro.CorteEDono()) {
        m_Rpm = m_Corte->Rpm();
    } else {
        // The exchange stands first so that the request is used up even when a later condition
        // refuses it. One quick shift thus gives one jump straight to the target.
        const bool seca = quadro.agora < std::exchange(m_Trocas.quickShiftAte, k_Nunca) && m_Ligada &&
                          !quadro.semPiloto && !quadro.cortando && !ReduzindoNoLimite();
        m_Rpm = seca ? alvo : math::moveTowards(m_Rpm, alvo, (alvo > m_Rpm ? quadro.subida : quadro.queda) * quadro.dt);
    }
    // One rpm of tolerance is enough to count as having hit the ceiling. This runs after the move,
    // so the bounces start from the next frame.
    if (ReduzindoNoLimite() && m_NoLimite.noTeto < 0 && m_Rpm >= quadro.tetoDaBatida - 1) ChegouNoTeto();
}

} // namespace KelsaBikeIntegration
