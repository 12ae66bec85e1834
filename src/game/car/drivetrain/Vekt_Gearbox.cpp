/*
 * Turns the torque received from the drivetrain into the share each active differential gets, and
 * decides the gear it passes through. Each physics step with a car settles the gear state, unless
 * an override holds it, then multiplies the last torque received by the ratio and the gear input
 * and raises the result as an event. Gear requests start a routine that waits while `shiftingNow`
 * is set, then changes gear and state. That routine also sets `lastTimeShifted`, which onUpdate
 * runs down and which holds back automatic shifts until it is nearly 0.
 */
#include "game/car/drivetrain/Vekt_Gearbox.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"

namespace {

using GearState = Vekt_Gearbox::GearState;
using Selector = Vekt_Gearbox::SemiAutomaticDNRPGear;

constexpr float kPauseAfterShift = 1;
constexpr float kPauseOver = 0.02f;
constexpr float kLongestPause = 10;

GearState stateFor(Selector position) {
    switch (position) {
    case Selector::N: return GearState::Neutral;
    case Selector::R: return GearState::InReverseGear;
    case Selector::P: return GearState::Park;
    default: return GearState::InForwardGear;
    }
}

} // namespace

const char* nameOf(Vekt_Gearbox::TransmissionType type) {
    constexpr std::array kNames{"Manual", "Automatic", "Automatic_DNRP"};
    return kNames.at(size_t(type));
}

const char* nameOf(Selector position) {
    constexpr std::array kNames{"D", "N", "R", "P"};
    return kNames.at(size_t(position));
}

float Vekt_Gearbox::CurrentGearRatio() const {
    // Without forward gears there is no drive at all, even in reverse with a dedicated ratio; past
    // this line the clamped index is valid.
    if (gearRatios.empty()) return 0;
    return IsInReverseGear() ? -ReverseGearRatio() : gearRatios[ClampGear(currentGear)];
}

float Vekt_Gearbox::ReverseGearRatio() const {
    if (useDedicatedReverseRatio && reverseGearRatio > 0) return reverseGearRatio;
    return gearRatios.empty() ? 0 : gearRatios.front();
}

bool Vekt_Gearbox::IsParked() const {
    return transmissionType == TransmissionType::Automatic_DNRP && automaticGearSelector == Selector::P;
}

const std::vector<float>& Vekt_Gearbox::TargetSpeeds() {
    const Ref<Vekt_CarController> car = CarController();
    const float speedAtRatioOne = car ? car->maximumSpeed * LastForwardGearRatio() : 0;
    targetSpeeds.clear();
    // With a maximum speed of 240 and the default ratios, 240 * 0.85 = 204, so first gear reaches
    // 204 / 4.35 = 46.9 and top gear 240. A ratio of 0 gives 0 instead of a division by zero.
    for (const float ratio : gearRatios) targetSpeeds.push_back(ratio != 0 ? speedAtRatioOne / ratio : 0);
    return targetSpeeds;
}

const std::vector<float>& Vekt_Gearbox::GearRPMs() {
    const Ref<Vekt_CarController> car = getInParent<Vekt_CarController>(Inactive::Include);
    const Ref<Vekt_Engine> motor = car ? car->getInChildren<Vekt_Engine>(Inactive::Include) : nullptr;
    gearRPMs.clear();
    for (const float ratio : gearRatios) gearRPMs.push_back(motor && ratio != 0 ? motor->maxEngineRPM / ratio : 0);
    return gearRPMs;
}

int Vekt_Gearbox::FindEligibleGear() {
    const float speed = CarController() ? CarController()->speed : 0;
    const std::vector<float>& targets = TargetSpeeds();
    const auto eligible = std::ranges::find_if(targets, [&](float target) { return target > speed; });
    // When no target exceeds the speed, the search ends one past the last gear and the clamp
    // brings it back to the top one.
    return ClampGear(int(eligible - targets.begin()));
}

bool Vekt_Gearbox::SelectorAllows(Selector position) const {
    return transmissionType != TransmissionType::Automatic_DNRP || automaticGearSelector == position;
}

bool Vekt_Gearbox::MayShiftInSequence() const {
    return !shiftingNow && !forceToNGear && SelectorAllows(Selector::D);
}

void Vekt_Gearbox::ShiftToGear(int gear) {
    if (!shiftingNow) startRoutine(Shift(gear));
}

void Vekt_Gearbox::ShiftUp() {
    if (!MayShiftInSequence()) return;
    // Reverse keeps `currentGear` at 0, so adding one to it would skip first gear.
    if (IsInReverseGear())
        ShiftToGear(0);
    else if (currentGear + 1 < GearCount())
        ShiftToGear(currentGear + 1);
}

void Vekt_Gearbox::ShiftDown() {
    if (!MayShiftInSequence()) return;
    // Below first gear comes reverse, but with Automatic_DNRP this point is reached only on D,
    // where ShiftReverse refuses.
    if (currentGear > 0)
        ShiftToGear(currentGear - 1);
    else
        ShiftReverse();
}

void Vekt_Gearbox::ShiftReverse() {
    const bool tooFast = CarController() && CarController()->speed > maxSpeedToShiftReverse;
    if (SelectorAllows(Selector::R) && !tooFast) ShiftToGear(kReverseGear);
}

void Vekt_Gearbox::ShiftToN() {
    if (shiftingNow) return;
    GearState& state = currentGearState.gearState;
    state = state == GearState::Neutral ? GearState::InForwardGear : GearState::Neutral;
}

Routine Vekt_Gearbox::Shift(int gear) {
    shiftingNow = true;
    co_await seconds(shiftingTime);
    lastTimeShifted = kPauseAfterShift;
    currentGearState.gearState = gear == kReverseGear ? GearState::InReverseGear : GearState::InForwardGear;
    shiftingNow = false;
    // `kReverseGear` is -1 and clamps to 0, so the state set above, not the index, tells reverse
    // from first.
    currentGear = ClampGear(gear);
}

void Vekt_Gearbox::InitGears(int count) {
    switch (count) {
    case 1: gearRatios = {1}; break;
    case 2: gearRatios = {2, 1}; break;
    case 3: gearRatios = {2, 1.5f, 1}; break;
    case 4: gearRatios = {2.86f, 1.62f, 1, 0.72f}; break;
    case 5: gearRatios = {4.23f, 2.52f, 1.66f, 1.22f, 1}; break;
    case 6: gearRatios = {4.35f, 2.5f, 1.66f, 1.23f, 1, 0.85f}; break;
    case 7: gearRatios = {4.5f, 2.5f, 1.66f, 1.23f, 1, 0.9f, 0.8f}; break;
    case 8: gearRatios = {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f}; break;
    default: gearRatios.assign(math::max(count, 0), 0.0f);
    }
}

void Vekt_Gearbox::OverrideGear(int gear, float input, GearState state) {
    currentGear = ClampGear(gear); // It may come from a replay file.
    gearInput = input;
    currentGearState.gearState = state;
    overrideGear = true;
}

void Vekt_Gearbox::Reload() {
    // A shift still waiting would otherwise set its gear after the reset. Once stopped it cannot
    // clear `shiftingNow`, so that is done here.
    stopAllRoutines();
    shiftingNow = false;
    lastTimeShifted = 0;
    currentGearState.gearState = defaultGearState;
    currentGear = 0;
    gearInput = receivedTorqueAsNM = producedTorqueAsNM = 0;
}

void Vekt_Gearbox::onUpdate() {
    lastTimeShifted = math::clamp(lastTimeShifted - Time::delta(), 0, kLongestPause);
}

void Vekt_Gearbox::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    if (!overrideGear) UpdateGearState(*car);
    // 300 NM in a gear of 2.5 makes 750, or 375 for each of two differentials. With none active
    // the event still goes out, carrying 0.
    producedTorqueAsNM = receivedTorqueAsNM * CurrentGearRatio() * gearInput;
    const int differentials = car->ActiveDifferentials();
    output.NM = differentials > 0 ? producedTorqueAsNM / float(differentials) : 0;
    outputEvent.raise(output);
}

void Vekt_Gearbox::UpdateGearState(const Vekt_CarController& car) {
    GearState& state = currentGearState.gearState;
    if (transmissionType == TransmissionType::Automatic_DNRP) state = stateFor(automaticGearSelector);
    if (transmissionType != TransmissionType::Manual) ShiftAutomatically(car);
    // Later lines win: forced reverse beats forced neutral, and a running shift beats both, which
    // cuts the drive until it ends.
    if (forceToNGear) state = GearState::Neutral;
    if (forceToRGear) state = GearState::InReverseGear;
    if (shiftingNow) state = GearState::Neutral;
    gearInput = state == GearState::InForwardGear || state == GearState::InReverseGear ? 1 : 0;
}

void Vekt_Gearbox::ShiftAutomatically(const Vekt_CarController& car) {
    if (!dontShiftTimer) lastTimeShifted = 0;
    // Past this point the ratio list is not empty, which the index into TargetSpeeds below needs.
    if (shiftingNow || lastTimeShifted > kPauseOver || IsInReverseGear() || gearRatios.empty()) return;

    // Held back at a stand under throttle, the engine slips free of wheels that would stall it and revs on: then the
    // wheels' revs, not its own, tell that the gear is too high to pull away in, as after a knock or on a steep street.
    float rpm = car.engineRPM;
    if (const Ref<Vekt_CarController> self = CarController(); self && currentGear >= 1) {
        const float wheels = self->GetAverageDrivenWheelEngineRPM(CurrentGearRatio());
        if (wheels <= car.minEngineRPM) rpm = math::min(rpm, wheels);
    }
    if (currentGear >= 1 && rpm <= shiftDownRPM) {
        // The jump may span several gears: at 60 km/h, with targets of 46.9 for first and 81.6 for
        // second, fourth goes straight to second.
        if (const int eligible = FindEligibleGear(); eligible != currentGear) ShiftToGear(eligible);
    }
    const float speedToShiftUp = TargetSpeeds()[ClampGear(currentGear)] * shiftThreshold;
    // Taking the lower of the two speeds keeps spinning wheels from forcing a shift up while the
    // car itself is still slow.
    if (car.engineRPM >= shiftUpRPM && math::min(car.wheelRPM2Speed, car.speed) >= speedToShiftUp) ShiftUp();
}
