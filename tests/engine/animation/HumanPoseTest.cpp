/*
 * Checks the translation between bones and muscles in both directions, on bodies of different
 * shape, along with mirroring, masked blending and two-bone reaching. The usual path is to twist
 * the bones at random, read them into a pose, write that pose somewhere and compare. The random
 * generators have fixed seeds, so a failure repeats. A poser remembers what it last read and
 * wrote, and two tests hold such a poser against a fresh one, exactly and not within a tolerance.
 */
#include "TestBodies.h"

#include "engine/animation/TwoBoneIk.h"

namespace {

using enum HumanBone;
using HumanPoseTest = EngineTest;

/// A shorter body, modelled with its arms hanging at 45 degrees and its legs apart.
HumanShape smallShapeInAPose() {
    HumanShape shape = HumanShape::standard().scaled(0.85f);
    const auto swing = [&](HumanBone first, HumanBone last, float degrees) {
        // Turns the joints after first about it; first itself is the pivot and stays. The range
        // works because a limb's bones, fingers included, follow one another in the enum.
        for (int bone = indexOf(first) + 1; bone <= indexOf(last); ++bone)
            shape.joints[bone] = shape[first] + Quat::euler(0, 0, degrees) * (shape.joints[bone] - shape[first]);
    };
    swing(LeftUpperArm, LeftLittleDistal, 45);
    swing(LeftUpperLeg, LeftFoot, -6);
    shape.mirrorLeftToRight();
    return shape;
}

// Bones are turned but not moved, so limb lengths and the height of the hips stay as modelled.
void contort(const Animator& body, Rng& rng, float degrees) {
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
        body.bone(humanBone(bone))
            ->setLocalEulerAngles(Vec3(rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)) *
                                  degrees);
}

HumanPose withMuscle(std::string_view name, float value, HumanPose pose = {}) {
    // at() throws when findMuscle gives an index outside the array, so such a name cannot write
    // past its end.
    pose.muscles.at(findMuscle(name)) = value;
    return pose;
}

TEST_F(HumanPoseTest, AnyPoseSurvivesBeingReadAndWrittenBack) {
    Rng rng(1);
    for (const HumanShape& shape : {HumanShape::standard(), smallShapeInAPose()}) {
        const Ref<Animator> body = makeBody(shape);
        // Away from the origin and tilted, so that the body's own place and turn have to be taken
        // into account.
        body->transform()->setPose({3, 4, 5}, Quat::euler(20, 130, 5));
        for (int round = 0; round < 200; ++round) {
            // Up to 150 degrees about each axis goes well beyond a human joint, so the muscles
            // must not be clamped on the way.
            contort(*body, rng, 150);
            std::array<Pose, kHumanBoneCount> before;
            for (int bone = 0; bone < kHumanBoneCount; ++bone) before[bone] = body->bone(humanBone(bone))->pose();

            HumanPose pose;
            body->poser().read(pose);
            // Puts the bones into the default pose first; otherwise a bone that the next write
            // failed to set would still hold the right values.
            body->poser().write({});
            body->poser().write(pose);
            for (int bone = 0; bone < kHumanBoneCount; ++bone) {
                ASSERT_LT(angle(body->bone(humanBone(bone))->rotation(), before[bone].rotation), 0.2f)
                    << nameOf(humanBone(bone));
                ASSERT_TRUE(isNear(body->bone(humanBone(bone))->position(), before[bone].position));
            }
        }
    }
}

// A poser keeps the rotations its last two sets of muscles gave and what each bone then held, so a pose written again
// must still set every bone: after the bones were turned by hand, with one muscle changed, with a zero turned negative,
// with only one bone turned or moved since, and with another pose written in between, as a rider's model is written
// by its animator and then by the pose it takes over.
TEST_F(HumanPoseTest, APoseWrittenAgainSetsEveryBoneAsAFirstWriteWould) {
    const Ref<Animator> body = makeBody();
    Rng rng(4);
    contort(*body, rng, 60);
    HumanPose pose;
    body->poser().read(pose);
    // The standard for each step is a new body whose poser remembers nothing. The comparison is
    // exact, so reusing a kept rotation must give the very numbers that working it out again
    // gives. A failed ASSERT leaves only this lambda, and the later steps still run.
    const auto same = [&](const char* after) {
        const Ref<Animator> fresh = makeBody();
        fresh->poser().write(pose);
        for (int bone = 0; bone < kHumanBoneCount; ++bone) {
            ASSERT_EQ(body->bone(humanBone(bone))->localRotation(), fresh->bone(humanBone(bone))->localRotation())
                << after << ", " << nameOf(humanBone(bone));
            ASSERT_EQ(body->bone(humanBone(bone))->localPosition(), fresh->bone(humanBone(bone))->localPosition())
                << after << ", " << nameOf(humanBone(bone));
        }
        destroyNow(fresh->object());
    };
    body->poser().write(pose);
    same("the first write");
    contort(*body, rng, 60);
    body->poser().write(pose);
    same("the bones turned by hand");
    pose.muscles.at(findMuscle("Left Forearm Stretch")) = 0.3f;
    body->poser().write(pose);
    same("one muscle changed");
    pose.muscles.at(findMuscle("Left Forearm Stretch")) = 0;
    body->poser().write(pose);
    // -0.0f == 0 holds although the bits differ, so this pose counts as changed or unchanged
    // depending on how muscles are compared. The bones must be right either way.
    pose.muscles.at(findMuscle("Left Forearm Stretch")) = -0.0f;
    body->poser().write(pose);
    same("a zero turned negative");
    // Writes the pose once more so that nothing is left to update, and then disturbs a single
    // bone. Only a look at the bone itself can tell the poser that it no longer holds what was
    // written.
    body->poser().write(pose);
    body->bone(HumanBone::LeftIndexIntermediate)->setLocalRotation(Quat::euler(0, 0, 40));
    body->poser().write(pose);
    same("one bone turned by hand");
    body->poser().write(pose);
    body->bone(HumanBone::RightLowerLeg)->setLocalPosition({0, -0.3f, 0.1f});
    body->poser().write(pose);
    same("one bone moved by hand");

    HumanPose other = pose;
    other.muscles.at(findMuscle("Left Forearm Stretch")) = 0.6f;
    other.muscles.at(findMuscle("Right Upper Leg Front-Back")) = -0.4f;
    // Both poses fit in what the poser keeps, so from the second round on their rotations may come
    // from there.
    for (int round = 0; round < 3; ++round) {
        body->poser().write(other);
        body->poser().write(pose);
        same("another pose written in between");
    }
    body->poser().write(other);
    // Turned between two writes, this bone no longer holds what the poser last gave it for either
    // pose.
    body->bone(HumanBone::LeftLowerArm)->setLocalRotation(Quat::euler(0, 0, 40));
    body->poser().write(pose);
    body->poser().write(other);
    body->poser().write(pose);
    same("another pose in between, one bone turned by hand");
    // One set more than the poser keeps, so an older one has to give way.
    pose.muscles.at(findMuscle("Right Upper Leg Front-Back")) = 0.2f;
    body->poser().write(pose);
    same("a third pose");
}

// Within its mask a masked blend is the plain blend, to the bit, and outside it nothing moves.
TEST(HumanPoseBlend, AMaskedBlendMovesOnlyTheMaskedBonesAsAPlainBlendWould) {
    Rng rng(9);
    HumanPose from, to;
    for (int muscle = 0; muscle < kMuscleCount; ++muscle) {
        from.muscles[muscle] = rng.range(-1.0f, 1.0f);
        to.muscles[muscle] = rng.range(-1.0f, 1.0f);
    }
    to.bodyPosition = {0.1f, 0.9f, -0.2f};
    to.bodyRotation = Quat::euler(10, 20, 5);
    HumanPose plain = from;
    plain.blendTowards(to, 0.37f);
    for (const BodyMask& mask :
         {BodyMask::all(), BodyMask::from(LeftShoulder), BodyMask::from(RightLittleDistal), BodyMask::none()}) {
        HumanPose masked = from;
        masked.blendTowards(to, 0.37f, mask);
        for (int muscle = 0; muscle < kMuscleCount; ++muscle) {
            const float wanted = mask.has(boneOfMuscle(muscle)) ? plain.muscles[muscle] : from.muscles[muscle];
            ASSERT_EQ(std::bit_cast<uint32_t>(masked.muscles[muscle]), std::bit_cast<uint32_t>(wanted))
                << muscleName(muscle);
        }
        // The body's rotation belongs to no muscle; it follows whether the mask has the hips.
        EXPECT_EQ(masked.bodyRotation, mask.has(Hips) ? plain.bodyRotation : from.bodyRotation);
    }
}

// A poser keeps the muscles each bone's last rotation gave, so a bone turned since must be read again, and the rest
// read as a first read would.
TEST_F(HumanPoseTest, APoseReadAgainIsWhatAFirstReadGives) {
    const Ref<Animator> body = makeBody();
    Rng rng(5);
    contort(*body, rng, 60);
    const auto same = [&](const char* after) {
        HumanPose kept, fresh;
        body->poser().read(kept);
        // A new poser on the same bones has nothing kept, so it has to work out every muscle.
        HumanPoser(body->skeleton(), *body->transform()).read(fresh);
        EXPECT_EQ(kept.muscles, fresh.muscles) << after;
        EXPECT_EQ(kept.bodyRotation, fresh.bodyRotation) << after;
    };
    same("the first read");
    same("read again");
    body->bone(LeftLowerArm)->setLocalRotation(Quat::euler(0, 0, 40));
    same("an elbow bent");
    contort(*body, rng, 60);
    same("every bone turned");
}

TEST_F(HumanPoseTest, APoseIsTheSameOnABodyModelledDifferently) {
    const Ref<Animator> source = makeBody();
    const Ref<Animator> target = makeBody(smallShapeInAPose());
    Rng rng(2);
    contort(*source, rng, 60);
    HumanPose pose;
    source->poser().read(pose);
    target->poser().write(pose);

    // Directions are compared, not positions, since the limbs differ in length. Each bone listed
    // has its next joint right after it in the enum, as pointing() needs.
    for (const HumanBone bone :
         {Spine, LeftUpperArm, RightLowerArm, LeftUpperLeg, RightLowerLeg, RightIndexProximal, LeftThumbIntermediate})
        EXPECT_LT(angle(pointing(*source, bone), pointing(*target, bone)), 0.5f) << nameOf(bone);
    // Turning the source's bones left its hips at standing height, so the target's hips must be at
    // the target's own standing height, not the source's.
    EXPECT_NEAR(target->bone(Hips)->position().y, target->skeleton()->hipHeight(), 1e-4f);
}

TEST_F(HumanPoseTest, MusclesDoWhatTheirNamesSay) {
    const Ref<Animator> body = makeBody();
    // Gives the angle between the bone before the joint and the one after it, so 0 is a straight
    // limb.
    const auto bendAt = [&](HumanBone joint, const HumanPose& pose) {
        body->poser().write(pose);
        return angle(pointing(*body, joint + -1), pointing(*body, joint));
    };
    EXPECT_LT(bendAt(RightLowerArm, withMuscle("Right Forearm Stretch", 1)), 0.1f);
    EXPECT_GT(bendAt(RightLowerArm, withMuscle("Right Forearm Stretch", 0.6f)), 30);
    EXPECT_LT(bendAt(LeftIndexIntermediate, withMuscle("Left Index 2 Stretched", 1)), 0.1f);
    EXPECT_NEAR(bendAt(LeftIndexIntermediate, withMuscle("Left Index 2 Stretched", -1)), 105, 0.1f);

    struct Case {
        const char* muscle;
        float value;
        HumanBone moved;
        Vec3 way;
    };
    // Each row sets one muscle on the T-pose and names the way a joint further down goes. The
    // T-pose has straight elbows and knees, so a stretch of 0 is a bend here and not rest. A dot
    // product over 0.5 means within 60 degrees of that way.
    for (const Case& each : {Case{"Left Arm Down-Up", 1, LeftLowerArm, Vec3::up()},
                             Case{"Right Arm Down-Up", -0.6f, RightLowerArm, Vec3::down()},
                             Case{"Right Forearm Stretch", 0, RightHand, Vec3::forward()},
                             Case{"Left Lower Leg Stretch", 0, LeftFoot, Vec3::back()},
                             Case{"Right Upper Leg Front-Back", -1, RightLowerLeg, Vec3::forward()},
                             Case{"Spine Left-Right", 1, Head, Vec3::right()},
                             Case{"Right Middle 1 Stretched", -1, RightMiddleDistal, Vec3::down()},
                             Case{"Left Thumb Spread", -1, LeftThumbDistal, Vec3::down()}}) {
        body->poser().write(HumanPose::tPose());
        const Vec3 before = body->bone(each.moved)->position();
        body->poser().write(withMuscle(each.muscle, each.value, HumanPose::tPose()));
        EXPECT_GT(dot((body->bone(each.moved)->position() - before).normalized(), each.way), 0.5f) << each.muscle;
    }
}

TEST_F(HumanPoseTest, AMirroredPoseIsTheMirrorImage) {
    const Ref<Animator> body = makeBody();
    const Ref<Animator> twin = makeBody();
    Rng rng(3);
    contort(*body, rng, 50);
    // A sideways shift gives the mirror something to negate in the body's position as well as in
    // its muscles.
    body->bone(Hips)->translate({0.3f, 0, 0});
    HumanPose pose;
    body->poser().read(pose);
    pose.mirror();
    twin->poser().write(pose);
    for (int index = 0; index < kHumanBoneCount; ++index)
        EXPECT_TRUE(isNear(twin->bone(opposite(humanBone(index)))->position(),
                           body->bone(humanBone(index))->position() * Vec3(-1, 1, 1)));
}

TEST_F(HumanPoseTest, LimbsReachTheirTargets) {
    const Ref<Animator> body = makeBody();
    Transform& shoulder = *body->bone(LeftUpperArm);
    Transform& elbow = *body->bone(LeftLowerArm);
    Transform& hand = *body->bone(LeftHand);
    const Vec3 target(-0.25f, 1.35f, 0.3f);

    // A straight arm has no bend of its own to follow, so the hint to the left decides where the
    // elbow goes.
    solveTwoBone(shoulder, elbow, hand, {.position = target, .hint = {-2, 1.4f, 0}, .hintWeight = 1});
    EXPECT_TRUE(isNear(hand.position(), target)) << "from a straight arm";
    EXPECT_LT(elbow.position().x, -0.4f);

    // Starts with the hand on the target, where the first solve left it: half the weight takes it
    // half of the 0.2 upwards.
    solveTwoBone(shoulder, elbow, hand, {.position = target + Vec3(0, 0.2f, 0), .weight = 0.5f});
    EXPECT_TRUE(isNear(hand.position(), target + Vec3(0, 0.1f, 0)));

    // A target 5 away is too far, so the arm straightens towards it and the hand stops at the
    // arm's length, 0.575.
    solveTwoBone(shoulder, elbow, hand, {.position = shoulder.position() + Vec3::forward() * 5});
    EXPECT_TRUE(isNear(hand.position(), shoulder.position() + Vec3::forward() * 0.575f)) << "out of reach";

    // The poser's own reach has to leave the arm in a bend without sideways sway at the elbow,
    // which reading the pose back shows.
    body->poser().reach(Limb::LeftHand, target, {-1, 0, 0});
    HumanPose pose;
    body->poser().read(pose);
    EXPECT_TRUE(isNear(hand.position(), target));
    EXPECT_NEAR(pose.muscles[findMuscle("Left Forearm Sway")], 0, 1e-3f) << "the elbow bends only about its hinge";
}

} // namespace
