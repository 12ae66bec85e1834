// Drawing, holstering and swapping weapons, firing and reloading, the unarmed combo and the held weapon's pose.
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Player {

namespace {

int weaponCount(const Ref<HumanoidInventory>& inventory) {
    return inventory ? inventory->WeaponCount() : 0;
}

} // namespace

Ref<Weapon::WeaponBase> HumanoidCore::GetCurrentWeapon() const {
    const int count = weaponCount(humanoidInventory);
    if (count == 0 || currentWeaponID < 0 || currentWeaponID >= count) return nullptr;
    return humanoidInventory->weapons[currentWeaponID];
}

void HumanoidCore::UseWeapon() {
    if (isClimbing || switchingWeapons || isSwimming || humanoidStatus == Status::Dead) return;
    if (equippedWeapon && currentWeapon) {
        currentWeapon->Shoot();
        OnWeaponShoot.raise();
        return;
    }
    if (crouch || !playerFeatures.canMeleeAttack || !playerAnimator) return;
    Animator& animator = *playerAnimator;
    const bool a = animator.parameter(anim::kCanAttack) != 0;
    const bool c = animator.parameter(anim::kCanAttackCombo) != 0;
    const bool f = animator.parameter(anim::kCanAttackComboFinish) != 0;
    if (!a)
        animator.setBool(anim::kCanAttack, true);
    else if (!c && !f)
        animator.setBool(anim::kCanAttackCombo, true);
    else if (c && !f)
        animator.setBool(anim::kCanAttackComboFinish, true);
    else
        return;
    isAttacking = true;
}

void HumanoidCore::ToggleWeapon() {
    if (switchingWeapons || weaponCount(humanoidInventory) == 0 || isClimbing || isSwimming) return;
    EquipWeaponToggle();
}

void HumanoidCore::EquipWeaponToggle() {
    // Without a weapon there is nothing to draw: drawing none would leave him "armed" with empty hands. The HUD still
    // hears the request, and shows him unarmed.
    if (weaponCount(humanoidInventory) > 0) {
        equippedWeapon = !equippedWeapon;
        if (equippedWeapon) {
            currentWeapon = GetCurrentWeapon();
            leftHandInWeapon = currentWeapon && currentWeapon->leftHand ? currentWeapon->leftHand->object() : nullptr;
            rightHandInWeapon =
                currentWeapon && currentWeapon->rightHand ? currentWeapon->rightHand->object() : nullptr;
        }
        if (currentWeapon) currentWeapon->ToggleRenderer(equippedWeapon);
    }
    OnWeaponSwitch.raise();
}

void HumanoidCore::SwitchWeapon(int numberPressed) {
    if (isSwimming || numberPressed < 0 || numberPressed >= weaponCount(humanoidInventory)) return;
    if (const Ref<Weapon::WeaponBase> held = GetCurrentWeapon(); held && held->reloadProgress) return;
    if (numberPressed != currentWeaponID && !switchingWeapons) startRoutine(WeaponSwitchProgress(numberPressed));
    if (!equippedWeapon) EquipWeaponToggle();
}

Routine HumanoidCore::WeaponSwitchProgress(int index) {
    const float time = advancedSettings.switchWeaponTime;
    switchingWeapons = true;
    halfSwitchingWeapons = false;
    const float half = time * 0.5f;
    co_await seconds(half);
    halfSwitchingWeapons = true;
    if (currentWeapon) currentWeapon->ToggleRenderer(false);
    currentWeaponID = index;
    currentWeapon = GetCurrentWeapon();
    OnWeaponSwitch.raise();
    if (equippedWeapon && currentWeapon) {
        currentWeapon->ToggleRenderer(true);
        leftHandInWeapon = currentWeapon->leftHand ? currentWeapon->leftHand->object() : nullptr;
        rightHandInWeapon = currentWeapon->rightHand ? currentWeapon->rightHand->object() : nullptr;
    }
    co_await seconds(time);
    switchingWeapons = false;
}

void HumanoidCore::ReloadWeapon() {
    if (!equippedWeapon || switchingWeapons || !currentWeapon) return;
    currentWeapon->Reload();
    OnWeaponShoot.raise();
}

void HumanoidCore::HoldWeapon() {
    if (!equippedWeapon || humanoidStatus == Status::Dead || !currentWeapon) return;
    currentWeapon->MoveTo();
    if (aimHelper) aimHelper->setRotation(aimRotationAux);
}

} // namespace Pelvra::Player
