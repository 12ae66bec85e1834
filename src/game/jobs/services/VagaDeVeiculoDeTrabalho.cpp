/*
 * Keeps a list of the enabled parking spots and finds the one for a job by its name. Each spot
 * records its pose on creation, so a parent that moves later does not shift where the vehicle
 * appears.
 */
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"

#include "engine/physics/RigidBody.h"

namespace KelsaTrabalhos {
namespace {

Static<std::vector<Ref<VagaDeVeiculoDeTrabalho>>> s_Todas;

} // namespace

Ref<VagaDeVeiculoDeTrabalho> VagaDeVeiculoDeTrabalho::De(std::string_view emprego) {
    if (emprego.empty()) return nullptr;
    // Searched from the back, where `onEnable` adds: switching a spot off and on again puts it
    // ahead of the others.
    for (auto vaga = s_Todas.rbegin(); vaga != s_Todas.rend(); ++vaga)
        if ((*vaga)->Emprego == emprego) return *vaga;
    return nullptr;
}

void VagaDeVeiculoDeTrabalho::onCreate() {
    m_Posicao = transform()->position();
    m_Rotacao = transform()->rotation();
    m_TemPose = true;
    const Ref<RigidBody> corpo = getInParent<RigidBody>();
    if (corpo && !corpo->isKinematic())
        Log::warning(
            "[VeiculosDeTrabalho] a vaga '{}' fica dentro do corpo '{}', que cai quando o jogo roda: tire esse "
            "corpo. O veiculo nasce na pose em que a vaga foi colocada.",
            name(), corpo->name());
}

void VagaDeVeiculoDeTrabalho::onEnable() {
    s_Todas.push_back(this);
}

void VagaDeVeiculoDeTrabalho::onDisable() {
    std::erase(*s_Todas, this);
}

} // namespace KelsaTrabalhos
