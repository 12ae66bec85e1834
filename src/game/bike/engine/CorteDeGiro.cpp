/*
 * Decides, once a frame, whether the rev cut is wanted, and works out the rpm limits that bound
 * it. The key, the on-screen button, a script or the gearbox's free revving make the request,
 * which holds only while the engine runs and nothing blocks it. Its rising and falling edges latch
 * the two-step and open a short launch window. Limits are computed on every call from the engine
 * sound and the module's shared setting, so nothing needs refreshing when either changes.
 */
#include "game/bike/engine/CorteDeGiro.h"

#include "engine/input/Keyboard.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/engine/BotaoDoCorte.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/bike/tuning/ConfigDoZevova.h"
#include "game/bike/tuning/EscapeDoZevova.h"
#include "game/jobs/electrician/EscadaDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

// Rpm
constexpr float k_TetoSemMotor = 9000;
constexpr float k_MinimoSemMotor = 4200;
constexpr float k_MaximoSemMotor = 10300;
constexpr float k_CorteAcimaDaLenta = 3000;
constexpr float k_TwoStepAcimaDaLenta = 1600;
constexpr float k_TwoStepAbaixoDoCorte = 300;
constexpr Vec2 k_LentaAcimaDaLenta{200, 1800};
constexpr float k_MenorParteDaFabrica = 0.65f;

// m/s under which the two-step arms, and stays armed.
constexpr float k_TwoStepArma = 2.5f;
constexpr float k_TwoStepSegue = 3.5f;
constexpr float k_JanelaDaLargada = 0.2f;
constexpr float k_BatidaRecente = 0.25f;

constexpr float k_CalorNaLenta = 0.15f;
constexpr float k_CalorEmGiroAlto = 0.12f;
constexpr float k_GiroAlto = 0.85f;

// Shared by all bikes, since there is one button on screen; it names the bike that may read and
// change it.
Static<Ref<CorteDeGiro>> s_DonoDoBotao;

// Rounds down so that a rounded limit never exceeds the real one: 9870 gives 9800.
float CentenaAbaixo(float rpm) {
    return std::floor(rpm / 100) * 100;
}

} // namespace

// A limit set by hand is capped at the ceiling: with no engine sound, 12000 becomes 9000. The
// margin for a limiter heard in the recording applies only when none is set.
float CorteDeGiro::LimiteDeFabrica() const {
    const float teto = m_Som ? m_Som->Teto() : k_TetoSemMotor;
    if (rpmDoCorte > 0) return math::min(rpmDoCorte, teto);
    return m_Som && m_Som->LimitadorGravadoDeFabrica() ? teto * LqmBikeEngineSound::k_AntesDoLimitadorGravado : teto;
}

float CorteDeGiro::FabricaArredondada() const {
    return CentenaAbaixo(LimiteDeFabrica());
}

// The higher of two floors. With an idle of 1200 and a factory limit of 8000, they are 4200 and
// 5200, so the module cannot go below 5200.
float CorteDeGiro::LimiteMinimoDoZevova() const {
    return math::max(m_Som ? m_Som->IdleRpm() + k_CorteAcimaDaLenta : k_MinimoSemMotor,
                     100 * math::round(FabricaArredondada() * k_MenorParteDaFabrica / 100));
}

float CorteDeGiro::LimiteMaximoDoZevova() const {
    return m_Som ? CentenaAbaixo(m_Som->TetoDoSom() * FolgaDoZevova) : k_MaximoSemMotor;
}

float CorteDeGiro::Limite() const {
    if (!m_Zevova) return LimiteDeFabrica();
    // The minimum is applied last, so it wins if the two bounds ever cross.
    return math::max(math::min(m_Zevova->RpmDoCorte, LimiteMaximoDoZevova()), LimiteMinimoDoZevova());
}

// Zero means there is no two-step. With a limit of 8000 and an idle of 1200, a setting of 9000
// comes down to 7700 and one of 2000 goes up to 2800.
float CorteDeGiro::RpmDoTwoStep() const {
    if (!m_Zevova || !m_Som) return 0;
    return math::max(math::min(m_Zevova->RpmDoTwoStep, Limite() - k_TwoStepAbaixoDoCorte),
                     m_Som->IdleRpm() + k_TwoStepAcimaDaLenta);
}

float CorteDeGiro::RpmDaLenta() const {
    if (!m_Zevova || !m_Som) return 0;
    const float lenta = m_Som->IdleRpm();
    // An idle of 1200 allows 1400 to 3000.
    return math::clamp(m_Zevova->RpmDaLenta, lenta + k_LentaAcimaDaLenta.x, lenta + k_LentaAcimaDaLenta.y);
}

// Settings under 1 km/h count as no limit.
float CorteDeGiro::AlvoDaVelocidade() const {
    return m_Zevova && m_Zevova->LimitadorKmh >= 1 ? m_Zevova->LimitadorKmh / Brivo_Pro::kKmhPerMps : 0;
}

void CorteDeGiro::LigarZevova(std::shared_ptr<KelsaZevova::ConfigDoZevova> ajuste,
                              Ref<KelsaZevova::EscapeDoZevova> escape) {
    if (!ajuste) return DesligarZevova();
    // Taken before the early return, so a new exhaust is picked up even when the setting is the
    // same and the two-step state must survive.
    m_Escape = escape;
    if (ajuste == AjusteDoZevova()) return;
    m_Zevova = std::move(ajuste);
    m_MarchaVista = m_Moto ? m_Moto->currentGear : 0;
    EsquecerOModulo();
    ProcurarClipes();
}

void CorteDeGiro::DesligarZevova() {
    if (!m_Zevova && !m_Escape) return;
    m_Zevova.reset();
    m_Escape = nullptr;
    EsquecerOModulo();
    m_Rajada.curta = false;
    // Only a cut that belongs to the module is let go; one the rider holds for another reason goes
    // on.
    if (m_Dono && DoZevova(m_Situacao)) {
        Soltar();
        m_Situacao = Situacao::Nenhuma;
        m_Moto->driveCut = false;
    }
    if (DonoDoBotao()) BotaoDoCorte::SetTwoStep(false);
}

void CorteDeGiro::EsquecerOModulo() {
    m_TwoStepPronto = m_TwoStepTravado = m_EmVelocidade = false;
    m_ParadoDesde = m_LargadaAte = k_Nunca;
    m_PipocoPendente = {};
}

bool CorteDeGiro::MotorVivo() const {
    return EmUso(m_Som) && m_Som->Ligada();
}

bool CorteDeGiro::PonteViva() const {
    return EmUso(m_Ponte);
}

// The drive source is required, but a bike without an input provider still counts as ridden.
bool CorteDeGiro::Montado() const {
    return PonteViva() && m_Ponte->Montado() && !m_Ponte->Caida() && (!m_Entrada || m_Entrada->enabled());
}

bool CorteDeGiro::EstacionadaLigada() const {
    return PonteViva() && !m_Ponte->Montado() && !m_Ponte->Caida() && MotorVivo();
}

bool CorteDeGiro::FrenteNoAr() const {
    return m_Moto && m_Moto->wheelieAngle >= k_FrenteNoAr;
}

// Needs a controller; the frame update returns early without one.
float CorteDeGiro::Velocidade() const {
    return m_Moto->localBikeVelocity.z;
}

bool CorteDeGiro::NoGrau() const {
    return m_Ativo && FrenteNoAr();
}

// The window bridges the gaps between beats: at 9.5 a second they come about 0.105 s apart, well
// within 0.25 s.
bool CorteDeGiro::NoLimitador() const {
    return m_Dono && Time::now() - m_UltimaBatida < k_BatidaRecente;
}

float CorteDeGiro::CargaDoMotor() const {
    if (m_Situacao == Situacao::Lenta) return SoaCortada() ? 0.02f : 0.3f;
    return SoaCortada() ? cargaNoCorte : 1;
}

float CorteDeGiro::VolumeDoMotor() const {
    if (!SoaCortada()) return 1;
    return m_Situacao == Situacao::Lenta ? 0.7f : volumeNoCorte;
}

void CorteDeGiro::onCreate() {
    m_Moto = get<Brivo_Pro::BrivoBikeController>();
    m_Entrada = get<Brivo_Pro::BikeInputProvider>();
    m_Ponte = get<LqmBikeDriveSource>();
    m_Som = get<LqmBikeEngineSound>();
    m_Rl = get<RLDaMoto>();
    if (!m_Moto || !m_Som) {
        Log::warning(
            "[CorteDeGiro] {}: precisa da Lqm (BrivoBikeController) e do LqmBikeEngineSound no mesmo objeto. Desligado.",
            name());
        // Without both components the limiter disables itself, and the body is never looked up.
        setEnabled(false);
        return;
    }
    m_Corpo = CorpoDa(*m_Moto);
    getOrAdd<MotorEstragado>();
}

// Clears the drive cut, which the controller would otherwise keep, and gives up the shared button.
// The active flag is reset directly, so disabling opens no launch window.
void CorteDeGiro::onDisable() {
    Soltar();
    if (m_Moto) m_Moto->driveCut = false;
    m_Situacao = Situacao::Nenhuma;
    m_Ativo = false;
    m_CargaNoEscapamento = 0;
    m_Rajada.restante = 0;
    EsquecerOModulo();
    LargarOBotao();
}

// The order matters: button ownership is settled first because the next two steps ask for it, and
// the two-step is checked before activation, which latches its state.
void CorteDeGiro::onUpdate() {
    if (!m_Moto || !m_Som) return;
    const bool montado = Montado() && MotorVivo();
    MostrarBotao(montado);
    ConferirTwoStep(montado);
    const bool pedido = LerPedido(montado);
    Ativar(pedido && PodeCortar() && !Bloqueado() && !(m_Rl && m_Rl->DonoDoFreio()));
    m_CargaNoEscapamento = MedirCalor();
    AtualizarPipocos(montado);
}

bool CorteDeGiro::DonoDoBotao() const {
    return (*s_DonoDoBotao).get() == this;
}

// The latest bike to qualify takes the button over. The former owner's release then does nothing,
// as it checks ownership first.
void CorteDeGiro::MostrarBotao(bool montado) {
    if (!montado || !botaoNaTela || Bloqueado() || KelsaEletricista::EscadaDriveSource::Ativa()) return LargarOBotao();
    *s_DonoDoBotao = this;
    BotaoDoCorte::Mostrar(true, tecla);
}

void CorteDeGiro::LargarOBotao() {
    if (!DonoDoBotao()) return;
    BotaoDoCorte::Mostrar(false);
    *s_DonoDoBotao = nullptr;
}

void CorteDeGiro::ConferirTwoStep(bool montado) {
    // Two thresholds stop flicker: at 3 m/s a two-step already armed stays armed, but a new one
    // does not arm. The absolute value treats rolling backwards alike.
    const bool parada = math::abs(Velocidade()) < (m_TwoStepPronto ? k_TwoStepSegue : k_TwoStepArma);
    m_TwoStepPronto = m_Zevova && m_Zevova->TwoStepLigado() && montado && parada && m_Moto->bikeIsGrounded &&
                      (!FrenteNoAr() || m_Moto->EmPulinho);
    if (DonoDoBotao()) BotaoDoCorte::SetTwoStep(TwoStepArmado());
}

bool CorteDeGiro::LerPedido(bool montado) {
    const bool peloPiloto = Keyboard::held(tecla) || (botaoNaTela && DonoDoBotao() && BotaoDoCorte::Segurando());
    // A script can hold the cut with nobody riding, while the key and button need a rider.
    m_CorteSegurado = SeguradoPorCodigo || (montado && peloPiloto);
    // Free revving asks for the cut without marking it as held, which lets others tell the clutch
    // from the rider's hand.
    return m_CorteSegurado || (montado && GiroLivre);
}

void CorteDeGiro::Ativar(bool ativo) {
    // Goes on only when the state changes, so holding does not restart the timer.
    if (std::exchange(m_Ativo, ativo) == ativo) return;
    if (ativo) {
        // Latched at the start, so the two-step stays armed for the whole hold even once the bike
        // passes the speed that would disarm it.
        m_TwoStepTravado = m_TwoStepPronto;
        m_AtivoDesde = Time::now();
    } else if (std::exchange(m_TwoStepTravado, false) && Time::now() - m_AtivoDesde >= twoStepMinimoParaLargada) {
        // Reached only if the hold began with the two-step ready and lasted at least the minimum,
        // 0.25 s by default. Released at 10 s, the window lasts until 10.2 s. A shorter hold still
        // clears the latch.
        m_LargadaAte = Time::now() + k_JanelaDaLargada;
        m_QuadroDaLargada = Time::frameCount();
    }
}

// The first match wins: the raised idle, then recent beats, weaker on the move, then high revs.
// With a limit of 8000, heat without any cut starts above 6800 rpm.
float CorteDeGiro::MedirCalor() const {
    if (SituacaoAgora() == Situacao::Lenta) return k_CalorNaLenta;
    if (NoLimitador()) return m_Situacao == Situacao::Estrada || m_Situacao == Situacao::Velocidade ? calorAndando : 1;
    return MotorVivo() && m_Som->Rpm() > k_GiroAlto * Limite() ? k_CalorEmGiroAlto : 0;
}

} // namespace KelsaBikeIntegration
