/*
 * Times one animator update on a humanoid built from random clips, called directly instead of
 * through the loop. The graph, skeleton and goal-setting behaviour are set up once, and the timed
 * part then advances the animator by a sixtieth of a second and reads each bone.
 */
#include "allocations/AllocationCounter.h"
#include "engine/Prelude.h"
#include "engine/animation/Animator.h"

#include <benchmark/benchmark.h>

namespace {

struct AllGoals : Behaviour {
    void onAnimatorIk(int) {
        IkPass& ik = get<Animator>()->ik();
        for (const Limb limb : kLimbs) {
            IkGoal& goal = ik.goal(limb);
            // Starts from the position the goal already holds and shifts it by 0.05 up and 0.02
            // along z.
            goal = {goal.position + Vec3(0, 0.05f, 0.02f), goal.rotation, 1, 1};
        }
        ik.look() = {{3, 2, 10}, 1, 0.1f, 0.5f, 0.5f};
    }
};

// Draws from the caller's generator, so successive clips differ while a fixed seed repeats the
// same set each run.
Asset<AnimationClip> busyClip(Rng& rng) {
    std::vector<ClipFrame> frames(31);
    for (ClipFrame& frame : frames)
        for (float& muscle : frame.pose.muscles) muscle = rng.range(-0.5f, 0.5f);
    return makeAsset<AnimationClip>(ClipSettings{.name = "busy", .looping = true}, std::move(frames));
}

/// A blend of two clips under a masked layer, four limbs and a look solved, and every bone's world matrix brought up
/// to date. The budget is 40 µs, with no allocation.
void humanoidWithIk(benchmark::State& state) {
    Rng rng(1);
    // The clips sit at 0 and 1 on "pace", which the graph starts at 0.4, so both contribute to the
    // pose.
    const AnimatorState gait{
        .name = "gait", .clips = {{busyClip(rng), {0, 0}}, {busyClip(rng), {1, 0}}}, .blendX = "pace"};
    const AnimatorState arms{.name = "arms", .clips = {{busyClip(rng)}}};
    const std::vector<AnimatorLayer> layers{
        {"base", {gait}},
        {.name = "upper", .states = {arms}, .mask = BodyMask::from(HumanBone::Spine), .weight = 0.5f}};

    const Ref<SceneObject> model = SceneObject::create("model");
    const auto skeleton = makeAsset<HumanSkeleton>("body", HumanShape::standard());
    const auto bones = skeleton->createBones(*model->transform());
    const Ref<Animator> animator = model->add<Animator>();
    animator->setSkeleton(skeleton);
    animator->setGraph(makeAsset<AnimatorGraph>(
        "graph", std::vector<AnimatorParameter>{{"pace", ParameterKind::Float, 0.4f}}, layers));
    model->add<AllGoals>();
    // Evaluated once before counting, so that first-use work stays out of the figures.
    animator->evaluate(0);

    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        animator->evaluate(1.0f / 60);
        // Reading the matrix makes its computation part of the timed work, and DoNotOptimize keeps
        // the read from being dropped.
        for (const Transform* bone : bones) benchmark::DoNotOptimize(bone->localToWorld());
        allocations += allocationCount() - before;
    }
    // A total over the whole run, not an average, so even a single allocation shows.
    state.counters["allocations"] = double(allocations);
    Loop::reset();
}
BENCHMARK(humanoidWithIk)->Unit(benchmark::kMicrosecond);

} // namespace
