/*
 * Gives neutral answers for several job helpers: any vehicle may be used, the icon catalogue holds
 * only defaults, and the map, street and notice calls do nothing.
 */
#include "engine/ui/Font.h"
#include "game/jobs/AvisoDeAcao.h"
#include "game/jobs/RecursosDaConclusao.h"
#include "game/jobs/VeiculosDeTrabalho.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/jobs/map/MapaInterativo.h"
#include "game/jobs/map/RedeDeRuas.h"

namespace KelsaTrabalhos {

bool VeiculosDeTrabalho::PodeUsar(Ref<SceneObject> veiculo, std::string& motivo) {
    // The reason text is left as the caller passed it.
    return true;
}

void AvisoDeAcao::Segurar(std::string_view mensagem, float segundos) {}

} // namespace KelsaTrabalhos

namespace KelsaTrabalhos {

Asset<Font> RecursosDaConclusao::Fonte() {
    return Font::display();
}

void RedeDeRuas::Aquecer() {}

const CatalogoDeIconesDoMapa& CatalogoDeIconesDoMapa::Atual() {
    // A function static outlives every caller, so the returned reference stays valid.
    static const CatalogoDeIconesDoMapa vazio;
    return vazio;
}

const IconeDoMapa& CatalogoDeIconesDoMapa::Pegar(CategoriaDoMapa categoria) const {
    // Each category gets this same default icon, so the result is never missing.
    static const IconeDoMapa padrao;
    return padrao;
}

void MapaInterativo::Montar(Asset<Sprite> mapa, Bounds mundo, Asset<Sprite> pino, Asset<Sprite> disco,
                            Color corDoDestino) {}

void MapaInterativo::Recentralizar(bool naHora) {}

} // namespace KelsaTrabalhos
