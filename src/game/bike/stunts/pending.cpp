#include "game/bike/stunts/PoseDoBorrachao.h"
#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/stunts/RLDaMoto.h"

namespace KelsaBikeIntegration {

bool RLDaMoto::DonoDoFreio() const {
    return false;
}

float PoseDoBorrachao::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

float PoseDoRL::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

} // namespace KelsaBikeIntegration
