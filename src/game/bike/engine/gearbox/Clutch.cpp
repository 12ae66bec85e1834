// Letting the clutch out with revs to spare: a long hold launches a wheelie, and a tap jolts the bike.

#include "engine/physics/RigidBody.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/DriftComPeNoChao.h"
#include "game/character/PrimeiraPessoa.h"

namespace KelsaBikeIntegration {
namespace {

// This floor on the rev range keeps the division in MedirSoltada from blowing up when the limit
// and the idle lie close together or cross.
constexpr float k_MenorAlcance = 500;
constexpr float k_MenorExcesso = 0.05f;
constexpr float k_JanelaDaSoltada = 0.3f;
// Lower than the default gasMinimoNaSoltada of 0.5, so easing the throttle a little after the
// release does not end the pulse.
constexpr float k_GasDoPulso = 0.3f;
constexpr float k_FreioApertado = 0.1f;
/// Degrees.
constexpr float k_PulinhoNaCurva = 0.8f;

float Entre(Vec2 extremos, float quanto) {
    return math::lerp(extremos.x, extremos.y, quanto);
}

} // namespace

// The floor falls in a straight line to 0. A release at 8000 rpm starts it at 8000 * 0.85 = 6800,
// and halfway through duracaoDoPiso 3400 is left. A negative start time means that no floor is
// running.
float CambioDaMoto::PisoDoGiro() const {
    if (m_Embreagem.pisoComecou < 0) return 0;
    return math::lerp(m_Embreagem.pisoInicial, 0,
                      (Time::now() - m_Embreagem.pisoComecou) / math::max(duracaoDoPiso, 0.01f));
}

// With acabouDePuxar set, the leftovers of the last release are wiped before a new peak is
// gathered. After that the peak sinks by quedaDoPicoDoGiro but never below the current revs: at
// 4000 rpm a second, a dip of 0.1 s costs it at most 400 rpm.
void CambioDaMoto::SegurarEmbreagem(bool acabouDePuxar) {
    Embreagem& embreagem = m_Embreagem;
    if (acabouDePuxar) {
        embreagem.segurouEm = Time::now();
        embreagem.pisoComecou = embreagem.mordidaAte = embreagem.impulsoAte = k_Nunca;
        embreagem.picoDoGiro = 0;
        embreagem.rodaAntesDaTroca.reset();
        CancelarPulso();
    }
    // The peak is kept so that a release in a dip of the limiter counts as much as any other.
    if (m_Som) embreagem.picoDoGiro = math::max(embreagem.picoDoGiro - quedaDoPicoDoGiro * Time::delta(), m_Som->Rpm());
}

// The release time is stored before any test, so even a release that does nothing counts towards
// the pumping rhythm. With a release at 10.0 s and the next pull at 10.2 s, the gap of 0.2 s is
// under 0.35 s, so the hold must last 0.35 s instead of 0.2 s.
void CambioDaMoto::AoSoltar() {
    const float soltadaAnterior = std::exchange(m_Embreagem.ultimaSoltada, Time::now());
    const bool bombeando = queimada && m_Embreagem.segurouEm - soltadaAnterior < janelaDoRitmo;
    const float minimo = bombeando ? math::max(tempoMinimoSegurando, segurarParaGrauNoRitmo) : tempoMinimoSegurando;
    const bool curta = Time::now() - m_Embreagem.segurouEm < minimo;
    const std::optional<Soltada> soltada = SoltadaVale() ? MedirSoltada() : std::nullopt;
    if (!soltada) return;

    // A weak or short release becomes a tap if it may. Failing that, a long one still goes to
    // Largar for its drive and rev floor, while a short one does nothing.
    const bool semGrau = curta || soltada->forca < forcaMinimaParaGrau;
    if (semGrau && queimada && !m_Embreagem.rodaAntesDaTroca && PodeQueimar())
        Queimar(*soltada);
    else if (!curta)
        Largar(*soltada);
}

bool CambioDaMoto::SoltadaVale() const {
    if (GasDoDedo() < gasMinimoNaSoltada || !MotorVivo() || Neutro() || CorteSegurado() || RlSegura()) return false;
    // Losing focus lets go of every key at once.
    if (Bloqueado() || !Loop::hasFocus()) return false;
    return Velocidade() >= k_VelocidadeDeRe && m_Moto->bikeIsGrounded &&
           m_Moto->wheelieAngle < m_Moto->bikeWheelie.throttleControlAngle;
}

// Excess is the revs above the wheel's as a share of the usable range. At 9000 rpm with the wheel
// at 4000, a limit of 11000 and an idle of 1000, it is 5000 / 10000 = 0.5. Second gear at full
// torque makes that a force of 0.4, enough for a wheelie; third gives 0.275, which is not.
std::optional<CambioDaMoto::Soltada> CambioDaMoto::MedirSoltada() const {
    const float rpm = math::max(m_Som->Rpm(), m_Embreagem.picoDoGiro);
    const float limite = EmUso(m_Corte) ? m_Corte->Limite() : m_Som->Teto();
    // The larger figure counts, so a stored rodaAntesDaTroca can lower the excess but never raise
    // it.
    const float roda = math::max(m_Som->RpmDaRoda(), m_Embreagem.rodaAntesDaTroca.value_or(0));
    const float excesso = math::clamp01((rpm - roda) / math::max(limite - m_Som->IdleRpm(), k_MenorAlcance));
    if (excesso <= k_MenorExcesso) return std::nullopt;

    const int marcha = m_Manual ? m_Marcha : MarchaPelaVelocidade(VelocidadeAFrente());
    const int fatores = int(fatorDaMarcha.size());
    // Gears count from 1 and the index from 0; gears beyond the list take its last factor, and an
    // empty list gives 1.
    const float fator = fatores > 0 ? fatorDaMarcha[math::clamp(marcha - 1, 0, fatores - 1)] : 1;
    const float torque = m_Manual ? EscalaDeTorque(marcha, VelocidadeAFrente()) : 1;
    return Soltada{rpm, roda, excesso, math::clamp01(excesso * fator * math::lerp(0.5f, 1, torque))};
}

void CambioDaMoto::Impulsionar(float forca, float duracao) {
    m_Embreagem.impulsoForca = forca;
    m_Embreagem.impulsoDuracao = duracao;
    m_Embreagem.impulsoAte = Time::now() + duracao;
    // This window has a fixed length, whatever duration the drive was given.
    m_Embreagem.soltouDeUmaVezAte = Time::now() + k_JanelaDaSoltada;
}

// The rev floor and the drive come with any release that gets here; only the wheelie needs
// forcaMinimaParaGrau. A force of 0.4 asks for 0.45 + 0.55 * 0.4 = 0.67 over 0.34 s, plus 0.15 s
// at settleSpeed, an extra that shrinks to nothing at sustainSpeed. The pulse is only armed here;
// AtualizarPulso starts it.
void CambioDaMoto::Largar(const Soltada& soltada) {
    m_Embreagem.pisoInicial = soltada.rpm * pisoDoGiro;
    m_Embreagem.pisoComecou = Time::now();
    Impulsionar(soltada.excesso * impulsoDaSoltada, duracaoDoImpulso);
    if (soltada.forca < forcaMinimaParaGrau) return;

    const Brivo_Pro::BikeWheelie& grau = m_Moto->bikeWheelie;
    const float embalo = (Velocidade() - grau.settleSpeed) / math::max(grau.sustainSpeed - grau.settleSpeed, 0.1f);
    m_Pulso = {.forca = Entre(puxada, soltada.forca),
               .duracao = Entre(duracaoDaPuxada, soltada.forca) + math::lerp(extraParada, 0, embalo),
               .armadoEm = Time::now()};
}

bool CambioDaMoto::PodeQueimar() const {
    const Brivo_Pro::BikeInput& pedido = m_Moto->bikeInput;
    if (m_Moto->isDoingBurnout || pedido.Reverse > k_FreioApertado || pedido.HandBrake > k_FreioApertado) return false;
    const auto borrachao = get<BorrachaoEmMovimento>();
    if (EmUso(borrachao) && (borrachao->NoBorrachao() || borrachao->Pedindo())) return false;
    const auto drift = get<DriftComPeNoChao>();
    if (EmUso(drift) && drift->Ativo()) return false;
    if (!m_Corpo) return true;
    // Only a body frozen on all position axes is refused; one with a single axis locked may still
    // jolt.
    return !m_Corpo->isKinematic() && (m_Corpo->frozen() & Freeze::Position) != Freeze::Position;
}

// Force is rescaled against the wheelie threshold, so 0.15 of 0.3 counts as 0.5 and gives a hop of
// 3 degrees.
void CambioDaMoto::Queimar(const Soltada& soltada) {
    const float forca = soltada.forca / math::max(forcaMinimaParaGrau, 0.01f);
    const float excesso = math::clamp01(soltada.excesso / math::max(excessoDoTrancoCheio, 0.01f));
    m_Embreagem.pisoComecou = k_Nunca;
    Impulsionar(impulsoDaQueimada * excesso, math::max(duracaoDaQueimada, 0.01f));
    const bool morde = profundidadeDaMordida > 0 && duracaoDaMordida > 0;
    // From 9000 rpm with the wheel at 4000, a depth of 0.65 aims at 5750.
    m_Embreagem.mordidaAlvo = math::lerp(soltada.rpm, soltada.rpmDaRoda, profundidadeDaMordida);
    m_Embreagem.mordidaAte = morde ? Time::now() + duracaoDaMordida : k_Nunca;

    float pulo = Entre(pulinho, forca);
    if (inclinacaoSemPulinho > 0) {
        const float deitada = math::abs(m_Moto->currentLeanAngle) / inclinacaoSemPulinho;
        // The inner minimum keeps leaning from enlarging a hop already below 0.8 degrees. At 6 of
        // 12 degrees, a hop of 3 becomes 1.9.
        pulo = math::lerp(pulo, math::min(pulo, k_PulinhoNaCurva), deitada);
    }
    m_Moto->externalHopPeak = math::max(m_Moto->externalHopPeak, pulo);

    // The flag is set even when the search finds nothing, so a bike without a rider is not
    // searched again at every tap.
    if (!std::exchange(m_ProcurouBoneco, true))
        m_Boneco = getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
    if (!EmUso(m_Boneco)) return;
    const float naVista = KelsaPersonagem::PrimeiraPessoa::NaMotoAgora() ? trancoNaPrimeiraPessoa : 1;
    m_Boneco->Tranco(Entre(trancoNoCorpo, forca) * naVista);
}

// A pulse is idle while armadoEm is negative, waiting while comecou is negative, and running after
// that. Waiting ends when the wheel can lift or esperaPeloChao runs out, and duracao counts from
// the real start.
void CambioDaMoto::AtualizarPulso() {
    if (m_Pulso.armadoEm < 0) return CancelarPulso();
    const bool semGas = GasDoDedo() < k_GasDoPulso || m_Moto->bikeInput.Accelerate < k_GasDoPulso;
    if (m_Embreagem.segurada || Bloqueado() || RlSegura() || !MotorVivo() || semGas) return CancelarPulso();

    const float agora = Time::now();
    if (m_Pulso.comecou < 0) {
        // A held cut stops only a pulse still waiting, and takes the extra drive with it; one
        // already running goes on.
        if (CorteSegurado()) {
            m_Embreagem.impulsoAte = k_Nunca;
            return CancelarPulso();
        }
        if (m_Moto->wheelieCanLift)
            m_Pulso.comecou = agora;
        else if (agora - m_Pulso.armadoEm > esperaPeloChao)
            return CancelarPulso();
    } else if (agora - m_Pulso.comecou >= m_Pulso.duracao) {
        return CancelarPulso();
    }
    m_Entrada->GrauDaEmbreagem = m_Pulso.comecou >= 0 ? m_Pulso.forca : 0;
}

// The request is zeroed along with the pulse, or the input would keep the last wheelie value.
void CambioDaMoto::CancelarPulso() {
    m_Pulso = {};
    if (m_Entrada) m_Entrada->GrauDaEmbreagem = 0;
}

} // namespace KelsaBikeIntegration
