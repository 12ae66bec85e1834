// The NPC's hunt: taking up a target, following it, drawing, shooting or striking, and where it looks and aims.
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"

namespace Pelvra::Npc {

using Player::HumanoidCore;

namespace {

/// The core on the object or on its nearest ancestor that has one.
Ref<HumanoidCore> coreOf(const Ref<SceneObject>& object) {
    // A null object never enters the loop and gives null. The search starts at the object itself,
    // so a hit on a limb finds the core of the character that limb hangs from.
    for (Ref<Transform> at = object ? object->transform() : nullptr; at; at = at->parent())
        if (const Ref<HumanoidCore> core = at->object()->get<HumanoidCore>()) return core;
    return nullptr;
}

} // namespace

// Takes up or drops a target. Naming the current target again returns at once, so repeated calls
// neither throw away the path nor start it over at the first corner.
void NpcBehaviour::SetTarget(Ref<SceneObject> t) {
    if (t == target) return;
    target = t;
    if (!t) {
        BackToRounds();
        return;
    }
    // Resolved once here and kept, because HuntTarget reads this core on each pass to learn
    // whether the target still lives.
    targetHumanoid = coreOf(t);
    if (!targetHumanoid) {
        // Nothing to read the life of: it is no target, and the NPC goes back to its rounds.
        if (!m_warnedTarget) Log::warning("NpcBehaviour: target {} has no HumanoidCore, ignored", t->name());
        m_warnedTarget = true;
        target = nullptr;
        BackToRounds();
        return;
    }
    aiType = AITarget::Target;
    currentCorner = 0;
    if (humanoidCore) humanoidCore->isRunning = true;
    // The corners held so far led to the old goal, so they go before a path to the target's
    // present place is asked for.
    DropPath();
    SetAgentDestination(t->transform()->position(), true);
}

void NpcBehaviour::Calm() {
    // Back on his rounds he walks again with his pistol put away, and the fight's flags would only keep him aiming.
    wasShooting = wasAttacking = false;
    if (!humanoidCore) return;
    humanoidCore->isRunning = false;
    if (humanoidCore->isAiming) humanoidCore->SetAim(false);
    // The call toggles, so it is made only with a weapon in hand; here it is meant to put one
    // away, not to draw one.
    if (humanoidCore->equippedWeapon) humanoidCore->EquipWeaponToggle();
}

void NpcBehaviour::BackToRounds() {
    aiType = AITarget::Waypoints;
    Calm();
    SetAgentDestination(NextWaypoint(), true);
}

// One step of the hunt. It first decides whether there is still someone to hunt, then measures the
// distance once for the steps below, which act on it by writing the core's inputs.
void NpcBehaviour::HuntTarget() {
    if (!target || !targetHumanoid || targetHumanoid->humanoidStatus == HumanoidCore::Status::Dead) {
        // A target that died or went is dropped here; SetTarget(none) would see no change.
        target = nullptr;
        BackToRounds();
        return;
    }
    if (!Animated()) return;
    distanceToTarget = distance(Position(), TargetPosition());
    // With the default of 50, a target at 49.9 m is still followed and one at exactly 50 m is let
    // go.
    if (distanceToTarget >= targetingAi.distanceToTrack) {
        // The path stays: the patrol step plans afresh once it ends.
        target = nullptr;
        aiType = AITarget::Waypoints;
        Calm();
        return;
    }
    // The order matters: drawing comes before shooting, which needs a weapon in hand, and shooting
    // before melee, which gives way as soon as wasShooting is set.
    ProcessEquipmentMechanics();
    ProcessShootMechanics();
    ProcessMeleeMechanics();

    HumanoidCore& core = *humanoidCore;
    core.isRunning = true;
    const Ref<Weapon::WeaponBase>& weapon = core.currentWeapon;
    // The shoot and melee steps zero moveAxis when they act, so an axis left over here means the
    // NPC is still on the move and its aim comes down. A shot in progress keeps the aim up.
    if (!isZero(core.moveAxis) && core.isAiming && !(wasAttacking && wasShooting) && !(weapon && weapon->shootProgress))
        core.SetAim(false);
    // Comes last because it reads the aim and attack state settled above.
    ProcessHuntMovement();
}

void NpcBehaviour::ProcessEquipmentMechanics() {
    HumanoidCore& core = *humanoidCore;
    const Ref<Player::HumanoidInventory>& inventory = core.humanoidInventory;
    // The empty check also guards front() below, which must not be called on an empty vector.
    if (!inventory || inventory->weapons.empty() || core.equippedWeapon || !CanFight() ||
        (core.isAttacking && core.switchingWeapons))
        return;
    const Ref<Weapon::WeaponBase>& first = inventory->weapons.front();
    // Rounds in the weapon or in reserve both count: 0 loaded and 12 spare is worth drawing, 0 and
    // 0 is not. An empty first weapon stays put away, which leaves the hands free for melee.
    if (first && (first->weaponSettings.currentAmmo > 0 || first->weaponSettings.reloadBullets > 0))
        core.SwitchWeapon(0);
}

void NpcBehaviour::ProcessShootMechanics() {
    HumanoidCore& core = *humanoidCore;
    // Two limits keep the NPC from flickering between firing and chasing. With the defaults it
    // opens fire below 10 m but stops only at 13 m, so at 11 m it goes on if it was shooting and
    // keeps approaching if it was not.
    const float reach = wasShooting ? targetingAi.wasShootingLostDistance : targetingAi.distanceToShoot;
    if (distanceToTarget < reach && core.equippedWeapon && CanFight()) {
        core.SetAim(true);
        const Ref<Weapon::WeaponBase>& weapon = core.currentWeapon;
        // With nothing loaded and nothing spare the weapon is put away. Returning here leaves
        // wasShooting false, so ProcessMeleeMechanics is not turned back at its first line.
        if (weapon && weapon->weaponSettings.currentAmmo < 1 && weapon->weaponSettings.reloadBullets < 1) {
            wasShooting = false;
            core.SetAim(false);
            core.EquipWeaponToggle();
            return;
        }
        wasShooting = true;
        core.UseWeapon();
        // The NPC stands still to fire. With the path gone, ProcessHuntMovement plans a new one to
        // wherever the target is once the NPC is free to move.
        DropPath();
        core.moveAxis = {};
        core.yAxis = 0;
    }
    if (wasShooting && distanceToTarget >= targetingAi.wasShootingLostDistance) {
        wasShooting = false;
        if (core.isAiming) core.SetAim(false);
    }
}

void NpcBehaviour::ProcessMeleeMechanics() {
    if (wasShooting) return;
    HumanoidCore& core = *humanoidCore;
    // The same double limit as for shooting: by default a fist fight starts below 1.2 m and lasts
    // until 2.2 m, so a target stepping back to 1.8 m is still struck at.
    const float reach = wasAttacking ? targetingAi.wasAttackingLostDistance : targetingAi.distanceToMelee;
    if (distanceToTarget < reach && !core.equippedWeapon && CanFight()) {
        core.SetAim(true);
        wasAttacking = true;
        core.UseWeapon();
        DropPath();
        core.moveAxis = {};
        core.yAxis = 0;
    }
    if (wasAttacking && distanceToTarget >= targetingAi.wasAttackingLostDistance) {
        wasAttacking = false;
        if (core.isAiming) core.SetAim(false);
    }
}

void NpcBehaviour::ProcessHuntMovement() {
    HumanoidCore& core = *humanoidCore;
    const Ref<Weapon::WeaponBase>& weapon = core.currentWeapon;
    // Aiming holds the NPC in place only with a weapon in hand; with bare fists it is the attack
    // itself that does.
    const bool busy = core.isAttacking || (weapon && weapon->shootProgress) || core.isClimbing ||
                      (core.isAiming && core.equippedWeapon);
    if (busy) {
        core.moveAxis = {};
    } else if (!AtNavMeshPathEnd()) {
        if (hasNavMeshPath && !navMeshPath.corners.empty()) {
            // This time grows only while a path is being followed. By default the target's place
            // is compared once a second, and a new path is planned only if it has moved since the
            // last plan made here.
            targetMovedTime += Time::delta();
            if (targetMovedTime >= targetingAi.checkTargetUpdateEvery) {
                const Vec3 at = TargetPosition();
                if (!isZero(at - targetOldPosition)) {
                    SetNavMeshPath(nullptr);
                    SetAgentDestination(at, false);
                    targetOldPosition = at;
                }
                targetMovedTime = 0;
            }
            SetObstacle(true);
            ProcessNpcPath();
        } else {
            SetObstacle(false);
            SetAgentDestination(TargetPosition(), false);
        }
    }
    // Derived from whatever the branches above left in moveAxis, so the two inputs cannot
    // disagree: full forward while moving, zero when standing.
    core.yAxis = isZero(core.moveAxis) ? 0.f : 1.f;
}

// Sets where the NPC faces and looks. While aiming at a target both follow it; otherwise they
// follow the body's own heading.
void NpcBehaviour::AfterUpdates() {
    HumanoidCore& core = *humanoidCore;
    const Ref<Transform>& turned = core.transformToRotate;
    const Ref<Player::IKControl>& ik = core.ikControl;
    // Without an IK head the eyes are taken to be 1.6 m above the NPC's position.
    const Vec3 head = ik && ik->head ? ik->head->position() : Position() + Vec3::up() * 1.6f;
    if (core.isAiming && target) {
        const Vec3 at = TargetPosition();
        const Vec3 look = at - turned->position();
        // A zero vector has no direction to turn to, so the previous aim rotation is kept.
        if (!isZero(look)) core.aimRotationAux = Quat::look(look, Vec3::up());
        if (ik) {
            // The look is carried over from the turned transform to the head, not aimed from the
            // head. With that transform at the origin, the target at (0, 0, 10) and the head at
            // (0, 1.6, 0), the point is (0, 1.6, 10), level with the head. Bare fists look
            // straight ahead of the model instead.
            if (!core.playerFeatures.canMeleeAttack || core.equippedWeapon)
                ik->lookAtPosition = head + look;
            else
                ik->lookAtPosition = head + Model()->forward() * core.advancedSettings.meleeAimOffset;
        }
        RotateTowards(at);
        return;
    }
    core.aimRotationAux = turned->rotation();
    if (ik) ik->lookAtPosition = head + (target && targetHumanoid ? turned->forward() : Model()->forward());
}

} // namespace Pelvra::Npc
