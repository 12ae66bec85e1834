// Vekt_CarController: applying a driving preset to its parts.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

using Preset = Vekt_BehaviorType;

void clampInto(float& value, float minimum, float maximum) {
    value = math::clamp(value, minimum, maximum);
}

// A preset that does not scale inertia leaves the car's present inertia settings as they are, even
// those from an earlier preset.
void applyInertia(const Preset& preset, Vekt_AeroDynamics& aero) {
    if (!preset.applyInertiaScale) return;
    aero.overrideInertiaTensor = true;
    aero.inertiaTensorMode = Vekt_AeroDynamics::InertiaTensorMode::Multiplier;
    // A scale of zero is taken as unset and replaced by one on each axis, so that the inertia is
    // not multiplied down to nothing.
    aero.inertiaTensorScale = approximately(preset.inertiaScale, Vec3::zero()) ? Vec3::one() : preset.inertiaScale;
    // Comes last because it has to work from the three values set above.
    aero.RecomputeInertia();
}

// Switches are overwritten outright, while strengths are only clamped, so a car's own tuning
// survives inside the preset's limits.
void applyAids(const Preset& preset, Vekt_Stability& aids) {
    aids.ABS = preset.ABS;
    aids.ESP = preset.ESP;
    aids.TCS = preset.TCS;
    aids.steeringHelper = preset.steeringHelper;
    aids.tractionHelper = preset.tractionHelper;
    aids.angularDragHelper = preset.angularDragHelper;
    clampInto(aids.steerHelperStrength, preset.steeringHelperStrengthMinimum, preset.steeringHelperStrengthMaximum);
    clampInto(aids.tractionHelperStrength, preset.tractionHelperStrengthMinimum, preset.tractionHelperStrengthMaximum);
    clampInto(aids.angularDragHelperStrength, preset.angularDragHelperMinimum, preset.angularDragHelperMaximum);
}

// Unlike the strengths in applyAids, these are plain copies: none of the car's former values for
// these fields remain.
void applyDrift(const Preset& preset, Vekt_Stability& aids) {
    aids.driftAngleLimiter = preset.driftAngleLimiter;
    aids.maxDriftAngle = preset.driftAngleLimit;
    aids.driftAngleCorrectionFactor = preset.driftAngleCorrectionFactor;
    aids.driftYawTorqueMultiplier = preset.driftYawTorqueMultiplier;
    aids.driftForwardForceMultiplier = preset.driftForwardForceMultiplier;
    aids.driftSidewaysForceMultiplier = preset.driftSidewaysForceMultiplier;
    aids.driftMinSpeed = preset.driftMinSpeed;
    aids.driftFullForceSpeed = preset.driftFullForceSpeed;
    aids.driftThrottleYawFactor = preset.driftThrottleYawFactor;
    aids.driftRearSidewaysStiffnessMin = preset.driftRearSidewaysStiffnessMin;
    aids.driftRearForwardStiffnessMin = preset.driftRearForwardStiffnessMin;
    aids.driftFrontSidewaysStiffnessMin = preset.driftFrontSidewaysStiffnessMin;
    aids.driftFrictionResponseSpeed = preset.driftFrictionResponseSpeed;
    aids.driftFrictionRecoverySpeed = preset.driftFrictionRecoverySpeed;
    aids.driftMaxAngularVelocity = preset.driftMaxAngularVelocity;
    aids.driftCounterSteerRecoveryBoost = preset.driftCounterSteerRecoveryBoost;
    aids.driftMomentumMaintenanceForce = preset.driftMomentumMaintenanceForce;
    aids.driftForceSmoothing = preset.driftForceSmoothing;
}

void applySteering(const Preset& preset, Vekt_Input& input) {
    input.steeringCurve = preset.steeringCurve;
    input.steeringLimiter = preset.limitSteering;
    input.counterSteering = preset.counterSteering;
    clampInto(input.counterSteerFactor, preset.counterSteeringMinimum, preset.counterSteeringMaximum);
    // The present inputs were formed under the old curve and limits, so they are reset once the
    // new ones are in place.
    input.ResetInputs();
}

void applyTyre(const Preset& preset, Vekt_WheelCollider& wheel) {
    wheel.driftMode = preset.driftMode;
    // The place along the car picks the curves: a wheel at a local z of 1.3 takes the front set,
    // and one at -1.3, or at exactly 0, takes the rear set. The wheel's parent therefore needs its
    // origin between the axles.
    if (wheel.transform()->localPosition().z > 0) {
        wheel.SetFrictionCurvesForward(preset.forwardExtremumSlip_F, preset.forwardExtremumValue_F,
                                       preset.forwardAsymptoteSlip_F, preset.forwardAsymptoteValue_F);
        wheel.SetFrictionCurvesSideways(preset.sidewaysExtremumSlip_F, preset.sidewaysExtremumValue_F,
                                        preset.sidewaysAsymptoteSlip_F, preset.sidewaysAsymptoteValue_F);
    } else {
        wheel.SetFrictionCurvesForward(preset.forwardExtremumSlip_R, preset.forwardExtremumValue_R,
                                       preset.forwardAsymptoteSlip_R, preset.forwardAsymptoteValue_R);
        wheel.SetFrictionCurvesSideways(preset.sidewaysExtremumSlip_R, preset.sidewaysExtremumValue_R,
                                        preset.sidewaysAsymptoteSlip_R, preset.sidewaysAsymptoteValue_R);
    }
}

void applyAxles(const Preset& preset, const Vekt_MainComponent::AxleList& axles) {
    // With fewer than two axles in the list, tyre curves, drift mode, anti-roll force and steering
    // speed stay untouched, and just the suspension is set. Null entries count towards the size.
    const bool hasFrontAndRear = axles.size() >= 2;
    for (const Ref<Vekt_Axle>& axle : axles) {
        if (!axle) continue;
        if (hasFrontAndRear) {
            // The force is only ever raised to the minimum; a stiffer axle keeps its own.
            axle->antirollForce = math::max(axle->antirollForce, preset.antiRollMinimum);
            clampInto(axle->steerSpeed, preset.steeringSpeedMinimum, preset.steeringSpeedMaximum);
        }
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
            if (hasFrontAndRear) applyTyre(preset, wheel);
            // Multiplies the wheel's base forces rather than its current ones, so that presets
            // applied one after another do not build on each other: a base spring of 40000 at 1.2
            // asks for 48000 each time.
            wheel.SetSuspensionForces(preset.suspensionSpringMultiplier * wheel.BaseSuspensionSpring,
                                      preset.suspensionDamperMultiplier * wheel.BaseSuspensionDamper);
        });
    }
}

// Parts are optional: a missing one is skipped and the rest still receive the preset. Applying a
// preset does not save the former values, so nothing here can restore them.
void applyPreset(const Preset& preset, Vekt_CarController& car) {
    if (const Ref<RigidBody> body = car.Rigid()) body->setAngularDamping(preset.angularDrag);
    if (const Ref<Vekt_AeroDynamics> aero = car.AeroDynamics()) applyInertia(preset, *aero);
    if (const Ref<Vekt_Stability> aids = car.Stability()) {
        applyAids(preset, *aids);
        applyDrift(preset, *aids);
    }
    if (const Ref<Vekt_Input> input = car.Inputs()) applySteering(preset, *input);
    applyAxles(preset, car.AllAxles());
    if (const Ref<Vekt_Gearbox> gearbox = car.Gearbox()) {
        gearbox->shiftThreshold = preset.gearShiftingThreshold;
        // The threshold above is replaced, but the shifting time is merely brought into the
        // preset's range.
        clampInto(gearbox->shiftingTime, preset.gearShiftingDelayMinimum, preset.gearShiftingDelayMaximum);
    }
    for (const Ref<Vekt_Differential>& differential : car.Differentials())
        if (differential) differential->differentialType = preset.differentialType;
}

} // namespace

// The car's own choice comes first. If it is off, or its index yields no preset, the selection
// shared through the settings is used. The result can be null, so callers must check it.
const Vekt_BehaviorType* Vekt_CarController::GetVehicleBehaviorType() {
    const Asset<Vekt_Settings>& settings = VektSettings();
    if (!settings) return nullptr;
    const Preset* own = useCustomBehavior ? settings->BehaviorAt(customBehaviorIndex) : nullptr;
    return own ? own : settings->SelectedBehaviorType();
}

// The lookup here only decides whether a routine is worth starting; its result is not passed on.
void Vekt_CarController::CheckBehavior() {
    if (!ineffectiveBehavior && GetVehicleBehaviorType()) startRoutine(ApplyBehaviorAfterStep());
}

Routine Vekt_CarController::ApplyBehaviorAfterStep() {
    co_await physicsStep();
    // Looked up afresh, since the selection may have changed or been cleared during the wait.
    const Preset* preset = GetVehicleBehaviorType();
    if (!preset) co_return;
    // The settings need no check of their own here: without them the lookup above would have given
    // no preset.
    if (VektSettings()->useFixedWheelColliders) ConfigureWheelSubsteps();
    applyPreset(*preset, *this);
}

Vekt_WheelSubsteps Vekt_CarController::GetWheelSubstepValues(Vekt_WheelSubstepProfile profile) {
    switch (profile) {
    case Vekt_WheelSubstepProfile::Arcade: return {20, 10, 6};
    case Vekt_WheelSubstepProfile::OffRoad: return {10, 14, 10};
    case Vekt_WheelSubstepProfile::HighSpeed: return {30, 22, 16};
    // Realistic has no case of its own and gets these values.
    default: return {10, 12, 8};
    }
}

// The car's own profile counts only with the override flag set. Otherwise the preset decides, and
// a car with no preset is treated as Realistic.
void Vekt_CarController::ConfigureWheelSubsteps() {
    Vekt_WheelSubstepProfile profile = wheelSubstepProfile;
    if (!overrideWheelSubstepProfile) {
        const Preset* preset = GetVehicleBehaviorType();
        profile = preset ? preset->wheelSubstepProfile : Vekt_WheelSubstepProfile::Realistic;
    }
    const Vekt_WheelSubsteps steps = GetWheelSubstepValues(profile);
    for (const Ref<Vekt_WheelCollider>& wheel : AllWheelColliders()) {
        // Goes on to the first wheel that really has a collider, since a gap at the front of the
        // list must not stop the setting.
        if (!wheel || !wheel->WheelCollider()) continue;
        wheel->WheelCollider()->setSubSteps(steps.speedThreshold, steps.stepsBelow, steps.stepsAbove);
        return; // One wheel sets it for the whole body.
    }
}

// Refreshes the substeps alone, without putting the whole preset on the car again. It needs the
// fixed wheel colliders setting and an active object; otherwise the call has no effect.
void Vekt_CarController::ReapplyWheelSubsteps() {
    const Asset<Vekt_Settings>& settings = VektSettings();
    if (settings && settings->useFixedWheelColliders && object()->activeInHierarchy())
        startRoutine(ConfigureSubstepsAfterStep());
}

// Waits for the physics step just as ApplyBehaviorAfterStep does, and the profile is chosen after
// the wait, so late changes to it still count.
Routine Vekt_CarController::ConfigureSubstepsAfterStep() {
    co_await physicsStep();
    ConfigureWheelSubsteps();
}
