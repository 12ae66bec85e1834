/*
 * Shares out its rounds when an object tagged Player touches the trigger with an item equipped and
 * a weapon in at least one hand, then schedules its own removal. A touch that fails one of these
 * checks returns before m_Taken is set, so the box can still be picked up later.
 */
#include "game/kits/kqo/actions/AmmoBox.h"

#include "engine/physics/Collider.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/Weapon.h"

namespace KqoTPS::WeaponSystem {

void AmmoBox::onTriggerEnter(Ref<Collider> other) {
    // The capsule and each hit box enter on their own: the can is taken once.
    if (m_Taken || !other) return;
    const Ref<SceneObject> body = other->object();
    if (body->tag() != "Player") return;
    const Ref<KqoCharacterController> character = body->get<KqoCharacterController>();
    if (!character || !character->IsItemEquiped) return;
    const Ref<Weapon> right = character->RightHandWeapon();
    const Ref<Weapon> left = character->LeftHandWeapon();
    if (!right && !left) return;

    // Whole-number division: 33 rounds with two guns give a share of 16, and the odd round is
    // dropped.
    const int share = right && left ? AmmoCount / 2 : AmmoCount;
    if (right && right->ItemName == WeaponName) right->TotalBullets += share;
    if (left && left->ItemName == WeaponName) left->TotalBullets += share;
    if (WeaponName == kAnyWeapon) {
        if (right) right->TotalBullets += share;
        if (left) left->TotalBullets += share;
    }
    if (Effect) {
        const Ref<SceneObject> effect = clone(Effect.get(), transform()->position(), transform()->rotation());
        // The template waits switched off.
        effect->setActive(true);
        destroy(effect.get(), 5);
    }
    m_Taken = true;
    destroy(object().get(), 0.1f);
}

} // namespace KqoTPS::WeaponSystem
