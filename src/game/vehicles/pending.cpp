#include "game/vehicles/Frota.h"

namespace KelsaVeiculos {

const std::vector<Ref<Vekt_CarController>>& Frota::Vekt() {
    static const std::vector<Ref<Vekt_CarController>> nenhum;
    return nenhum;
}

} // namespace KelsaVeiculos
