#include "game/car/addons/Vekt_FuelTank.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/drivetrain/Vekt_Engine.h"

namespace {

constexpr float kSecondsPerHour = 3600;
constexpr float kTurningRpm = 100;
/// An engine whose limit is below the first is taken to have the second.
constexpr float kLeastPlausibleLimit = 1000, kUsualLimit = 6000;

} // namespace

void Vekt_FuelTank::Refill() {
    fuelTankCapacity = fuelTankCapacityDefault;
    _fuelEmptyFired = false;
}

void Vekt_FuelTank::Refill(float litersPerSecond) {
    fuelTankCapacity = math::min(fuelTankCapacity + litersPerSecond * Time::delta(), fuelTankCapacityDefault);
    if (fuelTankCapacity > 0) _fuelEmptyFired = false;
}

void Vekt_FuelTank::onStart() {
    fuelTankCapacityDefault = fuelTankCapacity;
    fuelTankFillAmount = math::clamp01(fuelTankFillAmount);
    fuelTankCapacity = fuelTankCapacityDefault * fuelTankFillAmount;
}

void Vekt_FuelTank::onUpdate() {
    fuelTankFillAmount = math::inverseLerp(0, fuelTankCapacityDefault, fuelTankCapacity);
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Engine> motor = car ? car->Engine() : nullptr;
    if (!motor || !motor->engineRunning) return;

    const float throttle =
        motor->engineRPM > kTurningRpm ? math::max(car->throttleInput_V, minimalIdleThrottle) : car->throttleInput_V;
    const float limit = motor->maxEngineRPM > kLeastPlausibleLimit ? car->maxEngineRPM : kUsualLimit;
    currentLitersPerHour =
        math::lerp(baseLitersPerHour, maxLitersPerHour, throttle * math::clamp01(motor->engineRPM / limit));
    // A frame's sip is below what a float can take from a full tank, so the remainder is carried over.
    m_unbilledLiters += currentLitersPerHour * Time::delta() / kSecondsPerHour;
    const float before = std::exchange(fuelTankCapacity, fuelTankCapacity - m_unbilledLiters);
    m_unbilledLiters -= before - fuelTankCapacity;
    if (fuelTankCapacity > 0) return;

    fuelTankCapacity = 0;
    if (!std::exchange(_fuelEmptyFired, true)) Vekt_Events::Event_OnVektFuelEmpty(car);
    if (stopEngine) motor->engineRunning = false;
}
