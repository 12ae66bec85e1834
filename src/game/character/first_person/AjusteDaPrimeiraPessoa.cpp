/*
 * Loads the first-person tuning on first use and keeps it for later calls, with an asset of
 * default values as the fallback.
 */
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"

namespace KelsaPersonagem {

const AjusteDaPrimeiraPessoa& AjusteDaPrimeiraPessoa::Atual() {
    static Static<Asset<AjusteDaPrimeiraPessoa>> s_Carregado;
    if (!s_Carregado) s_Carregado = Resources::load<AjusteDaPrimeiraPessoa>(CaminhoNoResources);
    if (!s_Carregado) s_Carregado = makeAsset<AjusteDaPrimeiraPessoa>();
    return *s_Carregado.get();
}

} // namespace KelsaPersonagem
