#pragma once

#include "engine/Prelude.h"

#include "game/car/selftest/Vekt_ProbeRestore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Vekt_CarController;
class Vekt_Damage;
class Vekt_Input;
struct Vekt_Inputs;

/// Drives a car at full throttle and half lock at four time scales, then freezes time, and judges its sound after each
/// phase: the engine never silent while it revs, no one-shot left behind, the skid heard in a light slip, and the
/// sound back soon after the freeze. One report goes under "Vekt_TimeScaleProbe" in the data folder. Nothing of the
/// game calls it; a test scene or the driver does. All its durations are real time. Whatever it changes it gives back,
/// however the run ends.
class Vekt_TimeScaleProbe : public Behaviour {
public:
    struct PhaseResult {
        float timescale = 0;
        int ticks = 0;
        int engineAudibleEligibleTicks = 0;
        int engineSilentTicks = 0;
        float silentRatio = 0;
        int oneShotMax = 0;
        int oneShotResidue = 0;
        int lightSlipTicks = 0;
        int skidMutedDuringLightSlipTicks = 0;
        float maxSkidVolume = 0;
        float recoverySeconds = -1;
        bool pass = false;
        std::string note;
    };

    struct ProbeReport {
        std::string vehicleName;
        std::vector<PhaseResult> phases;
        bool allPass = true;
    };

    static constexpr float kTimeScales[] = {1, 2, 0.2f, 0.02f};

    float driveSeconds = 8;
    float freezeSeconds = 5;
    float probeSteer = 0.5f;
    Ref<Vekt_CarController> car;
    Ref<Vekt_Input> carInput;

    /// Starts a run and returns at once; ignored while one goes on.
    void RunAll();
    Routine RunAllRoutine();
    Routine DrivePhase(float scale, std::function<void(const PhaseResult&)> done);
    Routine FreezePhase(std::function<void(const PhaseResult&)> done);

    void SampleEngineAudio(PhaseResult& result) const;
    float MaxVehicleVolume() const;
    static int CountOneShots();
    static void SampleOneShots(PhaseResult& result);
    void SampleSkid(PhaseResult& result) const;

    /// A drive phase's verdict and note from its counts.
    static void JudgeDrive(PhaseResult& result);
    /// The freeze phase's verdict and note, from the one-shots gained during the freeze and the recovery.
    static void JudgeFreeze(PhaseResult& result, int accumulated, float recovery);
    static std::string ReportJson(const ProbeReport& report);

    bool IsRunning() const { return running; }
    const std::string& LastReportPath() const { return lastReportPath; }
    const ProbeReport& LastReport() const { return report; }

    /// The clocks, the car's inputs, its damage part and its engine as the run found them.
    void RestoreAll();

private:
    void Drive(float throttle, float steer);

    bool running = false;
    std::string lastReportPath;
    ProbeReport report;
    Vekt_ProbeClocks clocks;
    Vekt_ProbeInputs inputs;
    std::shared_ptr<Vekt_Inputs> record;
    Ref<Vekt_Damage> damageDisabledByUs;
    bool engineTaken = false;
    bool savedEngineRunning = false;
};
