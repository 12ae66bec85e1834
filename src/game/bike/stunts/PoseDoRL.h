#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaBikeIntegration {

/// Bends the rider in the front-brake stunt.
class PoseDoRL : public Behaviour {
public:
    static float PesoDaPose(Ref<LqmBikeDriveSource> ponte);
};

} // namespace KelsaBikeIntegration
