#include "game/character/PrimeiraPessoa.h"

namespace KelsaPersonagem {

bool PrimeiraPessoa::NaMotoAgora() {
    return false;
}

bool PrimeiraPessoa::VendoOCorpoDeFora() {
    return false;
}

bool PrimeiraPessoa::Ligada() {
    return false;
}

void PrimeiraPessoa::Alternar() {}

} // namespace KelsaPersonagem

void KelsaPersonagem::PrimeiraPessoa::AposTeleporte(bool estavaLigada) {}
