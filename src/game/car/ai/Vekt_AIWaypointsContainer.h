#pragma once

#include "engine/physics/Queries.h"
#include "game/car/ai/Vekt_Waypoint.h"

/// A closed route for AI drivers: the waypoints below it, in order.
class Vekt_AIWaypointsContainer : public Vekt_GenericComponent {
public:
    std::vector<Ref<Vekt_Waypoint>> waypoints;
    int smoothingSubdivisions = 5;
    float groundOffset = 1; ///< Metres above the ground.
    LayerMask groundLayerMask = Physics::kDefaultMask;

    void GetAllWaypoints() { getAllInChildren(waypoints, Inactive::Include); }
    /// While building a scene: replaces the waypoints by more of them, on a curve through the old ones.
    void SmoothWaypoints();
    /// While building a scene: lifts those that lie on the ground to `groundOffset`.
    void PlaceWaypointsAboveGround();
    static Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

    void onCreate() { GetAllWaypoints(); }
};
