/*
 * Looks up the pay ceiling of a job in a small fixed table.
 */
#include "game/economy/TabelaDeGanhos.h"

#include <limits>

namespace KelsaEconomia {

namespace {

struct Teto {
    std::string_view Fonte;
    int Centavos;
};

constexpr Teto k_Tetos[] = {
    {"entregaja", 93100}, {"Encomendas", 334500}, {"Carreto", 326100},    {"Eletricista", 332100},
    {"Frutas", 260100},   {"Lenhador", 125600},   {"LavaRapido", 200100}, {"ubermoto", 603300},
};

} // namespace

int TabelaDeGanhos::TetoPorServico(std::string_view fonte) {
    // The match is exact, including case, so a source spelt differently counts as unknown.
    for (const Teto& teto : k_Tetos)
        if (teto.Fonte == fonte) return teto.Centavos;
    // Lets callers take a plain minimum without a special case.
    return std::numeric_limits<int>::max();
}

} // namespace KelsaEconomia
