#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaBikeIntegration {

/// Stands the rider up in a burnout.
class PoseDoBorrachao : public Behaviour {
public:
    static float PesoDaPose(Ref<LqmBikeDriveSource> ponte);
};

} // namespace KelsaBikeIntegration
