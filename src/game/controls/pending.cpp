/*
 * Answers both vehicle questions with false and takes a drawer rectangle without acting on it.
 */
#include "game/controls/BotoesDeMontar.h"
#include "game/controls/GavetaDoVeiculo.h"

namespace KelsaControles {

void GavetaDoVeiculo::Adotar(Ref<UiRect>) {}

bool BotoesDeMontar::EmMotoOuCarro() {
    return false;
}

bool BotoesDeMontar::EmCarro() {
    return false;
}

} // namespace KelsaControles
