/*
 * Turns a list of waypoints into a closed route that can be asked for a position at any distance,
 * and moves a target along it for a car to follow. The circuit caches positions and running
 * distances once at creation, and the queries read that cache. The tracker finds its circuit and
 * target at start, then each frame either places the target a speed-dependent way ahead or steps
 * it from waypoint to waypoint. Its progressDistance only grows between resets, as the car passes
 * the progress point.
 */
#include "game/kits/dravo/WaypointCircuit.h"

#include "game/kits/dravo/AiCarContrtoller.h"

namespace Dravo {

void WaypointCircuit::onCreate() {
    waypointList.circuit = Ref<WaypointCircuit>(this);
    if (Waypoints().size() > 1) CachePositionsAndDistances();
    numPoints = int(Waypoints().size());
}

void WaypointCircuit::AddWaypointsFromChildren() {
    waypointList.circuit = Ref<WaypointCircuit>(this);
    waypointList.items = transform()->childrenCopy();
}

void WaypointCircuit::CachePositionsAndDistances() {
    const size_t n = Waypoints().size();
    // One entry more than there are waypoints: the last repeats the first, and its distance is the
    // full lap. A square with 10 m sides gives 0, 10, 20, 30, 40.
    points.assign(n + 1, Vec3());
    distances.assign(n + 1, 0);
    float running = 0;
    for (size_t index = 0; index <= n && n > 0; ++index) {
        const Ref<Transform>& a = Waypoints()[index % n];
        const Ref<Transform>& b = Waypoints()[(index + 1) % n];
        if (a && b) {
            points[index] = a->position();
            distances[index] = running;
            running += distance(a->position(), b->position());
        }
    }
}

Vec3 WaypointCircuit::GetRoutePosition(float dist) {
    // Fewer than two waypoints make no route: stay on the one there is, or at the origin.
    if (numPoints < 2 || distances.size() < size_t(numPoints) + 1) {
        return numPoints == 1 && !points.empty() ? points[0] : Vec3();
    }
    if (Length == 0) Length = distances.back();
    if (!(Length > 0)) return points[0];
    // Wraps any distance onto one lap, negative ones too: on a lap of 40, 45 becomes 5 and -5
    // becomes 35.
    dist -= std::floor(dist / Length) * Length;

    int point = 0;
    while (point < int(distances.size()) - 1 && distances[size_t(point)] < dist) ++point;

    // The segment runs from the entry before point to point. On the 40 m square, 35 gives point 4,
    // p1n 3 and i 0.5. Distance 0 gives point 0 and p1n 3, so the span is -30 and i is (0 - 30) /
    // -30 = 1, which lands on the first waypoint as it should.
    p1n = (point - 1 + numPoints) % numPoints;
    p2n = point;
    const float span = distances[size_t(point)] - distances[size_t(p1n)];
    i = span == 0 ? 0 : math::clamp01((dist - distances[size_t(p1n)]) / span);

    if (smoothRoute) {
        p0n = (point - 2 + numPoints) % numPoints;
        // The extra last entry is folded back onto waypoint 0, so the neighbours on both sides
        // wrap around the lap.
        p2n = point % numPoints;
        p3n = (point + 1) % numPoints;
        P0 = points[size_t(p0n)];
        P1 = points[size_t(p1n)];
        P2 = points[size_t(p2n)];
        P3 = points[size_t(p3n)];
        // A Catmull-Rom curve: i = 0 gives P1 and i = 1 gives P2, so the route passes through its
        // waypoints, while P0 and P3 only shape the bend.
        return 0.5f * (2 * P1 + (P2 - P0) * i + (2 * P0 - 5 * P1 + 4 * P2 - P3) * (i * i) +
                       (3 * P1 - P0 - 3 * P2 + P3) * (i * i * i));
    }
    return lerp(points[size_t(p1n)], points[size_t(point)], i);
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const Vec3 here = GetRoutePosition(dist);
    // The direction comes from a second query 0.1 further on, so the stored p0n to P3 values
    // describe that later point afterwards.
    const Vec3 ahead = GetRoutePosition(dist + 0.1f);
    return {here, (ahead - here).normalized()};
}

int WaypointCircuit::ClosestWaypointNum(const Transform& object) const {
    const Ref<Transform>* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& waypoint : Waypoints()) {
        if (!waypoint) continue;
        const float gap = distance(waypoint->position(), object.position());
        if (gap < best) {
            best = gap;
            closest = &waypoint;
        }
    }
    // This is a sibling index, not a place in the list. The tracker uses it to index the list, so
    // the two must be in the same order, as AddWaypointsFromChildren leaves them. On a tie the
    // earlier waypoint wins.
    return closest ? (*closest)->siblingIndex() : 0;
}

void WaypointProgressTracker::onStart() {
    if (!circuit) circuit = Find::first<WaypointCircuit>();
    if (!circuit)
        Log::warning("WaypointProgressTracker on {} found no WaypointCircuit: its target stays put.", object()->name());
    else if (circuit->Waypoints().size() < 2)
        Log::warning("WaypointProgressTracker on {} follows a circuit of fewer than two waypoints: its target stands "
                     "on the one there is.",
                     object()->name());
    if (!target) {
        const Ref<SceneObject> made = SceneObject::create(object()->name() + " Waypoint Target");
        target = made->transform();
    }
    if (const Ref<AiCarContrtoller> controller = get<AiCarContrtoller>(); controller && !controller->TargetTransform)
        controller->TargetTransform = target;
    // Must come after the target is settled, because point-to-point mode places it here.
    Reset();
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0;
    if (!circuit) return;
    // The nearest waypoint only sets progressNum, which smooth mode does not read; there the route
    // starts again at distance 0.
    progressNum = circuit->ClosestWaypointNum(*transform());
    if (progressStyle == ProgressStyle::PointToPoint && target) {
        const auto& waypoints = circuit->Waypoints();
        if (size_t(progressNum) < waypoints.size() && waypoints[size_t(progressNum)])
            target->setPose(waypoints[size_t(progressNum)]->position(), waypoints[size_t(progressNum)]->rotation());
    }
}

void WaypointProgressTracker::onUpdate() {
    if (!circuit || !target) return;
    const Vec3 position = transform()->position();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        if (Time::delta() > 0)
            if (const Ref<AiCarContrtoller> controller = get<AiCarContrtoller>()) speed = controller->carVelocity.z;
        // With the default look-ahead values, a speed of 20 aims 5 + 2 = 7 ahead but takes the
        // facing from 50 + 4 = 54 ahead.
        const Vec3 aim =
            circuit->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed)
                .position;
        const Vec3 facing =
            circuit->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed)
                .direction;
        target->setPose(aim, facing.lengthSquared() > 0 ? Quat::look(facing, Vec3::up()) : target->rotation());

        progressPoint = circuit->GetRoutePoint(progressDistance);
        const Vec3 delta = progressPoint.position - position;
        // A negative dot product means the car is past the progress point. Progress then moves on
        // by half the gap, so it catches up over several frames and does not run backwards.
        if (dot(delta, progressPoint.direction) < 0) progressDistance += delta.length() * 0.5f;
    } else {
        const auto& waypoints = circuit->Waypoints();
        if (!waypoints.empty()) {
            if (distance(target->position(), position) < pointToPointThreshold)
                progressNum = (progressNum + 1) % int(waypoints.size());
            if (const Ref<Transform>& next = waypoints[size_t(progressNum) % waypoints.size()])
                target->setPose(next->position(), next->rotation());
        }
        progressPoint = circuit->GetRoutePoint(progressDistance);
        const Vec3 delta = progressPoint.position - position;
        if (dot(delta, progressPoint.direction) < 0) progressDistance += delta.length();
    }
    lastPosition = position;
}

} // namespace Dravo
