#include "content/bikes/riding/RiderPosture.h"

#include "engine/Prelude.h"
#include "engine/animation/HumanSkeleton.h"

namespace content {

using enum HumanBone;

namespace {

/// From the top of the saddle to the hips' joint.
constexpr float kHipsOverSeat = 0.115f;
/// The share of the spine's pitch that comes from tilting the pelvis.
constexpr float kPelvisShare = 0.4f;
/// From the right wrist to the middle of what the hand is closed round, in the hand's own axes.
constexpr Vec3 kFistCentre(0.088f, -0.033f, 0);
/// From the ankle forward to where the sole meets a peg, and to where it meets the ground on tiptoe.
constexpr float kAnkleToArch = 0.075f;
constexpr float kAnkleToBall = 0.17f;
constexpr float kToesOut = 10;
/// How much less of the arm's length a rider on the lowest bars stretches to reach them.
constexpr float kTuckedBend = 0.1f;

const HumanShape& body() {
    static const HumanShape shape = HumanShape::standard();
    return shape;
}

float limbLength(HumanBone upper) {
    return distance(body()[upper], body()[upper + 1]) + distance(body()[upper + 1], body()[upper + 2]);
}

Quat pitched(float degrees) {
    return Quat::euler(degrees, 0, 0);
}

Vec3 shoulderOf(const RiderPosture::Torso& torso) {
    return torso.hips.transformPoint(body()[Spine] - body()[Hips]) +
           pitched(torso.pitch) * (body()[UpperChest] - body()[Spine]) +
           pitched(torso.pitch + RiderPosture::kChestCurl) * (body()[RightUpperArm] - body()[UpperChest]);
}

/// Leans forward from `hips` until the arm is stretched to no more than that share of its length.
RiderPosture::Torso torsoReaching(Vec3 hips, Vec3 wrist, float armStretch) {
    constexpr float kLowestCrouch = 58;
    RiderPosture::Torso torso;
    for (; torso.pitch < kLowestCrouch; torso.pitch += 0.5f) {
        torso.hips = {hips, pitched(torso.pitch * kPelvisShare)};
        if (distance(shoulderOf(torso), wrist) <= armStretch * limbLength(RightUpperArm)) break;
    }
    return torso;
}

/// The thumb points in along the grip. The lower the bars, the more the hand comes down on them.
Pose wristOnGrip(const BikeDimensions& size) {
    const float droop = math::lerp(25, 0, math::inverseLerp(0.1f, 0.35f, size.grip.y - size.seat.y));
    const Quat hand = Quat::look(-size.gripAxis, pitched(droop).up());
    return {size.grip - hand * kFistCentre, hand};
}

Pose footOnPeg(const BikeDimensions& size) {
    // Rear-set pegs tip the foot further down.
    const float tip = math::lerp(8, 28, math::inverseLerp(0.15f, -0.12f, size.peg.z - size.seat.z));
    const Quat foot = Quat::euler(tip, kToesOut, 0);
    return {size.peg + foot * Vec3(0.015f, body()[RightFoot].y, -kAnkleToArch), foot};
}

/// Outside the peg, and on tiptoe as far as a tall seat needs.
Pose footOnGround(const BikeDimensions& size, const Pose& hips) {
    constexpr float kOutsidePeg = 0.11f;
    constexpr float kHighestTiptoe = 40;
    const Vec3 socket = hips.transformPoint(body()[RightUpperLeg] - body()[Hips]);
    Pose ankle;
    for (float tip = 0; tip <= kHighestTiptoe; ++tip) {
        const float height = body()[RightFoot].y * math::cosDeg(tip) + kAnkleToBall * math::sinDeg(tip);
        ankle = {{size.peg.x + kOutsidePeg, height, socket.z + 0.03f}, Quat::euler(tip, kToesOut, 0)};
        if (distance(socket, ankle.position) <= 0.985f * limbLength(RightUpperLeg)) break;
    }
    return ankle;
}

} // namespace

RiderPosture::RiderPosture(const BikeDimensions& size) : wrist(wristOnGrip(size)), ankleOnPeg(footOnPeg(size)) {
    const Vec3 hips = size.seat + Vec3::up() * kHipsOverSeat;
    // With his legs down he sits lower, on the saddle's narrow nose.
    const Vec3 hipsStopped = hips + Vec3(0, -0.015f, 0.02f);
    // Clip-ons barely above the saddle are ridden tucked, elbows bent, not reached for with straight arms.
    const float tuck = kTuckedBend * math::inverseLerp(0.25f, 0.08f, size.grip.y - size.seat.y);
    stopped = torsoReaching(hipsStopped, wrist.position, 0.83f - tuck);
    reversing = torsoReaching(hipsStopped, wrist.position, 0.87f - tuck);
    riding = torsoReaching(hips, wrist.position, 0.81f - tuck);
    fast = torsoReaching(hips + Vec3::back() * 0.03f, wrist.position, 0.77f - tuck);
    inAir = torsoReaching(hips + Vec3::up() * 0.07f, wrist.position, 0.85f - tuck);
    ankleOnGround = footOnGround(size, stopped.hips);

    elbowHint = lerp(shoulderOf(riding), wrist.position, 0.5f) + Vec3(0.15f, -0.3f, -0.25f);
    kneeHint = {size.peg.x + 0.3f, hips.y - 0.1f, hips.z + 0.8f};
}

Pose mirrored(const Pose& pose) {
    const Quat turn = pose.rotation;
    return {pose.position.withX(-pose.position.x), {turn.x, -turn.y, -turn.z, turn.w}};
}

} // namespace content
