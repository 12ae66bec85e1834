/*
 * Notes the clock settings and a car's input state before a probe changes them, and puts them back
 * afterwards.
 */
#include "game/car/selftest/Vekt_ProbeRestore.h"

#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_Inputs.h"

void Vekt_ProbeClocks::Take() {
    timeScale = Time::scale();
    physicsStep = Time::physicsStep();
    frameCap = Time::frameCap();
    taken = true;
}

void Vekt_ProbeClocks::GiveBack() {
    if (!std::exchange(taken, false)) return;
    Time::setScale(timeScale);
    Time::setPhysicsStep(physicsStep);
    Time::setFrameCap(frameCap);
}

void Vekt_ProbeInputs::Take(Ref<Vekt_Input> part) {
    input = std::move(part);
    // Without an input part nothing counts as taken, and Drive and GiveBack then do nothing.
    taken = bool(input);
    if (!taken) return;
    wasOverridden = input->overridePlayerInputs;
    record = input->inputs;
}

void Vekt_ProbeInputs::Drive(const std::shared_ptr<Vekt_Inputs>& commands) {
    if (input) input->OverrideInputs(commands);
}

void Vekt_ProbeInputs::GiveBack() {
    if (!std::exchange(taken, false)) return;
    // Left on our record, a car nobody controls would go on driving from it.
    if (input) {
        input->inputs = record;
        input->overridePlayerInputs = wasOverridden;
    }
    // Lets go of both references, so this does not keep the record alive.
    input = nullptr;
    record = nullptr;
}
