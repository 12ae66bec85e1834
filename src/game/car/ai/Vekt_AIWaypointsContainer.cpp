/*
 * Smooths a closed route of waypoints and sets it above the ground. Smoothing copies the old
 * positions, destroys the old objects and creates new ones on a curve through those positions.
 * Grounding works on whatever waypoints the list holds and moves those that have ground close by.
 */
#include "game/car/ai/Vekt_AIWaypointsContainer.h"

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 shape the tangents.
Vec3 Vekt_AIWaypointsContainer::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return 0.5f *
           (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t + (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

void Vekt_AIWaypointsContainer::SmoothWaypoints() {
    std::erase(waypoints, nullptr);
    if (waypoints.size() <= 1 || smoothingSubdivisions < 1) return;
    std::vector<Vec3> loop;
    for (const Ref<Vekt_Waypoint>& waypoint : waypoints) loop.push_back(waypoint->transform()->position());
    const std::vector<Ref<Vekt_Waypoint>> old = std::exchange(waypoints, {});
    for (auto waypoint = old.rbegin(); waypoint != old.rend(); ++waypoint)
        if (*waypoint) destroyNow((*waypoint)->object());

    const size_t count = loop.size();
    for (size_t i = 0; i < count; ++i) {
        for (int k = 0; k < smoothingSubdivisions; ++k) {
            // t stops short of 1, because the next segment begins at that point. Four waypoints
            // with 5 subdivisions become 20.
            const float t = float(k) / float(smoothingSubdivisions);
            const Ref<SceneObject> point =
                SceneObject::create("Vekt_Waypoint_" + std::to_string(waypoints.size()), this);
            point->transform()->setPosition(
                CatmullRom(loop[(i + count - 1) % count], loop[i], loop[(i + 1) % count], loop[(i + 2) % count], t));
            waypoints.push_back(point->add<Vekt_Waypoint>());
        }
    }
}

void Vekt_AIWaypointsContainer::PlaceWaypointsAboveGround() {
    constexpr float raycastStartHeight = 0.15f;
    for (const Ref<Vekt_Waypoint>& waypoint : waypoints) {
        if (!waypoint) continue;
        const Vec3 position = waypoint->transform()->position();
        // Finds ground up to 0.15 above or below the waypoint; without a hit it stays put.
        if (const auto ground = Physics::raycast(position + Vec3::up() * raycastStartHeight, Vec3::down(),
                                                 2 * raycastStartHeight, groundLayerMask))
            waypoint->transform()->setPosition(position.withY(ground->point.y + groundOffset));
    }
}
