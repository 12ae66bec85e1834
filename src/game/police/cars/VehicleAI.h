#pragma once

#include "engine/navigation/Navigation.h"
#include "game/police/cars/KqoVehicle.h"

namespace KqoTPS::AI {

using namespace engine;

/// The package's own path-following driver: while enabled it drives its vehicle along the path to `Destination`,
/// slowing for bends, for what its front probe meets and for the path's end, and backing off when stuck. A police car
/// carries one switched off: the police read only its front probe's mask.
class VehicleAI : public Behaviour {
public:
    // Before the vehicle reads its inputs in the same frame.
    static constexpr int kOrder = -10;

    VehicleSystem::VehicleRaycastCheck FrontCheck;
    bool EnablePathfinding = true;
    Vec3 Destination;
    Ref<VehicleSystem::KqoVehicle> Vehicle;
    /// The navigation areas its paths keep to.
    AreaMask NavigationAreas = Navigation::kAllAreas;
    float CruiseSpeed = 9;    ///< m/s on a straight.
    float CornerSpeed = 3;    ///< m/s through a bend of 60° or more.
    float ArriveDistance = 3; ///< m short of the path's end, where it stops.
    /// The wheels' full lock, degrees: a bend that wide asks for all of it.
    float MaxSteerAngle = 35;

    /// Segments of the path, each as long as the speed asks.
    const std::vector<Vec3>& Segments() const { return m_Segments; }
    void RecalculatePath();
    /// Stopped at the end of its path, or with no path to follow.
    bool HasArrived() const { return m_Arrived; }
    bool IsReversing() const { return m_ReverseLeft > 0; }

    void onEnable();
    void onDisable();
    void onUpdate();

private:
    void Drive(float steer, float throttle, float brake);

    Transient<NavPath> m_Path;
    std::vector<Vec3> m_Segments;
    size_t m_Next = 1;
    bool m_Driving = false;
    bool m_Arrived = true;
    float m_StuckFor = 0;
    float m_ReverseLeft = 0;
    float m_ReverseSteer = 0;
};

} // namespace KqoTPS::AI
