// What the humanoid kit's character costs a frame in its demo scene, walking a circle on the plaza with a pistol drawn:
// one frame of its core (ground check, four sensors, animator parameters, fall, climb and water checks), one physics
// step of its core, climb path and weapon, its ragdoll's blend pass, its controls with the aim pose, its feet's ground
// rays and IK goals, its footsteps, emotes and pick-up, and the kit manager's HUD, timed alone after each frame. An NPC
// patrolling its waypoint group is timed the same way, with its brain in place of the controls. Each one's share is
// 0.05 ms a frame and no allocation once warmed.

#include "GameStart.h"
#include "Measure.h"
#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEmotes.h"
#include "game/kits/pelvra/HumanoidFootsteps.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/hud/GameManager.h"
#include "game/kits/pelvra/items/HumanoidPickup.h"
#include "game/kits/pelvra/items/ItemPickup.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Pelvra::Player;

/// Takes what the frame moved, every character's animated bone bodies among them, into the physics world, as the next
/// physics step would; otherwise the first ray timed would pay for all the scene's moves, the others' too.
void settle() {
    Physics::sync();
}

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
    const Ref<HumanoidFootsteps> steps = core->get<HumanoidFootsteps>();
    const Ref<HumanoidEmotes> emotes = core->get<HumanoidEmotes>();
    const Ref<HumanoidPickup> hands = core->transformToRotate->get<HumanoidPickup>();
    const Ref<Pelvra::Core::GameManager> manager = Pelvra::Core::GameManager::Instance();
    // The first weapon lying on the plaza, taken as its pickup would and drawn.
    Ref<Pelvra::Weapon::WeaponBase> weapon;
    for (const Ref<Pelvra::Core::ItemPickup>& item : Find::all<Pelvra::Core::ItemPickup>())
        if (item->weaponBase && !weapon) {
            weapon = item->weaponBase;
            item->setEnabled(false);
        }
    if (!steps || !emotes || !hands || !manager || !weapon) {
        state.SkipWithError("the kit character's trappings are missing");
        return;
    }
    core->humanoidInventory->AddWeapon(weapon);
    core->ToggleWeapon();
    // His source stays on: each step starts one of the audio system's voices made ahead.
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
    int framesHeard = 0;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t frame) {
            core->onUpdate();
            core->onPhysicsStep();
            path->onPhysicsStep();
            ragdoll->onLateUpdate();
            controls->onUpdate();
            controls->onLateUpdate();
            ik->onPhysicsStep();
            ik->onAnimatorIk(0);
            weapon->onPhysicsStep();
            steps->onUpdate();
            emotes->onUpdate();
            hands->onUpdate();
            manager->onUpdate();
            framesHeard += core->audioSource && core->audioSource->isPlaying();
            wish(frame + 60);
        },
        "allocations", settle);
    if (!core->rb || core->rb->velocity().flat().length() < 2) state.SkipWithError("he did not walk on");
    if (!core->equippedWeapon) state.SkipWithError("he put his weapon away");
    if (framesHeard < 100) state.SkipWithError("his steps were not heard");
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
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            core->onUpdate();
            core->onPhysicsStep();
            ragdoll->onLateUpdate();
            brain->onUpdate();
            brain->onLateUpdate();
            ik->onPhysicsStep();
            ik->onAnimatorIk(0);
        },
        "allocations", settle);
    if (brain->aiType != Pelvra::Npc::NpcBehaviour::AITarget::Waypoints) state.SkipWithError("it left its rounds");
    Loop::reset();
}
BENCHMARK(kitNpc)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
