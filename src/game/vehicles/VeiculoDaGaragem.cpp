/*
 * Keeps a shared list of the player's enabled vehicles and answers questions about them, such as
 * which has a given id or whether one is being ridden. Vehicles join the list in onEnable and
 * leave it in onDisable, so the static searches pass over disabled ones. The bike, car and body of
 * a vehicle are looked up together the first time one of them is asked for, and kept from then on.
 */
#include "game/vehicles/VeiculoDaGaragem.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaVeiculos {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaCarIntegration::VektDriveSource;

Static<std::vector<Ref<VeiculoDaGaragem>>> s_Todos;

} // namespace

const std::vector<Ref<VeiculoDaGaragem>>& VeiculoDaGaragem::Todos() {
    return s_Todos;
}

Ref<VeiculoDaGaragem> VeiculoDaGaragem::Achar(std::string_view id) {
    for (const auto& veiculo : Todos())
        if (veiculo->m_Id == id) return veiculo;
    return nullptr;
}

Ref<LqmBikeDriveSource> VeiculoDaGaragem::MotoMontada() {
    for (const auto& veiculo : Todos())
        if (const Ref<LqmBikeDriveSource> moto = veiculo->Moto(); moto && moto->Montado()) return moto;
    return nullptr;
}

bool VeiculoDaGaragem::AlgumPilotado() {
    return std::ranges::any_of(Todos(), [](const auto& veiculo) { return veiculo->Pilotado(); });
}

void VeiculoDaGaragem::Reiniciar() {
    s_Todos.clear();
    s_Todos.reserve(4);
}

void VeiculoDaGaragem::Preencher(std::string id, Ref<SceneObject> modelo) {
    m_Id = std::move(id);
    m_Modelo = modelo;
}

void VeiculoDaGaragem::onEnable() {
    // The search keeps a vehicle from being listed twice, which would make walkers of the list
    // handle it twice.
    if (std::ranges::find(*s_Todos, Ref<VeiculoDaGaragem>(this)) == s_Todos.end()) s_Todos.push_back(this);
}

void VeiculoDaGaragem::onDisable() {
    std::erase(*s_Todos, Ref<VeiculoDaGaragem>(this));
}

void VeiculoDaGaragem::Procurar() {
    // The flag is set before the search and whatever it finds, so a part that is missing stays
    // null and is not searched for again. Ask only once the hierarchy is complete.
    if (std::exchange(m_Procurou, true)) return;
    m_Moto = getInChildren<LqmBikeDriveSource>(Inactive::Include);
    m_Carro = getInChildren<VektDriveSource>(Inactive::Include);
    m_Corpo = getInChildren<RigidBody>();
}

Ref<LqmBikeDriveSource> VeiculoDaGaragem::Moto() {
    Procurar();
    return m_Moto;
}

Ref<VektDriveSource> VeiculoDaGaragem::Carro() {
    Procurar();
    return m_Carro;
}

Ref<RigidBody> VeiculoDaGaragem::Corpo() {
    Procurar();
    return m_Corpo;
}

Vec3 VeiculoDaGaragem::Centro() {
    // Calling Corpo() first is what fills m_Corpo. A vehicle without a body answers with the
    // position of its root.
    return Corpo() ? m_Corpo->worldCenterOfMass() : transform()->position();
}

bool VeiculoDaGaragem::Pilotado() {
    Procurar();
    return (m_Moto && m_Moto->Montado()) || (m_Carro && m_Carro->Dirigindo());
}

} // namespace KelsaVeiculos
