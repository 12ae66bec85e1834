#pragma once

#include "engine/Prelude.h"

#include "game/car/selftest/Vekt_ProbeReport.h"
#include "game/car/selftest/Vekt_ProbeRestore.h"

#include <memory>
#include <string>
#include <vector>

class Vekt_Camera;
class Vekt_CarController;
class Vekt_CrashCamera;
struct Vekt_Inputs;

/// Puts the slow-motion crash camera through its promises on the player car: when it triggers, how it slows time and
/// gives it back, which shots it takes, how it moves, when it ends, what it does to the mixer and how it yields to
/// photo mode. Each check is logged as it is made; the run ends with a report under "Vekt_CrashCamProbe" in the data
/// folder. Nothing of the game calls it; a test scene or the driver does. Every wait is in real time, so that the slow
/// motion does not stretch it, and whatever the run changes it gives back, however it ends.
class Vekt_CrashCamProbe : public Behaviour {
public:
    using CheckResult = Vekt_ProbeCheckResult;
    using ProbeReport = Vekt_ProbeReport;

    std::vector<CheckResult> results;
    Ref<Vekt_CarController> car;
    Ref<Vekt_Camera> cam;
    Ref<Vekt_CrashCamera> crashCam;

    /// Starts a run and returns at once; ignored while one goes on.
    void RunAll();
    Routine RunAllRoutine();
    bool IsRunning() const { return running; }
    /// The file of the last report written; empty before.
    const std::string& LastReportPath() const { return lastReportPath; }

    void Check(const std::string& name, bool pass, const std::string& detail);
    static Routine WaitReal(float seconds);
    Routine WaitForTimeIdle();
    /// Just outside the car's hull, straight ahead of it.
    Vec3 SyntheticAnchorAhead() const;
    void WriteReport();

    Routine SectionCameraMode();
    Routine SectionTimeRestore();
    Routine SectionTrigger();
    Routine SectionFacade();
    Routine SectionShotSelection();
    Routine SectionCameraMotion();
    Routine SectionExit();
    Routine SectionAudio();
    Routine SectionPhotoModeInterplay();

    /// Everything the run changed goes back as it was found: the clocks bit for bit, the crash camera's settings, the
    /// player camera's view, the car's inputs, photo mode and the probe's occluding box.
    void RestoreAll();

private:
    /// The crash camera's settings as the run found them.
    struct CrashSettings {
        bool autoTrigger = true, cancelOnInput = false;
        float minimumDuration = 1, maximumDuration = 3;
    };

    bool BeginAtAnchor();
    /// Photo mode for 0.3 s, noting the time scale it holds, then out of it until time is idle again.
    Routine FreezeInPhotoMode();
    Vec3 Backward() const;
    void DriveWithThrottle(float throttle);

    bool running = false;
    std::string lastReportPath;
    Vekt_ProbeClocks clocks;
    Vekt_ProbeInputs inputs;
    std::shared_ptr<Vekt_Inputs> commands;
    bool settingsTaken = false;
    CrashSettings savedSettings;
    bool cameraModeTaken = false;
    int savedCameraMode = 0;
    bool photoModeEnteredByUs = false;
    float photoModeTimeScale = 0;
    Ref<SceneObject> occludingBox;
};
