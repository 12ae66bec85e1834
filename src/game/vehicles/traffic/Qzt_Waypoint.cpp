#include "game/vehicles/traffic/Qzt_Waypoint.h"

#include "game/vehicles/traffic/Qzt_Lane.h"

void Qzt_Waypoint::UpdateWaypoint() {
    connectedLane = getInParent<Qzt_Lane>(Inactive::Include);

    const auto measure = [this](const Ref<Qzt_Waypoint>& target, float& metres, float& degrees, float& speed) {
        const Vec3 way = target ? target->transform()->position() - transform()->position() : Vec3();
        metres = way.length();
        degrees = angle(transform()->forward(), way);
        speed = targetSpeed * (1 - math::clamp01(degrees / 180));
    };
    measure(nextWaypoint, distanceToNextWaypoint, angleToNextWaypoint, desiredSpeedForNextWaypoint);
    measure(interConnectionWaypoint, distanceToInterConnectionWaypoint, angleToInterConnectionWaypoint,
            desiredSpeedForInterConnectionWaypoint);
}
