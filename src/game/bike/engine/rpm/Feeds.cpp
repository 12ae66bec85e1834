// Hands the frame's revs and load to the two kinds of engine sound.

#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/bike/engine/rpm/Quadro.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {
namespace {

// An owner of the revs whose load is above this counts as accelerating even when its throttle is
// not pressed.
constexpr float k_CargaQueSoaAcelerada = 0.25f;
constexpr float k_VelocidadeQueSoaDeRe = -0.5f;
/// Rpm a second. The synthesiser makes the limiter's stutter itself, so its pitch stays near the peak.
constexpr float k_QuedaDoSomNoCorte = 1500;

} // namespace

// Looks at the limiter's setting alone, so it can be true while nothing is being cut.
bool LqmBikeEngineSound::CorteFazPipocos() const {
    return m_Corte && m_Corte->pipoco != CorteDeGiro::ModoDePipoco::Desligado;
}

/// The module may rev past the recordings' ceiling; what lies beyond is heard as pitch.
void LqmBikeEngineSound::EscreverGiroNoFnx(bool comZevova) {
    // With a ceiling of 10000 and m_Rpm at 12000, the engine is told 10000 and the pitch factor is
    // 1.2. Back under the ceiling the pitch must be returned, or the last factor would stay. The
    // test for teto > 1 also keeps the division sound.
    const float teto = TetoDoSom();
    if (comZevova && teto > 1 && m_Rpm > teto) {
        m_Fnx->engineCurrentRPM = teto;
        m_Emprestimo.ModularTom(*m_Fnx, m_Rpm / teto);
    } else {
        m_Fnx->engineCurrentRPM = m_Rpm;
        m_Emprestimo.DevolverOTom(*m_Fnx);
    }
}

void LqmBikeEngineSound::EscreverCargaNoFnx(const Quadro& quadro) {
    const auto impor = [this](float carga, float volume) {
        m_Emprestimo.ImporCarga(*m_Fnx, carga);
        m_Emprestimo.ModularVolume(*m_Fnx, volume);
    };
    // The first match wins: an outside owner, the dark part of a bounce, the rest of the bounce
    // series, then the limiter. With none of them, the borrowed load goes back.
    if (quadro.dono)
        impor(quadro.dono->CargaDoMotor(), quadro.dono->VolumeDoMotor());
    else if (ReduzindoNoLimite() && quadro.batidaCortada)
        impor(m_NoLimite.cargaNoCorte, m_NoLimite.volumeNoCorte);
    else if (ReduzindoNoLimite())
        impor(quadro.cargaNoLimite, 1);
    else if (quadro.CorteEDono())
        impor(m_Corte->CargaDoMotor(), m_Corte->VolumeDoMotor());
    else
        m_Emprestimo.DevolverACarga(*m_Fnx);
}

void LqmBikeEngineSound::EscreverEntradasNoFnx(const Quadro& quadro) {
    const Ref<IDonoDoGiro>& dono = quadro.dono;
    const bool donoAcelera = dono && (dono->AceleradorApertado() || dono->CargaDoMotor() > k_CargaQueSoaAcelerada);
    // A cut held at idle does not count as acceleration by itself, while a cut elsewhere does even
    // with the throttle shut.
    const bool acelera =
        quadro.gas > 0 || (quadro.cortando && !quadro.corteNaLenta) || quadro.cargaDoBlip || donoAcelera;
    const bool troca = quadro.agora < m_Trocas.trocandoAte || (quadro.corteDoBlip && !CorteFazPipocos()) ||
                       (dono && dono->TrocandoMarcha());

    clip_engine::FnxEngineSound& fnx = *m_Fnx;
    fnx.gasPedalPressing = m_Ligada && acelera;
    fnx.carCurrentSpeed = quadro.velocidade;
    // Keeps the maximum from falling below the present speed, for instance downhill.
    fnx.carMaxSpeed = math::max(quadro.velocidadeMaxima, quadro.velocidade);
    fnx.isShifting = m_Ligada && troca;
    fnx.isReversing = m_Ligada && !quadro.semPiloto && m_Moto && m_Moto->localBikeVelocity.z < k_VelocidadeQueSoaDeRe;
}

// Sources compete by maximum, so none can lower another's load. The blip's cut is the exception
// and forces zero, as does a stopped engine.
float LqmBikeEngineSound::CargaDoGranular(const Quadro& quadro) const {
    if (!m_Ligada || quadro.corteDoBlip) return 0;
    float carga = quadro.gas;
    if (quadro.cargaDoBlip) carga = math::max(carga, m_CargaNoBlip);
    if (quadro.CorteEDono()) carga = math::max(carga, quadro.corteNaLenta ? m_Corte->CargaDoMotor() : 1);
    if (quadro.dono) carga = math::max(carga, quadro.dono->CargaDoMotor());
    if (ReduzindoNoLimite()) carga = math::max(carga, quadro.cargaNoLimite);
    return carga;
}

void LqmBikeEngineSound::AlimentarGranular(const Quadro& quadro) {
    const bool trocaExterna = quadro.dono && quadro.dono->TrocandoMarcha();
    // Remembering the last frame's value makes the grains hear an outside shift once, on the frame
    // it begins.
    const bool trocavaAntes = std::exchange(m_Trocas.trocaExternaAntes, trocaExterna);
    if (trocaExterna && !trocavaAntes && m_Ligada) m_Granular->AoTrocarMarcha(true, false);

    const bool batendo = m_NoLimite.noTeto >= 0;
    const bool noLimitador = batendo || (!quadro.dono && quadro.CorteEDono() && m_Corte->NoLimitador());
    // On the limiter the heard revs rise at once but fall slowly. From 11000, with m_Rpm down to
    // 10000 after 0.02 s, the grains get 10970.
    m_GiroDoSomNoCorte = noLimitador ? math::max(m_Rpm, m_GiroDoSomNoCorte - k_QuedaDoSomNoCorte * quadro.dt) : m_Rpm;

    const bool cortado = quadro.CorteEDono() && m_Corte->FaiscaCortada();
    const float volumeExterno = quadro.dono ? quadro.dono->VolumeDoMotor() : 1;
    const bool pipocosNoCorte = !quadro.comZevova && !ReduzindoNoLimite();
    const bool pipocosNaTroca = !quadro.comZevova && !CorteFazPipocos();
    // Uses the same minimum of one as BaterNoLimite, so sound and revs agree on the number of
    // bounces.
    const int cortesNoLimitador = batendo ? math::max(m_BatidasNaReduzida, 1) : 0;
    m_Granular->Alimentar(m_GiroDoSomNoCorte, m_IdleRpm, Teto(), CargaDoGranular(quadro), cortado, volumeExterno,
                          pipocosNoCorte, noLimitador, pipocosNaTroca, cortesNoLimitador);
}

} // namespace KelsaBikeIntegration
