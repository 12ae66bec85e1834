#include "game/jobs/car_wash/VeiculoDoCliente.h"

namespace KelsaLavaRapido {

bool VeiculoDoCliente::Bloqueia(Ref<SceneObject> veiculo, std::string& motivo) {
    if (!veiculo || !veiculo->getInParent<VeiculoDoCliente>()) return false;
    motivo = "Esse veículo é do cliente. Aqui você só lava.";
    return true;
}

} // namespace KelsaLavaRapido
