#include "engine/animation/TwoBoneIk.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegenerate = 1e-10f;
/// A limb never locks quite straight, so that the next solve still knows which way it bends.
constexpr float kLongestReach = 0.9999f;

/// Degrees inside the middle joint when the ends are `span` apart.
float innerAngle(float upperLength, float lowerLength, float span) {
    const float cosine =
        (upperLength * upperLength + lowerLength * lowerLength - span * span) / (2 * upperLength * lowerLength);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * math::kRadToDeg;
}

/// The axis about which a positive turn bends the middle joint further.
Vec3 bendAxis(const Vec3& upperBone, const Vec3& lowerBone, const Vec3& toHint, const Vec3& toTarget) {
    for (const Vec3& towards : {lowerBone, -toHint, toTarget, Vec3{0, 1, 0}}) {
        const Vec3 axis = cross(upperBone, towards);
        if (axis.lengthSquared() > kDegenerate) return axis / axis.length();
    }
    return {1, 0, 0};
}

/// The turn about `axis` that swings the middle joint round to the hint.
Quat swivel(const Vec3& axis, const Vec3& toMiddle, const Vec3& toHint, float weight) {
    const Vec3 from = projectOnPlane(toMiddle, axis);
    const Vec3 to = projectOnPlane(toHint, axis);
    if (from.lengthSquared() < kDegenerate || to.lengthSquared() < kDegenerate) return Quat::identity();
    return Quat::angleAxis(std::atan2(dot(cross(from, to), axis), dot(from, to)) * math::kRadToDeg * weight, axis);
}

} // namespace

void solveTwoBone(Transform& upper, Transform& lower, const Transform& end, const TwoBoneGoal& goal) {
    const Vec3 root = upper.position();
    const Vec3 upperBone = lower.position() - root;
    const Vec3 lowerBone = end.position() - lower.position();
    const Vec3 toTarget = lerp(upperBone + lowerBone, goal.position - root, goal.weight);
    if (std::min({upperBone.lengthSquared(), lowerBone.lengthSquared(), toTarget.lengthSquared()}) < kDegenerate)
        return;

    const float upperLength = upperBone.length();
    const float lowerLength = lowerBone.length();
    const float span = std::min(toTarget.length(), (upperLength + lowerLength) * kLongestReach);
    const float extraBend = innerAngle(upperLength, lowerLength, (upperBone + lowerBone).length()) -
                            innerAngle(upperLength, lowerLength, span);
    const Vec3 toHint = goal.hintWeight > 0 ? goal.hint - root : Vec3{};
    const Quat bend = Quat::angleAxis(extraBend, bendAxis(upperBone, lowerBone, toHint, toTarget));

    Quat aim = Quat::fromTo(upperBone + bend * lowerBone, toTarget);
    if (goal.hintWeight > 0) aim = swivel(toTarget.normalized(), aim * upperBone, toHint, goal.hintWeight) * aim;

    lower.setRotation(bend * lower.rotation());
    upper.setRotation(aim * upper.rotation());
}

} // namespace engine
