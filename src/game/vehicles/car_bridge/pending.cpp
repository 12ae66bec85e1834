// VektEngineSound feeds nothing yet: the audio settings only look for it.
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"

namespace KelsaCarIntegration {

// The component's own transform stands for the vehicle.
Ref<Transform> VektDriveSource::vehicle() {
    return transform();
}

Ref<Transform> VektDriveSource::DriverLocation() {
    return nullptr;
}

// An empty list, so a caller looping over it does nothing.
std::vector<Ref<Collider>> VektDriveSource::Colliders() {
    return {};
}

int VektDriveSource::AnimatorID() {
    return 0;
}

void VektDriveSource::EnterVehicle(Ref<onfoot::DriveAbility> ability) {}

void VektDriveSource::EnteredVehicle(Ref<onfoot::DriveAbility> ability) {}

void VektDriveSource::ExitVehicle(Ref<onfoot::DriveAbility> ability) {}

void VektDriveSource::ExitedVehicle(Ref<onfoot::DriveAbility> ability) {}

// Null means no entry point, and motivo is left as the caller passed it, so it carries no reason.
Ref<onfoot::ApproachPoint> VektDriveSource::PontoDeEntradaPara(Ref<SceneObject> personagem, std::string& motivo) {
    return nullptr;
}

void VektDriveSource::PrepararAproximacao(Ref<SceneObject> personagem) {}

void VektDriveSource::AproximacaoAbandonada() {}

// Empty whatever the arguments, which is distinct from a zero vector: the caller gets no value at
// all.
std::optional<Vec3> VektDriveSource::ServoDaEntrada(Vec3 raiz, Vec3 movimentoDoClipe) {
    return std::nullopt;
}

std::optional<float> VektDriveSource::GiroDaEntrada() {
    return std::nullopt;
}

std::optional<Vec3> VektDriveSource::ServoDaSaida(Vec3 raiz) {
    return std::nullopt;
}

// No exit is ever armed, although ParadoParaSair answers true.
bool VektDriveSource::SaidaArmada() const {
    return false;
}

// Agrees with ParadoHa, whose answer is an endless standstill.
bool VektDriveSource::ParadoParaSair() const {
    return true;
}

Ref<onfoot::ApproachPoint> VektDriveSource::EscolherLadoDeSaida(Ref<SceneObject> personagem) {
    return nullptr;
}

bool VektDriveSource::SaindoPeloPassageiro() const {
    return false;
}

bool VektDriveSource::PrecisaDaTravessia(Ref<SceneObject> personagem) {
    return false;
}

void VektDriveSource::ComecarTravessiaDeSaida() {}

void VektDriveSource::PedirSair() {}

// Callers must test for null before using the car.
Ref<Vekt_CarController> VektDriveSource::Carro() const {
    return nullptr;
}

// Infinity passes any test for having stood still at least a given number of seconds.
float VektDriveSource::ParadoHa() const {
    return math::kInfinity;
}

void VektDriveSource::CimaDoMundoNoPiloto() {}

void VektDriveSource::RecolherColisoresAgora() {}

} // namespace KelsaCarIntegration
