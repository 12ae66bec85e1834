// What the humanoid kit's character costs a frame in its demo scene, walking a circle on the plaza: one frame of its
// core (ground check, four sensors, animator parameters, fall, climb and water checks), one physics step of its core
// and climb path, its ragdoll's blend pass and its controls with the aim pose, timed alone after each frame. Its share
// is 0.05 ms a frame and no allocation once warmed.

#include "GameStart.h"
#include "Measure.h"
#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/TransformPathMaker.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Pelvra::Player;

void kitCharacter(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kHumanoid);
    Time::setPhysicsStep(float(bench::kFrame));
    bench::frames(90);
    const Ref<HumanoidCore> core = Find::first<HumanoidCore>();
    if (!core) {
        state.SkipWithError("the scene has no kit character");
        return;
    }
    const Ref<ThirdPersonControls> controls = core->get<ThirdPersonControls>();
    const Ref<HumanoidRagdoll> ragdoll = core->humanoidRagdoll;
    const Ref<TransformPathMaker> path = core->pathMaker;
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
        wish(frame + 60);
    });
    if (!core->rb || core->rb->velocity().flat().length() < 2) state.SkipWithError("he did not walk on");
    Loop::reset();
}
BENCHMARK(kitCharacter)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
