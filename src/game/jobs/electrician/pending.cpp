#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/EscadaDriveSource.h"

namespace KelsaEletricista {

Ref<Transform> EscadaDriveSource::vehicle() {
    return transform();
}

Ref<Transform> EscadaDriveSource::DriverLocation() {
    return nullptr;
}

std::vector<Ref<Collider>> EscadaDriveSource::Colliders() {
    return {};
}

int EscadaDriveSource::AnimatorID() {
    return 0;
}

void EscadaDriveSource::EnterVehicle(Ref<onfoot::DriveAbility> ability) {}

void EscadaDriveSource::EnteredVehicle(Ref<onfoot::DriveAbility> ability) {}

void EscadaDriveSource::ExitVehicle(Ref<onfoot::DriveAbility> ability) {}

void EscadaDriveSource::ExitedVehicle(Ref<onfoot::DriveAbility> ability) {}

Ref<onfoot::ApproachPoint> EscadaDriveSource::LocalDeArranque(bool abilityAtiva) {
    return nullptr;
}

} // namespace KelsaEletricista

namespace KelsaEletricista {

Ref<EscadaDriveSource> EscadaDriveSource::Ativa() {
    return nullptr;
}

Ref<EletricistaManager> EletricistaManager::Instancia() {
    return nullptr;
}

Ref<Transform> EletricistaManager::Ponto() const {
    return nullptr;
}

} // namespace KelsaEletricista
