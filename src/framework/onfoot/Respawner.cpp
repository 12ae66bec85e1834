/*
 * Records the starting pose, listens for the death, and after the delay refills the health and
 * puts the character back.
 */
#include "framework/onfoot/Respawner.h"

#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/Health.h"

namespace onfoot {

void Respawner::onCreate() {
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    if (const Ref<Health> health = get<Health>()) health->died.add(this, &Respawner::scheduleRespawn);
}

void Respawner::scheduleRespawn(const Damage&) {
    startRoutine(respawnLater());
}

Routine Respawner::respawnLater() {
    co_await seconds(delay);
    // A direct call to respawn during the wait may have revived him already; he is then left where
    // he is.
    if (get<Health>()->isDead()) respawn();
}

void Respawner::respawn() {
    if (const Ref<Health> health = get<Health>()) health->restore();
    get<CharacterMotor>()->place(startPosition, startRotation);
    respawned.raise();
}

} // namespace onfoot
