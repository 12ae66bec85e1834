/*
 * Decides whether a blow is a crash, and if so replaces the bike with two loose physical copies
 * until it is re-enabled. `isRagdollActivated` guards both directions, so a second blow or a stray
 * reset does nothing. The two events carry the change to the camera, which follows the rider's
 * hips during the crash and gets its own targets back afterwards.
 */
#include "game/bike/physics/RagdollActivator.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/CameraController.h"

namespace Brivo_Pro {

void RagdollActivator::onStart() {
    bikeRigidbody = get<RigidBody>();
    bikeCollider = bikeController->bikeReferences.collider;
    onRagdollActivated.add(this, &RagdollActivator::setCameraTargetToRagdoll);
    onBikeReEnabled.add(this, &RagdollActivator::resetCameratoBike);
}

void RagdollActivator::onContactBegin(const Contact& contact) {
    // Contacts that arrive before `onStart` find no body and are ignored.
    if (isRagdollActivated || !bikeRigidbody || contact.points.empty()) return;
    const Transform& lean = *bikeController->bikeReferences.LeanTransform;
    const float height = lean.inverseTransformPoint(contact.points.front().point).y;
    // Heights are compared in the leaning frame, so "below the centre" still means the wheel side
    // when the bike is banked.
    if (IgnoreBottomCollision && height <= lean.inverseTransformPoint(bikeCollider->bounds().center).y) return;
    // Impulse over mass is the change of speed: 2400 N·s on a 200 kg bike is 12 m/s, above the
    // default threshold of 10.
    if (contact.impulse.length() / bikeRigidbody->mass() > impactThreshold) ActivateRagdoll();
}

void RagdollActivator::ForceActivateRagdoll() {
    if (!isRagdollActivated) ActivateRagdoll();
}

void RagdollActivator::ActivateRagdoll() {
    // Checked before anything changes, so a missing model leaves the bike rideable.
    if (!dummyBikeModelo || !characterRagdollModelo || !characterAnimator) {
        Log::warning("{}: the crash ragdoll needs both of its models and the rider's animator.", name());
        return;
    }
    isRagdollActivated = true;
    const Pose pose = bikeController->bikeReferences.LeanTransform->pose();
    bikeRagdollInstance = clone(dummyBikeModelo.get(), pose.position, pose.rotation);
    characterRagdollInstance = clone(characterRagdollModelo.get(), pose.position, pose.rotation);
    CopyRiderPose();
    for (const Ref<SceneObject>& instance : {bikeRagdollInstance, characterRagdollInstance}) {
        for (const Ref<RigidBody>& body : instance->getAllInChildren<RigidBody>()) {
            // Every loose body starts with the bike's motion, so the wreck slides on instead of
            // dropping on the spot.
            body->setVelocity(bikeRigidbody->velocity());
            body->setAngularVelocity(bikeRigidbody->angularVelocity());
        }
    }
    object()->setActive(false);
    // Raised last, because the camera's listener looks for the hips in the ragdoll made above.
    onRagdollActivated.raise();
}

void RagdollActivator::CopyRiderPose() {
    const Ref<Animator> ragdoll = characterRagdollInstance->getInChildren<Animator>();
    if (!ragdoll) return;
    for (int index = 0; index < kHumanBoneCount; ++index) {
        const Ref<Transform> from = characterAnimator->bone(humanBone(index));
        const Ref<Transform> to = ragdoll->bone(humanBone(index));
        // World rotations carry the pose over; a bone that either skeleton lacks keeps the model's
        // own.
        if (from && to) to->setRotation(from->rotation());
    }
}

void RagdollActivator::ReEnableBike() {
    if (!isRagdollActivated) return;
    destroy(bikeRagdollInstance.get());
    destroy(characterRagdollInstance.get());
    object()->setActive(true);

    BrivoBikeController& bike = *bikeController;
    bike.canAccelerate = true;
    if (bike.bikeAudio.engineSound) bike.bikeAudio.engineSound->setPitch(bike.bikeAudio.minPitch);
    // Clears the lean and, below, the motion left from the crash, so the bike restarts upright on
    // this transform and at rest.
    bike.bikeReferences.LeanTransform->setLocalRotation(Quat::identity());
    bikeRigidbody->setVelocity({});
    bikeRigidbody->setAngularVelocity({});
    isRagdollActivated = false;
    onBikeReEnabled.raise();
}

void RagdollActivator::setCameraTargetToRagdoll() {
    const Ref<Animator> ragdoll = characterRagdollInstance->getInChildren<Animator>();
    hipTransform = ragdoll ? ragdoll->bone(HumanBone::Hips) : nullptr;
    // Without a hip bone the cameras keep their present targets.
    if (cameraController && hipTransform) cameraController->SetCameratarget(hipTransform, hipTransform);
}

void RagdollActivator::resetCameratoBike() {
    if (cameraController) cameraController->resetCameratarget();
}

} // namespace Brivo_Pro
