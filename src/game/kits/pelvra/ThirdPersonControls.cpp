/*
 * Turns each frame's keyboard and mouse state into camera settings and calls on the character
 * core. onUpdate reads the axes, then runs the camera, key and movement steps in that order,
 * because the camera step stores the collision flags that the side-switch key reads. Those steps
 * use humanoidCore unchecked and rely on onUpdate returning early when it is null. Without a
 * camera, look, turning and side switching do nothing, while the other keys still work.
 */
#include "game/kits/pelvra/ThirdPersonControls.h"

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEmotes.h"
#include "game/kits/pelvra/HumanoidEquipment.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/items/HumanoidPickup.h"

namespace Pelvra::Player {

void ThirdPersonControls::onStart() {
    Mouse::setLocked(true);
    loadedEquipmentPlugin = static_cast<bool>(humanoidEquipment);
    loadedPickupPlugin = static_cast<bool>(humanoidPickup);
    cameraCore = Camera::CameraCore::Instance();
    if (cameraCore) originalSide = cameraCore->targetOffset.x;
}

void ThirdPersonControls::onUpdate() {
    if (Mouse::pressed(MouseButton::Left)) Mouse::setLocked(true);
    if (!humanoidCore) return;
    HumanoidCore& core = *humanoidCore;
    if (core.isAttacking) {
        // An attack zeroes the axes given to the core and also stops mouse look, since the mouse
        // is read only in the other branch.
        core.xAxis = core.yAxis = 0;
    } else {
        movementAxis = {Input::rawAxis("Horizontal"), Input::rawAxis("Vertical")};
        core.xAxis = movementAxis.x;
        core.yAxis = movementAxis.y;
        if (cameraCore) {
            cameraCore->cameraXAxis += Input::rawAxis("Mouse X") * mouseSensitivity;
            cameraCore->cameraZAxis -= Input::rawAxis("Mouse Y") * mouseSensitivity;
        }
    }
    HandleCameraTarget();
    HandleKeyPress();
    PlayerMovement();
    DebugAim();
}

void ThirdPersonControls::DebugAim() {
    debugLines = {};
    HumanoidCore& core = *humanoidCore;
    if (!useDebug || !core.isAiming || !core.equippedWeapon || !cameraCore || !cameraCore->cameraObject) return;
    const Color yellow(1, 0.92f, 0.016f, 1);
    const Ref<Transform> camera = cameraCore->cameraObject->transform();
    const Vec3 from = camera->position();
    debugLines[0] = Core::GuideLine{from, from + camera->forward() * 100.f, yellow};
    const Ref<Weapon::WeaponBase>& weapon = core.currentWeapon;
    if (!weapon || !weapon->barrel) return;
    if (const std::optional<RayHit> hit = Physics::raycast(from, camera->forward(), 100.f))
        debugLines[1] = Core::GuideLine{weapon->barrel->position(), hit->point, yellow};
}

// Sweeps a 0.2 sphere from the first pivot backwards and towards the given side, over half the
// camera distance. Callers must have checked cameraObject and cameraPivot[0].
bool ThirdPersonControls::SideBlocked(float side) const {
    const Ref<Transform> camera = cameraCore->cameraObject->transform();
    const Vec3 o = cameraCore->cameraPivot[0]->position();
    return Physics::sweep(Probe::sphere(o, 0.2f), camera->right() * side - camera->forward(),
                          cameraCore->targetDistance * 0.5f)
        .has_value();
}

void ThirdPersonControls::HandleCameraTarget() {
    if (!cameraCore || !cameraCore->cameraObject || !cameraCore->cameraPivot[0]) return;
    HumanoidCore& core = *humanoidCore;
    Camera::CameraCore& rig = *cameraCore;
    // With the offset off both probes get 0 and agree, so the swap below cannot happen.
    const float s = rig.useTargetOffset ? rig.targetOffset.x : 0.f;
    currentSideCollision = SideBlocked(s);
    oppositeSideCollision = SideBlocked(-s);
    if (core.isAiming) {
        sideCollision = currentSideCollision;
        // Swaps shoulders only when the other side is free. With an offset of 0.5 blocked and -0.5
        // clear, 0.5 is saved in originalSide and the offset becomes -0.5; leaving aim puts 0.5
        // back.
        if (currentSideCollision && !oppositeSideCollision) {
            originalSide = rig.targetOffset.x;
            rig.targetOffset.x = -rig.targetOffset.x;
        }
        rig.targetDistanceModifier = aimCameraDifference;
    } else {
        sideCollision = false;
        rig.targetOffset.x = originalSide;
        rig.targetDistanceModifier = core.isSwimming ? swimCameraDifference : 0.f;
    }
    const bool limp = core.humanoidRagdoll && core.humanoidRagdoll->state != HumanoidRagdoll::RagdollState::Animated;
    const Ref<Transform> wanted =
        limp && !core.boneRb.empty() && core.boneRb[0] ? core.boneRb[0]->transform() : core.transformToRotate;
    // useTargetOffset is written only when the target changes, so a limp body loses the side
    // offset once and regains it when the target returns to the model.
    if (wanted && rig.target != wanted) {
        rig.target = wanted;
        rig.useTargetOffset = !limp;
    }
}

void ThirdPersonControls::HandleKeyPress() {
    HumanoidCore& core = *humanoidCore;
    if (Keyboard::pressed(switchAimSideKey) && canSwitchAimSide) SwitchCameraSide();
    if (Keyboard::pressed(jumpKey)) {
        core.Jump();
        core.SetStand();
    }
    if (Keyboard::pressed(crouchKey)) {
        core.SetCrouch();
        if (cameraCore) cameraCore->targetOffsetModifer = core.crouch ? Vec2{0, -0.5f} : Vec2{0, 0};
    }
    // Slots count from zero: the third key in the list asks for weapon 2.
    for (std::size_t i = 0; i < keyCodes.size(); ++i)
        if (Keyboard::pressed(keyCodes[i])) core.SwitchWeapon(static_cast<int>(i));
    for (std::size_t i = 0; i < numKeys.size(); ++i)
        if (Keyboard::pressed(numKeys[i]) && humanoidEmotes) humanoidEmotes->PlayEmote(static_cast<int>(i));
    if (runMode == RunMode::Hold)
        core.PlayerRun(Keyboard::held(runKey));
    else if (Keyboard::pressed(runKey))
        core.ToggleRun();
    // In Hold mode the shoot button also aims while a weapon is drawn, which matters because
    // WeaponBase drops a shot whose holder is not aiming.
    if (aimMode == AimMode::Hold)
        core.SetAim(Mouse::held(aimKey) || (Mouse::held(shootKey) && core.equippedWeapon));
    else if (Mouse::pressed(aimKey))
        core.ToggleAim();
    if (Keyboard::pressed(equipWeaponKey)) core.ToggleWeapon();
    // A drawn weapon is used on every frame the button is down and paces itself; without one, each
    // click counts once.
    if (core.equippedWeapon ? Mouse::held(shootKey) : Mouse::pressed(shootKey)) core.UseWeapon();
    if (Keyboard::pressed(reloadKey)) core.ReloadWeapon();
    if (Keyboard::pressed(pickUpWeaponKey) && humanoidPickup && !humanoidPickup->automaticPickup)
        humanoidPickup->PickUpItem();
}

void ThirdPersonControls::SwitchCameraSide() {
    if (oppositeSideCollision || !cameraCore) return;
    cameraCore->targetOffset.x = -cameraCore->targetOffset.x;
    // Must follow the offset, or the next frame without aiming would restore the old side.
    originalSide = cameraCore->targetOffset.x;
}

void ThirdPersonControls::PlayerMovement() {
    HumanoidCore& core = *humanoidCore;
    if (core.humanoidStatus == HumanoidCore::Status::Dead || !cameraCore || !cameraCore->cameraObject) return;
    const Ref<Transform> camera = cameraCore->cameraObject->transform();
    // Dropping the height shortens the forward part when the camera is pitched: looking 60 degrees
    // down, full forward input gives a length of 0.5.
    core.moveAxis = (camera->right() * movementAxis.x + camera->forward() * movementAxis.y).withY(0);
    if (!((core.inMoveState || core.isSwimming) && !core.isClimbing) || !core.transformToRotate) return;
    if (core.isAiming) core.rotationAux = Quat::look(camera->forward().flat(), Vec3::up());
    const Ref<Transform> model = core.playerAnimator ? core.playerAnimator->transform() : core.transformToRotate;
    core.transformToRotate->setRotation(nlerp(model->rotation(), core.rotationAux, 10 * Time::delta()));
    // Set after the blend, so a new heading takes effect from the next frame. With no input the
    // old heading stays and the turn can finish; a zero vector would give no direction to look
    // along.
    if (!isZero(core.moveAxis) && !core.isAiming) core.rotationAux = Quat::look(core.moveAxis, Vec3::up());
}

} // namespace Pelvra::Player
