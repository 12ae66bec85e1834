/*
 * Gives fixed answers: no vehicle held, no player stopped, no manager, no card open; callers of
 * `Instancia` must accept null.
 */
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"

namespace KelsaBlitz {

bool Blitz::TravaOVeiculo() {
    return false;
}

bool Blitz::JogadorNaAbordagem() {
    return false;
}

Ref<GerenteDaBlitz> GerenteDaBlitz::Instancia() {
    return nullptr;
}

void GerenteDaBlitz::MarcarAutoescola() {}

bool PainelDaBlitz::Aberto() {
    return false;
}

} // namespace KelsaBlitz
