/*
 * Turns the player's input into the brain's inputs for one frame. onUpdate reads the asset before
 * the brain's own update runs, so the brain works with what was written this frame. The read goes
 * from movement to stance, items and aim, and ends by passing the trigger states on in one call. A
 * missing asset or a paused game skips the read, but the brain still updates.
 */
#include "game/kits/kqo/core/KqoCharacterController.h"

#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

namespace KqoTPS {

void KqoCharacterController::onCreate() {
    KqoCharacterBrain::onCreate();
}

void KqoCharacterController::DisableLocomotion(float duration) {
    HorizontalX = 0;
    VelocityMultiplier = 0;
    VerticalY = 0;
    DisableAllMove = true;
    CanMove = false;
    FiringMode = false;
    MoveWorld({}, false);
    // Each timed call brings him back on its own; one of 0 leaves a pending return where it is.
    if (duration > 0) startRoutine(EnableMoveLater(duration));
}

Routine KqoCharacterController::EnableMoveLater(float duration) {
    co_await seconds(duration);
    enableMove();
}

void KqoCharacterController::EnableMove() {
    DisableAllMove = false;
}

void KqoCharacterController::onUpdate() {
    if (UseDefaultControllerInput) ReadPlayerInput();
    KqoCharacterBrain::onUpdate();
}

void KqoCharacterController::ReadPlayerInput() {
    if (!Inputs) {
        if (!m_ReportedNoInputs)
            Log::error("The player character {} hasn't a KqoPlayerCharacterInputAsset assigned.", name());
        // Keeps a missing asset to one error in the log instead of one a frame.
        m_ReportedNoInputs = true;
        return;
    }
    // Leaves the aim point and firing flags as the last unpaused frame set them.
    if (KqoPauseGame::IsPaused()) return;
    const KqoInputSystem::KqoPlayerCharacterInputAsset& input = *Inputs;

    // Where he is told to go, turned by the camera's yaw and laid on the ground he walks.
    const Vec2 axis = input.MoveAxis();
    const Vec3 up = Up();
    Vec3 forward = Forward();
    if (MyPivotCamera && MyPivotCamera->mCamera) forward = MyPivotCamera->transform()->forward();
    // The camera's yaw alone gives the heading, so its pitch has no part in it; the first rotation
    // then tilts that heading from world up to his own up.
    if (const Ref<CameraSystems::KqoCameraController>& camera = MyPivotCamera)
        forward = Quat::fromTo(Vec3::up(), up) * (Quat::euler(0, camera->CurrentYaw(), 0) * Vec3::forward());
    forward = KqoMath::Across(forward, up).normalized();
    const Vec3 right = cross(up, forward).normalized();
    // The axis keeps its length: (0, 0.5) passes on half of forward.
    MoveWorld(right * axis.x + forward * axis.y, input.IsRunPressed());

    if (input.IsJumpTriggered()) Jump();
    if (input.IsCrouchTriggered()) SetCrouch(ToggleCrouch ? !IsCrouched : true);
    if (input.IsProneTriggered()) SetProne(!IsProne);

    // Items: a slot's key takes its item out, again puts it away.
    const int count = Inventory ? int(Inventory->HoldableItensRightHand.size()) : 0;
    // Slot keys 1 to 10 stand for ids 0 to 9, and one slot at most acts in a frame. With two items
    // listed, key 3 gives id 2 and ends the search, as later slots would be out of range too.
    for (int slot = 1; slot <= 10; ++slot) {
        if (!input.IsEquipSlotTriggered(slot)) continue;
        const int id = slot - 1;
        if (id >= count) break;
        SwitchToItem(CurrentItemIDRightHand == id ? -1 : id, true);
        break;
    }
    if (Inventory && (input.IsEquipeNextItemTriggered() || input.IsEquipePreviousItemTriggered()))
        SwitchToItem(Inventory->NextItemId(input.IsEquipeNextItemTriggered() ? 1 : -1), true);

    // The aim follows the crosshair; the head looks where the camera does.
    if (MyPivotCamera && AimWithCamera) LookAtPosition = MyPivotCamera->CrosshairHitPoint;
    const bool aimHeld = input.IsAimHeld() || input.IsAimPressed();
    // A weapon in either hand turns the shot inputs on and the punch off; with none it is the
    // reverse.
    const bool armed = RightHandWeapon() || LeftHandWeapon();
    const bool shot = armed ? input.IsShotPressed() : false;
    const bool shotDown = armed ? input.IsShotTriggered() : false;
    const bool punch = armed ? false : input.IsPunchTriggered();
    // Aiming restarts the firing mode's countdown each frame. Once aim is released the mode drops
    // here unless an item is in use.
    if (aimHeld && armed) {
        FiringMode = true;
        CurrentTimeToDisableFireMode = 0;
    } else if (!UsedItem) {
        FiringMode = false;
    }
    FiringModeIK = FiringMode;
    DefaultUseOfAllItems(shot, shotDown, input.IsReloadTriggered(), aimHeld, input.IsAimTriggered(), punch);
}

} // namespace KqoTPS
