/*
 * Records where the player stands at the start, and revives him there once he has been dead for
 * Delay seconds.
 */
#include "game/kits/kqo/core/KqoRespawn.h"

#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/input/KqoGameManager.h"

namespace KqoTPS {

void KqoRespawn::onStart() {
    if (const Ref<KqoCharacterController> player = KqoGameManager::PlayerController()) {
        SpawnPosition = player->transform()->position();
        SpawnForward = player->Forward();
    }
}

void KqoRespawn::onUpdate() {
    const Ref<KqoCharacterController> player = KqoGameManager::PlayerController();
    if (!player || !player->IsDead) {
        // Being alive or absent clears the count, so each death waits the full Delay.
        m_DeadFor = 0;
        return;
    }
    if ((m_DeadFor += Time::delta()) < Delay) return;
    m_DeadFor = 0;
    player->Revive(SpawnPosition, SpawnForward);
    // This follows the revive so that the camera snaps to the new place.
    if (player->MyPivotCamera) player->MyPivotCamera->SnapBehindCharacter();
    Log::info("[Kqo] {} is back at the start", player->name());
}

} // namespace KqoTPS
