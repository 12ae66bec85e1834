/*
 * Describes the AI characters of the on-foot kit scene and holds the wall test that both kits
 * share. kitOnFootAiState walks the patrol characters and then the zombies, turns each one's state
 * into a word with stateOf, and lets entryOf build the common keys. Patrol entries then gain three
 * keys of their own. The `kitinvulnerable` command is the one part that changes the game, through
 * the player's health component.
 */
#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"
#include "content/physics/GameLayers.h"
#include "engine/Prelude.h"
#include "engine/physics/Collider.h"
#include "game/kits/kqo/ai/Kqo_AI_PatrolCharacter.h"
#include "game/kits/kqo/ai/Kqo_AI_Zombie.h"
#include "game/kits/kqo/ai/Kqo_AiAlert.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoItem.h"
#include "game/kits/kqo/input/KqoGameManager.h"

namespace drive {
namespace {

using namespace Kqo::CharacterSystem::AI;

// Both overloads map to the same four words, so a script can compare a patrol character and a
// zombie without regard to kind. A value outside the enum reads "patrol".
const char* stateOf(Kqo_AI_PatrolCharacter::PatrolStates state) {
    switch (state) {
    case Kqo_AI_PatrolCharacter::PatrolStates::Patrol: return "patrol";
    case Kqo_AI_PatrolCharacter::PatrolStates::MovingToPossibleTargetPosition: return "moving";
    case Kqo_AI_PatrolCharacter::PatrolStates::SearchingForLostTarget: return "searching";
    case Kqo_AI_PatrolCharacter::PatrolStates::Attacking: return "attacking";
    }
    return "patrol";
}

const char* stateOf(Kqo_AI_Zombie::ZombieState state) {
    switch (state) {
    case Kqo_AI_Zombie::ZombieState::Patrolling: return "patrol";
    case Kqo_AI_Zombie::ZombieState::Attacking: return "attacking";
    case Kqo_AI_Zombie::ZombieState::MoveToLastTargetPosition: return "moving";
    case Kqo_AI_Zombie::ZombieState::SearhLastTarget: return "searching";
    }
    return "patrol";
}

// Builds the part common to both kinds. State, target and alert come in as arguments because
// patrol characters and zombies keep them in types of their own, while the rest is read through
// the shared base.
Json entryOf(const KqoCharacterAIBase& ai, const char* kind, const char* state, const Ref<Collider>& target,
             bool alert) {
    Json entry = Json::object();
    entry.add("name", Json(ai.object()->name()));
    entry.add("kind", Json(kind));
    // Death replaces the state passed in, so a character who died while attacking reads "dead".
    // Without a Character the passed state stands.
    const bool dead = ai.Character && ai.Character->IsDead;
    entry.add("state", Json(dead ? "dead" : state));
    entry.add("target", target ? Json(target->object()->name()) : Json());
    entry.add("alert", Json(alert));
    // The alert marker is a component on the AI or below it; a character without one reports
    // false.
    const Ref<KqoTPS::AI::Vfx::Kqo_AiAlert> mark = ai.getInChildren<KqoTPS::AI::Vfx::Kqo_AiAlert>();
    entry.add("marker", Json(mark && mark->IsShowingAlert()));
    const Vec3 at = ai.Position();
    entry.add("x", Json(at.x));
    entry.add("y", Json(at.y));
    entry.add("z", Json(at.z));
    entry.add("heading", Json(ai.transform()->rotation().eulerAngles().y));
    // Speed, health, aiming and item all come from the Character, and the keys are missing when
    // there is none. Within it, a missing health component or an empty right hand gives null
    // instead.
    if (ai.Character) {
        entry.add("speed", Json(ai.Character->Velocity().flat().length()));
        entry.add("health", ai.Character->CharacterHealth ? Json(ai.Character->CharacterHealth->Health) : Json());
        entry.add("aiming", Json(ai.Character->FiringMode));
        const auto& item = ai.Character->HoldableItemInUseRightHand;
        entry.add("item", item ? Json(item->ItemName) : Json());
    }
    entry.add("attacking", Json(ai.Control.IsAttacking));
    // Along his own up, which a round world's pull turns.
    entry.add("inwall", Json(kitTrunkInSolid(at, ai.Character ? ai.Character->Up() : Vec3::up())));
    return entry;
}

} // namespace

bool kitTrunkInSolid(Vec3 feet, Vec3 up) {
    const Probe trunk = Probe::capsule(feet + up * 0.45f, feet + up * 1.35f, 0.18f);
    return Physics::overlapsAny(trunk, content::GameLayer::kStopsWalkers, Triggers::Ignore);
}

// Does not look at the scene itself: the caller has done so. Where neither kind is found the
// result is an empty list, not null.
Json kitOnFootAiState() {
    Json list = Json::array();
    for (const Ref<Kqo_AI_PatrolCharacter>& patrol : Find::all<Kqo_AI_PatrolCharacter>()) {
        Json entry =
            entryOf(*patrol, "patrol", stateOf(patrol->CurrentState), patrol->CurrentTarget(), patrol->IsAlert);
        entry.add("escaping", Json(patrol->EscapeAreas.IsTryingEscape));
        entry.add("inescapearea", Json(patrol->EscapeAreas.IsInsideOfSomeEscapeArea));
        entry.add("waypoint", Json(patrol->FollowPatrolPath.CurrentWaypointIndex));
        list.push(std::move(entry));
    }
    for (const Ref<Kqo_AI_Zombie>& zombie : Find::all<Kqo_AI_Zombie>()) {
        // A zombie has no memory: it is alert while it hunts.
        const bool alert = zombie->CurrentState != Kqo_AI_Zombie::ZombieState::Patrolling;
        list.push(entryOf(*zombie, "zombie", stateOf(zombie->CurrentState), zombie->CurrentTarget(), alert));
    }
    return list;
}

void addKitOnFootAiCommands(Driver& driver) {
    driver.addCommand("kitinvulnerable on|off", [](const Step& step) {
        // The scene is checked before the game manager is asked for its player. With no player or
        // no health component the step fails, so a script cannot go on believing that he is
        // protected.
        const Ref<KqoTPS::KqoCharacterController> player = Scenes::active().name() == content::kitScene::kOnFoot
                                                               ? KqoTPS::KqoGameManager::PlayerController()
                                                               : nullptr;
        if (!player || !player->CharacterHealth) throw StepFailed("there is no on-foot kit player here");
        player->CharacterHealth->Invulnerable = step.isOn(0);
    });
}

} // namespace drive
