#pragma once

#include "engine/Prelude.h"

class BrivoBikeController;

namespace KelsaBikeIntegration {

/// Joins a rider to a bike.
class LqmBikeDriveSource : public Behaviour {
public:
    /// The enabled ones. An entry may have been destroyed.
    static const std::vector<Ref<LqmBikeDriveSource>>& Ativas();

    Ref<BrivoBikeController> m_BikeController;
};

} // namespace KelsaBikeIntegration
