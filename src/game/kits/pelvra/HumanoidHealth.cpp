/*
 * Keeps a character's hit points and carries death and revival over to the core and its ragdoll.
 * Damage hands over to Kill once the points run out, and from then on Heal and Damage do nothing
 * until Revive clears isDead. Health events go out for the player's character alone.
 */
#include "game/kits/pelvra/HumanoidHealth.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"

namespace Pelvra::Player {

void HumanoidHealth::onCreate() {
    humanoidCore = get<HumanoidCore>();
    if (!humanoidCore)
        Log::warning(
            "[Pelvra.Player.HumanoidHealth] {} has no HumanoidCore beside it: death neither stops nor drops it",
            object()->name());
}

bool HumanoidHealth::IsPlayer() const {
    return humanoidCore && humanoidCore->humanoidType == HumanoidCore::Type::Player;
}

void HumanoidHealth::Heal(int hp) {
    if (isDead) return;
    // Capped at the maximum: 90 plus 25 gives 100.
    health = std::min(health + hp, maxHealth);
    if (IsPlayer()) OnHealthChange.raise(health);
}

void HumanoidHealth::Damage(int hp) {
    if (isDead) return;
    health -= hp;
    // A hit may overshoot, as 10 - 30 = -20; Kill sets the value back to 0.
    if (health < 1) Kill();
    if (IsPlayer()) OnHealthChange.raise(health);
}

void HumanoidHealth::Kill() {
    health = 0;
    isDead = true;
    if (!humanoidCore) return;
    humanoidCore->humanoidStatus = HumanoidCore::Status::Dead;
    if (humanoidCore->humanoidType == HumanoidCore::Type::Npc) {
        OnNpcKilled.raise();
        humanoidCore->xAxis = 0;
        humanoidCore->yAxis = 0;
    }
    const Ref<HumanoidRagdoll>& ragdoll = humanoidCore->humanoidRagdoll;
    // A body already limp or still getting up is not toggled.
    if (ragdoll && ragdoll->state == HumanoidRagdoll::RagdollState::Animated) humanoidCore->ToggleRagdoll();
    if (IsPlayer()) OnHealthChange.raise(0);
}

void HumanoidHealth::Revive() {
    if (!isDead) return;
    health = maxHealth;
    isDead = false;
    if (humanoidCore) {
        humanoidCore->humanoidStatus = HumanoidCore::Status::Active;
        humanoidCore->StartUp();
        humanoidCore->ToggleRagdoll();
    }
    if (IsPlayer()) OnHealthChange.raise(health);
}

} // namespace Pelvra::Player
