/*
 * Routes touch, keyboard and pad input to whatever the player controls. Each frame onUpdate()
 * settles the context, refreshes the visible layout, handles the pause and then feeds the bike,
 * the car or the character; a ladder gets nothing. Values written to a vehicle stay in it, so the
 * Soltar methods take them back when the context changes or the component is disabled. Virar() and
 * Diva() reduce the chosen steering form to plain numbers for the feeding methods. The vehicle's
 * parts are cached and must be replaced along with the vehicle.
 */
#include "game/controls/ControlesDeToque.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RunAbility.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/ads/Anuncios.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/AndarPorToque.h"
#include "game/controls/BotaoDeDerrapar.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/BotaoDoCambio.h"
#include "game/controls/CarroDoJogador.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/electrician/EscadaDriveSource.h"

namespace KelsaControles {
namespace {

using KelsaBikeIntegration::GasEFreio::AjusteDoGasEFreio;
using KelsaUI::ConfiguracoesControles;
using KelsaUI::EstadoControles;

// Pulling the round stick down: past the dead zone it asks for the least wheelie, and at the full pull for all of it.
constexpr float k_ZonaMortaDoGrau = 0.2f;
constexpr float k_PuxadaInteira = 0.85f;
constexpr float k_GrauMinimo = 0.45f;
// With the stick 0.8 to the side, a pull under 0.48 asks for no wheelie.
constexpr float k_PuxadaPorCurva = 0.6f; // Less than this, against the sideways push, is only steering.

/// Seconds that a tap holds the bike's clutch, so that a physics step sees it.
constexpr float k_EmbreagemMinima = 0.05f;
// While false, the clutch button shows on the bike alone, and EmbreagemDoCarro() overrides no
// clutch.
constexpr bool k_EmbreagemNoCarro = false;
constexpr float k_SoltarAEmbreagemDoCarro = 0.15f; // Seconds.

// Takes an object or a component and acts on its object. A missing piece is skipped, and so is an
// object already in the wanted state.
void Ligar(const SceneEntity* alvo, bool ligado) {
    if (alvo && alvo->object()->activeSelf() != ligado) alvo->object()->setActive(ligado);
}

float ValorDe(Ref<BotaoDeToque> botao) {
    return botao ? botao->Valor() : 0;
}

bool Segura(Ref<BotaoDeToque> botao) {
    return botao && botao->Apertado();
}

/// A pedal that the bike's tuning shapes is only on or off, since the shaping makes the ramp.
float Pedal(Ref<BotaoDeToque> botao, bool moldado) {
    return moldado ? float(Segura(botao)) : ValorDe(botao);
}

bool ComAnalogico() {
    return ConfiguracoesControles::TipoDeDirecao() == EstadoControles::k_Analogico;
}

} // namespace

// Finds the controller even while it is inactive, so a feature can add its button before the
// controls are shown.
Ref<Transform> ControlesDeToque::Grupo(std::string_view nome) {
    const Ref<ControlesDeToque> controles = Find::first<ControlesDeToque>(Inactive::Include);
    return controles ? controles->transform()->findDeep(nome) : nullptr;
}

void ControlesDeToque::onStart() {
    if (!m_Pecas.Configuracoes) m_Pecas.Configuracoes = Find::first<KelsaUI::TelaConfiguracoes>(Inactive::Include);

    const Ref<Transform> raiz = m_Pecas.Raiz ? m_Pecas.Raiz->transform() : nullptr;
    // Without the vehicle's group these three stay null, which the later uses check for. They
    // start hidden, so the layout has to be applied after they are made.
    m_BotaoEmbreagem = BotaoDoCambio::Criar(raiz, "Botao Embreagem", "embreagem", {440, 470}, 150);
    m_BotaoMarchaBaixo = BotaoDoCambio::Criar(raiz, "Botao Marcha Baixo", "marcha_baixo", {650, 535}, 115);
    m_BotaoMarchaCima = BotaoDoCambio::Criar(raiz, "Botao Marcha Cima", "marcha_cima", {650, 400}, 115);
    MostrarOFormato(ConfiguracoesControles::TipoDeDirecao());
    AndarPorToque::Montar(this, m_Pecas.GrupoAPe);
}

void ControlesDeToque::onUpdate() {
    // The context starts out as on foot, so without m_Sabe a player who begins on foot would look
    // unchanged and his layout would not be applied.
    if (const Contexto onde = Descobrir(); !m_Sabe || onde != m_Contexto) Trocar(onde);

    const int tipo = ConfiguracoesControles::TipoDeDirecao();
    // One flag means manual and the other automatic, so they are equal just when the setting has
    // changed since the layout was last shown.
    if (tipo != m_TipoMostrado || m_ManualMostrado == ConfiguracoesControles::CambioDaMotoAutomatico())
        MostrarOFormato(tipo);
    CuidarDaPausa();

    switch (m_Contexto) {
    case Contexto::Carro: return AlimentarOCarro();
    case Contexto::Moto: return AlimentarAMoto();
    case Contexto::APe: return AlimentarOPersonagem();
    case Contexto::Escada: return;
    }
}

// No more updates will come to refresh or clear the values, so a held throttle would otherwise
// stay in the vehicle.
void ControlesDeToque::onDisable() {
    SoltarOCarro();
    SoltarAMoto();
}

// The order sets the priority: a ladder beats a bike, and a bike beats a car. A car counts from
// the moment he starts getting in.
ControlesDeToque::Contexto ControlesDeToque::Descobrir() {
    if (KelsaEletricista::EscadaDriveSource::Ativa()) return Contexto::Escada;

    const auto moto = KelsaBikeIntegration::LqmBikeDriveSource::Montada();
    if (!moto) return CarroDoJogador() || EntrandoNoCarro() ? Contexto::Carro : Contexto::APe;
    if (moto != m_Moto) {
        // This has to come before m_Cambio is replaced, so that the old gearbox loses its clutch
        // hold and pending requests. The input provider is only cleared here; AlimentarAMoto()
        // looks it up when it is next needed.
        LargarOCambio();
        m_Moto = moto;
        m_EntradaDaMoto = nullptr;
        m_Cambio = moto->get<KelsaBikeIntegration::CambioDaMoto>();
    }
    return Contexto::Moto;
}

// Takes back what the old context wrote before the new one is recorded and shown. m_Contexto must
// be set before Aplicar(), because MostrarOFormato() reads it.
void ControlesDeToque::Trocar(Contexto onde) {
    if (m_Contexto == Contexto::Carro) SoltarOCarro();
    if (m_Contexto == Contexto::Moto) SoltarAMoto();
    m_Sabe = true;
    m_Contexto = onde;
    Aplicar(onde);
}

void ControlesDeToque::Aplicar(Contexto onde) {
    Ligar(m_Pecas.Raiz, onde == Contexto::Carro || onde == Contexto::Moto);
    Ligar(m_Pecas.GrupoAPe, onde == Contexto::APe);
    Ligar(m_Pecas.ControlesDoPersonagem, onde == Contexto::APe);
    Ligar(m_Pecas.BotoesDoVkt, false);
    MostrarOFormato(ConfiguracoesControles::TipoDeDirecao());
}

// Records what it shows, so that onUpdate() can notice a changed setting. The wheelie button is
// hidden with the round stick, whose downward pull does its work, and the gear buttons need a bike
// with manual gears.
void ControlesDeToque::MostrarOFormato(int tipo) {
    m_TipoMostrado = tipo;
    m_ManualMostrado = !ConfiguracoesControles::CambioDaMotoAutomatico();
    const bool naMoto = m_Contexto == Contexto::Moto;

    Ligar(m_Pecas.GrupoSetas, tipo == EstadoControles::k_Setas);
    Ligar(m_Pecas.GrupoRedondo, tipo == EstadoControles::k_Analogico);
    Ligar(m_Pecas.GrupoHorizontal, tipo == EstadoControles::k_Alavanca);
    Ligar(m_Pecas.GrupoGrau, naMoto && tipo != EstadoControles::k_Analogico);
    Ligar(m_BotaoMarchaCima, naMoto && m_ManualMostrado);
    Ligar(m_BotaoMarchaBaixo, naMoto && m_ManualMostrado);
    Ligar(m_BotaoEmbreagem, naMoto || (m_Contexto == Contexto::Carro && k_EmbreagemNoCarro));
}

void ControlesDeToque::CuidarDaPausa() {
    // A locked pointer cannot reach the button, so Escape pauses too, and a pad's Start, unless it is there to close
    // some screen; over an advert it opens no pause behind it.
    const bool pelaTecla = (Keyboard::pressed(Key::Escape) || Gamepad::pressed(PadButton::Start)) &&
                           KelsaHud::AplicadorDoHud::JogoAVista() && !KelsaAnuncios::Anuncios::MostrandoTelaCheia();
    // The button is tested first so that its press is consumed even when a key pauses in the same
    // frame.
    if ((m_Pecas.Pause && m_Pecas.Pause->ConsumirOAperto()) || pelaTecla) Pausa::Pausar(m_Pecas.Configuracoes);
    Pausa::VigiarOFechamento(m_Pecas.Configuracoes);
}

float ControlesDeToque::Virar() const {
    switch (ConfiguracoesControles::TipoDeDirecao()) {
    case EstadoControles::k_Analogico:
        // With the default reach of 0.85, a stick at 0.425 steers by 0.5, and anything from 0.85
        // outwards steers fully.
        return m_Pecas.Redondo ? math::clamp(m_Pecas.Redondo->Horizontal() / AlcanceDaCurvaNoRedondo(), -1, 1) : 0;
    case EstadoControles::k_Alavanca: return m_Pecas.Horizontal ? m_Pecas.Horizontal->Horizontal() : 0;
    // The arrows are ramped and subtracted: 0.8 on the right and 0.3 on the left steer 0.5 to the
    // right, and both held fully cancel out.
    default: return math::clamp(ValorDe(m_Pecas.SetaDireita) - ValorDe(m_Pecas.SetaEsquerda), -1, 1);
    }
}

float ControlesDeToque::Diva() const {
    if (!ComAnalogico()) return ValorDe(m_Pecas.Grau);
    if (!m_Pecas.Redondo) return 0;
    const float puxada = m_Pecas.Redondo->ParaBaixo();
    if (puxada <= k_ZonaMortaDoGrau || puxada < k_PuxadaPorCurva * math::abs(m_Pecas.Redondo->Horizontal())) return 0;
    // A pull of 0.525 lies halfway between 0.2 and 0.85, so it asks for 0.725. The result starts
    // at 0.45 just past the dead zone rather than rising from 0.
    return math::lerp(k_GrauMinimo, 1, math::inverseLerp(k_ZonaMortaDoGrau, k_PuxadaInteira, puxada));
}

void ControlesDeToque::AlimentarAMoto() {
    // Looked up again each frame until found, inactive children included. Without a provider
    // neither the pedals nor the gearbox are fed.
    if (!m_EntradaDaMoto) m_EntradaDaMoto = m_Moto->getInChildren<Brivo_Pro::BikeInputProvider>(Inactive::Include);
    if (!m_EntradaDaMoto) return;

    Brivo_Pro::BikeInputProvider& entrada = *m_EntradaDaMoto;
    const float virar = Virar();
    // The bike takes each side as its own positive amount: -0.4 becomes 0.4 to the left and 0 to
    // the right.
    entrada.ToqueEsquerda = math::max(0, -virar);
    entrada.ToqueDireita = math::max(0, virar);
    entrada.ToqueAcelerar = Pedal(m_Pecas.Acelerar, AjusteDoGasEFreio::MoldaOGas());
    entrada.ToqueRe = Pedal(m_Pecas.Frear, AjusteDoGasEFreio::MoldaOFreio());
    entrada.ToqueFreio = BotaoDeDerrapar::Valor();
    entrada.ToqueGrau = Diva();
    // This is the raw hold, apart from the ramped amount above, and it stays off when the stick
    // makes the wheelie.
    entrada.ToqueGrauDoDedo = !ComAnalogico() && Segura(m_Pecas.Grau);
    entrada.ToqueGrauEhDoAnalogico = ComAnalogico();
    AlimentarOCambio();
}

void ControlesDeToque::AlimentarOCambio() {
    if (!m_Cambio) return;
    // A tap at 10.00 s keeps the clutch in until 10.05 s even if the finger has already gone. The
    // press must be consumed before the next statement reads the deadline.
    if (m_BotaoEmbreagem && m_BotaoEmbreagem->ConsumirOAperto()) m_EmbreagemMinimaAte = Time::now() + k_EmbreagemMinima;
    m_Cambio->ToqueEmbreagem =
        m_BotaoEmbreagem && (m_BotaoEmbreagem->Segurando() || Time::now() < m_EmbreagemMinimaAte);
    if (m_BotaoMarchaCima && m_BotaoMarchaCima->ConsumirOAperto()) m_Cambio->PedirMarcha(+1);
    if (m_BotaoMarchaBaixo && m_BotaoMarchaBaixo->ConsumirOAperto()) m_Cambio->PedirMarcha(-1);
}

void ControlesDeToque::SoltarAMoto() {
    // The provider is kept after this, as is m_Moto, so getting back on the same bike needs no new
    // search.
    if (Brivo_Pro::BikeInputProvider* entrada = m_EntradaDaMoto) {
        entrada->ToqueAcelerar = entrada->ToqueRe = entrada->ToqueFreio = 0;
        entrada->ToqueEsquerda = entrada->ToqueDireita = 0;
        entrada->ToqueGrau = entrada->ToqueGrauDoDedo = 0;
    }
    LargarOCambio();
}

void ControlesDeToque::LargarOCambio() {
    // A time already past, so that the minimum hold of an earlier tap cannot press the clutch of
    // the next bike.
    m_EmbreagemMinimaAte = -1;
    if (!m_Cambio) return;
    m_Cambio->ToqueEmbreagem = false;
    m_Cambio->DescartarPedidos();
}

void ControlesDeToque::AlimentarOCarro() {
    // The old car gets its own inputs back before the new one is taken. This also covers the car
    // going away, since null differs from it too.
    if (const Ref<Vekt_CarController> carro = CarroDoJogador(); carro != m_Carro) {
        SoltarOCarro();
        m_Carro = carro;
    }
    const Ref<Vekt_Input> entrada = m_Carro ? m_Carro->Inputs() : nullptr;
    if (!entrada) return;

    Vekt_Inputs& comandos = m_EntradaDoCarro;
    const auto gerente = Vekt_InputManager::Instance();
    const Vekt_Inputs* teclado = gerente ? gerente->GetInputs().get() : nullptr;
    if (teclado) {
        // The whole record is copied first, so that inputs with no touch control here still reach
        // the car through the override.
        comandos = *teclado;
        // The larger pedal wins, so an idle finger does not cancel a key: a key at 1 and a finger
        // at 0.3 give 1. Steering is added instead, so opposite pushes cancel.
        comandos.throttleInput = math::max(teclado->throttleInput, ValorDe(m_Pecas.Acelerar));
        comandos.brakeInput = math::max(teclado->brakeInput, ValorDe(m_Pecas.Frear));
        comandos.steerInput = math::clamp(teclado->steerInput + Virar(), -1, 1);
        comandos.handbrakeInput = math::max(teclado->handbrakeInput, BotaoDeDerrapar::Valor());
    } else {
        // Without the keyboard's record the mouse keeps what it had.
        comandos.steerInput = Virar();
        comandos.throttleInput = ValorDe(m_Pecas.Acelerar);
        comandos.brakeInput = ValorDe(m_Pecas.Frear);
        comandos.handbrakeInput = BotaoDeDerrapar::Valor();
        comandos.clutchInput = comandos.nosInput = 0;
    }
    EmbreagemDoCarro(m_Carro, teclado ? *teclado : Vekt_Inputs());
    entrada->OverrideInputs(comandos);
}

void ControlesDeToque::EmbreagemDoCarro(Ref<Vekt_CarController> carro, const Vekt_Inputs& teclado) {
    // A clutch override belongs to the car it was set on, so it is lifted there before another car
    // is handled.
    if (m_CarroEmbreado && m_CarroEmbreado != carro) SoltarEmbreagemDoCarro();
    const Ref<Vekt_Clutch> embreagem = k_EmbreagemNoCarro ? carro->Clutch() : nullptr;
    if (!embreagem) return;

    if ((m_BotaoEmbreagem && m_BotaoEmbreagem->Segurando()) || teclado.clutchInput > 0.5f) {
        m_EmbreagemDoCarro = 1;
    } else {
        // No override is in force, so there is nothing to ease off.
        if (!m_CarroEmbreado) return;
        // Letting go eases the clutch from 1 to 0 over 0.15 s; a 0.03 s frame takes off 0.2. At 0
        // the override is lifted, which gives the clutch back to the car.
        m_EmbreagemDoCarro = math::moveTowards(m_EmbreagemDoCarro, 0, Time::delta() / k_SoltarAEmbreagemDoCarro);
        if (m_EmbreagemDoCarro <= 0) return SoltarEmbreagemDoCarro();
    }
    embreagem->OverrideInput(m_EmbreagemDoCarro);
    m_CarroEmbreado = carro;
}

void ControlesDeToque::SoltarEmbreagemDoCarro() {
    if (m_CarroEmbreado && m_CarroEmbreado->Clutch()) m_CarroEmbreado->Clutch()->DisableOverride();
    m_CarroEmbreado = nullptr;
    m_EmbreagemDoCarro = 0;
}

// Gives the car back its own clutch and inputs. Clearing m_Carro makes AlimentarOCarro() treat the
// same car as new if it is fed again.
void ControlesDeToque::SoltarOCarro() {
    SoltarEmbreagemDoCarro();
    if (m_Carro && m_Carro->Inputs()) m_Carro->Inputs()->DisableOverrideInputs();
    m_Carro = nullptr;
}

void ControlesDeToque::AlimentarOPersonagem() {
    if (!m_Pecas.Correr) return;
    // The old flag is returned as the new one is set, so the search runs on the first call only
    // and its message is not repeated every frame.
    if (!std::exchange(m_ProcurouOCorrer, true)) ProcurarOCorrer();
    if (!m_Correndo) return;

    // The ability no longer listens to its own button, so a gamepad's is read here.
    const auto entrada = m_Correndo->motor().listenedInput();
    const bool quer = m_Pecas.Correr->Apertado() || Keyboard::shiftHeld() || (entrada && entrada->held("Run"));
    // A start that is refused is tried again each frame for as long as running is wanted.
    if (quer && !m_Correndo->isActive()) m_Correndo->tryStart();
    if (!quer && m_Correndo->isActive()) m_Correndo->tryStop();
}

void ControlesDeToque::ProcurarOCorrer() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    m_Correndo = jogador ? jogador->get<onfoot::RunAbility>() : nullptr;
    if (!m_Correndo)
        return Log::info(
            "[KelsaControles] nao achei a ability SpeedChange no personagem: o botao de correr fica na tela sem efeito.");
    // In manual mode the ability leaves starting and stopping to AlimentarOPersonagem(), which
    // weighs touch, Shift and the pad together.
    m_Correndo->startMode = onfoot::StartMode::Manual;
    m_Correndo->stopMode = onfoot::StopMode::Manual;
}

} // namespace KelsaControles
