#include "game/controls/CursorComF1.h"

#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/ui/ScreenControls.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/controls/AvisoDoMouse.h"
#include "game/controls/ControlesDeToque.h"
#include "game/controls/ModoPC.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/TelasPorCima.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/Captura.h"
#include "game/police/guincho/TelaDaApreensao.h"

namespace KelsaControles {
namespace {

using KelsaPersonagem::JogadorAtivo;

constexpr Key k_Tecla = Key::F1;
constexpr float k_SegundosDoAviso = 3;

Static<Ref<CursorComF1>> s_Instancia;
Static<bool> s_PresoPeloJogador;
/// On a phone: a panel freed the pointer that the player had locked.
Static<bool> s_VoltaPreso;

/// Whether the character's inputs keep the pointer locked, as they do whenever the window regains focus.
void DefinirDisableCursor(bool travar) {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    for (const auto& entrada : jogador->getAllInChildren<onfoot::CharacterInput>(Inactive::Include))
        entrada->setLocksPointer(travar);
}

void DefinirEntradaDeJogo(bool ligada) {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (const auto motor = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr)
        motor->setTakesGameplayInput(ligada);
}

void PrenderNoAparelho(bool avisar) {
    s_PresoPeloJogador = true;
    ModoPC::NovaTentativaDeCaptura();
    DefinirDisableCursor(true);
    CursorComF1::Travar(true);
    if (avisar) AvisoDoMouse::Mostrar(ModoPC::NomeDaTecla, AvisoDoMouse::k_MostraDeVolta, k_SegundosDoAviso);
}

void SoltarNoAparelho(bool avisar) {
    s_PresoPeloJogador = false;
    DefinirDisableCursor(false);
    CursorComF1::Travar(false);
    if (avisar) AvisoDoMouse::Mostrar(ModoPC::NomeDaTecla, AvisoDoMouse::k_EscondeDeNovo, k_SegundosDoAviso);
}

void PrenderNoJogo() {
    DefinirEntradaDeJogo(true);
    DefinirDisableCursor(true);
    CursorComF1::Travar(true);
}

void Soltar() {
    s_PresoPeloJogador = false;
    DefinirDisableCursor(false);
    DefinirEntradaDeJogo(false);
    CursorComF1::Travar(false);
}

/// These screens open over one another in any order, so none of them can tell when the pointer may be locked again.
bool TelaPedeOPonteiro() {
    // The impound's caption opens as the road block's card closes, and the card then gives the pointer back.
    return Pausa::Pausado() || KelsaHud::TelasPorCima::CelularAberto() ||
           KelsaHud::TelasPorCima::ConfiguracoesAbertas() || KelsaHud::EditorDoHud::Aberto() ||
           KelsaCelular::CameraDrone::Aberta() || KelsaGuincho::TelaDaApreensao::Aberta();
}

} // namespace

bool CursorComF1::Livre() {
    return !Mouse::locked() || Mouse::visible();
}

bool CursorComF1::PresoPeloJogador() {
    return s_PresoPeloJogador;
}

void CursorComF1::Travar(bool travado) {
    Mouse::setLocked(travado);
    Mouse::setVisible(!travado);
}

void CursorComF1::Liberar(bool livre) {
    if (!ModoPC::Ativo()) return;
    if (!ModoPC::ComoNoAparelho()) {
        // A panel that closes as the city is left must not take the pointer away from the menu.
        if (livre)
            Soltar();
        else if (KelsaBoot::CenaDeJogo::Ativa())
            PrenderNoJogo();
    } else if (livre) {
        s_VoltaPreso = s_VoltaPreso || s_PresoPeloJogador;
        SoltarNoAparelho(false);
    } else if (std::exchange(*s_VoltaPreso, false)) {
        PrenderNoAparelho(false);
    }
}

void CursorComF1::DesistirDoMouse() {
    s_VoltaPreso = false;
    SoltarNoAparelho(false);
}

void CursorComF1::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Cursor (F1)", CriarSozinho);
}

void CursorComF1::onUpdate() {
    if (!ModoPC::Ativo()) return;
    AcompanharOJogo();
    if (Keyboard::pressed(k_Tecla) && !ZavivuvAzuv::Captura::Prendendo()) Alternar();
    NasMaosDoMouse();
}

/// A free pointer's click on a panel must do nothing in the game; one that holds the stick or a button on foot is
/// playing him, as a finger would, and his controls are on while it holds it.
void CursorComF1::NasMaosDoMouse() {
    const bool naMao = !ModoPC::ComoNoAparelho() && Livre() && !TelaPedeOPonteiro() && UmControleAPeSeguro();
    if (naMao == std::exchange(m_NaMao, naMao)) return;
    if (Livre()) DefinirEntradaDeJogo(naMao);
}

bool CursorComF1::UmControleAPeSeguro() {
    if (!Mouse::held(MouseButton::Left)) return false;
    if (!m_GrupoAPe) {
        m_GrupoAPe = ControlesDeToque::Grupo(ControlesDeToque::k_GrupoAPe);
        m_ControlesAPe.clear();
        if (m_GrupoAPe) m_GrupoAPe->getAllInChildren<ScreenControl>(m_ControlesAPe, Inactive::Include);
    }
    return m_GrupoAPe && m_GrupoAPe->object()->activeInHierarchy() &&
           std::ranges::any_of(m_ControlesAPe, [](const Ref<ScreenControl>& c) { return c && c->held(); });
}

void CursorComF1::Alternar() {
    if (ModoPC::ComoNoAparelho()) {
        s_VoltaPreso = false;
        return s_PresoPeloJogador ? SoltarNoAparelho(true) : PrenderNoAparelho(true);
    }
    if (!Livre()) return Soltar();
    // A screen worked by clicks keeps the pointer free: locked, its buttons could not be reached.
    if (m_Telas.TelaPorCima() || KelsaPersonagem::TelaDoGuardaRoupa::Aberta()) return;
    s_PresoPeloJogador = true;
    PrenderNoJogo();
}

/// A desktop game starts with the mouse on the camera; screens borrow it; and it is given up with the city.
void CursorComF1::AcompanharOJogo() {
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return onDisable();
    if (const Ref<SceneObject> jogador = JogadorAtivo::Objeto(); jogador && jogador != m_Jogador) {
        m_Jogador = jogador;
        if (!ModoPC::ComoNoAparelho()) PrenderNoJogo();
    }

    // Checked every frame, since a button that hides or a screen that closes gives back the pointer that it had
    // borrowed.
    const bool pedido = TelaPedeOPonteiro();
    if (pedido && !Livre()) {
        m_TravarNaVolta = true;
        Liberar(true);
    } else if (!pedido && std::exchange(m_TravarNaVolta, false)) {
        Liberar(false);
    }
}

void CursorComF1::onDisable() {
    m_Jogador = nullptr;
    m_TravarNaVolta = false;
    if (Mouse::locked()) DesistirDoMouse();
}

} // namespace KelsaControles
