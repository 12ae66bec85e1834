#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/stunts/RLDaMoto.h"

namespace KelsaBikeIntegration {

bool RLDaMoto::DonoDoFreio() const {
    return false;
}

float PoseDoRL::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

} // namespace KelsaBikeIntegration
