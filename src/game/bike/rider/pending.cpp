/*
 * Answers the rider bridge's questions as for a rider on foot: an empty list of active bridges, a
 * null pilot and mounted bike, a zero angle, and false for the cameras and for righting the bike,
 * while the vehicle and ignition hooks do nothing.
 */
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/cameras/CamerasDaMoto.h"

namespace KelsaBikeIntegration {

// The list is a function static because a reference is returned: it outlives the call, and callers
// can loop over it without a null check.
const std::vector<Ref<LqmBikeDriveSource>>& LqmBikeDriveSource::Ativas() {
    static const std::vector<Ref<LqmBikeDriveSource>> nenhuma;
    return nenhuma;
}

} // namespace KelsaBikeIntegration

float KelsaBikeIntegration::LqmBikeDriveSource::Grau() const {
    return 0;
}

bool KelsaBikeIntegration::LqmBikeDriveSource::RecolocarEmPe(Vec3, float) {
    return false;
}

// The view points at a string literal, so it stays valid after the return.
std::string_view KelsaBikeIntegration::LqmBikeDriveSource::NomeDoEstado(RideState) {
    return "OnFoot";
}

namespace KelsaBikeIntegration {

void LqmBikeDriveSource::EnterVehicle(Ref<onfoot::DriveAbility> ability) {}
void LqmBikeDriveSource::EnteredVehicle(Ref<onfoot::DriveAbility> ability) {}
void LqmBikeDriveSource::ExitVehicle(Ref<onfoot::DriveAbility> ability) {}
void LqmBikeDriveSource::ExitedVehicle(Ref<onfoot::DriveAbility> ability) {}

} // namespace KelsaBikeIntegration

Ref<SceneObject> KelsaBikeIntegration::LqmBikeDriveSource::Piloto() const {
    return nullptr;
}

Ref<KelsaBikeIntegration::LqmBikeDriveSource> KelsaBikeIntegration::LqmBikeDriveSource::Montada() {
    return nullptr;
}

bool KelsaBikeIntegration::LqmBikeDriveSource::CameraNaMoto() const {
    return false;
}

bool KelsaBikeIntegration::CamerasDaMoto::ProximaDaMotoAtiva() {
    return false;
}

namespace KelsaBikeIntegration {

void LqmBikeDriveSource::AplicarIgnicao(bool ligada) {}
void LqmBikeDriveSource::AplicarMotorDesligadoAndando(bool desligado) {}

} // namespace KelsaBikeIntegration
