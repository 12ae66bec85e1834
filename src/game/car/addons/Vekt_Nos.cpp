/*
 * Spends a store of boost seconds while nitrous and throttle are both pressed and the engine runs,
 * and refills it after a rest. timer is the store; amount is worked out from it at the end of each
 * update, so a change belongs in timer.
 */
#include "game/car/addons/Vekt_Nos.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/drivetrain/Vekt_Engine.h"

namespace {

constexpr float kPressed = 0.5f;
/// Above this charge, running out is announced again.
constexpr float kRearmAmount = 0.05f;

} // namespace

void Vekt_Nos::Reload() {
    nosInUse = false;
    regenerateTimer = 0;
    timer = durationTime;
    amount = 1;
}

void Vekt_Nos::onUpdate() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Engine> motor = car ? car->Engine() : nullptr;
    if (!motor) return;

    nosInUse = timer > 0 && motor->engineRunning && car->nosInput_P >= kPressed && car->throttleInput_V >= kPressed;
    if (nosInUse) {
        regenerateTimer = 0;
        timer = math::max(timer - Time::delta(), 0);
        // The flag keeps the event to one call until the charge passes kRearmAmount, 0.15 s of the
        // default 3.
        if (timer == 0 && !std::exchange(_nosEmptyFired, true)) Vekt_Events::Event_OnVektNosEmpty(car);
        motor->Multiply(torqueMultiplier);
    }

    if (regenerateTimer < regenerateTime) regenerateTimer += Time::delta();
    if (regenerateTimer >= regenerateTime) timer += Time::delta() * regenerateRate;
    timer = math::clamp(timer, 0, durationTime);
    amount = math::inverseLerp(0, durationTime, timer);
    if (amount > kRearmAmount) _nosEmptyFired = false;
}
