// What the on-foot kit's actions and effects cost a frame in its demo scene, the player walking a circle past the
// shed's door with the pistol in hand: his search for interactables, his footsteps, the drive action and the driving
// pose's pass, the prompt, the item panel, the hit marker and the round world's pull, timed alone after each frame.
// With the character's own frame they share his 0.05 ms; their part is held to 0.02 ms and no allocation once warmed.

#include "GameStart.h"
#include "Measure.h"
#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/kqo/actions/DriveVehicles.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/actions/VehicleAIRandomDestination.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/fx/GravitySphere.h"
#include "game/kits/kqo/fx/HitMarkerEffect.h"
#include "game/kits/kqo/fx/ProceduralDrivingAnimation.h"
#include "game/kits/kqo/ui/UIInteractMessages.h"
#include "game/kits/kqo/ui/UIItemInformation.h"
#include "game/police/cars/VehicleAI.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KqoTPS;

void kitOnFootActions(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kOnFoot);
    Time::setPhysicsStep(float(bench::kFrame));
    bench::frames(90);
    const Ref<KqoCharacterController> character = Find::first<KqoCharacterController>();
    const Ref<InteractionSystem::KqoInteractionSystem> search =
        character ? character->get<InteractionSystem::KqoInteractionSystem>() : nullptr;
    const Ref<FX::KqoFootstep> steps = character ? character->get<FX::KqoFootstep>() : nullptr;
    const Ref<ActionScripts::DriveVehicles> drive =
        character ? character->get<ActionScripts::DriveVehicles>() : nullptr;
    const Ref<FX::ProceduralDrivingAnimation> pose =
        character ? character->get<FX::ProceduralDrivingAnimation>() : nullptr;
    const Ref<UI::UIInteractMessages> prompt = Find::first<UI::UIInteractMessages>();
    const Ref<InventorySystem::UI::UIItemInformation> panel = Find::first<InventorySystem::UI::UIItemInformation>();
    const Ref<FX::HitMarkerEffect> marker = Find::first<FX::HitMarkerEffect>();
    const Ref<GravitySwitchSystem::GravitySphere> sphere = Find::first<GravitySwitchSystem::GravitySphere>();
    if (!search || !steps || !drive || !pose || !prompt || !panel || !marker || !sphere) {
        state.SkipWithError("the scene lacks the kit's actions");
        return;
    }
    // A circle of 5 m past the shed's door, so that the search finds it on part of the way.
    character->UseDefaultControllerInput = false;
    character->Teleport({-14, 0, 7.5f}, Vec3::forward());
    character->SwitchToItem(0, true);
    const auto wish = [&](int64_t frame) {
        const float angle = float(frame) * 0.01f;
        character->_Move(std::cos(angle), -std::sin(angle), false);
    };
    for (int frame = 0; frame < 60; ++frame) {
        wish(frame);
        bench::frames(1);
    }
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        search->onUpdate();
        steps->onUpdate();
        drive->onUpdate();
        pose->AnimatorIk();
        prompt->onLateUpdate();
        panel->onUpdate();
        marker->onUpdate();
        sphere->onUpdate();
        wish(frame + 60);
    });
    if (character->Velocity().flat().length() < 1) state.SkipWithError("he did not walk on");
    Loop::reset();
}
BENCHMARK(kitOnFootActions)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The yard's wandering car, as an AI car of the kits: its driver along the path and the destination it draws, with
// the path searches of each new point, timed alone after each frame over 30 s of driving. 0.02 ms, no allocation.
void kitOnFootCar(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kOnFoot);
    Time::setPhysicsStep(float(bench::kFrame));
    bench::frames(120);
    Ref<AI::VehicleAI> driver;
    for (const Ref<AI::VehicleAI>& ai : Find::all<AI::VehicleAI>())
        if (ai->enabled()) driver = ai;
    const Ref<AI::VehicleAIRandomDestination> wander = driver ? driver->get<AI::VehicleAIRandomDestination>() : nullptr;
    if (!wander) {
        state.SkipWithError("the scene has no wandering car");
        return;
    }
    const Ref<Transform> car = driver->transform();
    Vec3 last = car->position();
    float driven = 0;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            driver->onUpdate();
            wander->onUpdate();
        },
        "allocations",
        [&] {
            driven += distance(car->position(), last);
            last = car->position();
        });
    if (driven < 30) state.SkipWithError("the car did not drive on while measured");
    Loop::reset();
}
BENCHMARK(kitOnFootCar)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
