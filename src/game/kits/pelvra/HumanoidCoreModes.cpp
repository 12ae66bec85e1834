// Climbing, swimming and the switch into and out of the ragdoll.
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Player {

namespace {

constexpr const char* kClimbableTag = "Climbable";
constexpr const char* kWaterLayer = "Water";
/// With the default sensor, a surface more than 1.25 m above the feet.
constexpr float kSwimDepth = 3.75f;

// False for a missing object, so ClimbCheck treats an overhead hit that carries no object as
// solid.
bool onWaterLayer(const Ref<SceneObject>& object) {
    return object && object->layer() == Layers::find(kWaterLayer);
}

} // namespace

// Runs in stages: losing the ledge resets the climb, a solid surface overhead leaves the flags as
// they are, and a climbable front hit refreshes the hand targets before a new climb may start.
void HumanoidCore::ClimbCheck() {
    if (crouch) return;
    const bool reloading = currentWeapon && currentWeapon->reloadProgress;
    if (reloading || !hasFrontSensorHit || Ragdolled()) {
        isClimbing = false;
        climbHit = false;
        // The weapon put away for the climb comes back here, once the front sensor loses the
        // ledge; clearing the flag first makes that happen once.
        if (equippedBefore) {
            equippedBefore = false;
            EquipWeaponToggle();
        }
        return;
    }
    if (hasUpwardsSensorHit && !onWaterLayer(upwardsSensorHit.object)) return;

    // Set for whatever the front sensor meets, before the tag test, so it doesn't mean that the
    // surface can be climbed.
    climbHit = true;
    climbY = frontSensorHit.point.y;
    const Ref<Transform> model = Model();
    const float feet = model->position().y;
    if (!frontSensorHit.object || !frontSensorHit.object->hasTag(kClimbableTag)) return;

    const Ref<Transform> turned = transformToRotate ? transformToRotate : model;
    const Vec3 r = turned->right(), f = turned->forward(), p = frontSensorHit.point;
    // The hands go 0.3 to either side of the hit point and 0.3 back towards him. This comes before
    // the path test, so the targets keep following the ledge while the path plays.
    if (ikControl) {
        ikControl->leftHandPos = p - r * 0.3f - f * 0.3f;
        ikControl->rightHandPos = p + r * 0.3f - f * 0.3f;
    }
    if (!pathMaker || pathMaker->play) return;

    // Only a ledge in reach puts the weapon away, so one seen from too near or too far leaves it drawn.
    const float rise = climbY - feet;
    // With the feet at 2, a ledge at 3.5 gives a rise of 1.5 and starts the climb; ledges at 3 or
    // 3.8 fall just outside, as both bounds are exclusive.
    if (!(rise > 1 && rise < 1.8f)) return;
    if (equippedWeapon) {
        EquipWeaponToggle();
        equippedBefore = true;
    }

    isSwimming = false;
    isAiming = false;
    isClimbing = true;
    // A normal pointing straight up or down gives no heading, so he then keeps the rotation he
    // has. Otherwise he is turned against the normal, to face the wall.
    if (hasOutwardSensorHit && !isZero(outwardSensorHit.normal.flat())) {
        climbRotation = Quat::look(-outwardSensorHit.normal, Vec3::up());
        model->setRotation(climbRotation);
    }
    if (playerAnimator) playerAnimator->fire(anim::kClimb);

    std::vector<Vec3>& points = pathMaker->points;
    std::vector<float>& rates = pathMaker->pointsTime;
    if (points.size() < 3) points.resize(3);
    if (rates.size() < points.size()) rates.resize(points.size(), 1.f);
    rates[0] = distance(model->position(), points[0]);
    // For a ledge at 3.5 the three points sit at heights 2, 4.3 and 4.8: below the edge, then
    // above it, then higher still.
    points[0].y = climbY - 1.5f;
    rates[1] = 1;
    points[1].z = 1;
    points[1].y = climbY + 0.8f;
    rates[2] = 1;
    points[2].z = 1;
    points[2].y = climbY + 1.3f;
    pathMaker->Play();
}

void HumanoidCore::WaterCheck() {
    if (hasDetectableHit && onWaterLayer(detectableHit.object)) {
        advancedSettings.swimWaterLevel = detectableHit.object->transform()->position().y;
        // The distance is measured downwards, so a smaller one means higher water: 3.5 makes him
        // swim, 4 leaves him wading.
        if (detectableHit.distance < kSwimDepth) {
            if (!isSwimming) {
                if (equippedWeapon) EquipWeaponToggle();
                if (rb && rb->velocity().y < -6) PlayOnce(advancedSettings.splashAudio);
                crouch = false;
                isAiming = false;
                // Must be set before the ragdoll is toggled below: ToggleRagdoll refuses while the
                // root bone moves faster than 1, unless he is swimming.
                isSwimming = true;
                if (Ragdolled()) {
                    PlayOnce(advancedSettings.splashAudio);
                    ToggleRagdoll();
                }
                OnSwimEnter.raise();
            }
        } else if (isSwimming) {
            isSwimming = false;
            OnSwimExit.raise();
        }
    } else if (isSwimming) {
        // Out over dry land the sensor finds no water at all: he has left it.
        isSwimming = false;
        OnSwimExit.raise();
    }
    SwimSound();
}

void HumanoidCore::SwimSound() {
    if (!audioSource) return;
    if (isSwimming) {
        if (isZero(moveAxis)) {
            // Only the looping ends, so the stroke being heard plays out instead of being cut off.
            audioSource->setLooping(false);
            return;
        }
        audioSource->setPitch(isRunning ? 1.15f : 0.9f);
        audioSource->setLooping(true);
        if (!audioSource->isPlaying() && advancedSettings.swimAudio) {
            audioSource->setClip(advancedSettings.swimAudio);
            audioSource->play();
        }
    } else if (audioSource->isPlaying()) {
        audioSource->setLooping(false);
    }
}

void HumanoidCore::PlayOnce(const Asset<SoundClip>& clip) {
    if (audioSource && clip) audioSource->playOnce(clip);
}

void HumanoidCore::SwimBuoyancy() {
    if (!isSwimming || !rb || rb->isKinematic()) return;
    const Ref<Transform> model = Model();
    const Vec3 p = model->position();
    const Vec3 o = model->rotation() * advancedSettings.swimBuoyancyCentreOffset;
    const float y = p.y + o.y;
    // A float height of 0 would divide by nothing.
    if (advancedSettings.swimFloatHeight <= 0) return;
    // With the default float height of 0.45, k is 1 at the water level, 0.5 at 0.225 above it and
    // 0 at 0.45 above, where the push ends. It keeps growing with depth.
    float k = 1 - (y - advancedSettings.swimWaterLevel) / advancedSettings.swimFloatHeight;
    if (k <= 0) return;
    // Damps the bobbing: at the default of 2, rising at 0.25 takes 0.5 off k and sinking at 0.25
    // adds as much. It comes after the test for k, so a fast rise can turn the push downwards.
    k -= rb->velocity().y * advancedSettings.swimBounceDamp;
    rb->addForceAt(-Physics::gravity() * k, p + o, Push::Force);
}

void HumanoidCore::FallCheck() {
    const bool active = Ragdolled();
    // Ragdolled() is asked again below rather than reusing this value, so a ragdoll begun here is
    // followed in the same step.
    if (!active && playerFeatures.ragdollWhenFall && !grounded && rb && rb->velocity().y < -15) ToggleRagdoll();
    // The limp body leaves the model behind unless it follows the root bone.
    if (Ragdolled() && !boneRb.empty() && boneRb[0] && !boneRb[0]->transform()->parent())
        Model()->setPosition(boneRb[0]->transform()->position());
}

void HumanoidCore::ToggleRagdoll() {
    if (boneRb.empty() || !boneRb[0] || !humanoidRagdoll) return;
    if (boneRb[0]->velocity().length() > 1 && !isSwimming) return;
    // Read once before the loop, because the loop itself switches the ragdoll and later bones must
    // still take the same branch as the first.
    const bool active = Ragdolled();
    for (const Ref<RigidBody>& bone : boneRb) {
        if (!bone) continue;
        if (!active) {
            if (equippedWeapon) EquipWeaponToggle();
            crouch = false;
            humanoidRagdoll->Ragdolled(true);
            isAiming = false;
            if (pathMaker) pathMaker->Reset();
            Vec3 velocity;
            if (rb) {
                rb->setUsesGravity(false);
                velocity = rb->isKinematic() ? Vec3{} : rb->velocity();
            }
            bone->setKinematic(false);
            bone->setVelocity(velocity * 1.5f);
            if (playerAnimator) {
                playerAnimator->setFloat(anim::kMove, 0);
                // A running animator would go on posing the bones that physics now moves.
                playerAnimator->setEnabled(false);
            }
            if (rb) {
                if (!rb->isKinematic()) rb->setVelocity({});
                rb->setKinematic(true);
            }
            if (capsuleCollider) capsuleCollider->setEnabled(false);
            // Unparented so that FallCheck can move the model to the root bone without dragging
            // the bone along. Hanging it back under hipsParent ends that following.
            boneRb[0]->transform()->setParent(nullptr);
        } else {
            if (capsuleCollider) capsuleCollider->setEnabled(true);
            humanoidRagdoll->Ragdolled(false);
            bone->setVelocity({});
            bone->setKinematic(true);
            boneRb[0]->transform()->setParent(hipsParent);
        }
    }
}

} // namespace Pelvra::Player
