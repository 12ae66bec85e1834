/*
 * Decides which bones move a point of the left half of the body, and carries points and joints
 * from the reference body to a given build. A binding starts with one bone at full weight, lets
 * further bones take their shares in order, and keeps the strongest few. The reference shape is
 * the T-pose with the arm turned down about the shoulder; arm weights are worked out with that
 * turn undone.
 */
#include "content/people/body/Rig.h"

#include "content/people/body/Brushes.h"

#include <algorithm>

namespace content::people {
namespace {

using enum HumanBone;

constexpr float kArmDropDegrees = 45;

const HumanShape& tPoseShape() {
    static const HumanShape shape = HumanShape::standard();
    return shape;
}

// Takes positions, not directions. For a direction, subtract two turned points, as sleeveCap in
// Top.cpp does.
Vec3 turnedAtShoulder(Vec3 point, const Quat& turn) {
    const Vec3 shoulder = tPoseShape()[LeftUpperArm];
    return shoulder + turn * (point - shoulder);
}

/// Weights built up bone by bone, each new bone taking its share from all before it.
class Influences {
public:
    explicit Influences(HumanBone first) { m_weights[indexOf(first)] = 1; }

    // The sum stays 1 and later bones win. From Hips at 1, a Spine share of 0.5 gives 0.5 and 0.5,
    // and a Chest share of 0.5 then gives 0.25, 0.25 and 0.5. A share of 1 wipes out what came
    // before.
    Influences& then(HumanBone bone, float share) {
        for (float& weight : m_weights) weight *= 1 - share;
        m_weights[indexOf(bone)] += share;
        return *this;
    }

    /// Hands a share of one bone's weight on to another.
    Influences& pass(HumanBone from, HumanBone to, float share) {
        const float moved = m_weights[indexOf(from)] * share;
        m_weights[indexOf(from)] -= moved;
        m_weights[indexOf(to)] += moved;
        return *this;
    }

    // Empties the weights as it picks them, so it has to be the last call. What did not fit is
    // dropped, and the rest is scaled up to a sum of 1; spare places get weight 0.
    BoneWeights strongest() {
        BoneWeights result;
        float total = 0;
        for (size_t place = 0; place < result.bones.size(); ++place) {
            const auto best = std::ranges::max_element(m_weights);
            result.bones[place] = uint8_t(best - m_weights.begin());
            result.weights[place] = std::exchange(*best, 0.f);
            total += result.weights[place];
        }
        for (float& weight : result.weights) weight /= total;
        return result;
    }

private:
    std::array<float, kHumanBoneCount> m_weights{};
};

/// 0 to 1 as `value` passes `joint`, over `reach` on either side.
float across(float value, float joint, float reach) {
    return ramp(value, joint - reach, joint + reach);
}

// Shoulders reach neck height too, so the neck's share ends 0.11 from the middle. The head's
// border slopes: at z = 0.1 it lies at 1.645 and at z = -0.1 at 1.705, so the chin goes with the
// head while the nape stays with the neck.
void bindSpine(Influences& influences, Vec3 point) {
    const HumanShape& shape = referenceShape();
    const float nearNeck = ramp(-point.x, 0.11f, 0.06f);
    influences.then(Spine, across(point.y, shape[Spine].y, 0.09f))
        .then(Chest, across(point.y, shape[Chest].y, 0.09f))
        .then(UpperChest, across(point.y, shape[UpperChest].y - 0.02f, 0.08f))
        .then(Neck, across(point.y, 1.615f, 0.035f) * nearNeck)
        .then(Head, across(point.y + point.z * 0.3f, 1.675f, 0.03f));
}

void bindLeg(Influences& influences, Vec3 point) {
    const HumanShape& shape = referenceShape();
    // The seat stays with the pelvis further down than the groin does, or it would flatten when he sits.
    const float behind = ramp(point.z, 0.05f, -0.08f);
    const float thigh = ramp(point.y, math::lerp(1.02f, 0.95f, behind), math::lerp(0.85f, 0.75f, behind));
    // On the middle line above 0.84 the thigh's weight is split evenly, 0.8 into 0.4 and 0.4. The
    // mirrored half then gets the same weights there, and the seam stays closed when the legs
    // part.
    const float crotch = ramp(-point.x, 0.06f, 0) * ramp(point.y, 0.78f, 0.84f);
    influences.then(LeftUpperLeg, thigh)
        .pass(LeftUpperLeg, RightUpperLeg, crotch / 2)
        .then(LeftLowerLeg, across(-point.y, -shape[LeftLowerLeg].y, 0.055f))
        .then(LeftFoot, across(-point.y, -shape[LeftFoot].y, 0.035f));
}

void bindArm(Influences& influences, Vec3 point) {
    const HumanShape& shape = tPoseShape();
    // With the arm level again, the distance along it is simply -x, and the distance from its axis
    // tells arm from trunk.
    const Vec3 raised = raiseArm(point);
    const Vec3 fromShoulder = raised - shape[LeftUpperArm];
    const float onArm = ramp(fromShoulder.withX(0).length(), 0.135f, 0.075f);
    influences.then(LeftShoulder, ramp(-point.x, 0.06f, 0.19f) * ramp(point.y, 1.36f, 1.5f))
        .then(LeftUpperArm, ramp(-fromShoulder.x, -0.04f, 0.115f) * onArm)
        .then(LeftLowerArm, across(-raised.x, -shape[LeftLowerArm].x, 0.045f) * onArm)
        .then(LeftHand, across(-raised.x, -shape[LeftHand].x - 0.008f, 0.026f) * onArm);
}

} // namespace

Vec3 lowerArm(Vec3 point) {
    static const Quat down = Quat::euler(0, 0, kArmDropDegrees);
    return turnedAtShoulder(point, down);
}

Vec3 raiseArm(Vec3 point) {
    static const Quat up = Quat::euler(0, 0, -kArmDropDegrees);
    return turnedAtShoulder(point, up);
}

const HumanShape& referenceShape() {
    static const HumanShape shape = [] {
        HumanShape lowered = tPoseShape();
        // The upper arm's joint is the pivot and needs no turn. Mirroring comes after the loop, so
        // that the right arm is lowered as well.
        for (HumanBone bone = LeftLowerArm; bone <= LeftLittleDistal; bone = bone + 1)
            lowered[bone] = lowerArm(lowered[bone]);
        lowered.mirrorLeftToRight();
        return lowered;
    }();
    return shape;
}

Vec3 resized(Vec3 point, const Build& build) {
    const HumanShape& shape = referenceShape();
    const float hips = shape[Hips].y;
    const float ankle = shape[LeftFoot].y;
    // Averages the leg's and the whole body's growth. With hips 10% higher and the same humanScale
    // it is 1.05, and a point 0.2 above the hips ends up 0.21 above the new ones. The pieces of
    // height below meet at hips and ankle, so the skin has no step there.
    const float trunkScale = (build.hipHeight / hips + build.humanScale / shape.humanScale) / 2;
    Vec3 result = point * trunkScale;
    if (point.y > hips)
        result.y = build.hipHeight + (point.y - hips) * trunkScale;
    else if (point.y > ankle)
        result.y = math::lerp(ankle, build.hipHeight, math::inverseLerp(ankle, hips, point.y));
    else
        result.y = point.y;
    return result;
}

HumanShape shapeOf(const Build& build) {
    HumanShape shape = referenceShape();
    // Joints take the same path as the skin's points, which keeps them in place inside it.
    for (Vec3& joint : shape.joints) joint = resized(joint, build);
    shape.humanScale = build.humanScale;
    return shape;
}

// The arm comes last because spine and leg go largely by height and would claim the forearm too.
// Its upper arm share reaches 1 further out and clears them away.
BoneWeights bodyBinding(Vec3 point) {
    Influences influences(Hips);
    bindSpine(influences, point);
    bindLeg(influences, point);
    bindArm(influences, point);
    return influences.strongest();
}

BoneWeights footBinding(Vec3 point) {
    Influences influences(LeftFoot);
    // The lower leg takes over at the same height and reach as in bindLeg, so that a shoe and the
    // leg in it bend alike.
    return influences.then(LeftToes, across(point.z, referenceShape()[LeftToes].z - 0.01f, 0.03f))
        .then(LeftLowerLeg, across(point.y, referenceShape()[LeftFoot].y, 0.035f))
        .strongest();
}

Binding fingerBinding(int finger) {
    return [finger](Vec3 point) {
        constexpr float kKnuckleReach = 0.01f;
        const HumanShape& shape = referenceShape();
        const HumanBone base = fingerBone(0, finger, 0);
        // The first segment's direction serves for the three joints. A point level with the second
        // joint is shared half and half by the bones on either side.
        const Vec3 along = (shape[base + 1] - shape[base]).normalized();
        Influences influences(LeftHand);
        for (int joint = 0; joint < 3; ++joint)
            influences.then(base + joint, across(dot(point - shape[base + joint], along), 0, kKnuckleReach));
        return influences.strongest();
    };
}

Binding rigidBinding(HumanBone bone) {
    return [weights = Influences(bone).strongest()](Vec3) { return weights; };
}

} // namespace content::people
