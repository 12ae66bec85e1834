// Drawing, holstering and swapping weapons, firing and reloading, the unarmed combo and the held weapon's pose.
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"
#include "game/kits/pelvra/weapons/ProjectileBase.h"

namespace Pelvra::Player {

namespace {

// A missing inventory counts as an empty one, so callers need a single test.
int weaponCount(const Ref<HumanoidInventory>& inventory) {
    return inventory ? inventory->WeaponCount() : 0;
}

// Where a blow reaches, from his feet: an arm's length ahead at the chest, a kick lower; the sphere's edge and the
// other's capsule let it land on anyone up to about 1.5 m away.
constexpr float kBlowReach = 0.75f;
// Added to the reach, it puts the sphere's far edge 1.25 ahead of him.
constexpr float kBlowRadius = 0.5f;
constexpr float kPunchHeight = 1.35f;
constexpr float kKickHeight = 0.9f;
// Sizes both the collider buffer and the list of those struck. A collider adds at most one
// character, so the second list can't overflow.
constexpr std::size_t kMaxStruck = 16;

// Shared by every blow: they land one at a time on the main thread.
Static<std::array<Ref<Collider>, kMaxStruck>> s_struck;

} // namespace

// Null for an empty inventory or an index outside it, so callers must test the result.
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
    // Crouching rules out only the unarmed combo; an armed character has already fired above.
    if (crouch || !playerFeatures.canMeleeAttack || !playerAnimator) return;
    Animator& animator = *playerAnimator;
    const bool a = animator.parameter(anim::kCanAttack) != 0;
    const bool c = animator.parameter(anim::kCanAttackCombo) != 0;
    const bool f = animator.parameter(anim::kCanAttackComboFinish) != 0;
    // Each call opens the next stage: the first sets kCanAttack, the second kCanAttackCombo, the
    // third kCanAttackComboFinish. With all three set a call returns early and leaves isAttacking
    // alone.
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

void HumanoidCore::MeleeHit(bool kick) {
    if (humanoidStatus == Status::Dead || !transformToRotate) return;
    const Transform& model = *transformToRotate;
    const Vec3 at = model.position() + model.up() * (kick ? kKickHeight : kPunchHeight) + model.forward() * kBlowReach;
    std::array<Ref<Collider>, kMaxStruck>& found = *s_struck;
    const int count = Physics::overlap(Probe::sphere(at, kBlowRadius), found);
    const int humanoid = Layers::find("Humanoid");
    // A character's capsule and its pickup's trigger both answer: each is struck once.
    std::array<HumanoidCore*, kMaxStruck> struck{};
    std::size_t struckCount = 0;
    for (int i = 0; i < count; ++i) {
        // Emptying the slot keeps the shared buffer from holding on to colliders after the blow.
        const Ref<Collider> collider = std::exchange(found[i], nullptr);
        if (!collider || collider->object()->layer() != humanoid) continue;
        const Ref<Transform> root = Weapon::characterRoot(*collider->transform());
        const Ref<HumanoidCore> core = root->get<HumanoidCore>();
        if (!core || core.get() == this ||
            std::find(struck.begin(), struck.begin() + struckCount, core.get()) != struck.begin() + struckCount)
            continue;
        struck[struckCount++] = core.get();
        if (const Ref<Npc::NpcBehaviour> brain = root->get<Npc::NpcBehaviour>()) brain->SetTarget(model.object());
        if (const Ref<HumanoidHealth> health = root->get<HumanoidHealth>())
            health->Damage(kick ? kKickDamage : kPunchDamage);
    }
}

// The guarded way in for drivers. EquipWeaponToggle has none of these tests, since climbing,
// swimming and the ragdoll use it to put the weapon away in those very states.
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
        // Holstering hides the weapon but leaves currentWeapon set, so a weapon is in hand only
        // when equippedWeapon is true as well.
        if (currentWeapon) currentWeapon->ToggleRenderer(equippedWeapon);
    }
    OnWeaponSwitch.raise();
}

void HumanoidCore::SwitchWeapon(int numberPressed) {
    if (isSwimming || numberPressed < 0 || numberPressed >= weaponCount(humanoidInventory)) return;
    if (const Ref<Weapon::WeaponBase> held = GetCurrentWeapon(); held && held->reloadProgress) return;
    // Asking for the current slot starts no swap and at most draws the weapon.
    if (numberPressed != currentWeaponID && !switchingWeapons) startRoutine(WeaponSwitchProgress(numberPressed));
    // From empty hands the old slot's weapon is drawn at once, because currentWeaponID changes
    // only halfway through the swap.
    if (!equippedWeapon) EquipWeaponToggle();
}

// At the default time of 0.5 the weapons change places after 0.25 s, and switchingWeapons clears
// 0.5 s after that, 0.75 s in all. Until then firing, reloading and further swaps are refused.
Routine HumanoidCore::WeaponSwitchProgress(int index) {
    const float time = advancedSettings.switchWeaponTime;
    switchingWeapons = true;
    halfSwitchingWeapons = false;
    const float half = time * 0.5f;
    co_await seconds(half);
    halfSwitchingWeapons = true;
    // currentWeapon is still the old weapon here, so it must be hidden before the index and
    // pointer move on.
    if (currentWeapon) currentWeapon->ToggleRenderer(false);
    currentWeaponID = index;
    currentWeapon = GetCurrentWeapon();
    OnWeaponSwitch.raise();
    // Tested after the wait, as a dive or a fall may have holstered the weapon meanwhile; the new
    // one then becomes current but isn't shown.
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
    // Listeners get the same event for a reload as for a shot, so they can't tell the two apart by
    // it.
    OnWeaponShoot.raise();
}

void HumanoidCore::HoldWeapon() {
    if (!equippedWeapon || humanoidStatus == Status::Dead || !currentWeapon) return;
    currentWeapon->MoveTo();
    if (aimHelper) aimHelper->setRotation(aimRotationAux);
}

} // namespace Pelvra::Player
