/*
 * Walks the colliders below the animator's hips, makes the objects on one layer into kinematic hit
 * parts, then gives the parts a damage multiplier by matching their transforms against the
 * humanoid bones. The static pass works on the animator it is handed and returns the parts it
 * touched. On creation the behaviour runs it with its own settings, then fills AllParts by a
 * separate search of its children.
 */
#include "game/kits/kqo/fx/DamageableBody.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/fx/DamageableBodyPart.h"

#include <algorithm>
#include <initializer_list>

namespace KqoTPS::ArmorSystem {

namespace {

// Compares transforms by identity, so a collider on a child object of a bone does not match. Bones
// the rig lacks are skipped.
bool onBoneOf(const Animator& animator, const Transform& part, std::initializer_list<HumanBone> bones) {
    return std::any_of(bones.begin(), bones.end(), [&](HumanBone bone) {
        const Ref<Transform> at = animator.bone(bone);
        return at && at.get() == &part;
    });
}

} // namespace

std::vector<Ref<DamageableBodyPart>>
DamageableBody::DistributeDamageableComponentsInTheBody(const Animator& animator, float HeadValue, float TorsoValue,
                                                        float LegValue, float ArmValue, int layer) {
    std::vector<Ref<DamageableBodyPart>> parts;
    const Ref<Transform> hips = animator.bone(HumanBone::Hips);
    if (!hips) return parts;
    for (const Ref<Collider>& collider : hips->getAllInChildren<Collider>(Inactive::Include)) {
        const Ref<SceneObject> object = collider->object();
        if (object->layer() != layer) continue;
        // Two colliders on one object yield the same part, hence the search before it is added to
        // the list.
        const Ref<DamageableBodyPart> part = object->getOrAdd<DamageableBodyPart>();
        const Ref<RigidBody> body = object->getOrAdd<RigidBody>();
        // Kinematic, so that the hit bodies follow the animated bones instead of falling under
        // physics.
        body->setKinematic(true);
        body->setContinuous(true);
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    }
    using enum HumanBone;
    // A part on none of the listed bones, such as one on the neck, keeps the multiplier it already
    // had, 1 by default.
    for (const Ref<DamageableBodyPart>& part : parts) {
        const Transform& at = *part->transform();
        if (onBoneOf(animator, at, {Hips, Spine, Chest, UpperChest}))
            part->DamageMultiplier = TorsoValue;
        else if (onBoneOf(animator, at, {Head}))
            part->DamageMultiplier = HeadValue;
        else if (onBoneOf(animator, at,
                          {LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot}))
            part->DamageMultiplier = LegValue;
        else if (onBoneOf(animator, at,
                          {LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand}))
            part->DamageMultiplier = ArmValue;
    }
    return parts;
}

void DamageableBody::onCreate() {
    if (const Ref<Animator> animator = get<Animator>())
        DistributeDamageableComponentsInTheBody(*animator, HeadDamageIntensity, TorsoDamageIntensity,
                                                LegsDamageIntensity, ArmsDamageIntensity, BodyPartLayer);
    else
        Log::error("Damageable Body: Could not find the Animator, without it it is not possible to distribute the "
                   "bones normally");
    // Runs even without an animator, and also picks up parts placed by hand or on other layers,
    // which the pass above leaves out.
    AllParts = getAllInChildren<DamageableBodyPart>(Inactive::Include);
}

} // namespace KqoTPS::ArmorSystem
