#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "game/controls/ModoPC.h"
#include "game/hud/HudNq2.h"

namespace KelsaHud {
namespace {

struct TeclaDoControle {
    std::string_view Nome;
    std::string_view Tecla;
};

// clang-format off
/// As the controls' own code reads them; the README's table names the same keys.
constexpr TeclaDoControle k_Teclas[] = {
    {"Pular", "Espaço"}, {"Correr", "Shift"}, {"Botao Montar", "F"}, {"Botao Portao", "J"}, {"Botao Garagem", "I"},
    {"Botao CAPACETE", "N"}, {"Botao Emotes", "U"}, {"Botao do Celular", "Tab"}, {"Pause", "Esc"},
    {"Botao PRIMEIRA PESSOA", "V"}, {"Botao CAMERAS", "C"}, {"Botao DRONE", "F8"},
    {"Acelerar", "W"}, {"Frear", "S"}, {"Esquerda", "A"}, {"Direita", "D"}, {"Diva", "Shift"}, {"Derrapar", "Espaço"}, {"Botao RL", "E"},
    {"Botao Corte de Giro", "Ctrl"}, {"Botao Ligar Moto", "R"}, {"Botao Ligar Carro", "R"}, {"Botao das Manobras", "M"},
    {"Botao Farol", "L"}, {"Botao Seta Esquerda", "Q"}, {"Botao Seta Direita", "X"}, {"Botao Alerta", "Z"},
    {"Botao Embreagem", "B"}, {"Botao Marcha Cima", "T"}, {"Botao Marcha Baixo", "G"},
    {"Gear Shift Up", "Shift"}, {"Gear Shift Down", "Ctrl"},
    {"Botao Engatar Carretinha", "G"}, {"Botao Soltar Carretinha", "G"}, {"Botao Som do Carro", "H"},
};
// clang-format on

/// A finger that lands puts the caps away, and a key brings them back.
Static<bool> s_DedoPorUltimo;
/// A phone whose mouse alone turned the keyboard's mode on shows no caps before a key is pressed.
Static<bool> s_TeclaVista;

} // namespace

std::string_view HudNq2::TeclaDe(std::string_view nome) {
    const auto achada = std::ranges::find(k_Teclas, nome, &TeclaDoControle::Nome);
    return achada == std::end(k_Teclas) ? std::string_view() : achada->Tecla;
}

void HudNq2::VerQuemJoga() {
    if (Keyboard::anyPressed()) {
        s_DedoPorUltimo = false;
        s_TeclaVista = true;
    } else if (std::ranges::any_of(Input::touches(), [](const Touch& t) { return t.phase == TouchPhase::Began; })) {
        s_DedoPorUltimo = true;
    }
}

bool HudNq2::TecladoEmUso() {
    using KelsaControles::ModoPC;
    if (!ModoPC::Ativo() || Gamepad::inUse() || s_DedoPorUltimo) return false;
    return s_TeclaVista || !ModoPC::NoAparelho() || !ModoPC::Motivo().starts_with("mouse");
}

} // namespace KelsaHud
