#include "game/jobs/car_wash/VeiculoDoCliente.h"

namespace KelsaLavaRapido {

bool VeiculoDoCliente::Bloqueia(Ref<SceneObject> veiculo, std::string& motivo) {
    if (!veiculo || !veiculo->getInParent<VeiculoDoCliente>(Inactive::Include)) return false;
    motivo = Motivo;
    return true;
}

} // namespace KelsaLavaRapido
