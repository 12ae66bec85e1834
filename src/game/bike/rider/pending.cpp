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
