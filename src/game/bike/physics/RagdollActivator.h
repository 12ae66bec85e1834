#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
class RigidBody;
} // namespace engine

namespace Brivo_Pro {

class BrivoBikeController;
class CameraController;

/// Swaps a crashed bike and its rider for a physical dummy and a ragdoll, and back.
class RagdollActivator : public Behaviour {
public:
    Ref<BrivoBikeController> bikeController;
    Ref<CameraController> cameraController;
    Ref<SceneObject> dummyBikeModelo;
    Ref<SceneObject> characterRagdollModelo;
    Ref<Animator> characterAnimator;
    float impactThreshold = 10;        ///< m/s lost in one blow.
    bool IgnoreBottomCollision = true; ///< Landings do not count.
    Event<> onRagdollActivated;
    Event<> onBikeReEnabled;

    bool isRagdollActivated = false;
    Ref<SceneObject> characterRagdollInstance;

    void onStart();
    void onContactBegin(const Contact& contact);

    void ForceActivateRagdoll();
    void ActivateRagdoll();
    void ReEnableBike();
    void ResetBike() { ReEnableBike(); }

private:
    void CopyRiderPose();
    void setCameraTargetToRagdoll();
    void resetCameratoBike();

    Ref<RigidBody> bikeRigidbody;
    Ref<Collider> bikeCollider;
    Ref<SceneObject> bikeRagdollInstance;
    Ref<Transform> hipTransform;
};

} // namespace Brivo_Pro
