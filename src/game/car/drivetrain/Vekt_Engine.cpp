/*
 * Simulates the engine once per physics step: throttle becomes fuel, fuel and friction move the
 * wanted revs, and the real revs follow them smoothly. Boost, temperature and torque are then
 * worked out from those revs and that fuel, engine braking goes straight to the driven wheels, and
 * the torque is raised as an event. The order matters, because each stage reads what the earlier
 * ones wrote, above all `fuelInput` and `engineRPM`. Apart from the step, it converts between a
 * wanted top speed and the final drive of the differentials.
 */
#include "game/car/drivetrain/Vekt_Engine.h"

#include "engine/core/Text.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Speed.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kCrankSeconds = 1;
constexpr float kRpmPerRate = 1000;
constexpr float kStoppedRpmFall = 5000; ///< A second.

/// The limiter acts this far below the maximum rpm, and the revs may overshoot it by as much.
constexpr float kLimiterMargin = 100;
constexpr float kCutShare = 0.3f;    ///< Of each cycle of the limiter and of launch control.
constexpr float kCutRpmFall = 20000; ///< A second.

/// With the clutch pressed, the revs rise and fall faster by these shares.
constexpr float kFreeRevGain = 7.5f;
constexpr float kFreeFallGain = 6.2f;
constexpr float kFreeCoastFall = 200;
constexpr float kUncoupledClutch = 0.95f;
constexpr float kNoBrakingClutch = 0.9f;

constexpr float kBoostRate = 10; ///< psi a second
constexpr float kMaxTemperature = 150;
constexpr float kMaxTorqueFactor = 1.8f;
/// The wheels turning the engine this many times past its limit get the whole over-rev braking.
constexpr float kFullOverRev = 1.8f;

/// Those that the final drive is worked out for. Unlike the car's own list, it serves before the car is awake.
std::vector<Ref<Vekt_Differential>> connectedDifferentials(const Vekt_CarController& car) {
    auto differentials = car.getAllInChildren<Vekt_Differential>(Inactive::Include);
    // Tests the object's own flag, so differentials under a car that is still switched off are
    // kept.
    std::erase_if(differentials,
                  [](const auto& each) { return !each->object()->activeSelf() || !each->connectedAxle; });
    return differentials;
}

float finalDriveOf(Vekt_CarController& car, const Ref<Vekt_Axle>& axle) {
    for (const Ref<Vekt_Differential>& differential : car.Differentials())
        if (differential && differential->connectedAxle == axle && differential->finalDriveRatio > 0)
            return differential->finalDriveRatio;
    // An axle without a matching differential is treated as driven directly.
    return 1;
}

} // namespace

void Vekt_Engine::onCreate() {
    Vekt_Component::onCreate();
    maximumSpeed_Old = maximumSpeed;
    if (autoCalculateDifferentialRatio) UpdateMaximumSpeed();
}

void Vekt_Engine::onStart() {
    // UpdateLoad overwrites the acceleration rate each step, so the authored value has to be saved
    // as its base first.
    if (enableDynamicAcceleration) baseEngineAccelerationRate = engineAccelerationRate;
    CheckAndCreateNMCurve();
}

void Vekt_Engine::onUpdate() {
    if (autoCalculateDifferentialRatio && maximumSpeed != maximumSpeed_Old) UpdateMaximumSpeed();
    maximumSpeed_Old = maximumSpeed;
}

void Vekt_Engine::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    // Under an override torque is still produced, from the held revs and the last fuel.
    if (!overrideEngineRPM) {
        UpdateFuel(*car);
        UpdateRPM(*car);
    }
    // Cleared after UpdateFuel has had its chance to read it, so that one request cuts one step.
    m_fuelCutRequested = false;
    UpdateTurbo();
    UpdateTemperature();
    UpdateTorque();
    ApplyEngineBraking(*car);
    output.NM = producedTorqueAsNM;
    outputEvent.raise(output);
}

void Vekt_Engine::Reload() {
    constexpr float kWarmStart = 20;
    engineStarting = false;
    // Both values and the smoothing velocity are reset together; otherwise the old motion would
    // carry the revs away from idle.
    engineRPM = wantedEngineRPMRaw = engineRunning ? minEngineRPM : 0;
    engineVelocity = 0;
    multiplier = damageTorqueMultiplier = 1;
    fuelInput = idleInput = producedTorqueAsNM = 0;
    cutFuel = m_fuelCutRequested = launchControlActive = false;
    revLimiterTimer = launchControlTimer = 0;
    if (turboCharged) {
        turboChargePsi = 0;
        turboBlowOut = false;
    }
    if (simulateEngineTemperature) engineTemperature = ambientTemperature + kWarmStart;
    engineLoad = knockFactor = 0;
    sensitiveEngineInertia = engineInertia;
}

void Vekt_Engine::StartEngine() {
    // The second test keeps a repeated call from cranking twice at once.
    if (!engineRunning && !engineStarting) startRoutine(Crank());
}

Routine Vekt_Engine::Crank() {
    engineStarting = true;
    co_await seconds(kCrankSeconds);
    engineRunning = true;
    engineStarting = false;
}

void Vekt_Engine::OverrideRPM(float rpm) {
    // Sets the wanted revs too, so that the simulation goes on from here once the override ends.
    engineRPM = wantedEngineRPMRaw = rpm;
    overrideEngineRPM = true;
}

void Vekt_Engine::CutFuelForOneStep() {
    // The limiter rewrites `cutFuel` in the next step, so the request is also kept in a flag of
    // its own.
    cutFuel = m_fuelCutRequested = true;
}

float Vekt_Engine::GetEffectiveClutchInput() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Clutch> clutch = car ? car->Clutch() : nullptr;
    if (!clutch) return 0;
    // The clutch takes a shift or handbrake press into `clutchInput` in its own physics step;
    // asking it directly makes the press count at once.
    return clutch->forceToPressClutch || clutch->IsHeldDown(*car) ? 1 : math::clamp01(clutch->clutchInput);
}

float Vekt_Engine::DrivingRatio(Vekt_CarController& car) const {
    const Ref<Vekt_Gearbox> gearbox = car.Gearbox();
    // The sign is dropped, so reverse couples like a forward gear. Callers take 0 to mean that the
    // wheels are not connected.
    return gearbox && gearbox->gearInput > 0 ? math::abs(gearbox->CurrentGearRatio()) : 0;
}

bool Vekt_Engine::IsInCutPhase(float timer) const {
    const float period = 1 / revLimiterCutFrequency;
    // Each cycle opens with its cut. At 15 Hz a cycle lasts about 67 ms, of which the first 20 ms
    // are without fuel.
    return std::fmod(timer, period) < kCutShare * period;
}

void Vekt_Engine::UpdateFuel(Vekt_CarController& car) {
    // Feeds the engine near idle without any throttle: with an idle of 750 rpm it is 1 up to 675,
    // 0.5 at 750 and 0 from 825 on.
    idleInput = 1 - math::inverseLerp(0.9f * minEngineRPM, 1.1f * minEngineRPM, engineRPM);
    fuelInput = math::clamp01(car.throttleInput_P + idleInput);
    // The limiter goes first, as launch control may replace its `cutFuel`; an outside request
    // comes after both so that neither can undo it.
    LimitRevs(car);
    ControlLaunch(car);
    if (m_fuelCutRequested) cutFuel = true;
    if (cutFuel) fuelInput = 0;
    if (!engineRunning) fuelInput = idleInput = 0;
}

void Vekt_Engine::LimitRevs(Vekt_CarController& car) {
    const bool wheelsOverRev =
        engineRevLimiter && car.GetAverageDrivenWheelEngineRPM(DrivingRatio(car)) >= maxEngineRPM;
    // Wheels that would turn the engine at its limit or above get a steady cut instead of pulses.
    // Resetting the timer makes the next pulsed phase start with a cut.
    if (wheelsOverRev || !engineRevLimiter || engineRPM < maxEngineRPM - kLimiterMargin) {
        cutFuel = wheelsOverRev;
        revLimiterTimer = 0;
    } else {
        revLimiterTimer += Time::physicsStep();
        cutFuel = IsInCutPhase(revLimiterTimer);
        // With a cut of 20 ms this takes off about 400 rpm per cycle, which makes the revs bounce.
        // Under half fuel the revs are left to friction.
        if (cutFuel && fuelInput >= 0.5f) wantedEngineRPMRaw -= kCutRpmFall * Time::physicsStep();
    }
    // Done here as well as in UpdateFuel, because launch control may clear `cutFuel` in the same
    // step and this cut must still hold.
    if (cutFuel) fuelInput = 0;
}

void Vekt_Engine::ControlLaunch(const Vekt_CarController& car) {
    launchControlActive = launchControlEnabled && engineRunning && car.throttleInput_P >= launchControlMinThrottle &&
                          car.absoluteSpeed() <= launchControlMaxSpeed && car.direction != -1;
    // Below the launch revs nothing is cut, so the engine can climb to them; from there the pulses
    // hold it.
    if (!launchControlActive || engineRPM < launchControlRPM) {
        launchControlTimer = 0;
        return;
    }
    launchControlTimer += Time::physicsStep();
    cutFuel = IsInCutPhase(launchControlTimer);
    if (cutFuel && wantedEngineRPMRaw > launchControlRPM) wantedEngineRPMRaw -= kCutRpmFall * Time::physicsStep();
}

void Vekt_Engine::UpdateRPM(Vekt_CarController& car) {
    const float dt = Time::physicsStep();
    const float clutch = GetEffectiveClutchInput();
    // High revs and load make the engine respond up to a quarter faster. The load is still that of
    // the previous step, since UpdateLoad runs below.
    const float lightness = 0.7f * RevFraction() + 0.3f * math::clamp01(engineLoad);
    sensitiveEngineInertia = math::lerp(engineInertia, 0.75f * engineInertia, lightness);
    // Must come before the revs are moved, as it may change the acceleration rate, and before the
    // knock, which reads the load.
    UpdateLoad(car, clutch);
    UpdateKnock();

    if (engineRunning) {
        // Blends from 0 at a clutch of 0.85 to 1 at 0.95. At full fuel and the default rate the
        // revs gain 750 rpm a second when coupled and 6375 when free, before friction.
        const float freedom = math::smooth01(math::inverseLerp(0.85f, kUncoupledClutch, clutch));
        wantedEngineRPMRaw += dt * fuelInput * (1 + kFreeRevGain * freedom) * engineAccelerationRate * kRpmPerRate;
        wantedEngineRPMRaw -= dt * Friction() * (1 + kFreeFallGain * freedom) * engineDecelerationRate * kRpmPerRate;
        if (fuelInput <= 0.1f) wantedEngineRPMRaw -= dt * freedom * kFreeCoastFall * RevFraction();
        CoupleToWheels(car, clutch);
    } else {
        wantedEngineRPMRaw -= dt * kStoppedRpmFall;
    }
    wantedEngineRPMRaw = math::clamp(wantedEngineRPMRaw, 0, maxEngineRPM + kLimiterMargin);
    // The smoothing time is 0.07 s at the default inertia of 0.2. Both the overshoot and the fall
    // to zero are bounded on the wanted revs.
    engineRPM = math::smoothDamp(engineRPM, wantedEngineRPMRaw, engineVelocity, 0.35f * sensitiveEngineInertia,
                                 math::kInfinity, dt);
}

void Vekt_Engine::UpdateLoad(Vekt_CarController& car, float clutch) {
    const float drivetrainLoad = car.Clutch() && clutch < 0.5f ? 0.3f * (1 - clutch) : 0;
    engineLoad = math::clamp01(car.throttleInput_P + drivetrainLoad);
    // Computed from the saved base, so the scaling does not pile up from step to step: 1.2 times
    // the base without load, 0.7 times at full load.
    if (enableDynamicAcceleration) engineAccelerationRate = (1.2f - 0.5f * engineLoad) * baseEngineAccelerationRate;
}

void Vekt_Engine::UpdateKnock() {
    knockFactor = 0;
    if (!enableKnockDetection) return;
    // Full below 30 % of the maximum revs and gone above 60 %. Halfway between, at full load, the
    // knock is 0.5 * 0.8 = 0.4.
    const float lugging = 1 - math::inverseLerp(0.3f * maxEngineRPM, 0.6f * maxEngineRPM, engineRPM);
    knockFactor = math::clamp01(lugging * engineLoad * 0.8f);
    // Heat adds knock from 10° above the optimum, and 10° more add 0.25.
    const float overheat = engineTemperature - optimalTemperature - 10;
    if (simulateEngineTemperature && overheat > 0) knockFactor = math::clamp01(knockFactor + overheat / 40);
}

float Vekt_Engine::Friction() const {
    const float friction = engineFriction + 0.3f * RevFraction();
    if (!simulateEngineTemperature) return friction;
    // Cold oil drags: friction is 1.5 times at ambient temperature and falls to normal at the
    // optimum. Overheating raises it again, by up to 0.3.
    if (engineTemperature < optimalTemperature)
        return friction * (1.5f - 0.5f * math::inverseLerp(ambientTemperature, optimalTemperature, engineTemperature));
    return friction * (1 + 0.3f * math::inverseLerp(optimalTemperature + 20, kMaxTemperature, engineTemperature));
}

void Vekt_Engine::CoupleToWheels(Vekt_CarController& car, float clutch) {
    // From this clutch on the revs are entirely free, matching the upper end of the blend in
    // UpdateRPM.
    if (clutch >= kUncoupledClutch) return;
    const float wheelRPM = car.GetAverageDrivenWheelEngineRPM(DrivingRatio(car));
    // Slow wheels would drag the revs under idle when pulling away, so under more than half
    // throttle they are ignored.
    const bool wouldStall = wheelRPM <= minEngineRPM && car.throttleInput_P > 0.5f;
    if (wheelRPM <= 0 || wouldStall) return;
    const float wheelspin =
        math::clamp01(2 * math::square(car.GetAverageWheelSlip(car.PoweredAxles()) * car.throttleInput_V));
    // Slipping wheels hold the engine back less. A slip of 0.5 at full throttle gives a wheelspin
    // of 0.5 and a factor of 1.85 instead of 2.7.
    const float rate = (2.7f - 1.7f * wheelspin) * (1 - clutch) * engineCouplingToWheelsRate;
    carMath::approach(wantedEngineRPMRaw, wheelRPM, rate * Time::physicsStep());
}

void Vekt_Engine::UpdateTurbo() {
    const float dt = Time::physicsStep();
    if (engineRunning && turboCharged) {
        // The exponent delays the boost: halfway through the rev range the spool is about 0.35,
        // not 0.5.
        const float spool = std::pow(math::inverseLerp(1.5f * minEngineRPM, 0.8f * maxEngineRPM, engineRPM), 1.5f);
        turboChargePsi = math::moveTowards(turboChargePsi, spool * maxTurboChargePsi * fuelInput,
                                           dt * kBoostRate * (1 + math::clamp01(fuelInput)));
        // Compares with the fuel of the previous step, so the blow-off lasts for the single step
        // in which the threshold is crossed.
        const bool lifted = lastFuelInput >= throttleLiftThreshold && fuelInput < throttleLiftThreshold;
        turboBlowOut = lifted && turboChargePsi > turboBlowOffMinPsi;
    } else {
        turboChargePsi = math::moveTowards(turboChargePsi, 0, dt * kBoostRate);
        turboBlowOut = false;
    }
    // Kept up to date without a turbo too, so that switching one on does not compare with stale
    // fuel.
    lastFuelInput = fuelInput;
}

void Vekt_Engine::UpdateTemperature() {
    constexpr float kIdleHeat = 65, kLoadHeat = 30, kRunningRate = 2, kCoolingRate = 5;
    if (!simulateEngineTemperature) return;
    // With the default ambient of 20° an idling engine settles at 85° and a fully loaded one at
    // 115°.
    const float target = ambientTemperature + (engineRunning ? kIdleHeat + kLoadHeat * engineLoad : 0);
    const float change = (engineRunning ? kRunningRate : kCoolingRate) * Time::physicsStep();
    engineTemperature =
        math::clamp(math::moveTowards(engineTemperature, target, change), ambientTemperature, kMaxTemperature);
}

float Vekt_Engine::TemperatureTorqueFactor() const {
    if (!simulateEngineTemperature) return 1;
    // Torque is 85 % when cold and full at the optimum; from 15° above that it falls, down to 70 %
    // at the maximum temperature.
    if (engineTemperature < optimalTemperature)
        return 0.85f + 0.15f * math::inverseLerp(ambientTemperature, optimalTemperature, engineTemperature);
    return 1 - 0.3f * math::inverseLerp(optimalTemperature + 15, kMaxTemperature, engineTemperature);
}

void Vekt_Engine::UpdateTorque() {
    // Returns before `multiplier` is spent, so a factor set while the engine is off waits for the
    // first running step.
    if (!engineRunning) {
        producedTorqueAsNM = 0;
        return;
    }
    float torque = NMCurve.evaluate(engineRPM) * maximumTorqueAsNM * fuelInput * TemperatureTorqueFactor();
    if (enableVVT && engineRPM >= vvtOptimalRange.x && engineRPM <= vvtOptimalRange.y) torque *= vvtTorqueMultiplier;
    torque *= 1 - 0.3f * knockFactor;
    if (turboCharged && turboChargePsi > 0 && maxTurboChargePsi > 0)
        torque *= 1 + turboChargePsi / maxTurboChargePsi * (turboChargerCoEfficient - 1);
    // Reading `multiplier` resets it to 1; a lasting effect has to be set again before each step.
    torque *=
        GetNegativeFeedbackTorqueScale() * std::exchange(multiplier, 1.0f) * math::clamp01(damageTorqueMultiplier);
    const float limit = kMaxTorqueFactor * maximumTorqueAsNM;
    producedTorqueAsNM = math::clamp(torque, -limit, limit);
}

float Vekt_Engine::GetNegativeFeedbackTorqueScale() {
    constexpr float kAgainstFromRpm = 50, kAgainstFullRpm = 500;
    constexpr float kLeastWheelRpm = 100, kLagRatio = 1.2f, kFullLagRpm = 2000;
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return 1;
    const float ratio = DrivingRatio(*car);
    // Negative when the wheels turn against the chosen direction. At -300 rpm the scale is 1 - 300
    // / 500 = 0.4, and from -500 on no torque is left.
    const float spin = car->GetAverageDrivenWheelRPMSigned() * float(car->direction);
    // Out of gear or at a standstill there is nothing to compare with, so pulling away gets full
    // torque.
    if (math::approximately(ratio, 0) || math::approximately(spin, 0)) return 1;

    float scale = spin < -kAgainstFromRpm ? 1 - math::min(-spin / kAgainstFullRpm, 1) : 1;
    // An engine far ahead of its wheels loses up to half: at 3000 rpm against 2000 the scale is
    // 0.75.
    const float wheelRPM = car->GetAverageDrivenWheelEngineRPM(ratio);
    if (wheelRPM > kLeastWheelRpm && engineRPM > kLagRatio * wheelRPM)
        scale *= 1 - 0.5f * math::min((engineRPM - wheelRPM) / kFullLagRpm, 1);
    return math::clamp01(scale);
}

float Vekt_Engine::EngineBrakingTorque(Vekt_CarController& car, float ratio) {
    const float clutch = GetEffectiveClutchInput();
    const float lowestRPM = engineBrakingMinRPMFactor * maxEngineRPM;
    if (clutch >= kNoBrakingClutch || maxEngineRPM <= lowestRPM) return 0;

    // The braking fades in as the pedal nears zero: with a cutoff of 0.05, a throttle of 0.02
    // gives 0.6. A cutoff of 0 demands a fully released pedal.
    const float lift = engineBrakingThrottleCutoff > 0
                           ? math::clamp01(1 - car.throttleInput_P / engineBrakingThrottleCutoff)
                           : float(car.throttleInput_P <= 0);
    const float revs = math::inverseLerp(lowestRPM, maxEngineRPM, engineRPM);
    const float torque = (1 - clutch) * lift * revs * engineBrakingCoefficient * maximumTorqueAsNM;
    if (maxEngineRPM <= 0 || overRevEngineBrakingMultiplier <= 1) return torque;
    // Wheels that push the engine past its limit, as after a downshift at speed, strengthen the
    // braking: at 1.4 times the limit the default multiplier of 2.5 counts half, giving 1.75.
    const float overRev =
        math::inverseLerp(maxEngineRPM, kFullOverRev * maxEngineRPM, car.GetAverageDrivenWheelEngineRPM(ratio));
    return torque * math::lerp(1, overRevEngineBrakingMultiplier, overRev);
}

void Vekt_Engine::ApplyEngineBraking(Vekt_CarController& car) {
    const float ratio = DrivingRatio(car);
    if (!engineBraking || !engineRunning || !car.Clutch() || ratio == 0) return;
    const float torque = EngineBrakingTorque(car, ratio);
    if (torque <= 0) return;

    // The active wheels of all powered axles are counted first, since the torque is divided among
    // them. With 30 N·m, a gear of 3, two wheels and a final drive of 3.73, each gets about 168
    // N·m.
    const Vekt_CarController::AxleList& axles = car.PoweredAxles();
    int wheels = 0;
    for (const Ref<Vekt_Axle>& axle : axles)
        axle->ForEachWheel([&](const Vekt_WheelCollider& wheel) { wheels += wheel.isActiveAndEnabled(); });
    if (wheels < 1) return;
    for (const Ref<Vekt_Axle>& axle : axles) {
        const float share = ratio * torque / float(wheels) * finalDriveOf(car, axle);
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) { wheel.AddEngineBrakeTorque(share); });
    }
}

void Vekt_Engine::CheckAndCreateNMCurve() {
    if (!autoCreateNMCurve) return;
    // Replaces the authored curve. With the default revs the points lie at 750, 2537.5, 4000, 5350
    // and 7000 rpm.
    NMCurve = Curve::smooth({{minEngineRPM, 0.38f},
                             {math::lerp(minEngineRPM, peakRPM, 0.55f), 0.82f},
                             {peakRPM, 1},
                             {math::lerp(peakRPM, maxEngineRPM, 0.45f), 0.82f},
                             {maxEngineRPM, 0.5f}});
}

float Vekt_Engine::TopSpeedAtUnitFinalDrive(Vekt_CarController& car) {
    const Ref<Vekt_Gearbox> gearbox = car.getInChildren<Vekt_Gearbox>(Inactive::Include);
    if (!gearbox || gearbox->LastForwardGearRatio() <= 0) return 0;
    carMath::Mean radius;
    for (const Ref<Vekt_Differential>& differential : connectedDifferentials(car))
        radius.add(car.GetAverageWheelRadius(differential->connectedAxle));
    // Road speed is inversely proportional to the final drive, so callers divide this result by a
    // ratio or by a speed to get the other.
    return carMath::rollingSpeed(maxEngineRPM / gearbox->LastForwardGearRatio(), radius.value());
}

void Vekt_Engine::UpdateMaximumSpeed() {
    const Ref<Vekt_CarController> car = getInParent<Vekt_CarController>(Inactive::Include);
    if (!car || maximumSpeed <= 0) return;
    // If a ratio of 1 would reach 900 km/h, a wanted 240 needs 3.75. An incomplete drivetrain
    // yields 0 and leaves the ratios alone.
    const float finalDrive = TopSpeedAtUnitFinalDrive(*car) / maximumSpeed;
    if (finalDrive <= 0) return;
    // Every connected differential gets the same ratio; the exchange hands the old one to the log.
    for (const Ref<Vekt_Differential>& differential : connectedDifferentials(*car))
        LogFinalDrive(*car, std::exchange(differential->finalDriveRatio, finalDrive), finalDrive);

    const auto upgrade = car->getInChildren<Vekt_VehicleUpgrade_Speed>(Inactive::Include);
    // Fills in the upgrade's default speed where none is set, and leaves an existing one as it is.
    if (upgrade && upgrade->defMaxSpeed <= 0) upgrade->defMaxSpeed = maximumSpeed;
}

void Vekt_Engine::LogFinalDrive(const Vekt_CarController& car, float oldRatio, float newRatio) {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    if (_maxSpeedLoggedOnce || !settings || !settings->verboseLog || math::abs(oldRatio - newRatio) <= 0.01f) return;
    _maxSpeedLoggedOnce = true;
    Log::info(
        "[Vekt] autoCalculateDifferentialRatio on '{}': finalDriveRatio {:.2f}→{:.2f} (maximumSpeed={}). Disable the flag on Vekt_Engine to author finalDriveRatio manually.",
        car.name(), oldRatio, newRatio, maximumSpeed);
}

void Vekt_Engine::Reset() {
    const Ref<Vekt_CarController> car = getInParent<Vekt_CarController>(Inactive::Include);
    if (!car) return;
    carMath::Mean finalDrive;
    for (const Ref<Vekt_Differential>& differential : connectedDifferentials(*car))
        finalDrive.add(differential->finalDriveRatio);
    const float unitSpeed = TopSpeedAtUnitFinalDrive(*car);
    // The reverse of UpdateMaximumSpeed, using the mean of the final drives. The old value is set
    // too, so that onUpdate sees no change and leaves the ratios untouched.
    if (unitSpeed > 0 && finalDrive.value() > 0) maximumSpeed = maximumSpeed_Old = unitSpeed / finalDrive.value();
}
