#pragma once

#include "game/vehicles/traffic/Qzt_Lane.h"
#include "game/vehicles/traffic/Qzt_VehicleTypes.h"

namespace engine {
class WheelCollider;
}

class Qzt_SceneManager;

/// Questions about lanes, and the operations that scenes author them with. Each of those leaves the lane prepared.
class Qzt {
public:
    static constexpr const char* kLaneContainerName = "Qzt_Lanes";

    /// Whether that kind of vehicle may use the lane.
    static bool EqualVehicleType(Qzt_VehicleTypes::VehicleType type, const Qzt_Lane& lane);
    static Vec3 NearestPointOnLine(Vec3 onLine, Vec3 direction, Vec3 point);
    /// Into the box that has a and b as opposite corners.
    static Vec3 ClampVector(Vec3 value, Vec3 a, Vec3 b);
    static Ref<Qzt_Waypoint> FindFirstWaypointOfLane(const Qzt_Lane& lane);
    static Ref<Qzt_Waypoint> FindLastWaypointOfLane(const Qzt_Lane& lane);

    // These two find or create.
    static Ref<Qzt_SceneManager> CreateSceneManager();
    static Ref<SceneObject> LaneContainer();
    /// Prepares every lane, and has the scene's registry list them again.
    static void UpdateEverything();

    /// Under `LaneContainer()` unless another is given.
    static Ref<Qzt_Lane> CreateNewLane(const SceneEntity* container = nullptr);
    static Ref<Qzt_Lane> CreateNewLaneWithWaypoints(std::span<const Vec3> positions,
                                                    const SceneEntity* container = nullptr);
    /// At the lane's end.
    static Ref<Qzt_Waypoint> CreateNewWaypoint(Qzt_Lane& lane, Vec3 position);
    static Ref<Qzt_Waypoint> CreateNextWaypoint(Qzt_Waypoint& after, Vec3 position);
    static Ref<Qzt_Waypoint> CreatePreviousWaypoint(Qzt_Waypoint& before, Vec3 position);
    /// Halfway to the next one; null when there is no next one.
    static Ref<Qzt_Waypoint> InsertWaypoint(Qzt_Waypoint& after);
    /// Evenly spaced on the way to the next one.
    static void AddWaypointsBetween(Qzt_Waypoint& after, int count);

    /// Links the waypoints in the order of their objects.
    static void ReOrderWaypoints(Qzt_Lane& lane);
    static void CloseCircuit(Qzt_Lane& lane);
    static void BreakCircuit(Qzt_Lane& lane);
    static void ReverseCircuit(Qzt_Lane& lane);
    // Every waypoint takes the first one's local coordinate.
    static void AlignX(Qzt_Lane& lane);
    static void AlignY(Qzt_Lane& lane);
    static void AlignZ(Qzt_Lane& lane);

    /// One collider at each wheel model, as large as it is drawn. None when a model is missing.
    static std::vector<Ref<WheelCollider>> CreateWheelColliders(Transform& vehicle,
                                                                std::span<const Ref<Transform>> wheelModels);
};
