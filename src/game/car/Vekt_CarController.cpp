/*
 * Keeps a car's public state in step with its parts and reports its life and contacts to the rest
 * of the game. In each physics step the driver's requests go into the fields ending in _P, the
 * values the parts applied are read back into those ending in _V, and then engine, gearbox, speed
 * and torque figures are copied over. A copied field is overwritten in the next step as long as
 * its part exists, so a lasting change has to be made on the part, as SetEngine does. Enabling
 * announces the car and subscribes it to preset changes, and disabling reverses both.
 */
#include "game/car/Vekt_CarController.h"

#include "engine/physics/Contact.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_Events.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/car/util/CarMath.h"

namespace {

/// Below this slip the wheels' speed is blended into the body's, which is steadier.
constexpr float kSmallSlip = 0.15f;
// Multiplied by the slip to give the blend's amount: a slip of 0.05 gives 0.5.
constexpr float kSlipBlendGain = 10;
constexpr float kRestingSpeed = 0.03f; ///< m/s
constexpr float kRestingSpin = 0.02f;  ///< rad/s

// Only logs; the car keeps running with the link empty.
void warnIfUnwired(const Vekt_Event_Output& link, const std::string& car, const char* from, const char* to) {
    if (!link.empty()) return;
    Log::warning(
        "Vekt: {0}→{1} torque link is not wired on '{2}'. The drivetrain will deliver no torque to the wheels. Re-run the Setup Wizard or wire {0}.outputEvent → {1}.ReceiveOutput.",
        from, to, car);
}

} // namespace

// Consumed by onEnable, so one request marks one car.
Static<bool> Vekt_CarController::pendingNeverAutoRegister;

// One grounded axle is enough. Null entries are skipped, and a car without axles counts as
// airborne.
bool Vekt_CarController::IsGrounded() {
    return std::ranges::any_of(AllAxles(), [](const auto& axle) { return axle && axle->isGrounded; });
}

// Both limits must hold, so a car spinning on the spot is not at rest. Without a body the answer
// is true, as there is nothing to move.
bool Vekt_CarController::IsAtRest() {
    const Ref<RigidBody> body = Rigid();
    return !body || (body->velocity().length() < kRestingSpeed && body->angularVelocity().length() < kRestingSpin);
}

// The attacher's reference alone is not enough: the trailer must be active, name this car as its
// own, and have a joint whose connected body is this car's. A failed check gives null.
Ref<Vekt_TrailerController> Vekt_CarController::ConnectedTrailer() {
    const Ref<Vekt_OtherAddons> addons = OtherAddonsManager();
    if (!addons || !addons->TrailAttacher()) return nullptr;
    const Ref<Vekt_TrailerController> trailer = addons->TrailAttacher()->attachedTrailer;
    if (!trailer || !trailer->isActiveAndEnabled() || trailer->carController != this) return nullptr;
    const Ref<Joint> joint = trailer->Joint();
    return joint && joint->connectedBody() && joint->connectedBody() == Rigid() ? trailer : nullptr;
}

// Writes to the engine part, not to this car's engineRunning, which follows at the next
// MirrorDrivetrain. Without an engine nothing happens.
void Vekt_CarController::SetEngine(bool running) {
    if (const Ref<Vekt_Engine> motor = Engine()) motor->engineRunning = running;
}

// Touches only this object's fields, not the parts, so the next step refills whatever has a part
// behind it. The ratios go to 1 rather than 0, the neutral value for a factor. The engine's RPM
// limits are kept.
void Vekt_CarController::ResetVehicle() {
    engineRPM = 0;
    currentGear = 0;
    currentGearRatio = lastGearRatio = differentialRatio = 1;
    speed = wheelRPM2Speed = tractionWheelRPM2EngineRPM = targetWheelSpeedForCurrentGear = maximumSpeed = 0;
    producedEngineTorque = producedGearboxTorque = producedDifferentialTorque = 0;
    direction = 1;
    engineStarting = engineRunning = shiftingNow = NGearNow = reversingNow = false;
    steerAngle = 0;
    ClearAppliedInputs();
    throttleInput_P = brakeInput_P = steerInput_P = handbrakeInput_P = clutchInput_P = nosInput_P = 0;
    lowBeamLights = highBeamLights = indicatorsLeftLights = indicatorsRightLights = indicatorsAllLights = false;
}

// Follows the torque from engine to clutch to gearbox to differential. A missing part is passed
// over without a warning, since only an existing part can have an empty output.
void Vekt_CarController::CheckTorqueChainWiring() {
    if (Engine()) warnIfUnwired(Engine()->outputEvent, name(), "Engine", "Clutch");
    if (Clutch()) warnIfUnwired(Clutch()->outputEvent, name(), "Clutch", "Gearbox");
    if (Gearbox()) warnIfUnwired(Gearbox()->outputEvent, name(), "Gearbox", "Differential");
}

void Vekt_CarController::OnWheelDeflated() {
    if (Audio()) Audio()->DeflateWheel();
}

void Vekt_CarController::OnWheelInflated() {
    if (Audio()) Audio()->InflateWheel();
}

// Decides which pair of spawn and destroy events the car raises.
bool Vekt_CarController::HasAIDriver() {
    return OtherAddonsManager() && OtherAddonsManager()->AI() != nullptr;
}

void Vekt_CarController::onEnable() {
    // Taken before the spawn event is raised, so that its listeners already see neverAutoRegister
    // on this car. Clearing the static flag at once keeps it from marking the next car too.
    if (pendingNeverAutoRegister) {
        ResetPendingNeverAutoRegister();
        neverAutoRegister = true;
    }
    if (HasAIDriver())
        Vekt_Events::Event_OnVektAISpawned(this);
    else
        Vekt_Events::Event_OnVektSpawned(this);
    Vekt_Events::OnBehaviorChanged.add(this, &Vekt_CarController::CheckBehavior);
    CheckBehavior();
    ResetVehicle();
    ReapplyWheelSubsteps();
}

void Vekt_CarController::onStart() {
    if (const Asset<Vekt_Settings>& settings = VektSettings()) {
        if (settings->applyMaxAngularVelocity && Rigid()) Rigid()->setMaxSpin(settings->maxAngularVelocity);
        if (settings->useFixedWheelColliders) ConfigureWheelSubsteps();
    }
    // Outside the settings block, so the wiring is checked even when no settings are found.
    CheckTorqueChainWiring();
}

void Vekt_CarController::onDisable() {
    if (HasAIDriver())
        Vekt_Events::Event_OnVektAIDestroyed(this);
    else
        Vekt_Events::Event_OnVektDestroyed(this);
    // Pairs with the add in onEnable, so that a disabled car is not asked to change its preset.
    Vekt_Events::OnBehaviorChanged.remove(this, &Vekt_CarController::CheckBehavior);
}

// The order matters. AppliedHandbrake needs this step's handbrakeInput_P, and MirrorSpeeds needs
// the gear and clutch inputs from GatherAppliedInputs as well as the ratios and RPM from
// MirrorDrivetrain. Moving a call up would make it work with the previous step's values.
void Vekt_CarController::onPhysicsStep() {
    TakePlayerInputs();
    GatherAppliedInputs();
    MirrorDrivetrain();
    MirrorSpeeds();
    MirrorTorques();
}

// Without an input part the requests keep their last values. When canControl is off the pedals and
// steering are released, and the two brakes are either fully on or off, as the input part's flags
// say.
void Vekt_CarController::TakePlayerInputs() {
    const Ref<Vekt_Input> input = Inputs();
    if (!input) return;
    if (!canControl) {
        throttleInput_P = steerInput_P = clutchInput_P = nosInput_P = 0;
        brakeInput_P = input->applyBrakeOnDisable ? 1 : 0;
        handbrakeInput_P = input->applyHandBrakeOnDisable ? 1 : 0;
        return;
    }
    throttleInput_P = input->throttleInput;
    brakeInput_P = input->brakeInput;
    steerInput_P = input->steerInput;
    handbrakeInput_P = input->handbrakeInput;
    clutchInput_P = input->clutchInput;
    nosInput_P = input->nosInput;
}

void Vekt_CarController::ClearAppliedInputs() {
    fuelInput_V = throttleInput_V = brakeInput_V = steerInput_V = 0;
    handbrakeInput_V = clutchInput_V = gearInput_V = nosInput_V = 0;
}

void Vekt_CarController::GatherAppliedInputs() {
    // Cleared first so that a missing part reads as 0 instead of leaving its last value behind.
    // The light flags and steerAngle are not covered by this and do keep theirs.
    ClearAppliedInputs();
    if (const Ref<Vekt_Engine> motor = Engine()) fuelInput_V = motor->fuelInput;
    GatherAxleInputs();
    if (const Ref<Vekt_Clutch> clutch = Clutch()) clutchInput_V = clutch->clutchInput;
    if (const Ref<Vekt_Gearbox> gearbox = Gearbox()) gearInput_V = gearbox->gearInput;
    if (const Ref<Vekt_OtherAddons> addons = OtherAddonsManager())
        if (const Ref<Vekt_Nos> nos = addons->Nos()) nosInput_V = nos->nosInUse ? 1 : 0;
    if (const Ref<Vekt_Lights> lights = Lights()) {
        lowBeamLights = lights->lowBeamHeadlights;
        highBeamLights = lights->highBeamHeadlights;
        indicatorsLeftLights = lights->indicatorsLeft;
        indicatorsRightLights = lights->indicatorsRight;
        indicatorsAllLights = lights->indicatorsAll;
    }
    if (const Ref<Vekt_Axle> front = FrontAxle()) steerAngle = front->steerAngle;
}

// Brake and steering are averaged as fractions of each axle's own maximum, so axles of different
// strength weigh the same: 1500 of 3000 N·m counts as 0.5, and -20 of 40 degrees as -0.5. An axle
// whose maximum is practically zero is left out, which also avoids dividing by it.
void Vekt_CarController::GatherAxleInputs() {
    // The powered axles' throttle is summed and shared out over at most 20 of them.
    constexpr int kMostPoweredAxles = 20;
    float throttle = 0;
    int powered = 0;
    carMath::Mean brake, steer;
    for (const Ref<Vekt_Axle>& axle : AllAxles()) {
        if (!axle) continue;
        if (axle->isPower) {
            throttle += axle->throttleInput;
            ++powered;
        }
        if (axle->isBrake && axle->maxBrakeTorque > math::kTiniest)
            brake.add(axle->producedBrakeTorqueNM / axle->maxBrakeTorque);
        if (axle->isSteer && axle->maxSteerAngle > math::kTiniest) steer.add(axle->steerAngle / axle->maxSteerAngle);
    }
    // Throttles of 1 and 0.5 on two axles give 0.75. The lower bound of 1 prevents a division by
    // zero when no axle is powered.
    throttleInput_V = throttle / float(math::clamp(powered, 1, kMostPoweredAxles));
    brakeInput_V = brake.value();
    steerInput_V = steer.value();
    handbrakeInput_V = AppliedHandbrake();
}

// Works out the handbrake from the request and each axle's multiplier instead of reading torque
// back. A parked gearbox counts as a full pull, whatever the driver asks, and a pull below the
// axles' least value counts as none. With a full pull, multipliers of 1 and 0.5 average 0.75, and
// a multiplier of 2 is capped at 1.
float Vekt_CarController::AppliedHandbrake() {
    float pull = Gearbox() && Gearbox()->IsParked() ? 1 : math::clamp01(handbrakeInput_P);
    if (pull < Vekt_Axle::kLeastHandbrake) pull = 0;
    carMath::Mean applied;
    for (const Ref<Vekt_Axle>& axle : HandbrakedAxles())
        if (axle->maxBrakeTorque > math::kTiniest) applied.add(math::clamp01(pull * axle->handbrakeMultiplier));
    return applied.value();
}

void Vekt_CarController::MirrorDrivetrain() {
    if (const Ref<Vekt_Engine> motor = Engine()) {
        engineStarting = motor->engineStarting;
        engineRunning = motor->engineRunning;
        engineRPM = motor->engineRPM;
        minEngineRPM = motor->minEngineRPM;
        maxEngineRPM = motor->maxEngineRPM;
    }
    if (const Ref<Vekt_Gearbox> gearbox = Gearbox()) {
        currentGear = gearbox->currentGear;
        currentGearRatio = gearbox->CurrentGearRatio();
        lastGearRatio = gearbox->LastForwardGearRatio();
        reversingNow = gearbox->IsInReverseGear();
        direction = reversingNow ? -1 : 1;
        shiftingNow = gearbox->shiftingNow;
        NGearNow = gearbox->currentGearState.gearState == Vekt_Gearbox::GearState::Neutral;
    }
    // Refreshed even without an engine or gearbox, as it comes from the axles and differentials.
    differentialRatio = GetFinalDriveRatio();
}

void Vekt_CarController::MirrorSpeeds() {
    // Only the part of the velocity along the car's nose counts: 10 m/s straight ahead reads 36
    // km/h, the same speed backwards -36, and a pure sideways slide 0.
    if (const Ref<RigidBody> body = Rigid())
        speed = dot(body->velocity(), body->rotation().forward()) * carMath::kMpsToKmh;

    // The sign that marks reverse is dropped here, so the results below do not turn negative
    // because of the gear.
    const float ratio = math::abs(currentGearRatio);
    // A clutch input of 1 cuts the wheels off from the engine and gives 0; an input of 0.25 leaves
    // three quarters.
    tractionWheelRPM2EngineRPM = gearInput_V * GetAverageDrivenWheelEngineRPM(ratio) * (1 - clutchInput_V);
    wheelRPM2Speed = GetAverageDrivenWheelSpeed();
    const float slip = math::abs(GetAverageWheelSlip(PoweredAxles()));
    if (slip < kSmallSlip) carMath::approach(wheelRPM2Speed, speed, slip * kSlipBlendGain);
    targetWheelSpeedForCurrentGear = GetAverageDrivenWheelTargetSpeed(engineRPM, ratio);
    maximumSpeed = GetAverageDrivenWheelTargetSpeed(maxEngineRPM, lastGearRatio);
}

// Differentials on inactive objects add nothing to the sum. Two driving ones with 300 and 500 N·m
// give 400, and with none driving the result is 0 rather than a division by zero.
void Vekt_CarController::MirrorTorques() {
    if (Engine()) producedEngineTorque = Engine()->producedTorqueAsNM;
    if (Gearbox()) producedGearboxTorque = Gearbox()->producedTorqueAsNM;

    float total = 0;
    for (const Ref<Vekt_Differential>& differential : Differentials())
        if (differential && differential->object()->activeSelf()) total += differential->producedTorqueAsNM;
    const int active = ActiveDifferentials();
    producedDifferentialTorque = active > 0 ? total / float(active) : 0;
}

void Vekt_CarController::onContactBegin(const Contact& contact) {
    Vekt_Events::Event_OnVektCollision(this, contact);
    const float impulse = contact.impulse.length();
    // A blocked impact does not restart the cooldown, since the time is stored only when the event
    // is raised. With the default of 0.5 s, an impact at 10.0 s silences one at 10.3 s but not one
    // at 10.6 s. The damage, particle and audio parts below get the contact either way.
    if (impulse >= impactMinImpulse && Time::now() - _lastImpactTime >= impactCooldown) {
        _lastImpactTime = Time::now();
        Vekt_Events::Event_OnVektImpact(this, impulse);
    }
    if (Damage()) Damage()->OnCollision(contact);
    if (Particles()) Particles()->OnCollision(contact);
    if (Audio()) Audio()->OnCollision(contact);
}

// A lasting contact raises no impact event and reaches neither damage nor audio.
void Vekt_CarController::onContactStay(const Contact& contact) {
    Vekt_Events::Event_OnVektCollision(this, contact);
    if (Particles()) Particles()->OnCollisionStay(contact);
}

void Vekt_CarController::onContactEnd(const Contact& contact) {
    if (Particles()) Particles()->OnCollisionExit(contact);
}
