#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// Joins a rider to a bike.
class LqmBikeDriveSource : public Behaviour {
public:
    /// The enabled ones. An entry may have been destroyed.
    static const std::vector<Ref<LqmBikeDriveSource>>& Ativas();

    Ref<Brivo_Pro::BrivoBikeController> m_BikeController;
};

} // namespace KelsaBikeIntegration
