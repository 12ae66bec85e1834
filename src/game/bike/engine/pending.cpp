/*
 * Gives plain answers about the engine and exhaust: some are constants, and the fitted exhaust is
 * the first option in the list.
 */
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"

namespace KelsaBikeIntegration {

bool CorteDeGiro::NoGrau() const {
    return false;
}

void LqmBikeEngineSound::AoMontar() {}

float LqmBikeEngineSound::Acelerada() const {
    return 0;
}

const OpcaoDeEscapamento* EscapamentosDaMoto::Montada() const {
    // Points into the list itself, so it must not outlive that entry.
    return opcoes.empty() ? nullptr : &opcoes.front();
}

bool EscapamentosDaMoto::SomDoCanoDireto() const {
    return Montada() && Montada()->CanoDireto;
}

} // namespace KelsaBikeIntegration
