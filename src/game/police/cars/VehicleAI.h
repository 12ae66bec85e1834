#pragma once

#include "engine/navigation/Navigation.h"
#include "game/police/cars/KqoVehicle.h"

namespace KqoTPS::AI {

using namespace engine;

/// The package's own path-following driver. A police car carries one switched off: the police read only its front
/// probe's mask.
class VehicleAI : public Behaviour {
public:
    VehicleSystem::VehicleRaycastCheck FrontCheck;
    bool EnablePathfinding = true;
    Vec3 Destination;
    Ref<VehicleSystem::KqoVehicle> Vehicle;

    /// Segments of the path, each as long as the speed asks.
    const std::vector<Vec3>& Segments() const { return m_Segments; }
    void RecalculatePath();

private:
    Transient<NavPath> m_Path;
    std::vector<Vec3> m_Segments;
};

} // namespace KqoTPS::AI
