/*
 * Supplies the state, pose and placement of the on-foot kit's player. onFootPlayer is the common
 * gate: outside the on-foot scene it gives null, and the three public functions turn that into
 * null, nullopt or false. The humanoid commands call them first and take those answers as the sign
 * to use their own player, so a missing player must not throw here.
 */
#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/actions/KqoAimHelpers.h"
#include "game/kits/kqo/actions/KqoCoverController.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoGameManager.h"

namespace drive {
namespace {

using KqoTPS::KqoCharacterController;

Ref<KqoCharacterController> onFootPlayer() {
    if (Scenes::active().name() != content::kitScene::kOnFoot) return nullptr;
    return KqoTPS::KqoGameManager::PlayerController();
}

// The first match wins, so the order matters. A dead player counts as "ragdoll" even if he is not
// limp, and a prone one counts as "crouched"; the separate `prone` key tells those two apart.
const char* stanceOf(KqoCharacterController& player) {
    if (player.IsRagdolled || player.IsDead) return "ragdoll";
    if (player.IsDriving) return "driving";
    if (player.IsCrouched || player.IsProne) return "crouched";
    // The running flag alone is not enough: he must also move more than a tenth faster than his
    // walk. With a WalkSpeed of 2 that means above 2.2, so running on the spot against a wall
    // reads "walking".
    return player.IsRunning && player.Velocity().flat().length() > player.WalkSpeed * 1.1f ? "running" : "walking";
}

} // namespace

Json kitOnFootPlayerState() {
    const Ref<KqoCharacterController> player = onFootPlayer();
    if (!player) return Json();
    Json state = Json::object();
    state.add("state", Json(stanceOf(*player)));
    state.add("health", player->CharacterHealth ? Json(player->CharacterHealth->Health) : Json());
    const Ref<KqoTPS::WeaponSystem::Weapon> gun = player->RightHandWeapon();
    state.add("mag", gun ? Json(gun->BulletsInMagazine) : Json());
    state.add("reserve", gun ? Json(gun->TotalBullets) : Json());
    // For scripts besides.
    state.add("speed", Json(player->Velocity().flat().length()));
    state.add("grounded", Json(player->IsGrounded));
    // Either flag counts as aiming, so a player in firing mode is included even when IsAiming is
    // off.
    state.add("aiming", Json(player->IsAiming || player->FiringMode));
    state.add("prone", Json(player->IsProne));
    state.add("item", player->HoldableItemInUseRightHand ? Json(player->HoldableItemInUseRightHand->ItemName) : Json());
    state.add("reloading", Json(player->IsReloading));
    state.add("inwall", Json(kitTrunkInSolid(player->transform()->position(), player->Up())));
    const Ref<KqoTPS::ActionScripts::KqoCoverController> cover =
        player->get<KqoTPS::ActionScripts::KqoCoverController>();
    state.add("cover", Json(cover && cover->IsCovering()));
    // Who aims him, and where.
    using namespace KqoTPS::ActionScripts;
    const Ref<AimOnMousePosition> mouse = player->get<AimOnMousePosition>();
    const Ref<AimOnRightJoystickDirection> stick = player->get<AimOnRightJoystickDirection>();
    Json aim = Json::object();
    // An aiming component counts only when present and enabled. The mouse is asked before the
    // stick, so it wins if both are on, and "camera" is the answer when neither is.
    aim.add("by", Json(mouse && mouse->enabled() ? "mouse" : stick && stick->enabled() ? "stick" : "camera"));
    aim.add("x", Json(player->LookAtPosition.x));
    aim.add("y", Json(player->LookAtPosition.y));
    aim.add("z", Json(player->LookAtPosition.z));
    state.add("aim", std::move(aim));
    // Without a pivot camera both angles are missing, not zero.
    if (const Ref<KqoTPS::CameraSystems::KqoCameraController>& camera = player->MyPivotCamera) {
        state.add("camerayaw", Json(camera->CurrentYaw()));
        state.add("camerapitch", Json(camera->CurrentPitch()));
    }
    return state;
}

std::optional<Pose> kitOnFootPlayerPose() {
    const Ref<KqoCharacterController> player = onFootPlayer();
    if (!player) return std::nullopt;
    return player->transform()->pose();
}

// False means that there is no on-foot player, while a limp or driving one throws, because the
// step was meant for him but cannot be carried out yet.
bool placeKitOnFootPlayer(const Pose& pose) {
    const Ref<KqoCharacterController> player = onFootPlayer();
    if (!player) return false;
    if (player->IsRagdolled) throw StepFailed("the kit's player lies limp; he cannot be placed until he is up");
    if (player->IsDriving) throw StepFailed("the kit's player is driving; he cannot be placed until he is out");
    // Teleport takes a facing direction, not a rotation, so the pose's rotation is applied to the
    // forward axis. Any roll in the pose is lost by this.
    player->Teleport(pose.position, pose.rotation * Vec3::forward());
    // This comes after the teleport because the camera is set behind the character, and so needs
    // his new place and facing.
    if (player->MyPivotCamera) player->MyPivotCamera->SnapBehindCharacter();
    return true;
}

} // namespace drive
