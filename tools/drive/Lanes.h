/*
 * Finds the point on the town's lanes nearest to a position, with a rotation along the lane. It
 * compares each segment of the lanes that do not cross a junction.
 */
#pragma once

#include "content/town/TownPlan.h"
#include "engine/Prelude.h"

namespace drive {

/// On the road, facing the way the traffic goes.
inline Pose nearestLane(Vec3 position) {
    // The start lies so far off that the first segment replaces it; with no usable lane, this pose
    // is what comes back.
    Pose best{Vec3::one() * math::kMaxFloat};
    for (const content::town::Lane& lane : content::town::townPlan().lanes) {
        for (size_t i = 0; !lane.crossesJunction && i + 1 < lane.points.size(); ++i) {
            const Vec3 from = lane.points[i].position, to = lane.points[i + 1].position;
            const Vec3 point = closestOnSegment(position, from, to);
            // The comparison is strict, so of two equally near points the first one found stays.
            if (distance(point, position) < distance(best.position, position))
                best = {point, Quat::look((to - from).flat())};
        }
    }
    return best;
}

} // namespace drive
