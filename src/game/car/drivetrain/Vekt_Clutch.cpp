#include "game/car/drivetrain/Vekt_Clutch.h"

#include "game/car/Vekt_CarController.h"

namespace {

constexpr float kHandbrakeThatPresses = 0.75f;
/// From this throttle on the clutch is let in whatever the speed.
constexpr float kEngagingThrottle = 0.1f;
/// Without throttle it is pressed below the first speed and engaged above the second, in km/h.
constexpr float kPressedBelow = 5, kEngagedAbove = 15;
/// It slips this much to keep an engine from stalling, fading out over the last revs below `engageRPM`.
constexpr float kAntiStallSlip = 0.25f, kAntiStallFadeRpm = 100;
constexpr float kSnap = 0.02f;

} // namespace

void Vekt_Clutch::OverrideInput(float value) {
    clutchInput = clutchInputRaw = value;
    overrideClutch = true;
}

bool Vekt_Clutch::IsHeldDown(const Vekt_CarController& car) const {
    const bool handbraking = math::max(car.handbrakeInput_P, car.handbrakeInput_V) >= kHandbrakeThatPresses;
    return (pressClutchWhileShiftingGears && car.shiftingNow) || (pressClutchWhileHandbraking && handbraking);
}

void Vekt_Clutch::Reload() {
    clutchInput = clutchInputRaw = 1;
    receivedTorqueAsNM = producedTorqueAsNM = 0;
}

void Vekt_Clutch::onPhysicsStep() {
    if (!overrideClutch) {
        if (const Ref<Vekt_CarController> car = CarController(); car && automaticClutch) WorkPedal(*car);
        if (forceToPressClutch) clutchInput = clutchInputRaw = 1;
        clutchInput = math::clamp01(clutchInput);
    }
    output.NM = producedTorqueAsNM = receivedTorqueAsNM * (1 - clutchInput);
    outputEvent.raise(output);
}

void Vekt_Clutch::WorkPedal(const Vekt_CarController& car) {
    if (IsHeldDown(car)) {
        clutchInput = clutchInputRaw = 1;
        return;
    }
    const float lifted = 1 - math::clamp01(car.throttleInput_P / kEngagingThrottle);
    float target = lifted * (1 - math::inverseLerp(kPressedBelow, kEngagedAbove, car.absoluteSpeed()));
    if (car.throttleInput_P > kEngagingThrottle)
        target += kAntiStallSlip * math::clamp01((engageRPM - car.engineRPM) / kAntiStallFadeRpm);

    clutchInputRaw =
        math::moveTowards(clutchInputRaw, math::clamp01(target), 2 * (1 - clutchInertia) * Time::physicsStep());
    if (clutchInputRaw > 1 - kSnap)
        clutchInput = 1;
    else
        clutchInput = clutchInputRaw < kSnap ? 0 : clutchInputRaw;
}
