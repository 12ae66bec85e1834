#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/Frota.h"

namespace KelsaVeiculos {

const std::vector<Ref<Vekt_CarController>>& Frota::Vekt() {
    static const std::vector<Ref<Vekt_CarController>> nenhum;
    return nenhum;
}

Asset<CatalogoDeVeiculos> CatalogoDeVeiculos::Carregar() {
    return nullptr;
}

const CatalogoDeVeiculos::Veiculo* CatalogoDeVeiculos::Achar(std::string_view) const {
    return nullptr;
}

} // namespace KelsaVeiculos
