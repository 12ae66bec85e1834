/*
 * Tells whether a character stands on a point, and picks the nearest of several. Distance, height
 * and turn are measured against the character's own up, so the test also holds when he is tilted.
 */
#include "framework/onfoot/ApproachPoint.h"

#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {
namespace {

/// A point on another floor is not reached.
constexpr float kHeightTolerance = 1.2f;

} // namespace

bool ApproachPoint::isReachedBy(const CharacterMotor& character) const {
    const Vec3 up = character.up();
    const Vec3 gap = targetPosition() - character.position();
    const float turn =
        angle(projectOnPlane(targetRotation().forward(), up), projectOnPlane(character.rotation().forward(), up));
    // With the default tolerances, 0.08 m off and 4 degrees askew passes, but 6 degrees fails.
    return projectOnPlane(gap, up).length() <= distanceTolerance && math::abs(dot(gap, up)) <= kHeightTolerance &&
           turn <= angleTolerance && (character.isGrounded() || !requiresGround);
}

Ref<ApproachPoint> ApproachPoint::nearest(const std::vector<Ref<ApproachPoint>>& points, Vec3 position) {
    Ref<ApproachPoint> best;
    for (const Ref<ApproachPoint>& point : points)
        if (point &&
            (!best || distance(point->targetPosition(), position) < distance(best->targetPosition(), position)))
            best = point;
    // Of equally near points, the first listed wins.
    return best;
}

} // namespace onfoot
