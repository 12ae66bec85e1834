#pragma once

#include "engine/Prelude.h"

#include <memory>

class Vekt_Input;
struct Vekt_Inputs;

/// The game's clocks as a probe found them, given back bit for bit however its run ends.
struct Vekt_ProbeClocks {
    bool taken = false;
    float timeScale = 1;
    float physicsStep = 0.02f;
    int frameCap = 0;

    void Take();
    /// Only what was taken, once.
    void GiveBack();
};

/// A car's input part as a probe found it: the record it read and whether an outside driver held it. A probe drives
/// with records of its own, so the one found is never written to.
struct Vekt_ProbeInputs {
    Ref<Vekt_Input> input;
    bool taken = false;
    bool wasOverridden = false;
    std::shared_ptr<Vekt_Inputs> record;

    void Take(Ref<Vekt_Input> part);
    /// Drives the car from `commands` until given back.
    void Drive(const std::shared_ptr<Vekt_Inputs>& commands);
    void GiveBack();
};
