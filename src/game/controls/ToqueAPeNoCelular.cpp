// Nothing in this file is translated: its texts are diagnostics.

#include "game/controls/ToqueAPeNoCelular.h"

#include "engine/core/Text.h"
#include "engine/input/ActionSet.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Mouse.h"
#include "engine/ui/Pointers.h"
#include "framework/onfoot/input/ActionInput.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/AndarPorToque.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"

namespace KelsaControles {
namespace {

constexpr const char* k_Esquema = "Gamepad";
constexpr const char* k_MascaraDoPc = "Keyboard;Gamepad";
// Counted in real seconds by `Sondar`, so a paused or slowed game does not hold the probe back.
constexpr float k_EsperaDaSonda = 4;
// Least gap in unscaled seconds between two scene searches in `Achar`; `onUpdate` would otherwise
// search on every frame while nothing is found.
constexpr float k_EntreBuscas = 0.5f;
// Limits the log, not the repair: the third and later corrections still happen and still raise
// `m_Correcoes`, which the probe prints.
constexpr int k_CorrecoesContadas = 2;

// Between the probe's parts, and between the items of one part.
constexpr const char* k_Parte = "\n   ";
constexpr const char* k_Item = "\n      ";

Static<Ref<ToqueAPeNoCelular>> s_Instancia;

std::string EsquemaDe(const ActionSet& acoes) {
    return acoes.scheme().empty() ? "(nenhum)" : acoes.scheme();
}

std::string Mascara(const ActionSet& acoes) {
    return acoes.mask().empty() ? "(nenhuma: tudo vale)" : "grupo '" + acoes.mask() + "'";
}

// An action can be enabled and still deaf: when no control is left to it, the count is 0 and the
// line says so. A `std::exception` during the read becomes text with its type, so one bad action
// does not cost the rest of the probe.
std::string Valor(const InputAction* acao) {
    if (!acao) return "acao nao encontrada";
    try {
        return fmt::format("{}, ligacoes que valem={}{}", acao->enabled() ? "ligada" : "DESLIGADA",
                           acao->controlCount(),
                           acao->controlCount() == 0 ? "  <== mascarada, nao tem por onde entrar" : "");
    } catch (const std::exception& erro) {
        return fmt::format("nao deu para ler ({})", typeid(erro).name());
    }
}

std::string SondarAcoes(ActionSet& acoes, int correcoes) {
    std::string linha = fmt::format("acoes: esquema='{}' mascara={} trocaAutomatica={} correcoes={}", EsquemaDe(acoes),
                                    Mascara(acoes), text::boolean(acoes.switchesScheme()), correcoes);
    linha += fmt::format("{}mapa ativo: '{}'  acoes ligadas={}", k_Parte, onfoot::ActionInput::kMap,
                         text::boolean(acoes.enabled()));
    for (const char* nome : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Jump"})
        linha += fmt::format("{}{:<11}: {}", k_Item, nome, Valor(acoes.find(nome)));

    linha += fmt::format("{}pareados: ", k_Parte);
    if (acoes.deviceEnabled(InputDevice::Keyboard)) linha += "[Keyboard]";
    if (acoes.deviceEnabled(InputDevice::Mouse)) linha += "[Mouse]";
    if (acoes.deviceEnabled(InputDevice::Gamepad)) linha += "[Gamepad]";
    return linha;
}

std::string SondarEntradas() {
    // Inactive ones are included because a switched-off input is one of the states this list is
    // there to show.
    const auto entradas = Find::all<onfoot::CharacterInput>(Inactive::Include);
    std::string linha = fmt::format("entradas de personagem: {} na cena", entradas.size());
    for (const auto& entrada : entradas)
        linha += fmt::format("{}{}: entradaDeJogo={} objetoAtivo={}", k_Item, entrada->name(),
                             entrada->enabled() ? "LIGADA" : "DESLIGADA  <== e isto",
                             text::boolean(entrada->object()->activeInHierarchy()));
    return linha;
}

} // namespace

void ToqueAPeNoCelular::Garantir() {
    if (ModoPC::ComoNoAparelho()) KelsaBoot::CriarNaCidade(*s_Instancia, "Toque a pe (esquema e sonda)", Garantir);
}

// The probe is started here and again by `AoCarregarCena` for later scenes. Both routines may be
// waiting at once; `m_JaContou` lets just the first to finish write.
void ToqueAPeNoCelular::onCreate() {
    Scenes::loaded.add(this, &ToqueAPeNoCelular::AoCarregarCena);
    if (!KelsaBoot::CenaDeJogo::AntesDaCidade()) startRoutine(Sondar());
}

// Drops the input found in the previous scene and clears the search delay, so the next `Achar`
// looks at once instead of waiting out the old half second.
void ToqueAPeNoCelular::AoCarregarCena(Scene cena, LoadMode) {
    m_Entrada = nullptr;
    m_ProximaBusca = 0;
    if (KelsaBoot::CenaDeJogo::EhDeJogo(cena) && isActiveAndEnabled()) startRoutine(Sondar());
}

// Returns the cached input, or null while the delay runs. The delay is set before the player is
// looked up, so a missing player also uses up a turn: a failure at 10.0 s makes calls return null
// until 10.5 s.
Ref<onfoot::ActionInput> ToqueAPeNoCelular::Achar() {
    if (m_Entrada || Time::unscaledNow() < m_ProximaBusca) return m_Entrada;
    m_ProximaBusca = Time::unscaledNow() + k_EntreBuscas;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador) return nullptr;
    m_Entrada = jogador->getInChildren<onfoot::ActionInput>(Inactive::Include);
    if (!m_Entrada) m_Entrada = Find::first<onfoot::ActionInput>(Inactive::Include);
    return m_Entrada;
}

// Runs every frame, so it returns early when nothing is wrong. PC mode is decided before the
// scheme is compared, since there the mask is what gets enforced and the scheme is left alone.
void ToqueAPeNoCelular::Corrigir() {
    if (!Achar()) return;
    ActionSet& acoes = m_Entrada->actions();
    if (ModoPC::Ativo()) return ComoNoPC(acoes);
    if (acoes.scheme() == k_Esquema) return;

    // Logged before `setScheme`, because the message quotes the scheme being replaced.
    if (++m_Correcoes <= k_CorrecoesContadas)
        Log::info(
            "[ToqueAPe] o esquema estava em '{}' e voltou para 'Gamepad'. Sem isto, as ligacoes de <Gamepad> ficam mascaradas e o analogico da tela nao move o personagem. Costuma acontecer ao descer do veiculo.",
            EsquemaDe(acoes));
    acoes.setScheme(k_Esquema);
}

/// A free pointer belongs to the interface alone, so that a click on a button is not also a blow.
void ToqueAPeNoCelular::ComoNoPC(ActionSet& acoes) {
    const bool comMouse = !CursorComF1::Livre();
    // Done ahead of the mask test, since the pointer can be freed or captured while the mask is
    // already right. The device is switched only when its state differs from the wanted one.
    if (acoes.deviceEnabled(InputDevice::Mouse) != comMouse) acoes.setDeviceEnabled(InputDevice::Mouse, comMouse);
    if (acoes.mask() == k_MascaraDoPc) return;

    Log::info(
        "[ToqueAPe] modo PC: mascara '{}' (teclado + analogico da tela) no lugar do esquema '{}'; mouse nas acoes: {}.",
        k_MascaraDoPc, EsquemaDe(acoes), text::boolean(comMouse));
    acoes.setMask(k_MascaraDoPc);
}

Routine ToqueAPeNoCelular::Sondar() {
    co_await realSeconds(k_EsperaDaSonda);
    // `exchange` reads and sets the flag in one step, so the probe is logged once per component
    // even when several routines reach this line.
    if (!std::exchange(m_JaContou, true)) Log::info(Sonda());
}

// `Achar` is the condition that guards `m_Entrada`, so the reference is non-null where its actions
// are read.
std::string ToqueAPeNoCelular::Sonda() {
    return text::join({"[ToqueAPe] estado da entrada a pe:",
                       Mouse::locked()
                           ? "cursor: Locked  <== e isto: nenhum arraste chega na interface (ver CursorSoltoNoCelular)"
                           : "cursor: None  (ok, arraste liberado)",
                       Achar() ? SondarAcoes(m_Entrada->actions(), m_Correcoes)
                               : "acoes: NAO EXISTEM na cena, nada chega ao personagem",
                       fmt::format("ponteiros: {} modulo={} focado={} app focado={} toques={}",
                                   Pointers::enabled() ? "Pointers" : "NENHUM", Pointers::enabled() ? "Pointers" : "-",
                                   text::boolean(Pointers::enabled() && Loop::hasFocus()),
                                   text::boolean(Loop::hasFocus()), Input::touches().size()),
                       AndarPorToque::Diagnostico(),
                       fmt::format("gamepad: {}  dispositivos: [Keyboard][Gamepad]{}",
                                   Gamepad::connected() ? "fisico" : "da tela", Mouse::present() ? "[Mouse]" : ""),
                       SondarEntradas()},
                      k_Parte);
}

} // namespace KelsaControles
