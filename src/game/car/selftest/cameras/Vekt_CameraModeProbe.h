#pragma once

#include "engine/Prelude.h"

#include "game/car/camera/Vekt_Camera.h"

#include <functional>
#include <string>
#include <vector>

/// Holds the car camera to one promise: in each mode the player's car has, with the collision effects on and off, the
/// pivot settles on the offset the mode prescribes and comes back to it after a shake. One report of one case a mode
/// and setting goes under "Vekt_CameraModeProbe" in the data folder. Nothing of the game calls it; a test scene or the
/// driver does. The camera's mode and effects are given back however the run ends.
class Vekt_CameraModeProbe : public Behaviour {
public:
    using CameraMode = Vekt_Camera::CameraMode;

    struct CaseResult {
        std::string cameraMode;
        bool collisionEffects = false;
        Vec3 expectedBase;
        Vec3 settledPivotLocalPos;
        float settledError = 0;
        float postShakeError = -1; ///< Stays so without collision effects.
        bool pass = false;
        std::string note;
    };

    struct ProbeReport {
        std::string vehicleName;
        std::vector<CaseResult> cases;
        bool allPass = false;
    };

    float settleSeconds = 2;     ///< Real time for a mode to settle.
    float shakeDecaySeconds = 4; ///< Real time for a shake to die away.
    float positionTolerance = 0.25f;
    Ref<Vekt_Camera> cam;

    /// Starts a run and returns at once; ignored while one goes on.
    void RunAll();
    Routine RunAllRoutine();
    Routine RunCase(CameraMode mode, bool effects, std::function<void(const CaseResult&)> done);
    Vec3 ExpectedBase(CameraMode mode) const;
    static std::string ModeName(CameraMode mode);
    static std::string ReportJson(const ProbeReport& report);

    bool IsRunning() const { return running; }
    const std::string& LastReportPath() const { return lastReportPath; }
    /// The report of the last finished run.
    const ProbeReport& LastReport() const { return report; }

private:
    void GiveBack();

    bool running = false;
    std::string lastReportPath;
    ProbeReport report;
    bool taken = false;
    bool savedEffects = true;
    CameraMode savedMode = CameraMode::TPS;
};
