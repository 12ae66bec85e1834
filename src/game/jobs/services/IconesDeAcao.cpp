/*
 * Loads action pictures by name from the resources and keeps each one found, so later requests for
 * the same name skip the load.
 */
#include "game/jobs/services/IconesDeAcao.h"

namespace KelsaTrabalhos {
namespace {

Static<std::map<std::string, Asset<Sprite>, std::less<>>> s_Cache;

} // namespace

Asset<Sprite> IconesDeAcao::Carregar(std::string_view nome) {
    if (const auto guardado = s_Cache.find(nome); guardado != s_Cache.end()) return guardado->second;
    const std::string chave(nome);
    const Asset<Sprite> icone = Resources::load<Sprite>("IconesDeAcao/" + chave);
    // A failure is not cached, so the next request tries again.
    if (!icone) return nullptr;
    icone->setName("Icone " + chave);
    return s_Cache[chave] = icone;
}

} // namespace KelsaTrabalhos
