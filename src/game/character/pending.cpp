#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"

namespace KelsaPersonagem {

Ref<Transform> JogadorAtivo::Raiz() {
    return nullptr;
}

bool PrimeiraPessoa::NaMotoAgora() {
    return false;
}

bool PrimeiraPessoa::VendoOCorpoDeFora() {
    return false;
}

Ref<SceneObject> JogadorAtivo::Objeto() {
    return nullptr;
}

bool PrimeiraPessoa::Ligada() {
    return false;
}

void PrimeiraPessoa::Alternar() {}

} // namespace KelsaPersonagem

void KelsaPersonagem::PrimeiraPessoa::AposTeleporte(bool estavaLigada) {}
