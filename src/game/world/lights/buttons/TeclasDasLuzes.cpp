/*
 * Ties each lamp control to a fixed key and polls that key on request, answering no to presses and
 * holds while a text field has focus.
 */
#include "game/world/lights/buttons/TeclasDasLuzes.h"

#include "engine/Prelude.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/TextField.h"

namespace KelsaLuzes {
namespace {

Key TeclaDe(TeclaDoFarol tecla) {
    switch (tecla) {
    case TeclaDoFarol::Farol: return Key::L;
    case TeclaDoFarol::Alto: return Key::K;
    case TeclaDoFarol::SetaEsquerda: return Key::Q;
    case TeclaDoFarol::SetaDireita: return Key::X;
    // Alerta lands here, as would a value outside the enum, so a control added without its own
    // case answers to Z.
    default: return Key::Z;
    }
}

} // namespace

bool TeclasDasLuzes::Apertou(TeclaDoFarol tecla) {
    return !Digitando() && Keyboard::pressed(TeclaDe(tecla));
}

bool TeclasDasLuzes::Segurando(TeclaDoFarol tecla) {
    return !Digitando() && Keyboard::held(TeclaDe(tecla));
}

bool TeclasDasLuzes::Digitando() {
    return TextField::anyFocused();
}

std::string_view TeclasDasLuzes::Nome(TeclaDoFarol tecla) {
    return keyName(TeclaDe(tecla));
}

} // namespace KelsaLuzes
