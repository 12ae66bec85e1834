/*
 * Plays small hand-made graphs on a standard body and checks the pose that reaches its bones.
 * Clips from level() hold all muscles at one number, so a blend becomes plain arithmetic and one
 * muscle is enough to check it. The fixture owns the body and a string that gathers its event
 * names; a test sets a graph, advances time by frames or by direct evaluation, and then reads
 * states, muscles or parameters. Inverse kinematics, constraints and culling are checked on the
 * bones' transforms instead.
 */
#include "TestBodies.h"

#include "allocations/AllocationCounter.h"
#include "engine/animation/constraints/AimConstraint.h"
#include "engine/animation/constraints/ConstraintRig.h"
#include "engine/animation/constraints/ParentConstraint.h"
#include "engine/animation/constraints/RotationConstraint.h"
#include "engine/animation/constraints/TwoBoneConstraint.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {

using enum HumanBone;

/// Holds every muscle at one value, so that a blend can be read off any of them.
Asset<AnimationClip> level(float value, std::vector<AnimationEvent> events = {}, bool looping = true) {
    ClipFrame frame;
    frame.pose.muscles.fill(value);
    // The name is the value as text, so level(0.6f) is called "0.6", and a test can replace it by
    // that name. Both frames are alike, which keeps the pose the same at whatever time the clip is
    // sampled.
    return makeAsset<AnimationClip>(
        ClipSettings{.name = fmt::format("{}", value), .looping = looping, .events = std::move(events)},
        std::vector(2, frame));
}

struct Reacher : Behaviour {
    Vec3 target;

    void onAnimatorIk(int) {
        IkPass& ik = get<Animator>()->ik();
        ik.goal(Limb::RightHand) = {target, Quat::euler(10, 20, 30), 1, 1};
        // The point is so far off along the diagonal that the head's own place hardly matters: its
        // forward must come out close to (1, 0, 1).
        ik.look() = {.target = {100, 1.7f, 100}, .weight = 1, .bodyWeight = 0.3f};
    }
};

class AnimatorTest : public EngineTest {
protected:
    // The body is built by its member initialiser, so it already exists when this runs. Each event
    // adds its name and a space, which makes both order and repeats visible in one string.
    AnimatorTest() {
        Animator::install();
        body->eventReached.add([this](const std::string& name) { events += name + " "; });
    }

    void useLayers(std::vector<AnimatorLayer> layers) {
        body->setGraph(makeAsset<AnimatorGraph>(
            "test", std::vector<AnimatorParameter>{{"X"}, {"Go", ParameterKind::Trigger}}, std::move(layers)));
    }

    float shown(HumanBone bone = Spine) const {
        HumanPose pose;
        body->poser().read(pose);
        return pose.muscles[firstMuscleOf(bone)];
    }

    Ref<Animator> body = makeBody();
    std::string events;
};

TEST_F(AnimatorTest, ATriggerCrossFadesOnceAndAnInterruptionDoesNotJump) {
    useLayers({{"Base",
                {{.name = "A", .clips = {{level(0)}}, .transitions = {{"B", {{"Go"}}, 1}}},
                 {.name = "B", .clips = {{level(0.8f)}}, .transitions = {{"C", {{"Go"}}, 1}}, .group = "Inner"},
                 {.name = "C", .clips = {{level(-0.4f)}}}}}});
    body->fire("Go");
    // Thirty frames are half of the one-second fade, so the pose is half of 0.8. B must still be
    // the next state: had the trigger outlived its first use, B's own transition would have led on
    // to C.
    frame(30);
    EXPECT_TRUE(body->currentState(0).is("A"));
    EXPECT_TRUE(body->nextState(0).is("Base.Inner.B"));
    EXPECT_NEAR(body->nextState(0).normalizedTime, 0.5f, 0.01f);
    EXPECT_NEAR(shown(), 0.4f, 0.01f);

    // Fired in the middle of the fade. The new fade starts from the blended 0.4, not from A or B,
    // and its first frame covers 1/60 of the way to -0.4: 0.4 - 0.8 / 60 is about 0.387.
    body->fire("Go");
    frame();
    EXPECT_NEAR(shown(), 0.39f, 0.01f);
    frame(149);
    EXPECT_FALSE(body->inTransition(0));
    EXPECT_NEAR(body->currentState(0).normalizedTime, 2.5f, 0.01f) << "time is not wrapped";
    EXPECT_NEAR(shown(), -0.4f, 1e-3f);
}

TEST_F(AnimatorTest, BlendTreesLayersAndMixersStack) {
    useLayers({{"Base",
                {{.name = "Tree",
                  .clips = {{level(0), {0, 0}}, {level(0.2f), {1, 0}}, {level(0.6f), {3, 0}}},
                  .blendX = "X"}}},
               {.name = "Arm",
                .states = {{.name = "Empty"}, {.name = "Wave", .clips = {{level(-0.5f)}}}},
                .mask = BodyMask::from(LeftShoulder)}});
    // Beyond the outermost clips X is held to the nearest one, so -1 gives 0 and 9 gives 0.6. In
    // between, the two neighbours share the weight: 2 lies halfway from 1 to 3, giving (0.2 + 0.6)
    // / 2 = 0.4. The arm layer's state without a clip leaves this untouched. The row with 2 comes
    // last because the checks below build on its 0.4.
    for (const auto& [x, expected] : {std::pair{-1.0f, 0.0f}, {0.5f, 0.1f}, {9.0f, 0.6f}, {2.0f, 0.4f}}) {
        body->setFloat("X", x);
        body->evaluate(0);
        EXPECT_NEAR(shown(LeftHand), expected, 1e-3f) << x;
    }

    body->play("Wave", 1);
    body->evaluate(0);
    EXPECT_NEAR(shown(LeftHand), -0.5f, 1e-3f);
    EXPECT_NEAR(shown(RightHand), 0.4f, 1e-3f);

    // With both neighbours of X = 2 now at 0.2, the tree gives 0.2. The mixer's tracks average by
    // weight, (3 * 0.9 + 0.5) / 4 = 0.8, and its own weight of 0.5 mixes that evenly with the
    // graph.
    ASSERT_TRUE(body->replaceClip("0.6", level(0.2f)));
    auto mixer = body->addMixer(2);
    mixer->tracks = {{level(0.9f), 3}, {level(0.5f), 1}};
    mixer->weight = 0.5f;
    body->evaluate(0);
    EXPECT_NEAR(shown(), (0.2f + 0.8f) / 2, 1e-3f);
    // The handle keeps the mixer in play; letting go of it returns the body to its graph alone.
    mixer.reset();
    body->evaluate(0);
    EXPECT_NEAR(shown(), 0.2f, 1e-3f);
}

TEST_F(AnimatorTest, EventsComeOnceAPass) {
    useLayers({{"Base",
                {{.name = "Loop", .clips = {{level(0, {{0, "start"}, {0.5f, "middle"}})}}},
                 {.name = "Once", .clips = {{level(0, {}, false)}}, .events = {{1, "end"}}}}}});
    // Stops short of 2 seconds, where the loop would report a third "start". The second state does
    // not loop, so its end event comes once although time runs on to 3.
    run(1.8);
    body->play("Once");
    run(3);
    EXPECT_EQ(events, "start middle start middle end ");
}

TEST_F(AnimatorTest, ClipCurvesDriveTheirParametersBlendedLikeTheClips) {
    // A foot's weight: down for the first half of each pass, up for the second; the other clip holds it at 1.
    const Asset<AnimationClip> stepping = AnimationClip::withCurves(
        *level(0), "Stepping", {{AnimationId("Y").hash, Curve::polyline({{0, 1}, {0.5f, 1}, {0.51f, 0}, {1, 0}})}});
    const Asset<AnimationClip> standing =
        AnimationClip::withCurves(*level(0), "Standing", {{AnimationId("Y").hash, Curve::constant(1)}});
    body->setGraph(makeAsset<AnimatorGraph>(
        "test", std::vector<AnimatorParameter>{{"X"}, {"Y"}},
        std::vector<AnimatorLayer>{
            {"Base", {{.name = "Tree", .clips = {{stepping, {0, 0}}, {standing, {1, 0}}}, .blendX = "X"}}}}));
    // X starts at 0, so only the stepping clip counts: at 0.25 its curve is 1, and at 0.75 it is
    // 0. Moving X to 0.5 averages that 0 with the standing clip's 1.
    body->evaluate(0.25f);
    EXPECT_NEAR(body->parameter("Y"), 1, 1e-3f);
    body->evaluate(0.5f);
    EXPECT_NEAR(body->parameter("Y"), 0, 1e-3f);
    body->setFloat("X", 0.5f);
    body->evaluate(0);
    EXPECT_NEAR(body->parameter("Y"), 0.5f, 1e-3f);
    // A clip without curves leaves the parameter to whoever writes it.
    body->setGraph(
        makeAsset<AnimatorGraph>("plain", std::vector<AnimatorParameter>{{"Y"}},
                                 std::vector<AnimatorLayer>{{"Base", {{.name = "Still", .clips = {{level(0)}}}}}}));
    body->setFloat("Y", 0.3f);
    body->evaluate(0.4f);
    EXPECT_NEAR(body->parameter("Y"), 0.3f, 1e-6f);
}

TEST_F(AnimatorTest, RootMotionArrivesWholeScaledAndMirrored) {
    const Ref<Animator> actor = makeBody(HumanShape::standard().scaled(0.5f));
    // Baked on a half-size body, the path ends at (1, 0, 2), turned by 200 degrees. A full-size
    // body covers twice that, and mirroring negates the sideways travel and the turn: (-2, 0, 4)
    // and -200, which reads as 160.
    const auto veer = AnimationClip::bake({.name = "veer"}, actor->poser(), [&](float t) {
        actor->transform()->setPose(Vec3(t * t, 0, 2 * t), Quat::euler(0, 200 * t, 0));
    });
    useLayers(
        {{"Base",
          {{.name = "Idle", .clips = {{level(0)}}}, {.name = "Veer", .clips = {{.clip = veer, .mirrored = true}}}}}});
    body->setMovesRoot(true);
    body->play("Veer", 0, 0.3f);
    run(2);
    EXPECT_TRUE(isNear(body->transform()->position(), {-2, 0, 4}, 0.01f));
    EXPECT_NEAR(body->transform()->eulerAngles().y, 160, 0.1f);

    const auto stroll =
        AnimationClip::bake({.name = "stroll", .length = 0.5f, .looping = true}, body->poser(), [&](float t) {
            body->transform()->setPosition({0, 0, t});
        });
    // The baking callback gets the fraction of the clip, not seconds, so each half-second pass
    // travels 1. From 0.75 to 3.25 is 2.5 passes across three loop seams, and the average speed is
    // 1 / 0.5 = 2.
    EXPECT_NEAR(stroll->rootMotion(0.75f, 3.25f).travel.z * body->humanScale(), 2.5f, 1e-3f);
    EXPECT_NEAR(stroll->averageVelocity().z * body->humanScale(), 2, 1e-3f);
}

TEST_F(AnimatorTest, IkIsSolvedEachFrameWithoutAllocatingAndNothingPilesUp) {
    const Ref<Animator> copy = clone(body);
    copy->add<Reacher>()->target = {0.3f, 1.3f, 0.3f};
    frame();
    const Vec3 knee = copy->bone(LeftLowerLeg)->position();
    // Disturbs the leg after the knee's place was noted. The next evaluation has to put it back,
    // which it would not do by turning bones from where they last stood. The frame above also gets
    // first-time allocations over before the counting begins.
    copy->bone(LeftUpperLeg)->rotate(Quat::euler(40, 0, 0));
    copy->bone(LeftLowerLeg)->translate({0, 1, 0});

    const uint64_t allocations = allocationCount();
    copy->evaluate(0.01f);
    EXPECT_EQ(allocationCount(), allocations);
    EXPECT_TRUE(isNear(copy->bone(LeftLowerLeg)->position(), knee));
    EXPECT_TRUE(isNear(copy->bone(RightHand)->position(), {0.3f, 1.3f, 0.3f}));
    EXPECT_LT(angle(copy->bone(RightHand)->rotation(), Quat::euler(10, 20, 30)), 0.1f);
    EXPECT_LT(angle(copy->bone(Head)->forward(), Vec3(1, 0, 1)), 0.5f);
    EXPECT_LT(angle(body->bone(Head)->forward(), Vec3::forward()), 0.1f) << "a clone has bones of its own";
}

TEST_F(AnimatorTest, ConstraintsRunInHierarchyOrder) {
    const auto marker = [](Vec3 position) {
        const Ref<Transform> placed = SceneObject::create("target")->transform();
        placed->setPosition(position);
        return placed;
    };
    body->add<ConstraintRig>();
    // The hips come before the leg. Run the other way round, moving the hips would carry the foot
    // off the target its leg had just reached.
    const auto hips = SceneObject::create("hips", body)->add<ParentConstraint>();
    hips->bone = body->bone(Hips);
    hips->target = marker({0, 0.7f, -0.2f});
    const auto leg = SceneObject::create("leg", body)->add<TwoBoneConstraint>();
    leg->setChainEndingAt(*body->bone(LeftFoot));
    leg->target = marker({-0.2f, 0.2f, 0});
    const auto head = SceneObject::create("head", body)->add<AimConstraint>();
    head->bone = body->bone(Head);
    head->target = marker({100, 1.4f, 0});
    // The target lies about 90 degrees to the right, so the turn has to stop at this limit.
    head->widestTurn = 50;
    const auto hand = SceneObject::create("hand", body)->add<RotationConstraint>();
    hand->bone = body->bone(RightHand);
    hand->target = marker({0, 0, 0});
    hand->target->setRotation(Quat::euler(0, 90, 0));
    hand->rotationOffset = Quat::euler(20, 0, 0);

    frame(3);
    EXPECT_LT(angle(body->bone(RightHand)->rotation(), Quat::euler(0, 90, 0) * Quat::euler(20, 0, 0)), 0.5f);
    EXPECT_TRUE(isNear(body->bone(Hips)->position(), {0, 0.7f, -0.2f}));
    EXPECT_TRUE(isNear(body->bone(LeftFoot)->position(), {-0.2f, 0.2f, 0}));
    EXPECT_GT(body->bone(LeftLowerLeg)->position().z, 0) << "the knee bends forward";
    EXPECT_NEAR(angle(body->bone(Head)->forward(), Vec3::forward()), 50, 0.5f);
}

TEST_F(AnimatorTest, ABrokenGraphIsRefused) {
    // Each graph has a single mistake: an unknown target state, then an unknown parameter on a
    // transition whose target exists. The last case has no bones under its object for the skeleton
    // to bind to.
    EXPECT_THROW(useLayers({{"Base", {{.name = "A", .transitions = {{"Nowhere"}}}}}}), std::invalid_argument);
    EXPECT_THROW(useLayers({{"Base", {{.name = "A", .transitions = {{"A", {{"Unknown"}}}}}}}}), std::invalid_argument);
    EXPECT_THROW(SceneObject::create("boneless")->add<Animator>()->setSkeleton(body->skeleton()),
                 std::invalid_argument);
}

// A body culled to its pose keeps its clip running out of view, so the frame it comes into view it stands, to the
// bit, as one posed every frame does.
TEST_F(AnimatorTest, ABodyCulledOutOfViewComesIntoViewPosedAsOnePosedEveryFrame) {
    installRender();
    Window::setSize(160, 120);
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    camera->transform()->setPosition({0, 1, -10});
    ClipFrame bent, other;
    for (int muscle = 0; muscle < kMuscleCount; ++muscle) {
        bent.pose.muscles[muscle] = 0.01f * float(muscle % 37) - 0.2f;
        other.pose.muscles[muscle] = 0.3f - 0.013f * float(muscle % 29);
    }
    const Asset<AnimationClip> sway = makeAsset<AnimationClip>(
        ClipSettings{.name = "Sway", .length = 1.3f, .looping = true}, std::vector{bent, other, bent});
    const Ref<Animator> culled = makeBody();
    const Ref<Animator> always = body;
    std::vector<std::shared_ptr<ClipMixer>> mixers;
    for (const Ref<Animator>& each : {culled, always}) {
        // The handles are kept in a vector because dropping one would end its mixer. Both clips
        // start at the same time, so a difference between the bodies comes from culling.
        mixers.push_back(each->addMixer(1));
        mixers.back()->tracks[0] = {.clip = sway, .weight = 1, .time = 0.1f};
        MeshRenderer::addTo(*SceneObject::create("Skin", each->transform()), primitives::cube(),
                            {Material::unlit("Plain", Color::red())});
    }
    culled->setCulling(AnimatorCulling::Pose);
    const auto bonesAlike = [&] {
        for (int bone = 0; bone < kHumanBoneCount; ++bone) {
            const Transform& one = *culled->bone(humanBone(bone));
            const Transform& two = *always->bone(humanBone(bone));
            const auto bits = [](const auto& value) {
                std::array<std::uint32_t, sizeof value / 4> words;
                std::memcpy(words.data(), &value, sizeof value);
                return words;
            };
            // Raw bits are compared, since == would let 0 and -0 pass as equal.
            if (bits(one.localRotation()) != bits(two.localRotation()) ||
                bits(one.localPosition()) != bits(two.localPosition()))
                return false;
        }
        return true;
    };
    frame(3);
    EXPECT_TRUE(bonesAlike()) << "in view";
    // Behind the camera, which stands at z = -10. Seventeen frames give the clip time to move on
    // while these bones stay.
    culled->transform()->setPosition({0, 0, -20});
    frame(17);
    EXPECT_FALSE(bonesAlike()) << "out of view, its bones keep still";
    culled->transform()->setPosition({0, 0, 0});
    frame();
    EXPECT_TRUE(bonesAlike()) << "back in view";
}

} // namespace
