#include "game/bike/engine/CambioDaMoto.h"

#include "engine/input/Keyboard.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/boot/settings/ConfiguracoesControles.h"

namespace KelsaBikeIntegration {

using Brivo_Pro::BrivoBikeController;

namespace {

constexpr float k_KmhDoNeutro = 1.5f;
constexpr float k_PiscaDaRecusa = 0.35f;
constexpr int k_MarchasSemLista = 5;
constexpr float k_GasPedido = 0.1f;
// m/s
constexpr float k_SaiEmPrimeiraAte = 2;
constexpr float k_FreioMotorDesde = 1;
constexpr float k_FolgaDoTeto = 0.3f;

Static<std::vector<Ref<CambioDaMoto>>> s_Todos;

Ref<CambioDaMoto> ManualDe(Ref<BrivoBikeController> moto) {
    const Ref<CambioDaMoto> cambio = CambioDaMoto::De(moto);
    return cambio && cambio->Manual() ? cambio : nullptr;
}

} // namespace

Ref<CambioDaMoto> CambioDaMoto::De(Ref<BrivoBikeController> moto) {
    for (const Ref<CambioDaMoto>& cambio : s_Todos)
        if (moto && cambio && cambio->m_Moto == moto) return cambio;
    return nullptr;
}

bool CambioDaMoto::DesengatadoEm(Ref<BrivoBikeController> moto) {
    const Ref<CambioDaMoto> cambio = De(moto);
    return cambio && cambio->m_Desengatado;
}

std::string CambioDaMoto::TextoDaMarcha(Ref<BrivoBikeController> moto, float kmh) {
    if (!moto) return "-";
    if (EmNeutro(moto, kmh)) return "N"; // not translated
    if (const Ref<CambioDaMoto> manual = ManualDe(moto)) return Numero(manual->m_Marcha);
    const int marchas = moto->gearSpeeds.empty() ? k_MarchasSemLista : int(moto->gearSpeeds.size());
    return Numero(math::clamp(moto->currentGear, 1, marchas));
}

bool CambioDaMoto::EmNeutro(Ref<BrivoBikeController> moto, float kmh) {
    const Ref<CambioDaMoto> manual = ManualDe(moto);
    return manual ? manual->m_Neutro : kmh < k_KmhDoNeutro;
}

bool CambioDaMoto::AcabouDeRecusar(Ref<BrivoBikeController> moto) {
    const Ref<CambioDaMoto> manual = ManualDe(moto);
    return manual && Time::now() - manual->m_RecusouEm < k_PiscaDaRecusa;
}

int CambioDaMoto::Marchas() const {
    return m_Moto ? int(m_Moto->gearSpeeds.size()) : 0;
}

int CambioDaMoto::MarchaPelaVelocidade(float velocidade) const {
    if (!m_Moto) return 1;
    return math::max(int(std::ranges::count_if(m_Moto->gearSpeeds, [=](int limiar) { return limiar < velocidade; })),
                     1);
}

float CambioDaMoto::Base(int marcha) const {
    return marcha > 1 && marcha <= Marchas() ? m_Moto->gearSpeeds[marcha - 1] : 0;
}

float CambioDaMoto::Topo(int marcha) const {
    constexpr float k_TopoSemMoto = 30;
    if (!m_Moto) return k_TopoSemMoto;
    return marcha >= 0 && marcha < Marchas() ? m_Moto->gearSpeeds[marcha] : m_Moto->bikeSettings.maxSpeed;
}

float CambioDaMoto::EscalaDeTorque(int marcha, float velocidade) const {
    if (MarchaPelaVelocidade(velocidade) >= marcha) return 1;
    return math::clamp(velocidade / math::max(Base(marcha), 0.01f), torqueForaDaFaixa, 1);
}

bool CambioDaMoto::MotorVivo() const {
    return m_Som && m_Som->Ligada() && m_Entrada && m_Entrada->enabled() && !m_Entrada->MotorDesligado;
}

float CambioDaMoto::GasDoDedo() const {
    if (!m_Entrada) return 0;
    const Brivo_Pro::BikeInputProvider& entrada = *m_Entrada;
    if (Keyboard::held(entrada.WheelieKey) || Keyboard::held(entrada.AccelerateKey)) return 1;
    return math::clamp01(math::max(entrada.ToqueAcelerar, entrada.ToqueGrauEhDoAnalogico ? 0 : entrada.ToqueGrau));
}

bool CambioDaMoto::CorteSegurado() const {
    return EmUso(m_Corte) && m_Corte->CorteSegurado();
}

float CambioDaMoto::Velocidade() const {
    return m_Moto->localBikeVelocity.z;
}

bool CambioDaMoto::PodeAgir() const {
    return m_Moto && EmUso(m_Ponte) && m_Ponte->Montado() && !m_Ponte->Caida() && !(m_Som && m_Som->AgulhaDeFora());
}

bool CambioDaMoto::RlSegura() const {
    return m_Rl && m_Rl->DonoDoFreio();
}

bool CambioDaMoto::NasDuasRodas() const {
    return m_Moto->bikeIsGrounded && m_Moto->wheelieAngle < k_FrenteNoAr && !m_Moto->isDoingBurnout;
}

void CambioDaMoto::onCreate() {
    m_Moto = get<BrivoBikeController>();
    if (!m_Moto) return setEnabled(false);
    m_Entrada = get<Brivo_Pro::BikeInputProvider>();
    m_Ponte = get<LqmBikeDriveSource>();
    m_Som = get<LqmBikeEngineSound>();
    m_Corte = get<CorteDeGiro>();
    m_Rl = get<RLDaMoto>();
    m_Corpo = CorpoDa(*m_Moto);
}

void CambioDaMoto::onEnable() {
    s_Todos.emplace_back(this);
}

void CambioDaMoto::onDisable() {
    std::erase(*s_Todos, Ref<CambioDaMoto>(this));
    Parar();
    EscreverPadrao();
}

void CambioDaMoto::onUpdate() {
    if (!PodeAgir()) {
        if (m_Ativo) Parar();
        EscreverPadrao();
        return;
    }
    SeguirOModo();

    const bool segura = ToqueEmbreagem || Keyboard::held(teclaEmbreagem);
    const bool segurava = std::exchange(m_Embreagem.segurada, segura);
    if (segura) SegurarEmbreagem(!segurava);
    AtenderPedidos(segura || segurava);

    m_Desengatado = segura || Neutro();
    m_GiroLivre = m_Desengatado && MotorVivo() && GasDoDedo() > k_GasPedido && !Bloqueado();
    if (m_Corte) m_Corte->GiroLivre = m_GiroLivre;

    if (segurava && !segura) AoSoltar();
    AtualizarPulso();
    if (m_Manual) m_Moto->externalGear = m_Marcha;
}

void CambioDaMoto::SeguirOModo() {
    const bool manual = !KelsaUI::ConfiguracoesControles::CambioDaMotoAutomatico();
    const bool comecando = !std::exchange(m_Ativo, true);
    if (!comecando && manual == m_Manual) return;

    m_Manual = manual;
    m_Neutro = false;
    DescartarPedidos();
    m_Marcha = comecando && Velocidade() < k_SaiEmPrimeiraAte ? 1 : MarchaPelaVelocidade(VelocidadeAFrente());
    if (manual)
        Engatar();
    else if (!comecando)
        VoltarAoAutomatico();
}

void CambioDaMoto::VoltarAoAutomatico() {
    SoltarAMarcha();
    m_Moto->externalDriveScale = 1;
    m_Moto->externalSpeedCap = math::kInfinity;
    m_CorteDaTrocaAte = m_ReduzidaAte = k_Nunca;
}

void CambioDaMoto::Engatar() {
    m_Moto->externalGear = m_Moto->currentGear = m_Marcha;
}

void CambioDaMoto::SoltarAMarcha() {
    if (std::exchange(m_Moto->externalGear, 0) > 0)
        m_Moto->SincronizarMarcha(MarchaPelaVelocidade(VelocidadeAFrente()));
}

void CambioDaMoto::PedirMarcha(int passo) {
    if (passo != 0 && m_NaFila < int(m_Fila.size())) m_Fila[m_NaFila++] = passo > 0 ? 1 : -1;
}

void CambioDaMoto::AtenderPedidos(bool comEmbreagem) {
    if (Keyboard::pressed(teclaPassar)) PedirMarcha(1);
    if (Keyboard::pressed(teclaReduzir)) PedirMarcha(-1);
    const bool atende = m_Manual && !Bloqueado();
    for (int i = 0; atende && i < m_NaFila; ++i) Trocar(m_Fila[i], comEmbreagem);
    DescartarPedidos();

    if (!atende || m_Neutro || m_Marcha <= 1 || Time::now() > m_ReduzidaAte)
        m_ReduzidaAte = k_Nunca;
    else if (ReduzidaCabe())
        Trocar(-1, comEmbreagem);
}

bool CambioDaMoto::ReduzidaCabe() const {
    return VelocidadeAFrente() <= Topo(m_Marcha - 1) + folgaDaReduzida;
}

void CambioDaMoto::Trocar(int passo, bool comEmbreagem) {
    if (Marchas() == 0) return;
    const bool trocou = passo > 0 ? Subir(comEmbreagem) : Descer();
    if (!trocou) return;
    m_ReduzidaAte = k_Nunca;
    if (comEmbreagem && m_Som && !m_Embreagem.rodaAntesDaTroca) m_Embreagem.rodaAntesDaTroca = m_Som->RpmDaRoda();
    Engatar();
}

bool CambioDaMoto::Subir(bool comEmbreagem) {
    if (std::exchange(m_Neutro, false)) {
        m_Marcha = MarchaPelaVelocidade(VelocidadeAFrente());
        return true;
    }
    if (m_Marcha >= Marchas()) return false;
    ++m_Marcha;
    if (!comEmbreagem && GasDoDedo() > k_GasPedido && NasDuasRodas())
        m_CorteDaTrocaAte = Time::now() + corteDaTrocaSemEmbreagem;
    return true;
}

bool CambioDaMoto::Descer() {
    if (m_Neutro) return false;
    if (m_Marcha <= 1) {
        m_Neutro = VelocidadeAFrente() <= velocidadeDoNeutro;
        return m_Neutro;
    }
    if (!ReduzidaCabe()) {
        m_RecusouEm = Time::now();
        m_ReduzidaAte = m_RecusouEm + esperaDaReduzida;
        return false;
    }
    --m_Marcha;
    return true;
}

void CambioDaMoto::onPhysicsStep() {
    if (!m_Ativo || !m_Moto) return;
    const bool engatada = m_Manual && !m_Desengatado;
    m_Moto->externalDriveScale = EscalaDaTracao();
    m_Moto->externalLiftScale = m_Desengatado ? 0 : 1;
    m_Moto->externalSpeedCap = engatada && m_Marcha < Marchas() ? Topo(m_Marcha) : math::kInfinity;
    if (m_Manual) m_Moto->externalGear = m_Marcha;
    if (engatada) FreioMotor();
}

float CambioDaMoto::EscalaDaTracao() const {
    if (m_Desengatado || Time::now() < m_CorteDaTrocaAte) return 0;
    const float torque = m_Manual ? EscalaDeTorque(m_Marcha, VelocidadeAFrente()) : 1;
    const float resta = math::max(m_Embreagem.impulsoAte - Time::now(), 0);
    return torque * (1 + m_Embreagem.impulsoForca * resta / math::max(m_Embreagem.impulsoDuracao, 0.01f));
}

void CambioDaMoto::FreioMotor() {
    const bool motorGira = m_Som && m_Som->Ligada() && !(m_Entrada && m_Entrada->MotorDesligado);
    const float velocidade = Velocidade();
    if (Marchas() == 0 || !m_Corpo || !motorGira || !NasDuasRodas() || RlSegura()) return;
    if (velocidade <= k_FreioMotorDesde || (m_Corte && m_Corte->DonoDoGiro())) return;

    const float topo = Topo(m_Marcha);
    float freio = 0;
    if (m_Moto->bikeInput.Accelerate <= k_GasFechado)
        freio = freioMotor * math::clamp01(velocidade / math::max(topo, 0.1f));
    if (m_Marcha < Marchas() && velocidade > topo + k_FolgaDoTeto) freio = math::max(freio, freioAcimaDoTeto);
    if (freio > 0) FrearPeloMotor(*m_Moto, *m_Corpo, freio);
}

void CambioDaMoto::Parar() {
    if (m_Moto) {
        SoltarAMarcha();
        m_Moto->externalHopPeak = 0;
    }
    m_Ativo = m_PadraoEscrito = m_Neutro = m_Desengatado = m_GiroLivre = false;
    m_CorteDaTrocaAte = m_ReduzidaAte = k_Nunca;
    m_Embreagem = {};
    DescartarPedidos();
    CancelarPulso();
}

/// Only once, so that whoever takes over the idle bike may write these himself.
void CambioDaMoto::EscreverPadrao() {
    if (std::exchange(m_PadraoEscrito, true)) return;
    if (m_Moto) {
        m_Moto->externalGear = 0;
        m_Moto->externalDriveScale = m_Moto->externalLiftScale = 1;
        m_Moto->externalSpeedCap = math::kInfinity;
    }
    if (m_Corte) m_Corte->GiroLivre = false;
    if (m_Entrada) m_Entrada->GrauDaEmbreagem = 0;
}

} // namespace KelsaBikeIntegration
