/*
 * Turns the commands of the current driver into the shaped pedal and steering values, once per
 * update. It picks the source record, applies the deadzones, selects the direction, shapes the
 * pedals and corrects the steering, and ends with the clamp, cruise control and hill hold. Each
 * step builds on the values the one before left, so their order matters. `inputs` itself stays
 * unshaped, and the reverse and cruise decisions read the pedals from there.
 */
#include "game/car/input/Vekt_Input.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kNearRest = 3; ///< km/h
constexpr float kBrakeForReverse = 0.75f;
constexpr float kLeastSteer = 0.02f;
constexpr float kLimiterFromSpeed = 15; ///< km/h
constexpr float kLeastSteeredDegrees = 0.05f;
constexpr float kBrakeThatEndsCruise = 0.1f;

bool isAutomatic(const Vekt_Gearbox& gearbox) {
    return gearbox.transmissionType == Vekt_Gearbox::TransmissionType::Automatic;
}

} // namespace

Ref<Vekt_InputManager> Vekt_Input::VektInputManager() {
    return Vekt_InputManager::Instance();
}

void Vekt_Input::OverrideInputs(std::shared_ptr<Vekt_Inputs> record) {
    // Picks the copying overload, so null leaves the override on with a default record in place of
    // a null pointer that onUpdate would dereference.
    if (!record) return OverrideInputs(Vekt_Inputs());
    // The record is shared, not copied: what its owner writes later is read in the next update.
    inputs = std::move(record);
    overridePlayerInputs = true;
}

void Vekt_Input::OverrideInputs(const Vekt_Inputs& commands) {
    UseOwnRecord(commands);
    overridePlayerInputs = true;
}

// Writes to a private record and then points `inputs` at it. Writing through `inputs` would
// overwrite a record shared with the input manager or an outside driver.
void Vekt_Input::UseOwnRecord(const Vekt_Inputs& commands) {
    if (!m_ownRecord) m_ownRecord = std::make_shared<Vekt_Inputs>();
    *m_ownRecord = commands;
    inputs = m_ownRecord;
}

void Vekt_Input::ResetInputs() {
    // Drops the outside record but leaves `overridePlayerInputs` as it was, so an overridden car
    // stays overridden, now without commands.
    UseOwnRecord({});
    throttleInput = steerInput = brakeInput = handbrakeInput = clutchInput = nosInput = 0;
}

void Vekt_Input::SetCruiseControl(bool on, float targetSpeed) {
    cruiseControl = on;
    cruiseTargetSpeed = math::max(targetSpeed, 0);
}

float Vekt_Input::ApplyDeadzone(float value, float deadzone) {
    if (math::abs(value) <= deadzone) return 0;
    // Rescales what lies beyond the deadzone, so the value starts from 0 at its edge without a
    // jump and still reaches 1. With 0.05, an input of 0.5 gives 0.45 / 0.95, about 0.47.
    return math::sign(value) * (math::abs(value) - deadzone) / (1 - deadzone);
}

void Vekt_Input::Reset() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    if (settings && settings->defaultSteeringCurve.size() >= 3)
        steeringCurve = settings->defaultSteeringCurve;
    else
        steeringCurve = {{0, 1, 0, -0.0135f}, {100, 0.2f, -0.0015f, -0.001f}, {200, 0.15f}};
}

void Vekt_Input::onEnable() {
    Vekt_Component::onEnable();
    if (const Ref<Vekt_CarController> car = CarController()) {
        // Taken over here so that the first update does not see a change of control and throw away
        // a record that was set earlier.
        oldCanControl = car->canControl;
        oldExternalControl = car->externalControl;
    }
    ListenToEngineButtons();
    ListenToAidButtons();
    ListenToGearButtons();
    ListenToLightButtons();
    ListenToAddonButtons();
}

void Vekt_Input::onDisable() {
    Vekt_Component::onDisable();
    for (const auto& [event, token] : m_subscriptions) event->remove(token);
    m_subscriptions.clear();
}

void Vekt_Input::onUpdate() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    ChooseSource(*car);
    ApplyDeadzones();
    // An outside driver may switch off these steps, but the deadzones, the clamp, cruise control
    // and hill hold still apply.
    if (!overrideExternalInputs) {
        SelectDirection(*car);
        ShapePedals(*car);
        if (counterSteering) CounterSteer(*car);
        if (steeringLimiter) LimitSteering(*car);
        // Comes after the limiter, so the curve scales what that left: with the header's curve,
        // full lock at 100 km/h becomes 0.2.
        if (!steeringCurve.empty()) steerInput *= steeringCurve.evaluate(car->absoluteSpeed());
    }
    steerInput = math::clamp(steerInput, -1, 1);
    if (cruiseControl) CruiseControl(*car);
    HillStartHold(*car);
}

void Vekt_Input::ChooseSource(const Vekt_CarController& car) {
    // A change of control starts from empty commands, so the last driver's pedals do not stay
    // pressed.
    if (!inputs || car.canControl != oldCanControl || car.externalControl != oldExternalControl) UseOwnRecord({});
    oldCanControl = car.canControl;
    oldExternalControl = car.externalControl;
    // Fetched in every update, because the manager may have replaced its record since.
    if (!overridePlayerInputs && car.IsControllableByPlayer()) inputs = VektInputManager()->GetInputs();
}

void Vekt_Input::ApplyDeadzones() {
    throttleInput = ApplyDeadzone(inputs->throttleInput, throttleDeadzone);
    brakeInput = ApplyDeadzone(inputs->brakeInput, brakeDeadzone);
    steerInput = ApplyDeadzone(inputs->steerInput, steeringDeadzone);
    clutchInput = ApplyDeadzone(inputs->clutchInput, clutchDeadzone);
    handbrakeInput = ApplyDeadzone(inputs->handbrakeInput, handbrakeDeadzone);
    nosInput = ApplyDeadzone(inputs->nosInput, nosDeadzone);
}

void Vekt_Input::SelectDirection(Vekt_CarController& car) const {
    const Ref<Vekt_Gearbox> gearbox = car.Gearbox();
    if (!autoReverse || !gearbox || !isAutomatic(*gearbox) || car.shiftingNow) return;
    // The speed is signed, so a car reversing at -20 km/h stays in this branch while the brake is
    // held. With the brake below 0.75 it keeps reverse until it has slowed to -3 km/h, and only
    // then takes gear 0.
    if (car.speed <= kNearRest && inputs->brakeInput >= kBrakeForReverse) {
        if (!car.reversingNow) gearbox->ShiftReverse();
    } else if (car.speed >= -kNearRest && car.reversingNow) {
        gearbox->ShiftToGear(0);
    }
}

void Vekt_Input::ShapePedals(Vekt_CarController& car) {
    if (cutThrottleWhenShifting && car.shiftingNow) throttleInput = 0;
    // A car without a gearbox still gets the swap; only a gearbox of another type prevents it.
    if (!inverseThrottleBrakeOnReverse || !car.reversingNow || (car.Gearbox() && !isAutomatic(*car.Gearbox()))) return;
    throttleInput = inputs->brakeInput;
    brakeInput = inputs->throttleInput;
}

void Vekt_Input::CounterSteer(Vekt_CarController& car) {
    carMath::Mean slip;
    if (const Ref<Vekt_Axle> front = car.FrontAxle())
        front->ForEachWheel([&](Vekt_WheelCollider& wheel) { slip.add(wheel.SidewaysSlip()); });
    // Fills only the room left up to full lock: steering 0.4 with a mean slip of 0.6 and a factor
    // of 0.5 gives 0.4 + 0.6 * 0.3 = 0.58. At full lock nothing is added.
    steerInput += (1 - math::abs(steerInput)) * math::clamp(slip.value() * counterSteerFactor, -1, 1);
    if (math::abs(steerInput) < kLeastSteer) steerInput = 0;
}

void Vekt_Input::LimitSteering(Vekt_CarController& car) {
    if (car.absoluteSpeed() < kLimiterFromSpeed) return;
    carMath::Mean slip;
    for (const Ref<Vekt_WheelCollider>& wheel : car.AllWheelColliders())
        if (wheel && wheel->WheelCollider() && math::abs(wheel->WheelCollider()->steerAngle()) >= kLeastSteeredDegrees)
            slip.add(wheel->SidewaysSlip());
    // A mean slip of -0.3 gives a limit of 0.7, which caps positive steering only; steering the
    // other way stays free. Positive slip mirrors this.
    const float limit = 1 - math::min(math::abs(slip.value()), 1);
    if (slip.value() < 0) steerInput = math::min(steerInput, limit);
    if (slip.value() > 0) steerInput = math::max(steerInput, -limit);
}

void Vekt_Input::CruiseControl(const Vekt_CarController& car) {
    // Braking ends cruise control for good, until it is set again. Otherwise it only raises the
    // throttle: at 78 km/h with a target of 80 and a gain of 0.25 it asks for 0.5. Above the
    // target it asks for 0 and does not brake.
    if (inputs->brakeInput >= kBrakeThatEndsCruise)
        cruiseControl = false;
    else if (car.direction == 1 && !car.shiftingNow)
        throttleInput = math::max(throttleInput, math::clamp01((cruiseTargetSpeed - car.speed) * cruiseThrottleGain));
}

void Vekt_Input::HillStartHold(Vekt_CarController& car) {
    const bool mayHold = hillStartAssist && car.absoluteSpeed() <= hillStartSpeedThreshold && car.IsGrounded() &&
                         car.direction == 1 && throttleInput < hillStartReleaseThrottle;
    // The slope matters only for starting the hold, uphill or downhill. Once active, the hold
    // lasts while `mayHold` is true, so a slope reading that wavers around the minimum does not
    // release it.
    hillHoldActive =
        mayHold && (hillHoldActive || math::abs(math::asinDeg(car.transform()->forward().y)) >= hillStartMinSlope);
    if (hillHoldActive) brakeInput = math::max(brakeInput, 1);
}
