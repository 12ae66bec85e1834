#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace Dravo {

class WaypointCircuit;

struct WaypointList {
    Ref<WaypointCircuit> circuit;
    std::vector<Ref<Transform>> items;
};

/// A place on the route and the way it runs there (a unit vector, or zero).
struct RoutePoint {
    Vec3 position;
    Vec3 direction;
};

/// A closed route through its waypoints, smoothed or straight, that answers where it is at any distance along it.
class WaypointCircuit : public Behaviour {
public:
    WaypointList waypointList;
    bool smoothRoute = true;
    int numPoints = 0;
    std::vector<Vec3> points;
    std::vector<float> distances;
    float Length = 0;
    /// Only for drawing the route in an editor.
    float editorVisualisationSubsteps = 100;

    // What the last position query used.
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0;
    Vec3 P0, P1, P2, P3;

    const std::vector<Ref<Transform>>& Waypoints() const { return waypointList.items; }

    RoutePoint GetRoutePoint(float dist);
    Vec3 GetRoutePosition(float dist);
    /// The index, among its parent's children, of the waypoint nearest to the object.
    int ClosestWaypointNum(const Transform& object) const;
    /// The circuit's direct children, in order, become its waypoints.
    void AddWaypointsFromChildren();
    void CachePositionsAndDistances();

    void onCreate();
};

enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };

/// Moves the car's target along its circuit: a speed-dependent way ahead of the car, or waypoint by waypoint.
class WaypointProgressTracker : public Behaviour {
public:
    // Before the controller reads the target in the frame.
    static constexpr int kOrder = -5;

    Ref<WaypointCircuit> circuit;
    Ref<Transform> target;
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float lookAheadForTargetOffset = 5;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 50;
    float lookAheadForSpeedFactor = 0.2f;
    float pointToPointThreshold = 4;

    float progressDistance = 0;
    int progressNum = 0;
    RoutePoint progressPoint;
    Vec3 lastPosition;
    float speed = 0;

    /// Starts again from the waypoint nearest to the car.
    void Reset();

    void onStart();
    void onUpdate();
};

} // namespace Dravo
