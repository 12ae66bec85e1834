// The player's aim pose, after the animation: the weapon holder and the spine follow the view, with the kick of the
// last shot, a lean round cover, and the head's look-at point; out of aiming the spine follows the animation.
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Player {

namespace {

Quat look(Vec3 direction) {
    return Quat::look(direction, Vec3::up());
}

Vec3 facing(const Transform& spine, HumanoidCore::Direction direction) {
    switch (direction) {
    case HumanoidCore::Direction::Forward: return spine.forward();
    case HumanoidCore::Direction::Back: return -spine.forward();
    case HumanoidCore::Direction::Up: return spine.up();
    case HumanoidCore::Direction::Down: return -spine.up();
    case HumanoidCore::Direction::Left: return -spine.right();
    case HumanoidCore::Direction::Right: return spine.right();
    }
    // Reached only by a value outside the enum.
    return spine.forward();
}

} // namespace

// Tells whether cover is ahead with a free side to lean out on: the first ray must hit and the
// second must miss.
bool ThirdPersonControls::SomethingInFrontAim(float distance) const {
    if (!humanoidCore || !humanoidCore->transformToRotate || !cameraCore || !cameraCore->cameraObject) return false;
    const Ref<Transform> camera = cameraCore->cameraObject->transform();
    const Vec3 f = camera->forward(), r = camera->right();
    // With a positive targetOffset.x, k is -0.15: the first ray slants 0.15 to the left, while the
    // second starts 0.75 to the right and slants 0.75 that way.
    const float k = cameraCore->targetOffset.x > 0 ? -0.15f : 0.15f;
    const Ref<Transform>& body = humanoidCore->transformToRotate;
    const Vec3 o = body->position() + body->up() * 0.5f;
    if (!Physics::raycast(o, {f.x + k * r.x, k * r.y, f.z + k * r.z}, distance)) return false;
    return !Physics::raycast(o - r * (5 * k), {f.x - 5 * k * r.x, -5 * k * r.y, f.z - 5 * k * r.z}, distance);
}

void ThirdPersonControls::onLateUpdate() {
    if (!humanoidCore || !cameraCore || !cameraCore->cameraObject) return;
    HumanoidCore& core = *humanoidCore;
    if (core.humanoidType != HumanoidCore::Type::Player || core.humanoidStatus == HumanoidCore::Status::Dead) return;
    const Ref<Transform> camera = cameraCore->cameraObject->transform();
    if (core.isAiming) {
        AimPose(core, *camera);
    } else {
        RelaxedPose(core, *camera);
    }
}

void ThirdPersonControls::AimPose(HumanoidCore& core, const Transform& camera) {
    const float dt = Time::delta();
    const Vec3 f = camera.forward(), u = camera.up();
    // Melee characters with no weapon in hand look along the camera's side axis instead of along
    // the weapon holder.
    const bool weaponLook = !core.playerFeatures.canMeleeAttack || core.equippedWeapon;
    const Ref<IKControl>& ik = core.ikControl;
    if (ik && ik->head) {
        ik->lookAtPosition = weaponLook && core.aimHelper
                                 ? ik->head->position() + core.aimHelper->forward()
                                 : ik->head->position() + camera.right() * core.advancedSettings.meleeAimOffset;
    }
    // The spine's pitch, biased downward: a level camera gives 0 - 1/5 = -0.2, already the lower
    // limit.
    float s = math::clamp(f.y - u.y / 5, -0.2f, 0.35f);
    float w = f.y;
    const bool blocked = core.SomethingInFront();
    // With something in front the spine stays level and the weapon is kept from pointing below the
    // horizon.
    if (blocked) {
        s = 0;
        w = math::clamp(f.y, 0.f, 1.f);
    }
    if (autoLean) {
        const bool cover = SomethingInFrontAim(2) && core.currentWeapon && !core.currentWeapon->reloadProgress;
        // Leans toward the side the camera is offset to, and not during a reload. With autoLean
        // off, the lean set elsewhere stands.
        core.lean = cover ? (cameraCore->targetOffset.x > 0 ? -0.2f : 0.2f) : 0.f;
    }
    Vec3 e{f.x - u.x / 5, s, f.z - u.z / 5};
    if (core.crouch) {
        // Narrows the range left by the test above: blocked and crouching together allow 0 to 0.4.
        w = math::clamp(w, -0.7f, 0.4f);
        e = cameraCore->targetOffset.x > 0 ? e + camera.right() * 0.3f : e - camera.right() * 0.3f;
        if (!blocked) e.y = -0.5f;
    }
    // Recoil tips the aim along the camera's up: a recoil of 1 adds 0.1 here and 0.2 to the
    // spine's direction below.
    const Vec3 d = Vec3{f.x, w, f.z} + u * (core.recoil / 10);
    // Covers a quarter of the remaining turn per frame at 60 frames a second; nlerp clamps the
    // step, so a long frame cannot overshoot.
    core.aimRotationAux = nlerp(core.aimRotationAux, look(d), 15 * dt);
    // Bare-handed melee leaves the spine to the animation; only the weapon holder's rotation has
    // been updated.
    if (core.playerFeatures.canMeleeAttack && !core.equippedWeapon) return;

    const Vec3 g = e + u * (core.recoil / 5);
    // Not normalised on purpose: it turns the spine about 53 degrees and tilts it by the lean.
    const Quat q{0, 0.5f, core.lean, 1};
    // The order matters, as rotations do not commute: the spine's starting rotation applies first,
    // then the twist and lean, then the view.
    core.aimRotationSpineAux = nlerp(core.aimRotationSpineAux, look(g) * q * core.startSpineRot, 15 * dt);
    if (core.playerAnimator && core.playerAnimator->enabled() && core.aimHelperSpine)
        core.aimHelperSpine->setRotation(core.aimRotationSpineAux);
}

void ThirdPersonControls::RelaxedPose(HumanoidCore& core, const Transform& camera) {
    const float dt = Time::delta();
    // Clears any lean left over from aiming.
    core.lean = 0;
    cameraCore->targetOffset.y =
        approach(cameraCore->targetOffset.y, core.isSwimming ? targetOffsetYSwimming : targetOffsetYGrounded, 6);
    if (const Ref<IKControl>& ik = core.ikControl; ik && ik->head)
        ik->lookAtPosition = ik->head->position() + camera.forward();
    if (!core.aimHelperSpine) return;
    // Keeps the aim's spine rotation close to the animated one, so that the next AimPose eases
    // from the current pose instead of jumping.
    core.aimRotationSpineAux = nlerp(core.aimRotationSpineAux, core.aimHelperSpine->rotation(), 20 * dt);
    Vec3 v = facing(*core.aimHelperSpine, core.advancedSettings.spineFacingDirection);
    // Keeps the weapon holder from pointing below the horizon when the spine bends forward.
    v.y = math::clamp(v.y, 0.f, 5.f);
    if (core.crouch && core.transformToRotate) v -= core.transformToRotate->right() * 0.3f;
    core.aimRotationAux = nlerp(core.aimRotationAux, look(v), 10 * dt);
    // Writes back the eased rotation, so the spine trails the animation slightly. With the
    // animator off the bone is left alone.
    if (core.playerAnimator && core.playerAnimator->enabled())
        core.aimHelperSpine->setRotation(core.aimRotationSpineAux);
}

} // namespace Pelvra::Player
