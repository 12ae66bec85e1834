// What the humanoid kit's character costs a frame in its demo scene, walking a circle on the plaza: one frame of its
// core (ground check, four sensors, animator parameters, fall, climb and water checks), one physics step of its core
// and climb path, its ragdoll's blend pass, its controls with the aim pose and its feet's ground rays and IK goals,
// timed alone after each frame. An NPC patrolling its waypoint group is timed the same way, with its brain in place of
// the controls. Each one's share is 0.05 ms a frame and no allocation once warmed.

#include "GameStart.h"
#include "Measure.h"
#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Pelvra::Player;

Ref<HumanoidCore> coreOfType(HumanoidCore::Type type) {
    for (const Ref<HumanoidCore>& core : Find::all<HumanoidCore>())
        if (core->humanoidType == type) return core;
    return nullptr;
}

void kitCharacter(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kHumanoid);
    Time::setPhysicsStep(float(bench::kFrame));
    bench::frames(90);
    const Ref<HumanoidCore> core = coreOfType(HumanoidCore::Type::Player);
    if (!core) {
        state.SkipWithError("the scene has no kit character");
        return;
    }
    const Ref<ThirdPersonControls> controls = core->get<ThirdPersonControls>();
    const Ref<HumanoidRagdoll> ragdoll = core->humanoidRagdoll;
    const Ref<TransformPathMaker> path = core->pathMaker;
    const Ref<IKControl> ik = core->ikControl;
    // Nobody is at the keys: the circle is walked by writing his wish, as the controls would.
    controls->setEnabled(false);
    const auto wish = [&](int64_t frame) {
        const float angle = float(frame) * 0.01f;
        core->moveAxis = {std::sin(angle), 0, std::cos(angle)};
        core->yAxis = 1;
    };
    for (int frame = 0; frame < 60; ++frame) {
        wish(frame);
        bench::frames(1);
    }
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        core->onUpdate();
        core->onPhysicsStep();
        path->onPhysicsStep();
        ragdoll->onLateUpdate();
        controls->onUpdate();
        controls->onLateUpdate();
        ik->onPhysicsStep();
        ik->onAnimatorIk(0);
        wish(frame + 60);
    });
    if (!core->rb || core->rb->velocity().flat().length() < 2) state.SkipWithError("he did not walk on");
    Loop::reset();
}
BENCHMARK(kitCharacter)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

void kitNpc(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kHumanoid);
    Time::setPhysicsStep(float(bench::kFrame));
    // Long enough for every NPC to have planned and walked a few of its points.
    bench::frames(1200);
    const Ref<HumanoidCore> core = coreOfType(HumanoidCore::Type::Npc);
    const Ref<Pelvra::Npc::NpcBehaviour> brain = core ? core->get<Pelvra::Npc::NpcBehaviour>() : nullptr;
    if (!brain) {
        state.SkipWithError("the scene has no NPC");
        return;
    }
    const Ref<HumanoidRagdoll> ragdoll = core->humanoidRagdoll;
    const Ref<IKControl> ik = core->ikControl;
    bench::timeAfterEachFrame(state, [&](int64_t) {
        core->onUpdate();
        core->onPhysicsStep();
        ragdoll->onLateUpdate();
        brain->onUpdate();
        brain->onLateUpdate();
        ik->onPhysicsStep();
        ik->onAnimatorIk(0);
    });
    if (brain->aiType != Pelvra::Npc::NpcBehaviour::AITarget::Waypoints) state.SkipWithError("it left its rounds");
    Loop::reset();
}
BENCHMARK(kitNpc)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
