// Keeps the engine, the car's control switch and the start button in step with the driver.

#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/police/Captura.h"
#include "game/police/blitz/Blitz.h"
#include "game/vehicles/BotaoDeIgnicao.h"
#include "game/vehicles/car_bridge/Comum.h"

namespace KelsaCarIntegration {
namespace {

using ZavivuvAzuv::Captura;

constexpr float k_PrazoDaPartida = 3;
constexpr float k_GasQueLiga = 0.02f;

} // namespace

bool VektDriveSource::ChaveLivre() const {
    return !m_Ignicao.partindo && m_Dirigindo && m_Car && !Captura::Prendendo();
}

void VektDriveSource::Ligar() {
    if (!PodeLigar()) return;
    m_Ignicao.partindo = true;
    m_Ignicao.partidaAte = Time::now() + k_PrazoDaPartida;
    if (const Ref<Vekt_Engine> motor = m_Car->Engine()) motor->StartEngine();
}

void VektDriveSource::DesligarNaChave() {
    if (!PodeDesligar()) return;
    m_Ignicao.ligada = m_Ignicao.gasSolto = false;
    m_Ignicao.desligadoNaChave = true;
    if (const Ref<Vekt_Engine> motor = m_Car->Engine()) motor->StopEngine();
}

void VektDriveSource::GirarChave() {
    if (PodeDesligar())
        DesligarNaChave();
    else
        Ligar();
}

void VektDriveSource::CriarBotao() {
    if (!m_CriarBotao && !m_BotaoLigar) return;
    m_Botao = std::make_shared<KelsaVeiculos::BotaoDeIgnicao>(
        "Botao Ligar Carro", m_BotaoTexto, Callback<>(this, &VektDriveSource::GirarChave), m_BotaoAncora,
        m_BotaoPosicao, m_BotaoTamanho, m_BotaoCor);
    // The car's start control answers the pad's east button.
    m_Botao->BotaoDoPad = "B";
    if (m_BotaoLigar) m_Botao->UsarBotaoExistente(m_BotaoLigar);
}

void VektDriveSource::EsconderBotao() {
    if (m_Botao) m_Botao->Atualizar(false);
}

/// The engine may also be started, or die, without the key.
void VektDriveSource::AcompanharOMotor() {
    estado::Ignicao& ignicao = m_Ignicao;
    const Ref<Vekt_Engine> motor = m_Car->Engine();
    if (motor && !ignicao.partindo && !ignicao.ligada && motor->engineRunning) {
        ignicao.partindo = true;
        ignicao.partidaAte = Time::now() + k_PrazoDaPartida;
    } else if (motor && !ignicao.partindo && ignicao.ligada && !motor->engineRunning && !motor->engineStarting) {
        ignicao.ligada = false;
        if (!ignicao.desligadoNaChave) m_Car->canControl = false;
        if (!m_IgnicaoObrigatoria) Ligar();
    }
    if (!ignicao.partindo) return;

    if (!motor || motor->engineRunning) {
        ignicao.ligada = m_Car->canControl = true;
        ignicao.partindo = ignicao.desligadoNaChave = false;
        ignicao.quandoLigou = Time::now();
        m_MaiorEsterco = 0;
        m_VolantePedidoEm = -1;
    } else if (Time::now() > ignicao.partidaAte) {
        motor->engineStarting = false;
        m_Car->StartEngine();
        Avisar("a partida do Vkt nao terminou em 3s, entao liguei o motor direto.");
    }
}

void VektDriveSource::AplicarTravas() {
    const bool travado = Captura::Prendendo() || KelsaBlitz::Blitz::TravaOVeiculo();
    if (travado || m_Ignicao.travadoPelaPrisao)
        m_Car->canControl = !travado && (m_Ignicao.ligada || m_Ignicao.desligadoNaChave);
    m_Ignicao.travadoPelaPrisao = travado;
}

void VektDriveSource::LerAIgnicao() {
    const bool mostrar = m_IgnicaoObrigatoria && (ChaveLivre() || m_Ignicao.partindo);
    // Not while time stands still, as under the pause: the key would stop the frozen car.
    if (mostrar && Time::scale() > 0 && Keyboard::pressed(m_TeclaDeLigar)) GirarChave();
    // The car's own start control answers only a car that can already be driven, so a dead one is started here.
    if (std::exchange(m_PartidaPedida, false) && mostrar && !m_Car->IsControllableByPlayer()) Ligar();
    PartidaPeloAcelerador();
    if (!m_Botao) return;
    m_Botao->SemCursor = m_Ignicao.ligada || m_Ignicao.partindo;
    const bool semComoClicar = m_Botao->Atualizar(mostrar, m_Piloto);
    m_Botao->MostrarLigado(m_Ignicao.ligada);
    if (!semComoClicar) return;
    Avisar(
        "nao consegui por o botao de ligar na tela, entao liguei o motor sozinho para o carro nao ficar parado. Confira se a cena tem um canvas de tela e um sistema de eventos de UI.");
    Ligar();
}

/// A held throttle starts the engine once, so that it does not undo a turn of the key.
void VektDriveSource::AoPedirPartida() {
    m_PartidaPedida = m_Dirigindo;
}

void VektDriveSource::PartidaPeloAcelerador() {
    if (PedidoDoJogador(m_Car->Inputs()).throttleInput <= k_GasQueLiga) {
        m_Ignicao.gasSolto = true;
    } else if (m_Ignicao.gasSolto && PodeLigar()) {
        m_Ignicao.gasSolto = false;
        Ligar();
    }
}

void VektDriveSource::ManterParado() {
    EsconderBotao();
    if (!m_Car) return;
    const Ref<Vekt_Engine> motor = m_Car->Engine();
    if (m_LigarMotorAoEntrar && motor && (motor->engineRunning || motor->engineStarting)) {
        motor->engineStarting = false;
        m_Car->KillEngine();
    }
    if (m_TravarCarroParado) m_Car->canControl = false;
}

void VektDriveSource::LimparIgnicao() {
    // A throttle held while he got out must still be let go before it can start the engine.
    m_Ignicao = {.gasSolto = m_Ignicao.gasSolto};
    m_Deslize = {};
    m_EntrandoPeloPassageiro = m_PrenderAoChegar = m_Portas.segurar = false;
    m_IdEmUso = m_AnimatorId;
    m_PortaEscolhida = nullptr;
    EsconderBotao();
}

} // namespace KelsaCarIntegration
