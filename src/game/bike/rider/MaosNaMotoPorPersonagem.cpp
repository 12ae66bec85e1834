/*
 * Looks up a character's hand adjustment in one resource table, which is loaded on first use and
 * kept, found or not, until Reiniciar.
 */
#include "game/bike/rider/MaosNaMotoPorPersonagem.h"

namespace KelsaBikeIntegration {
namespace {

Static<Asset<MaosNaMotoPorPersonagem>> s_Cache;
Static<bool> s_Procurou{false};

} // namespace

Asset<MaosNaMotoPorPersonagem> MaosNaMotoPorPersonagem::Carregar() {
    if (!std::exchange(*s_Procurou, true)) s_Cache = Resources::load<MaosNaMotoPorPersonagem>(Caminho);
    return *s_Cache;
}

std::optional<MaosNaMotoPorPersonagem::Ajuste> MaosNaMotoPorPersonagem::De(std::string_view personagem) {
    // An empty name is turned away before Carregar, so it never triggers the load.
    const Asset<MaosNaMotoPorPersonagem> tabela = personagem.empty() ? nullptr : Carregar();
    if (!tabela) return std::nullopt;
    const auto achado = std::ranges::find(tabela->Ajustes, personagem, &Ajuste::Personagem);
    return achado != tabela->Ajustes.end() ? std::optional(*achado) : std::nullopt;
}

void MaosNaMotoPorPersonagem::Reiniciar() {
    *s_Cache = nullptr;
    // Cleared together with the table: with the flag still true, Carregar would go on returning
    // null.
    s_Procurou = false;
}

} // namespace KelsaBikeIntegration
