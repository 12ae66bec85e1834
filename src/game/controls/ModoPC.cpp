/*
 * Keeps one switch, s_Ligado, which turns keyboard and mouse on for a mobile device and is not
 * turned off again. Ligar is the only place that sets it. Until then onUpdate looks for a game key
 * or a wandering mouse, and regained focus triggers another look at the attached devices.
 * Afterwards the same onUpdate checks that a locked mouse was really captured and shows the key's
 * notice after a scene load. On a desktop no object is created, and Ativo is true without any
 * detection.
 */
#include "game/controls/ModoPC.h"

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Device.h"
#include "engine/ui/TextField.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/AvisoDoMouse.h"
#include "game/controls/CursorComF1.h"

namespace KelsaControles {
namespace {

constexpr float k_EsperaDoAviso = 1.5f;
constexpr float k_EsperaDaCaptura = 0.6f;
constexpr float k_SegundosDoAviso = 8;
constexpr float k_SegundosDaRecusa = 6;
constexpr float k_PixelsDoPasseio = 2;
constexpr int k_QuadrosDoPasseio = 3;

/// These prove a keyboard even while a finger is on the screen.
constexpr Key k_TeclasCertas[] = {Key::W, Key::A, Key::S, Key::D, Key::E, Key::Space, Key::F1};
// clang-format off
constexpr Key k_TeclasDeJogo[] = {
    Key::W, Key::A, Key::S, Key::D, Key::E, Key::F, Key::Q, Key::R, Key::C, Key::V, Key::X, Key::Z, Key::G, Key::H,
    Key::T, Key::Space, Key::LeftShift, Key::RightShift, Key::Up, Key::Down, Key::Left, Key::Right, Key::F1, Key::Tab};
// clang-format on

Static<Ref<ModoPC>> s_Instancia;
Static<bool> s_Ligado;
Static<bool> s_Emulador;
Static<bool> s_CapturaRecusada;
Static<std::string> s_Motivo;

std::optional<std::string_view> TeclaDeJogoApertada() {
    // The system's own keyboard is up while a text field has the focus.
    if (TextField::anyFocused()) return std::nullopt;
    for (const Key tecla : k_TeclasCertas)
        if (Keyboard::pressed(tecla)) return keyName(tecla);
    // Up and Down count with a finger down too; Left and Right are only in the list below, so they
    // need an untouched screen.
    if (Keyboard::pressed(Key::Up) || Keyboard::pressed(Key::Down)) return "seta";
    if (!Input::touches().empty()) return std::nullopt;
    for (const Key tecla : k_TeclasDeJogo)
        if (Keyboard::pressed(tecla)) return keyName(tecla);
    return std::nullopt;
}

} // namespace

Static<Event<>> ModoPC::AoLigar;
Static<std::string> ModoPC::s_Diagnostico;

bool ModoPC::ComoNoAparelho() {
    return Device::current().isMobile();
}

bool ModoPC::Ativo() {
    return !ComoNoAparelho() || s_Ligado;
}

bool ModoPC::NoAparelho() {
    return ComoNoAparelho() && s_Ligado;
}

bool ModoPC::Emulador() {
    return s_Emulador;
}

const std::string& ModoPC::Motivo() {
    return *s_Motivo;
}

bool ModoPC::CapturaRecusada() {
    return s_CapturaRecusada;
}

// Sets the deadline by hand because ConferirACaptura starts one only when the mouse goes from free
// to locked. If the mouse is not locked by the next update, the deadline is dropped.
void ModoPC::NovaTentativaDeCaptura() {
    s_CapturaRecusada = false;
    if (s_Instancia) s_Instancia->m_ConferirCapturaEm = Time::unscaledNow() + k_EsperaDaCaptura;
}

void ModoPC::CriarSozinho() {
    if (!ComoNoAparelho() || s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Modo PC (teclado e mouse)");
    objeto->keepAcrossScenes();
    s_Instancia = objeto->add<ModoPC>();
}

// The first call wins: a later one returns before touching the reason, the emulator flag or the
// event.
void ModoPC::Ligar(const std::string& motivo, bool emulador) {
    if (s_Ligado) return;
    s_Motivo = motivo;
    s_Ligado = true;
    s_Emulador = s_Emulador || emulador;
    Log::info(
        "[ModoPC] controles de PC LIGADOS no aparelho ({}). Teclado como no PC, F1 esconde/mostra a setinha, HUD de toque continua.{}{}",
        motivo, s_Diagnostico.empty() ? "" : "\n", *s_Diagnostico);
    if (s_Instancia) {
        s_Instancia->m_AvisouNestaCena = false;
        s_Instancia->m_AvisarEm = Time::unscaledNow() + k_EsperaDoAviso;
    }
    // Raised last, so that a listener asking Ativo or Motivo already gets the new answer.
    AoLigar.raise();
}

void ModoPC::onCreate() {
    // The load mode is ignored, so a scene added to the current one makes the notice due again as
    // well.
    Scenes::loaded.add(this, [this](Scene, LoadMode) { m_AvisouNestaCena = false; });
}

void ModoPC::onUpdate() {
    if (!s_Ligado) return DetectarPeloUso();
    ConferirACaptura();
    AvisarNaCidade();
}

void ModoPC::onFocus(bool comFoco) {
    if (comFoco && !s_Ligado) ConferirTecladoEMouse();
}

void ModoPC::DetectarPeloUso() {
    if (const auto tecla = TeclaDeJogoApertada())
        return Ligar(fmt::format("tecla {} num teclado fisico", *tecla), false);

    // Only a mouse can move without touching: a drag could be a finger in disguise.
    if (!Mouse::present() || !Input::touches().empty() || Mouse::held(MouseButton::Left)) {
        m_UltimoMouse.reset();
        m_QuadrosDeMouse = 0;
        return;
    }
    // A still frame does not lower the count, so the three moves need not be consecutive. With x
    // at 100, 103, 104, 107 and 110, the steps of 3, 3 and 3 count, the step of 1 does not, and
    // the last one switches.
    if (m_UltimoMouse && distance(*m_UltimoMouse, Mouse::position()) > k_PixelsDoPasseio) ++m_QuadrosDeMouse;
    m_UltimoMouse = Mouse::position();
    if (m_QuadrosDeMouse >= k_QuadrosDoPasseio) Ligar("mouse passeando na tela", false);
}

void ModoPC::ConferirACaptura() {
    const bool eraTravado = std::exchange(m_EraTravado, Mouse::locked());
    if (!Mouse::locked() || !CursorComF1::PresoPeloJogador()) return m_ConferirCapturaEm.reset();
    if (!eraTravado && !m_ConferirCapturaEm) m_ConferirCapturaEm = Time::unscaledNow() + k_EsperaDaCaptura;
    // A deadline that passes without focus stays set, so the question is asked once focus returns.
    // A lock at 10.0 s is checked from 10.6 s.
    if (!m_ConferirCapturaEm || Time::unscaledNow() < *m_ConferirCapturaEm || !Loop::hasFocus()) return;

    m_ConferirCapturaEm.reset();
    // No answer counts as captured; only a definite false frees the mouse.
    if (TemCapturaDoPonteiro().value_or(true)) return;
    s_CapturaRecusada = true;
    Log::info(
        "[ModoPC] o Android NAO deu a captura do ponteiro (hasPointerCapture falso): o mouse deste emulador chega como dedo. Cursor solto de novo; a camera gira arrastando.");
    CursorComF1::DesistirDoMouse();
    AvisoDoMouse::Mostrar({}, AvisoDoMouse::k_EmuladorNaoPrende, k_SegundosDaRecusa);
}

void ModoPC::AvisarNaCidade() {
    if (m_AvisouNestaCena || !KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active()) || KelsaUI::TelaEmTransicao::Ativa() ||
        !KelsaPersonagem::JogadorAtivo::Objeto())
        return;
    // A time already set by Ligar is kept: if it ran out in a menu, the notice appears as soon as
    // the player exists.
    if (!m_AvisarEm) m_AvisarEm = Time::unscaledNow() + k_EsperaDoAviso;
    if (Time::unscaledNow() < *m_AvisarEm) return;
    m_AvisouNestaCena = true;
    m_AvisarEm.reset();
    AvisoDoMouse::Mostrar(NomeDaTecla, AvisoDoMouse::k_MostraOuEsconde, k_SegundosDoAviso);
}

} // namespace KelsaControles
