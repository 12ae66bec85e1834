#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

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

std::string_view KelsaBikeIntegration::LqmBikeDriveSource::NomeDoEstado(RideState) {
    return "OnFoot";
}
