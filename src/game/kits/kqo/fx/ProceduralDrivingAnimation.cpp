/*
 * Poses a seated driver during the animator's inverse-kinematics pass: the head looks into the
 * turn, the hands and feet go to the seat's targets, and the spine leans with speed and steering.
 * A small relay component on the animator's object forwards the callback to AnimatorIk, so onStart
 * must have run first; it also makes the two foot targets. The vehicle's speed and steering are
 * read anew in each pass and shape the whole pose.
 */
#include "game/kits/kqo/fx/ProceduralDrivingAnimation.h"

#include "engine/animation/Animator.h"
#include "game/kits/kqo/actions/DriveVehicles.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/fx/KqoInverseKinematicExtension.h"
#include "game/police/cars/CustomGenericVehicle.h"
#include "game/police/cars/KqoVehicle.h"

namespace KqoTPS::FX {

using ExtendedInverseKinematics::KqoInverseKinematicExtension;

Vec3 ProceduralDrivingAnimation::AxisVector(Axis axis, bool invert) {
    const float sign = invert ? -1.f : 1.f;
    switch (axis) {
    case Axis::X: return Vec3::right() * sign;
    case Axis::Y: return Vec3::up() * sign;
    case Axis::Z: return Vec3::forward() * sign;
    }
    return {};
}

void ProceduralDrivingAnimation::onStart() {
    if (!DriveAbility) DriveAbility = get<ActionScripts::DriveVehicles>();
    // Iterates over pointers to the two members, so that a missing target is filled in place and
    // one already assigned is kept.
    for (Ref<Transform>* target : {&LeftFootTargetPosition, &RightFootTargetPosition}) {
        if (*target) continue;
        const Ref<SceneObject> made = SceneObject::create(
            target == &LeftFootTargetPosition ? "LeftFootTargetPosition" : "RightFootTargetPosition", this);
        made->transform()->setPosition(transform()->position());
        *target = made->transform();
    }
    if (anim) anim->object()->getOrAdd<ProceduralDrivingIk>()->Driving = Ref<ProceduralDrivingAnimation>(this);
}

void ProceduralDrivingIk::onAnimatorIk(int) {
    if (Driving) Driving->AnimatorIk();
}

void ProceduralDrivingAnimation::AnimatorIk() {
    // A character that is disabled on entering the vehicle is not posed.
    if (!Enabled || !DriveAbility || DriveAbility->DisableCharacterOnEnter || !DriveAbility->IsDriving || !anim) return;
    const Ref<VehicleSystem::KqoVehicle>& vehicle = DriveAbility->CurrentVehicle;
    const Ref<VehicleSystem::KqoVehicleZividizarED>& seat = DriveAbility->CurrentVehicleZividizarED;
    if (!vehicle || !seat || (TPSCharacter && TPSCharacter->IsRagdolled)) return;
    Animator& a = *anim;
    const Transform& car = *vehicle->transform();
    const VehicleSystem::KqoVehicleIkTargets& targets = seat->InverseKinematicTargetPositions;
    const VehicleSystem::KqoVehicleAnimationWeights& weights = seat->AnimationWeights;
    const float h = vehicle->FinalHorizontal;

    // The point lies ten units ahead of the driver along the car and swings up to eight sideways:
    // half steering to the right moves it four units right.
    KqoInverseKinematicExtension::NormalLookAt(
        a, transform()->position() + car.forward() * 10 + car.up() * 0.6f + car.right() * h * 8,
        weights.LookAtDirectionWeight, 0, 1);

    // Reversing counts like driving forwards, and beyond 15 the pose changes no further.
    const float s = math::min(math::abs(vehicle->ForwardSpeed()), 15.f);
    // Hands are placed as a pair or not at all, and the feet below follow the same rule.
    if (targets.LeftHandPositionIK && targets.RightHandPositionIK) {
        KqoInverseKinematicExtension::SetLeftHandOn(a, *targets.LeftHandPositionIK, 1);
        KqoInverseKinematicExtension::SetRightHandOn(a, *targets.RightHandPositionIK, 1);
    }

    if (targets.LeftFootPositionIK && targets.RightFootPositionIK) {
        const float w = weights.HintMovementWeight;
        // The knee on the inside of the turn opens outwards with speed. At weight 1, speed 10 and
        // full left steering the left hint moves from -3 to -6 while the right one stays at 3.
        const Vec3 leftHint{-(3 * w - s * 6 * math::clamp(h, -1.f, 0.f) / 20), 0, 10};
        const Vec3 rightHint{3 * w + s * 6 * math::clamp(h, 0.f, 1.f) / 20, 0, 10};
        if (!FootPlacer || !weights.FootPlacement) {
            KqoInverseKinematicExtension::SetLeftFootOn(a, *targets.LeftFootPositionIK, 1, leftHint, w);
            KqoInverseKinematicExtension::SetRightFootOn(a, *targets.RightFootPositionIK, 1, rightHint, w);
        } else {
            const auto placeFoot = [&](const Transform& pedal, Transform& working, float outwards) {
                // The probe starts further ahead as the car gains speed, 0.5 at speed 2.5, and 0.2
                // to the outside of the pedal, then looks down along the car's own up axis.
                const Vec3 from = pedal.position() + car.forward() * (s / 5) + car.right() * outwards;
                const std::optional<RayHit> hit = Physics::raycast(from, -car.up(), 0.8f, GroundLayer);
                // Held 0.15 off the surface along its normal. Where the ray finds nothing, the
                // pedal stands in for the ground.
                const Vec3 ground = hit ? hit->point + hit->normal * 0.15f : pedal.position();
                // Starts from the rotation left by the previous pass, so the working target
                // carries state between frames.
                const Quat onGround =
                    hit ? Quat::fromTo(working.up(), hit->normal) * working.rotation() : working.rotation();
                // At a standstill the foot rests on the ground, at speed 2.5 it is halfway, and
                // from 5 upwards it is fully on the pedal; the position below uses the same share.
                working.setRotation(slerp(onGround, pedal.rotation(), math::clamp01(s / 5)));
                working.setPosition(lerp(ground, pedal.position(), math::min(s / 5, 1.f)));
            };
            placeFoot(*targets.LeftFootPositionIK, *LeftFootTargetPosition, -0.2f);
            placeFoot(*targets.RightFootPositionIK, *RightFootTargetPosition, 0.2f);
            KqoInverseKinematicExtension::SetLeftFootOn(a, LeftFootTargetPosition->position(),
                                                        LeftFootTargetPosition->rotation(), 1, leftHint, w);
            KqoInverseKinematicExtension::SetRightFootOn(a, RightFootTargetPosition->position(),
                                                         RightFootTargetPosition->rotation(), 1, rightHint, w);
        }
    }

    if (SpineLean) {
        // At the speed cap with full throttle this is 15 * 0.25 = 3.75 degrees before the weight;
        // a negative FinalVertical leans the other way.
        KqoInverseKinematicExtension::SpineInclination(a, AxisVector(ForwardLeanAxis, InvertForwardLean),
                                                       s * 0.25f * vehicle->FinalVertical, weights.FrontalLeanWeight);
        // LeanDirection blends what steering does to the spine: 0 twists it about the up axis, 1
        // leans it about the chosen side axis.
        const Vec3 side = lerp(Vec3::up(), AxisVector(SidesLeanAxis, InvertSideLean), math::clamp01(LeanDirection));
        // Comes on top of the forward lean just written to the bone. The sign opposes the
        // steering: speed 10 at half right gives -1 degree before the weight.
        KqoInverseKinematicExtension::SpineInclination(a, side, s / -5 * h, weights.SideLeanWeight);
    }
}

} // namespace KqoTPS::FX
