/*
 * Turns a stance, which is told by where the hips, feet and hands are, into bone rotations, and
 * joins stances over time. Hands are kept relative to a shoulder worked out from the hips and back
 * alone, so they can be placed before there is a model and travel with the body afterwards.
 * Keyframes::at treats a stance as a row of floats, runs a curve through each, and then adds the
 * lift of a stepping foot. applyTo writes the spine, neck, collarbones and fingers first, then the
 * hips, and solves the arms and legs last, because they start from the joints already set.
 */
#include "content/people/clips/Stance.h"

#include "content/kit/Curves.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Rig.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>

namespace content::people {
namespace {

using enum HumanBone;

/// A stance is nothing but numbers, and each is blended by itself.
using Channels = std::array<float, sizeof(Stance) / sizeof(float)>;

// The shares add up to 1, so Stance::back is the whole bend. They run from the hips upwards
// because shoulderOf chains them in this order.
constexpr std::pair<HumanBone, float> kSpineShares[] = {{Spine, 0.35f}, {Chest, 0.4f}, {UpperChest, 0.25f}};
constexpr float kNeckShare = 0.45f;
/// The rest of a hand's twist is in the wrist; all of it in either joint would wring the skin.
constexpr float kForearmTwistShare = 0.5f;
/// Just short of a straight arm, which would snap at the elbow.
constexpr float kArmReach = 0.57f;
// In the foot's own axes. With the ankle at kAnkleHeight and the foot flat, this point and the
// heel's lie at height 0.
constexpr Vec3 kBallFromAnkle{0, -kAnkleHeight, 0.14f};
constexpr Vec3 kHeelFromAnkle{0, -kAnkleHeight, -0.07f};

Vec3 mirroredPoint(Vec3 point) {
    return point.withX(-point.x);
}

// Reflecting across x keeps a forward pitch but reverses a turn to the side and a lean.
Vec3 mirroredTurn(Vec3 turn) {
    return {turn.x, -turn.y, -turn.z};
}

// Its own inverse: reach uses it to store a wrist with x pointing outwards, and poseArm to get the
// true side back.
Vec3 outwards(Vec3 vector, int side) {
    return vector.withX(vector.x * signOf(side));
}

/// The shoulder joint at rest, with the chest's rotation.
Pose shoulderOf(const Stance& stance, int side) {
    // Measured on the reference body and without the collarbone's shrug. reach and poseArm both
    // start from here, so a stored wrist comes back to the place it was given.
    const HumanShape& shape = referenceShape();
    Pose pose{stance.hips, Quat::euler(stance.hipsTurn)};
    for (const auto& [bone, share] : kSpineShares)
        pose = pose * Pose{shape[bone] - shape[parentOf(bone)], Quat::euler(stance.back * share)};
    return pose * Pose{shape[onSide(LeftUpperArm, side)] - shape[UpperChest], {}};
}

void poseJoints(const Stance& stance, HumanPose& pose) {
    for (const auto& [bone, share] : kSpineShares) pose.setJoint(bone, Quat::euler(stance.back * share));
    pose.setJoint(Neck, Quat::euler(stance.head * kNeckShare));
    pose.setJoint(Head, Quat::euler(stance.head * (1 - kNeckShare)));
    for (const int side : {kLeft, kRight}) {
        const Arm& arm = stance.arms[side];
        // The collarbone follows a hand that goes up or forwards.
        const float shrug = 22 * ramp(arm.wrist.y, -0.2f, 0.55f) - 3;
        // A wrist 0.42 m ahead of the shoulder brings the collarbone about 9 degrees forwards.
        const float forwards = 22 * arm.wrist.z;
        pose.setJoint(onSide(LeftShoulder, side), Quat::euler(0, -forwards * signOf(side), shrug * signOf(side)));
        for (int finger = 0; finger < 5; ++finger) {
            // Finger 0 is the thumb. The others curl a little more towards the last, and the extra
            // fades as the fist closes: at 0.25 the last has 0.25 + 0.12 * 0.75 = 0.34, and at 1
            // all four are exactly 1.
            const float curl = finger == 0 ? arm.thumb * 0.75f : arm.fingers + 0.03f * finger * (1 - arm.fingers);
            for (int joint = 0; joint < 3; ++joint)
                pose.muscles[firstMuscleOf(fingerBone(side, finger, joint))] = 1 - 2 * curl;
        }
    }
}

void poseArm(const Stance& stance, int side, const HumanPoser& model) {
    const Arm& arm = stance.arms[side];
    const Pose shoulder = shoulderOf(stance, side);
    const Vec3 wrist = outwards(arm.wrist, side);
    model.reach(kLimbs[side], shoulder.transformPoint(wrist),
                shoulder.transformPoint(wrist / 2 + outwards(arm.elbow, side)));

    // `by` is told in the T pose's axes, where an arm lies along x and a turn about x is a twist.
    // Wrapping it in the bone's T-pose rotation carries it into the bone's own axes. It adds to
    // the local rotation, so it must follow model.reach.
    const auto turn = [&](HumanBone bone, const Quat& by) {
        const Quat& bound = model.skeleton()->tPoseRotation(bone);
        model.bone(bone).setLocalRotation(model.bone(bone).localRotation() * bound.inverse() * by * bound);
    };
    turn(onSide(LeftLowerArm, side), Quat::euler(arm.twist * kForearmTwistShare, 0, 0));
    turn(onSide(LeftHand, side),
         Quat::euler(arm.twist * (1 - kForearmTwistShare), 0, 0) * Quat::euler(0, 0, -arm.flex * signOf(side)));
}

void poseLeg(const Stance& stance, int side, const HumanPoser& model) {
    const Leg& leg = stance.legs[side];
    const Quat foot = Quat::euler(leg.turn);
    const Vec3 hip = model.bone(onSide(LeftUpperLeg, side)).position();
    const Vec3 along = (leg.ankle - hip).normalized();
    // Halfway between the sideways axes of the hips and the foot, so the knee points between the
    // way each of them faces.
    const Vec3 hinge = Quat::euler(stance.hipsTurn).right() + foot.right();
    const Vec3 knee = Quat::angleAxis(-leg.kneeOut * signOf(side), along) * cross(along, hinge).normalized();
    model.reach(kLimbs[2 + side], leg.ankle, (hip + leg.ankle) / 2 + knee);
    model.orient(onSide(LeftFoot, side), foot);

    const float ballHeight = (leg.ankle + foot * kBallFromAnkle).y;
    // Undoes the foot's pitch so that the toes stay flat while the heel is up: a foot rolled by 22
    // degrees with its ball at height 0 gets toes bent back by 22. The bend fades as the ball
    // rises from 0.01 to 0.07, and a foot on its heel gets none.
    const float toeBend = math::clamp(leg.turn.x, 0, 60) * ramp(ballHeight, 0.07f, 0.01f);
    model.orient(onSide(LeftToes, side), foot * Quat::euler(-toeBend, 0, 0));
}

float stepLift(const Leg& from, const Leg& to, float progress) {
    constexpr float kGrounded = kAnkleHeight + 0.06f;
    constexpr float kShuffle = 0.08f;
    constexpr float kHighest = 0.11f;
    const float stride = (to.ankle - from.ankle).flat().length();
    // A foot that is up at either key, as on a peg, follows its curve alone, and a tiny shift is
    // not a step. Otherwise a stride of 0.2 m lifts the ankle by 0.06 m halfway, and nothing at
    // either key.
    if (from.ankle.y > kGrounded || to.ankle.y > kGrounded || stride < kShuffle) return 0;
    return std::min(kHighest, stride * 0.3f) * math::sinDeg(180 * progress);
}

} // namespace

Stance& Stance::reach(int side, Vec3 place) {
    // A place out of reach is brought in along the same line from the shoulder.
    arms[side].wrist = clampLength(outwards(shoulderOf(*this, side).inverseTransformPoint(place), side), kArmReach);
    return *this;
}

Stance& Stance::plant(int side, float x, float z, float heading) {
    // Replaces the whole leg, so kneeOut goes back to 0 and has to be set after planting.
    legs[side] = {{x, kAnkleHeight, z}, {0, heading, 0}};
    return *this;
}

Stance& Stance::roll(int side, float pitch) {
    Leg& leg = legs[side];
    const Vec3 pivot = pitch > 0 ? kBallFromAnkle : kHeelFromAnkle;
    // Found before the pitch changes; the ankle is then moved so that this point stays where it
    // was.
    const Vec3 onGround = leg.ankle + Quat::euler(leg.turn) * pivot;
    leg.turn.x = pitch;
    leg.ankle = onGround - Quat::euler(leg.turn) * pivot;
    return *this;
}

Stance Stance::mirrored() const {
    Stance result{mirroredPoint(hips), mirroredTurn(hipsTurn), mirroredTurn(back), mirroredTurn(head)};
    for (const int side : {kLeft, kRight}) {
        const Leg& leg = legs[1 - side];
        result.legs[side] = {mirroredPoint(leg.ankle), mirroredTurn(leg.turn), leg.kneeOut};
        // Arms swap sides unchanged, since their x already points away from the body.
        result.arms[side] = arms[1 - side];
    }
    return result;
}

Stance Stance::placed(Vec3 offset, float heading) const {
    const Pose place{offset, Quat::euler(0, heading, 0)};
    Stance result = *this;
    result.hips = place.transformPoint(hips);
    result.hipsTurn.y += heading;
    for (Leg& leg : result.legs) {
        leg.ankle = place.transformPoint(leg.ankle);
        leg.turn.y += heading;
    }
    return result;
}

Stance Stance::blended(const Stance& other, float weight) const {
    // The cast holds only while every member of Stance is made of floats. Turns blend as plain
    // degrees: halfway from 170 to -170 is 0, not 180.
    auto channels = std::bit_cast<Channels>(*this);
    const auto targets = std::bit_cast<Channels>(other);
    for (size_t channel = 0; channel < channels.size(); ++channel)
        channels[channel] = math::lerp(channels[channel], targets[channel], weight);
    return std::bit_cast<Stance>(channels);
}

void Stance::applyTo(const HumanPoser& model) const {
    HumanPose pose = HumanPose::tPose();
    poseJoints(*this, pose);
    model.write(pose);
    model.bone(Hips).setPose(hips, Quat::euler(hipsTurn));
    for (const int side : {kLeft, kRight}) {
        poseArm(*this, side, model);
        poseLeg(*this, side, model);
    }
}

Keyframes& Keyframes::add(float time, const Stance& stance) {
    m_times.push_back(time);
    m_stances.push_back(stance);
    return *this;
}

Stance Keyframes::at(float time) const {
    // The first key later than `time`, which needs ascending times and at least one key. With keys
    // at 0, 0.18, 0.36 and 0.56, a time of 0.3 gives 2, and the curve runs through all four.
    const size_t next = std::ranges::upper_bound(m_times, time) - m_times.begin();
    if (next == 0) return m_stances.front();
    if (next == m_times.size()) return m_stances.back();

    // The curve between two keys depends only on them and their neighbours.
    const size_t first = next < 2 ? 0 : next - 2;
    std::vector<Channels> keys;
    for (size_t key = first; key < std::min(next + 2, m_times.size()); ++key)
        keys.push_back(std::bit_cast<Channels>(m_stances[key]));
    Channels channels;
    Outline curve(keys.size());
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        for (size_t key = 0; key < keys.size(); ++key) curve[key] = {m_times[first + key], keys[key][channel]};
        channels[channel] = sampleCurve(curve, time);
    }

    auto stance = std::bit_cast<Stance>(channels);
    const float progress = math::inverseLerp(m_times[next - 1], m_times[next], time);
    for (const int side : {kLeft, kRight})
        stance.legs[side].ankle.y += stepLift(m_stances[next - 1].legs[side], m_stances[next].legs[side], progress);
    return stance;
}

} // namespace content::people
