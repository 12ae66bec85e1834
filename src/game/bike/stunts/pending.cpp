/*
 * Gives a pose weight of 0, whichever bike is passed.
 */
#include "game/bike/stunts/PoseDoRL.h"

namespace KelsaBikeIntegration {

float PoseDoRL::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

} // namespace KelsaBikeIntegration
