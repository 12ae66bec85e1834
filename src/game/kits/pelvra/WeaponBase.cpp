/*
 * Runs a weapon from pickup to shot: it fires, reloads, ejects shells and magazines, and eases
 * itself into its carrying pose. Shoot and Reload only check conditions and start routines;
 * shootProgress and reloadProgress stay set while those wait and keep new shots from starting.
 * Shots become rays or a projectile, and their hits pass through HandleHit to damage or a bullet
 * hole. The holder in humanoidCore decides whether a shot goes ahead, so a weapon without one
 * cannot fire.
 */
#include "game/kits/pelvra/WeaponBase.h"

#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"

namespace Pelvra::Weapon {

namespace {

constexpr const char* kBulletHolePath = "Prefabs/Particles/BulletHole";
// So that a long fight leaves no growing litter.
constexpr float kHoleSeconds = 40, kShellSeconds = 8, kMagSeconds = 20;

// Looks at direct children only and returns null when no name matches, so callers must cope with a
// missing part.
Ref<Transform> childNamed(const Transform& parent, std::string_view name) {
    for (Transform* child : parent.children())
        if (child->name() == name) return child;
    return nullptr;
}

} // namespace

void WeaponBase::onCreate() {
    usingLeftHand = positionSettings.useLeftHand == UseLeftHand::Yes;
    // Hands, barrel and mesh are searched for under the first child alone, so the prefab has to
    // keep its model there.
    if (const Ref<Transform> first = transform()->childCount() > 0 ? transform()->child(0) : nullptr) {
        weaponAnimator = first->get<Animator>();
        leftHand = childNamed(*first, "LeftHand");
        rightHand = childNamed(*first, "RightHand");
        barrel = childNamed(*first, "Barrel");
        if (const Ref<Transform> model = childNamed(*first, "Mesh")) mesh = model->object();
    }
    // Overwrites any ammo count set beforehand: a weapon always starts with a full clip.
    weaponSettings.currentAmmo = weaponSettings.maxInClipBullets;
    rb = get<RigidBody>();
    bc = get<BoxCollider>();
    audioS = get<SoundSource>();
    // Remembers the resting grips so that RestGrips can restore them after a shot or reload.
    if (leftHand) startPos[0] = leftHand->localPosition(), startRot[0] = leftHand->localRotation();
    if (rightHand) startPos[1] = rightHand->localPosition(), startRot[1] = rightHand->localRotation();
}

void WeaponBase::onUpdate() {
    // Also runs once the setting is off while a hand is still shown, because PreviewHands does the
    // removal too.
    if (positionSettings.previewHands || m_previewHands[0] || m_previewHands[1]) PreviewHands();
    if (!positionSettings.updatePreset) return;
    switch (positionSettings.positioningPreset) {
    case PositioningPresets::PistolPreset:
        SetDefaultPositioning(defaultPositionPistol, defaultRotationPistol, aimingPositionPistol, aimingRotationPistol);
        break;
    case PositioningPresets::RiflePreset:
        SetDefaultPositioning(defaultPositionRifle, defaultRotationRifle, aimingPositionRifle, aimingRotationRifle);
        break;
    case PositioningPresets::RpgPreset:
        SetDefaultPositioning(defaultPositionRpg, defaultRotationRpg, aimingPositionRpg, aimingRotationRpg);
        break;
    case PositioningPresets::Custom: break;
    }
    // The flag works as a one-time request; left set, it would overwrite currentPositioning on
    // every update. Custom keeps the positions already there.
    positionSettings.updatePreset = false;
    Log::info("Preset Updated");
}

void WeaponBase::onPhysicsStep() {
    // Spread eases back a little each step. A single-ray weapon falls towards 0, from 0.1 to 0.098
    // in one step; one with several rays settles at 0.025, so its shots keep some scatter.
    if (weaponSettings.raysPerShot <= 1)
        currentRecoil += (0 - currentRecoil) * 0.02f;
    else
        currentRecoil += (0.025f - currentRecoil) * 0.03f;
    if (!humanoidCore || humanoidCore->currentWeapon.get() != this) return;
    // A weapon set not to use the left hand still takes it while its holder aims.
    if (positionSettings.useLeftHand == UseLeftHand::No) usingLeftHand = humanoidCore->isAiming;
    if (!bc) return;
    // Tests a line along the weapon from two collider lengths behind to one ahead: with a length
    // of 0.5, from 1.0 behind to 0.5 in front. Starting behind catches a wall the muzzle has
    // already entered. Shoot refuses to fire while this is set.
    const float a = bc->size().z;
    const Vec3 p = transform()->position(), f = transform()->forward();
    isColliding = Physics::raycastBetween(p - f * (2 * a), p + f * a, Layers::bit(Layers::find("Default"))).has_value();
}

void WeaponBase::SetDefaultPositioning(Vec3 defaultPos, Quat defaultRot, Vec3 aimPos, Quat aimRot) {
    positionSettings.currentPositioning = {defaultPos, defaultRot, aimPos, aimRot};
}

void WeaponBase::Shoot() {
    if (isColliding) return;
    if (weaponSettings.currentAmmo > 0) {
        if (!shootProgress && !reloadProgress) startRoutine(ShootProgress());
        return;
    }
    if (shootProgress || reloadProgress) return;
    // The isPlaying test keeps a held trigger from stacking the empty click on every call.
    if (audioS && !audioS->isPlaying() && audioSettings.noAmmoAudio) audioS->playOnce(audioSettings.noAmmoAudio);
    Reload();
}

Routine WeaponBase::ShootProgress() {
    shootProgress = true;
    // A shot from the hip gives the holder a quarter second to start aiming. The state is tested
    // again afterwards because the holder may have changed during the wait; a dropped shot costs
    // no ammo.
    if (humanoidCore && !humanoidCore->isAiming) co_await seconds(0.25f);
    if (!humanoidCore || !humanoidCore->isAiming) {
        shootProgress = false;
        co_return;
    }
    if (weaponAnimator && weaponAnimator->hasState(0, "Shoot")) weaponAnimator->play("Shoot", 0);
    if (effects.useMuzzleEffects)
        for (const Ref<ParticleSystem>& fx : {effects.muzzleFlashFX, effects.muzzleSmokeFX, effects.bulletTracerFX})
            if (fx) fx->play();
    // The holder's kick is drawn between one and two times the setting, so 0.5 gives 0.5 to 1.
    humanoidCore->recoil = Random::range(weaponSettings.recoil, 2 * weaponSettings.recoil);
    if (effects.ejectShellType == EjectShellType::EjectShellDirectly)
        startRoutine(After(effects.shellEjectDelay, &WeaponBase::ShellEjection));
    if (audioS && audioSettings.shotAudio) audioS->playOnce(audioSettings.shotAudio);
    --weaponSettings.currentAmmo;
    if (weaponSettings.shootingMode == ShootingMode::Projectile)
        ProjectileShoot();
    else
        RaycastShoot();
    // Raised after the rays have gone out, so it widens only later shots. With recoil 0.05 and no
    // decay it climbs 0.02, 0.04, 0.06 and then stops.
    if (currentRecoil < weaponSettings.recoil) currentRecoil += 0.02f;
    const float rate = weaponSettings.fireRate;
    // fireRate is a wait in seconds, not shots per second: 0.1 allows at most ten shots a second.
    co_await seconds(rate);
    shootProgress = false;
    RestGrips();
}

void WeaponBase::RaycastShoot() {
    if (!humanoidCore || !barrel) return;
    for (int i = 0; i < weaponSettings.raysPerShot; ++i) {
        // Later rays scatter wider: with currentRecoil at 0.025, the first two use a factor of
        // 0.025 and the fifth 0.1.
        const Vec3 u = Random::insideSphere() * currentRecoil * (i == 0 ? 1.f : static_cast<float>(i));
        if (humanoidCore->humanoidType == Player::HumanoidCore::Type::Npc) {
            // At what its brain hunts; without one, along its barrel.
            const Ref<Npc::NpcBehaviour> brain = humanoidCore->get<Npc::NpcBehaviour>();
            const Ref<SceneObject> target = brain ? brain->GetTarget() : nullptr;
            // With a target the scatter shifts the aimed point itself, so its angle shrinks with
            // distance; without one it is added to a direction of length 1.
            const Vec3 aim = (target ? target->transform()->position() - barrel->position() : barrel->forward()) + u;
            if (const std::optional<RayHit> hit = Physics::raycast(barrel->position(), aim)) HandleHit(*hit);
            continue;
        }
        const Ref<Camera::CameraCore> rig = Camera::CameraCore::Instance();
        if (!rig || !rig->cameraObject) return;
        const Ref<Transform> eye = rig->cameraObject->transform();
        // The player's shot takes two rays. The first finds what the camera looks at, the second
        // runs from the barrel to that point and hits whatever stands between. If the first finds
        // nothing, the ray ends there.
        const std::optional<RayHit> first = Physics::raycast(eye->position(), eye->forward() + u);
        if (!first) continue;
        if (const std::optional<RayHit> second =
                Physics::raycast(barrel->position(), first->point - barrel->position()))
            HandleHit(*second);
    }
}

void WeaponBase::ProjectileShoot() {
    if (!barrel || !weaponSettings.projectile) return;
    std::optional<RayHit> hit;
    if (const Ref<Camera::CameraCore> rig = Camera::CameraCore::Instance(); rig && rig->cameraObject) {
        const Ref<Transform> eye = rig->cameraObject->transform();
        hit = Physics::raycast(eye->position(), eye->forward());
    }
    const Ref<SceneObject> shot = clone(weaponSettings.projectile.get(), barrel->position(), barrel->rotation());
    // Only an aimed shot is turned towards the camera's point; otherwise the projectile keeps the
    // barrel's direction. HandleHit runs at launch, not on the projectile's arrival.
    if (hit && humanoidCore && humanoidCore->isAiming) {
        shot->transform()->setRotation(Quat::look(hit->point - shot->transform()->position()));
        HandleHit(*hit);
    }
}

void WeaponBase::HandleHit(const RayHit& h) {
    if (!h.collider) return;
    const Ref<SceneObject> hitObject = h.collider->object();
    if (hitObject->hasTag("Npc") || hitObject->hasTag("Player")) {
        // The tag is read from the struck collider's object, but core, brain and health are looked
        // up on the root, so a hit on a limb counts for the whole character.
        const Ref<Transform> root = hitObject->transform()->root();
        const Ref<Player::HumanoidCore> core = root->get<Player::HumanoidCore>();
        // A shot NPC turns on whoever shot it, though never on itself.
        if (const Ref<Npc::NpcBehaviour> brain = root->get<Npc::NpcBehaviour>();
            brain && hitObject->hasTag("Npc") && humanoidCore && humanoidCore->transformToRotate &&
            core != humanoidCore)
            brain->SetTarget(humanoidCore->transformToRotate->object());
        // Ends the hit for the shooter's own body and for tagged objects without a core: neither
        // damage nor a mark.
        if (!core || core == humanoidCore) return;
        if (const Ref<Player::HumanoidHealth> health = root->get<Player::HumanoidHealth>())
            health->Damage(weaponSettings.damage);
    }
    ShotVisuals(h);
}

void WeaponBase::ShotVisuals(const RayHit& h) {
    if (!h.collider) return;
    const std::string& tag = h.collider->object()->tag();
    if (tag.empty() || tag == "Weapon" || tag == "Player" || tag == "Npc") return;
    const Ref<SceneObject> hole = Resources::loadTemplate(kBulletHolePath);
    if (!hole) return;
    // Raised 0.02 along the normal so the mark does not flicker against the surface, and turned so
    // that its up axis follows the normal. Parenting it below lets it move with what was hit.
    const Ref<SceneObject> mark = clone(hole.get(), h.point + h.normal * 0.02f, Quat::fromTo(Vec3::up(), h.normal));
    const float s = Random::range(0.1f, 0.2f);
    mark->transform()->setLocalScale({s, 1, s});
    mark->transform()->setParent(h.collider->transform());
    destroy(mark.get(), kHoleSeconds);
}

void WeaponBase::Reload() {
    if (weaponSettings.currentAmmo >= weaponSettings.maxInClipBullets || weaponSettings.reloadBullets <= 0 ||
        reloadProgress)
        return;
    startRoutine(ReloadProgress());
}

Routine WeaponBase::ReloadProgress() {
    // Counted before the wait; reloadProgress blocks new shots meanwhile, so the number still
    // holds when the bullets are moved.
    const int toRefill = weaponSettings.maxInClipBullets - weaponSettings.currentAmmo;
    shootProgress = false;
    reloadProgress = true;
    if (weaponAnimator && weaponAnimator->hasState(0, "Reload")) weaponAnimator->play("Reload", 0);
    if (audioS && audioSettings.reloadAudio) audioS->playOnce(audioSettings.reloadAudio);
    if (effects.ejectShellType == EjectShellType::EjectShellWhenReload)
        startRoutine(After(effects.shellEjectDelay, &WeaponBase::ShellEjection));
    startRoutine(After(effects.magEjectDelay, &WeaponBase::MagEjection));
    const float time = weaponSettings.reloadTime;
    co_await seconds(time);
    // Must come before the reserve is reduced. With 12 of 30 in the clip and 10 spare, 18 are
    // wanted, 10 move, the clip holds 22 and the reserve stops at 0. With 50 spare, 18 move and 32
    // remain.
    const int moved = std::min(toRefill, weaponSettings.reloadBullets);
    weaponSettings.reloadBullets = std::max(weaponSettings.reloadBullets - toRefill, 0);
    weaponSettings.currentAmmo += moved;
    reloadProgress = false;
    RestGrips();
}

// Nothing here cancels a pending action, so each action checks its own references when it finally
// runs.
Routine WeaponBase::After(float delay, void (WeaponBase::*action)()) {
    co_await seconds(delay);
    (this->*action)();
}

void WeaponBase::RestGrips() {
    if (leftHand) leftHand->setLocalPose(startPos[0], startRot[0]);
    if (rightHand) rightHand->setLocalPose(startPos[1], startRot[1]);
}

void WeaponBase::ShellEjection() {
    if (!effects.useShellEjection || !effects.emptyShell || !effects.emptyShellPosRot) return;
    // Shells start with the holder's velocity, so they do not fall behind a running shooter.
    const Vec3 inherited = humanoidCore && humanoidCore->rb ? humanoidCore->rb->velocity() : Vec3{};
    for (int i = 0; i < effects.shellCount; ++i) {
        const Ref<SceneObject> shell =
            clone(effects.emptyShell.get(), effects.emptyShellPosRot->position(), effects.emptyShellPosRot->rotation());
        destroy(shell.get(), kShellSeconds);
        const Ref<RigidBody> body = shell->get<RigidBody>();
        if (!body) continue;
        body->setVelocity(inherited);
        // Despite its name, shellEjectPosition is applied as a force in the shell's own axes; the
        // spawn point comes from emptyShellPosRot.
        body->addLocalForce(effects.shellEjectPosition);
        const Vec3 spin(static_cast<float>(Random::rangeInt(-100, 100)),
                        static_cast<float>(Random::rangeInt(-100, 100)),
                        static_cast<float>(Random::rangeInt(200, 500)));
        body->addLocalTorque(spin, Push::VelocityChange);
    }
}

void WeaponBase::MagEjection() {
    if (!effects.useMagEjection || !effects.currentMag) return;
    // The magazine is hidden even when there is no empty one to drop, and FullMagAppear shows it
    // again. With the default delays that is 0.6 s after the reload began, whatever reloadTime
    // says.
    effects.currentMag->setActive(false);
    if (effects.emptyMag) {
        const Ref<Transform> mag = effects.currentMag->transform();
        const Ref<SceneObject> dropped = clone(effects.emptyMag.get(), mag->position(), mag->rotation());
        destroy(dropped.get(), kMagSeconds);
        if (const Ref<RigidBody> body = dropped->get<RigidBody>(); body && humanoidCore && humanoidCore->rb)
            body->setVelocity(humanoidCore->rb->velocity());
    }
    startRoutine(After(effects.fullMagAppearDelay, &WeaponBase::FullMagAppear));
}

void WeaponBase::FullMagAppear() {
    if (effects.currentMag) effects.currentMag->setActive(true);
}

void WeaponBase::PreviewHands() {
    std::array<Ref<SceneObject>, 2>& shown = m_previewHands;
    const std::array<Ref<Transform>, 2> grips{leftHand, rightHand};
    constexpr const char* kHands[] = {"Editor/Mesh/LeftHand", "Editor/Mesh/RightHand"};
    for (std::size_t side = 0; side < 2; ++side) {
        if (!positionSettings.previewHands || !grips[side]) {
            if (shown[side]) destroyNow(shown[side].get());
            shown[side] = nullptr;
            continue;
        }
        // An existing hand is kept, so repeated calls do not pile up clones.
        if (shown[side]) continue;
        const Ref<SceneObject> hand = Resources::loadTemplate(kHands[side]);
        if (!hand) {
            Log::warning("[Pelvra.Weapon.WeaponBase] The hand preview {} is missing", kHands[side]);
            continue;
        }
        shown[side] = clone(hand.get(), grips[side]->position(), grips[side]->rotation());
        shown[side]->transform()->setParent(grips[side], Keep::World);
    }
}

void WeaponBase::AimAudio() {
    if (audioS && audioSettings.aimAudio) audioS->playOnce(audioSettings.aimAudio);
}

void WeaponBase::ToggleRenderer(bool value) {
    // Only the mesh is switched off; the weapon object itself stays active while put away.
    if (mesh) mesh->setActive(value);
    if (value) {
        if (audioS && audioSettings.switchAudio) audioS->playOnce(audioSettings.switchAudio);
        return;
    }
    SetAwayPosition();
}

void WeaponBase::SetAwayPosition() {
    // The stored rotation has a length of about 1.17, so it is normalised before use.
    transform()->setLocalPose(inventoryPos, inventoryRot.normalized());
}

void WeaponBase::PutInPhysicalInventory() {
    // Without body and collider the weapon follows its holder instead of being moved by physics.
    // RemoveFromInventory adds a body again and turns the collider back on.
    if (rb) destroyNow(rb.get());
    rb = nullptr;
    if (bc) bc->setEnabled(false);
    SetAwayPosition();
}

void WeaponBase::RemoveFromInventory() {
    rb = getOrAdd<RigidBody>();
    if (bc) bc->setEnabled(true);
}

// Moves the weapon one frame closer to the pose its holder's state calls for. The result is a
// local pose, so the weapon must already be parented to the holder.
void WeaponBase::MoveTo() {
    if (!humanoidCore) return;
    const Player::HumanoidCore& owner = *humanoidCore;
    const CurrentPositioning& pose = positionSettings.currentPositioning;
    Vec3 p = pose.defaultPosition;
    Quat r = Quat::identity();
    if (owner.isAiming || reloadProgress) {
        if (reloadProgress) usingLeftHand = true;
        // Until halfSwitchingWeapons is set, aiming or reloading keeps the default position with
        // no rotation.
        if (owner.halfSwitchingWeapons) {
            p = pose.aimingPosition;
            r = pose.aimingRotation;
        }
    } else {
        // From the rifle's default (0, -0.45, 0.2), crouching pulls it back to z 0.1, while being
        // airborne gives (0, -0.15, 0.3).
        if (owner.crouch)
            p.z -= 0.1f;
        else if (!owner.grounded)
            p.y += 0.3f, p.z += 0.1f;
        r = pose.defaultRotation;
    }
    // Comes after the other poses so that it overrides them: early in a switch the weapon heads
    // for its stowed place.
    if (owner.switchingWeapons && !owner.halfSwitchingWeapons) {
        p = inventoryPos;
        r = inventoryRot;
    }
    p.z += owner.advancedSettings.bellyOffset;
    const float dt = Time::delta();
    // Each frame closes a share of the gap, about 0.1 at 60 frames a second, so the motion starts
    // fast and settles softly.
    transform()->setLocalPosition(slerp(transform()->localPosition(), p, 6 * dt));
    transform()->setLocalRotation(slerp(transform()->localRotation(), r.normalized(), 8 * dt));
}

} // namespace Pelvra::Weapon
