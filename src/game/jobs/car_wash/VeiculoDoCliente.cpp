/*
 * Tells whether an object belongs to a customer's vehicle by finding the marker on it or above it,
 * and whether the current job serves that vehicle.
 */
#include "game/jobs/car_wash/VeiculoDoCliente.h"

#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"

namespace KelsaLavaRapido {

bool VeiculoDoCliente::Bloqueia(Ref<SceneObject> veiculo, std::string& motivo) {
    // `motivo` is left untouched when the answer is false.
    if (!veiculo || !veiculo->getInParent<VeiculoDoCliente>(Inactive::Include)) return false;
    motivo = Motivo;
    return true;
}

bool VeiculoDoCliente::EmServico(Ref<SceneObject> veiculo) {
    const Ref<VeiculoDoCliente> marca = veiculo ? veiculo->getInParent<VeiculoDoCliente>(Inactive::Include) : nullptr;
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    if (!marca || !job || job->Atual() == GerenteDoLavaRapido::Etapa::Livre) return false;
    const Ref<ClienteDoLavaRapido> cliente = job->Cliente();
    // Another customer's marked vehicle gives false here.
    return cliente && cliente->Veiculo == marca->object();
}

} // namespace KelsaLavaRapido
