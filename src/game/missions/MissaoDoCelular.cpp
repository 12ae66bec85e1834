/*
 * Keeps the phone's missions in order of registration, and raises AoMudar when Registrar adds one
 * or a caller reports a change through Avisar.
 */
#include "game/missions/MissaoDoCelular.h"

namespace KelsaMissoes {

void MissoesDoJogo::Registrar(std::shared_ptr<MissaoDoCelular> missao) {
    if (!missao) return;
    const std::string id = missao->Id();
    // The first mission with an id stays; a later duplicate is dropped and no listener is told.
    for (const auto& registrada : *s_Todas)
        if (registrada->Id() == id) return;
    s_Todas.push_back(std::move(missao));
    Avisar();
}

void MissoesDoJogo::Avisar() {
    AoMudar.raiseUnguarded();
}

const std::vector<std::shared_ptr<MissaoDoCelular>>& MissoesDoJogo::Todas() {
    return *s_Todas;
}

bool MissoesDoJogo::AlgumaVisivel() {
    for (const auto& missao : *s_Todas)
        if (missao->Estado() != EstadoDaMissao::Escondida) return true;
    return false;
}

void MissoesDoJogo::NoBoot() {
    s_Todas.clear();
    AoMudar.clearAll();
}

} // namespace KelsaMissoes
