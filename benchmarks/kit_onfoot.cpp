// What the on-foot kit's character costs a frame in its demo scene, walking a circle with the pistol held at the aim:
// one frame of its controller and brain (facing, animator parameters), one physics step (ground, movement), the
// animator pass's aim (head, spine and arms), its ragdoll controller, its cover controller, its aim switcher and mouse
// aim, its camera and crosshair, timed alone after each frame. Its share is 0.05 ms a frame and no allocation once
// warmed.

#include "GameStart.h"
#include "Measure.h"
#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/kqo/actions/KqoAimHelpers.h"
#include "game/kits/kqo/actions/KqoCoverController.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoCrosshair.h"
#include "game/kits/kqo/core/KqoRagdoller.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KqoTPS;

void kitOnFootCharacter(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kOnFoot);
    Time::setPhysicsStep(float(bench::kFrame));
    bench::frames(90);
    const Ref<KqoCharacterController> character = Find::first<KqoCharacterController>();
    const Ref<CameraSystems::KqoCameraController> camera = Find::first<CameraSystems::KqoCameraController>();
    const Ref<CameraSystems::KqoCrosshair> crosshair = Find::first<CameraSystems::KqoCrosshair>();
    const Ref<CameraSystems::CameraAimAssistent> assist = Find::first<CameraSystems::CameraAimAssistent>();
    const Ref<ActionScripts::KqoCoverController> cover =
        character ? character->get<ActionScripts::KqoCoverController>() : nullptr;
    const Ref<ActionScripts::KqoAimControlSwitcher> switcher =
        character ? character->get<ActionScripts::KqoAimControlSwitcher>() : nullptr;
    const Ref<ActionScripts::AimOnMousePosition> mouse =
        character ? character->get<ActionScripts::AimOnMousePosition>() : nullptr;
    if (!character || !camera || !crosshair || !assist || !character->Ragdoller || !cover || !switcher || !mouse) {
        state.SkipWithError("the scene has no kit character with its camera");
        return;
    }
    const Ref<KqoRagdoller> ragdoller = character->Ragdoller;
    // Nobody is at the keys: the circle is walked by writing his wish, as the controller would, the pistol at the aim.
    character->UseDefaultControllerInput = false;
    character->SwitchToItem(0, true);
    const auto wish = [&](int64_t frame) {
        const float angle = float(frame) * 0.01f;
        character->_Move(std::sin(angle), std::cos(angle), false);
        character->FiringMode = character->FiringModeIK = character->IsAiming = true;
        character->LookAtPosition =
            character->transform()->position() + Vec3{std::sin(angle), 0.1f, std::cos(angle)} * 10;
    };
    for (int frame = 0; frame < 60; ++frame) {
        wish(frame);
        bench::frames(1);
    }
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        character->onUpdate();
        character->onPhysicsStep();
        character->AnimatorIk(0);
        ragdoller->onUpdate();
        ragdoller->onLateUpdate();
        cover->onUpdate();
        switcher->onUpdate();
        mouse->onUpdate();
        assist->onUpdate();
        camera->onLateUpdate();
        crosshair->onLateUpdate();
        wish(frame + 60);
    });
    if (character->Velocity().flat().length() < 1) state.SkipWithError("he did not walk on");
    Loop::reset();
}
BENCHMARK(kitOnFootCharacter)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
