/*
 * Defines how every joint may turn and converts between muscle values and rotations. The joints
 * sit in one table, built on first use: the centre and left side are written out, and the right
 * side is mirrored from the left. `jointRotation` applies a joint's neutral bend, a swing and a
 * twist, and `jointMuscles` takes them apart in the opposite order. Both depend on each joint's
 * three axes being unit length and at right angles.
 */
#include "engine/animation/Muscles.h"

#include "engine/math/Scalar.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

/// One way of turning. A positive muscle turns about `axis`; `low` and `high` are the degrees reached at -1 and +1.
struct Freedom {
    std::string name;
    Vec3 axis;
    float low = 0;
    float high = 0;

    // Both limits are stored as positive sizes, and the muscle's sign picks one. With low 60 and
    // high 100, -0.5 gives -30 degrees and +0.5 gives +50.
    float radians(float muscle) const { return muscle * (muscle < 0 ? low : high) * math::kDegToRad; }
    // Picking the limit by the angle's sign matches `radians` only while both limits are positive;
    // a limit of 0 would divide by zero.
    float muscle(float radians) const { return radians * math::kRadToDeg / (radians < 0 ? low : high); }
};

struct Joint {
    std::array<Freedom, kMusclesPerBone> freedoms; // two swings and the twist, at right angles to each other
    Vec3 direction;
    // The rotation away from the T pose when all three muscles are 0.
    Quat neutral = Quat::identity();
};

using JointTable = std::array<Joint, kHumanBoneCount>;

constexpr Vec3 kX{1, 0, 0};
constexpr Vec3 kY{0, 1, 0};
constexpr Vec3 kZ{0, 0, 1};
constexpr float kTinyAngle = 1e-5f;

/// The rotation about `turn` by its length in radians.
Quat fromRotationVector(const Vec3& turn) {
    const float angle = turn.length();
    if (angle < kTinyAngle) return Quat::identity();
    // A quaternion holds the axis times the sine of half the angle; dividing by the angle also
    // brings `turn` to unit length.
    const Vec3 part = turn * (std::sin(angle / 2) / angle);
    return {part.x, part.y, part.z, std::cos(angle / 2)};
}

Vec3 toRotationVector(const Quat& rotation) {
    // A quaternion and its negative are the same rotation. Making w positive picks the shorter way
    // round, at most 180 degrees.
    const Vec3 part = Vec3{rotation.x, rotation.y, rotation.z} * (rotation.w < 0 ? -1.0f : 1.0f);
    const float sine = part.length();
    // For tiny angles the sine of the half angle equals the half angle, so doubling is enough and
    // avoids a division by zero.
    if (sine < kTinyAngle) return part * 2;
    return part * (2 * std::atan2(sine, std::abs(rotation.w)) / sine);
}

// The vector is one turn about a combined axis, not turns in sequence: 40 about z with 30 about y
// is a single turn of 50 degrees.
Quat bentBy(const Vec3& degrees) {
    return fromRotationVector(degrees * math::kDegToRad);
}

Joint trunkJoint(const std::string& name, float range) {
    return {{{{name + " Front-Back", -kX, range, range},
              {name + " Left-Right", -kZ, range, range},
              {name + " Twist Left-Right", kY, range, range}}},
            kY};
}

Joint neckJoint(const std::string& name) {
    return {{{{name + " Nod Down-Up", -kX, 40, 40},
              {name + " Tilt Left-Right", -kZ, 40, 40},
              {name + " Turn Left-Right", kY, 40, 40}}},
            kY};
}

void addCentre(JointTable& table) {
    using enum HumanBone;
    // The hips get a direction only. Their freedoms keep zero limits, so they must not be
    // converted to or from muscles.
    table[indexOf(Hips)].direction = kY;
    table[indexOf(Spine)] = trunkJoint("Spine", 40);
    table[indexOf(Chest)] = trunkJoint("Chest", 40);
    table[indexOf(UpperChest)] = trunkJoint("UpperChest", 20);
    table[indexOf(Neck)] = neckJoint("Neck");
    table[indexOf(Head)] = neckJoint("Head");
    table[indexOf(Jaw)] = {{{{"Jaw Close", -kX, 10, 10}, {"Jaw Left-Right", kY, 10, 10}, {"Jaw Roll", kZ, 10, 10}}},
                           kZ};
}

void addLeftLeg(JointTable& table) {
    using enum HumanBone;
    // The neutral thigh is raised 30 degrees forward, so -1 brings it to 120 degrees forward and
    // +1 to 20 degrees back.
    table[indexOf(LeftUpperLeg)] = {{{{"Upper Leg Front-Back", kX, 90, 50},
                                      {"Upper Leg In-Out", -kZ, 60, 60},
                                      {"Upper Leg Twist In-Out", -kY, 60, 60}}},
                                    -kY,
                                    bentBy(kX * -30)};
    // The neutral knee is bent by 80 degrees and the stretch reaches 80 either way: +1 is
    // straight, -1 is bent by 160. The elbow works alike, about y.
    table[indexOf(LeftLowerLeg)] = {{{{"Lower Leg Stretch", -kX, 80, 80},
                                      {"Lower Leg In-Out", -kZ, 20, 20},
                                      {"Lower Leg Twist In-Out", -kY, 90, 90}}},
                                    -kY,
                                    bentBy(kX * 80)};
    table[indexOf(LeftFoot)] = {
        {{{"Foot Up-Down", kX, 50, 50}, {"Foot Turn In-Out", -kY, 45, 45}, {"Foot Twist In-Out", -kZ, 30, 30}}}, kZ};
    table[indexOf(LeftToes)] = {
        {{{"Toes Up-Down", kX, 50, 50}, {"Toes In-Out", -kY, 15, 15}, {"Toes Roll", -kZ, 15, 15}}}, kZ};
}

void addLeftArm(JointTable& table) {
    using enum HumanBone;
    table[indexOf(LeftShoulder)] = {
        {{{"Shoulder Down-Up", -kZ, 15, 30}, {"Shoulder Front-Back", -kY, 15, 15}, {"Shoulder Roll", -kX, 15, 15}}},
        -kX};
    // At rest the arm hangs down and forward from the T pose. Turning about -z lifts a left arm,
    // which makes +1 up.
    table[indexOf(LeftUpperArm)] = {
        {{{"Arm Down-Up", -kZ, 60, 100}, {"Arm Front-Back", -kY, 100, 100}, {"Arm Twist In-Out", -kX, 90, 90}}},
        -kX,
        bentBy(kZ * 40 + kY * 30)};
    table[indexOf(LeftLowerArm)] = {
        {{{"Forearm Stretch", -kY, 80, 80}, {"Forearm Sway", -kZ, 20, 20}, {"Forearm Twist In-Out", -kX, 90, 90}}},
        -kX,
        bentBy(kY * 80)};
    table[indexOf(LeftHand)] = {
        {{{"Hand Down-Up", -kZ, 80, 80}, {"Hand In-Out", -kY, 40, 40}, {"Hand Roll", -kX, 60, 60}}}, -kX};
}

struct Finger {
    std::string name;
    Vec3 direction;
    Vec3 curlAxis;
    Vec3 spreadAxis;
    float spread = 0;
    std::array<float, 3> fullCurl; // degrees at each joint
};

void addLeftFinger(JointTable& table, int index, const Finger& finger) {
    constexpr float kPlay = 15; // degrees, for the ways a finger is not meant to turn
    for (int joint = 0; joint < 3; ++joint) {
        const std::string name = finger.name + " " + std::to_string(joint + 1);
        // Neutral is half the full curl, and the muscle covers the other half each way. For 85
        // degrees, 0 is a bend of 42.5, +1 is straight and -1 is the full 85.
        const float half = finger.fullCurl[joint] / 2;
        // Only the first joint spreads the finger; the other two get a little play in its place.
        const Freedom sideways = joint == 0
                                     ? Freedom{finger.name + " Spread", finger.spreadAxis, finger.spread, finger.spread}
                                     : Freedom{name + " Sway", finger.spreadAxis, kPlay, kPlay};
        table[indexOf(fingerBone(0, index, joint))] = {{{{name + " Stretched", -finger.curlAxis, half, half},
                                                         sideways,
                                                         {name + " Roll", finger.direction, kPlay, kPlay}}},
                                                       finger.direction,
                                                       bentBy(finger.curlAxis * half)};
    }
}

void addLeftFingers(JointTable& table) {
    // The thumb points forward and out, and curls across the palm.
    const Vec3 thumb = Vec3{-0.7f, -0.25f, 0.67f}.normalized();
    // The cross products give the slanted thumb a curl axis and a spread axis at right angles to
    // it and to each other, as the conversion back to muscles needs.
    const Vec3 thumbCurl = cross(thumb, Vec3{-0.3f, -0.6f, -0.7f}).normalized();
    addLeftFinger(table, 0, {"Thumb", thumb, thumbCurl, cross(thumbCurl, thumb), 25, {50, 60, 75}});

    const std::array<float, 3> curl{85, 105, 80};
    addLeftFinger(table, 1, {"Index", -kX, kZ, kY, 20, curl});
    addLeftFinger(table, 2, {"Middle", -kX, kZ, kY, 7.5f, curl});
    // The spread axis flips between the middle and ring fingers, so a positive spread moves both
    // pairs away from each other.
    addLeftFinger(table, 3, {"Ring", -kX, kZ, -kY, 7.5f, curl});
    addLeftFinger(table, 4, {"Little", -kX, kZ, -kY, 20, curl});
}

void mirrorLeftToRight(JointTable& table) {
    for (int index = kCentreBoneCount; index < kCentreBoneCount + kBonesPerSide; ++index) {
        Joint& left = table[index];
        Joint& right = table[index + kBonesPerSide];
        // The copy is made before any prefix is added, or the right side's names would begin with
        // both.
        right = left;
        right.direction.x = -left.direction.x;
        // Mirroring across x = 0 keeps a turn about x and reverses turns about y and z. The axes
        // below change likewise, so equal muscle values give mirrored poses.
        right.neutral = {left.neutral.x, -left.neutral.y, -left.neutral.z, left.neutral.w};
        for (Freedom& freedom : left.freedoms) freedom.name = "Left " + freedom.name;
        for (Freedom& freedom : right.freedoms) {
            freedom.name = "Right " + freedom.name;
            freedom.axis = {freedom.axis.x, -freedom.axis.y, -freedom.axis.z};
        }
    }
}

JointTable makeJoints() {
    JointTable table;
    addCentre(table);
    table[indexOf(HumanBone::LeftEye)] = {
        {{{"Eye Down-Up", -kX, 10, 15}, {"Eye In-Out", -kY, 20, 20}, {"Eye Roll", kZ, 10, 10}}}, kZ};
    addLeftLeg(table);
    addLeftArm(table);
    addLeftFingers(table);
    // Must come last, as it copies the finished left side and adds the side to its names.
    mirrorLeftToRight(table);
    return table;
}

const Joint& jointOf(HumanBone bone) {
    // Built once and kept for the life of the program, which is what lets `muscleName` return a
    // view into it.
    static const JointTable table = makeJoints();
    return table[indexOf(bone)];
}

} // namespace

std::string_view muscleName(int muscle) {
    // Muscle 4 belongs to bone 4 / 3 + 1 = 2 and is its second freedom, 4 % 3 = 1.
    return jointOf(boneOfMuscle(muscle)).freedoms[muscle % kMusclesPerBone].name;
}

int findMuscle(std::string_view name) {
    for (int muscle = 0; muscle < kMuscleCount; ++muscle)
        if (muscleName(muscle) == name) return muscle;
    return -1;
}

Quat jointRotation(HumanBone bone, std::span<const float, kMusclesPerBone> muscles) {
    const Joint& joint = jointOf(bone);
    const auto& [first, second, twist] = joint.freedoms;
    // Both swings go into one rotation vector, so neither is applied before the other and each can
    // be read back on its own. The twist is applied first, while the bone still lies along its
    // axis.
    const Quat swing =
        fromRotationVector(first.axis * first.radians(muscles[0]) + second.axis * second.radians(muscles[1]));
    return joint.neutral * swing * fromRotationVector(twist.axis * twist.radians(muscles[2]));
}

std::array<float, kMusclesPerBone> jointMuscles(HumanBone bone, const Quat& rotation) {
    const Joint& joint = jointOf(bone);
    const auto& [first, second, twist] = joint.freedoms;
    const Quat turn = joint.neutral.inverse() * rotation;
    const float alongTwist = dot(Vec3{turn.x, turn.y, turn.z}, twist.axis);
    // The swing has no part along the twist axis, so that component over w is the tangent of half
    // the twist. Flipping the sign with w keeps the twist within 180 degrees either way.
    const float twistAngle = 2 * std::atan2(turn.w < 0 ? -alongTwist : alongTwist, std::abs(turn.w));
    // With the twist taken off, what remains is the combined swing vector, and its dot product
    // with each axis gives that axis's angle.
    const Vec3 swing = toRotationVector(turn * fromRotationVector(twist.axis * -twistAngle));
    return {first.muscle(dot(swing, first.axis)), second.muscle(dot(swing, second.axis)), twist.muscle(twistAngle)};
}

Vec3 tPoseDirection(HumanBone bone) {
    return jointOf(bone).direction;
}

} // namespace engine
