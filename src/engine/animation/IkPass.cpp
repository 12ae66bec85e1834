/*
 * Adjusts a pose already written to the bones so that the gaze and the limbs meet world-space
 * goals. `begin` must run after the pose is written, as it takes the goals from the bones, and
 * `solve` after the goals are changed. The look is solved first because turning the trunk carries
 * the arms with it; the limbs are then brought to their goals from there.
 */
#include "engine/animation/IkPass.h"

#include "engine/animation/TwoBoneIk.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kWidestEyeTurn = 25;

/// Pitch (x, positive down) and yaw (y) of a direction, in degrees.
Vec3 anglesOf(const Vec3& direction) {
    const float level = std::hypot(direction.x, direction.z);
    return Vec3{-std::atan2(direction.y, level), std::atan2(direction.x, direction.z), 0} * math::kRadToDeg;
}

Vec3 limited(const Vec3& angles, float limit) {
    return {std::clamp(angles.x, -limit, limit), std::clamp(angles.y, -limit, limit), 0};
}

/// Turns `bone` by a share of the pitch and yaw, in the frame of the body, that take `from` to `to`.
void turn(Transform& bone, const Quat& frame, const Vec3& from, const Vec3& to, float share) {
    if (share <= 0) return;
    // Undoes `from` before applying the blended angles. The next line carries this turn from the
    // body's frame into the world.
    const Quat local = Quat::euler(lerp(from, to, share)) * Quat::euler(from).inverse();
    bone.setRotation(frame * local * frame.inverse() * bone.rotation());
}

} // namespace

void IkPass::begin(const HumanPoser& body) {
    for (const Limb limb : kLimbs) {
        const Transform& end = body.bone(endBoneOf(limb));
        // Weights go back to 0, and a hook that raises only a weight holds the limb where the
        // animation put it.
        goal(limb) = {.position = end.position(), .rotation = end.rotation()};
    }
    m_look = {};
}

void IkPass::solve(const HumanPoser& body) const {
    if (m_look.weight > 0) solveLook(body);
    for (const Limb limb : kLimbs) {
        const IkGoal& wanted = goal(limb);
        const HumanBone upper = upperBoneOf(limb);
        Transform& end = body.bone(upper + 2);
        if (wanted.positionWeight > 0 || wanted.hintWeight > 0)
            solveTwoBone(body.bone(upper), body.bone(upper + 1), end,
                         {wanted.position, wanted.positionWeight, wanted.hint, wanted.hintWeight});
        // Comes after the limb is solved, since moving the upper bones also turns the end.
        if (wanted.rotationWeight > 0) end.setRotation(slerp(end.rotation(), wanted.rotation, wanted.rotationWeight));
    }
}

void IkPass::solveLook(const HumanPoser& body) const {
    using enum HumanBone;
    const Quat frame = body.root().rotation();
    const Quat toFrame = frame.inverse();
    Transform& head = body.bone(Head);
    const auto gaze = [&] { return anglesOf(toFrame * head.forward()); };
    const Vec3 wanted = limited(anglesOf(toFrame * (m_look.target - head.position())), (1 - m_look.clamp) * 180);

    // The three turns add up along the spine: for a yaw of 60 and a body weight of 0.5 at full
    // weight, each bone gives 10 degrees, 30 in all.
    const float bodyShare = m_look.weight * m_look.bodyWeight / 3;
    for (const HumanBone bone : {Spine, Chest, UpperChest}) turn(body.bone(bone), frame, {}, wanted, bodyShare);

    const Vec3 before = gaze();
    const Vec3 headGoal = lerp(before, wanted, m_look.weight * m_look.headWeight);
    turn(body.bone(Neck), frame, before, headGoal, 0.5f);
    // The gaze is measured again because the neck has moved it. From 30 towards 60 the neck gives
    // 15 and the head the last 15.
    turn(head, frame, gaze(), headGoal, 1);

    const Vec3 eyeGoal = headGoal + limited(wanted - headGoal, kWidestEyeTurn);
    for (const HumanBone eye : {LeftEye, RightEye})
        turn(body.bone(eye), frame, headGoal, eyeGoal, m_look.weight * m_look.eyesWeight);
}

} // namespace engine
