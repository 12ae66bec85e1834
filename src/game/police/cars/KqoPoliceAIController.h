#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

namespace ZavivuvAzuv {

/// The officer riding in a police vehicle: his hands, feet, body and head follow their targets, and when he may
/// shoot he turns a pivot at the player within a cone and fires at random intervals while the player is in range.
class KqoPoliceAIController : public Behaviour {
public:
    enum class State { Driving = 0, AimingDriving = 1 };

    State currentState = State::Driving;
    bool PodeAtirar = false;
    float stateBlendSpeed = 5;
    float stateBlend = 0;
    std::string playerTag = "Player";
    Ref<Transform> bodyTarget, aimingBodyTarget;
    Ref<Transform> lookTarget;
    Ref<Transform> rightHandTarget, leftHandTarget, leftHandAimTarget;
    Ref<Transform> rightFootTarget, leftFootTarget;
    Ref<Transform> aimPivot;
    float maxYaw = 30, minYaw = -30;
    float maxPitchUp = 40, maxPitchDown = 20;
    float UpAimOffset = 0.5f;
    Ref<SceneObject> bullet;
    Ref<ParticleSystem> muzzleFlashParticle;
    Ref<Transform> shootPoint;
    float shootMinTime = 0.5f, shootMaxTime = 2;
    float shootTimer = 0;
    Ref<Transform> player;
    float shootDistance = 20;
    LayerMask visibilityMask = ~LayerMask(0);
    float lookWeight = 1, bodyLookAtWeight = 0.5f, handWeight = 1, footWeight = 1, bodyWeight = 1;
    Ref<Animator> animator;

    void ResetShootTimer();
    bool HasLineOfSight() const;
    /// The point aimed at: a little above the player.
    Vec3 PontoDeMira() const;

    void onCreate();
    void onUpdate();
    void onAnimatorIk(int layer);

private:
    void FindPlayer();
    void Atirar();
};

} // namespace ZavivuvAzuv
