#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Gui.h"
#include "game/car/Vekt_GenericComponent.h"
#include "game/car/selftest/Vekt_BenchCar.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class Vekt_CarController;
class Vekt_Stability;
struct Vekt_BehaviorType;

/// A driving-dynamics bench for a blank scene: spawns a demo car, drives it through scripted manoeuvres from its
/// panel, turns each into a verdict with measured values, and writes the run's report. Nothing in the game creates
/// it.
class Vekt_BehaviorTest : public Vekt_GenericComponent {
public:
    enum class Suite : int32_t { None = 0, Race = 1, Drift = 2 };

    struct TestSample {
        float time = 0;
        float speed = 0;
        Vec3 position;
        float slipAngle = 0;
        float yawRate = 0;
        float lateralG = 0;
        bool espEngaged = false;
        bool absEngaged = false;
        bool tcsEngaged = false;
        std::array<float, 4> forwardSlip{};
        std::array<float, 4> sidewaysSlip{};
        std::array<float, 4> brakeTorque{};
        std::array<float, 4> motorTorque{};
    };

    struct TestResult {
        Suite suite = Suite::None;
        std::string testName;
        bool passed = false;
        std::string summary;
        std::string detail;
        std::vector<std::pair<std::string, float>> metrics; ///< In the order the test adds them.
    };

    static const char* SuiteName(Suite suite);

    int selectedVehicleIndex = 2;
    Ref<Vekt_CarController> vehicle;
    Ref<Transform> spawnPoint;
    bool testRunning = false;
    std::string testStatus = "Idle";
    bool freeDriveMode = false;
    std::vector<TestSample> samples;
    std::vector<TestResult> results;
    Vec2 resultsScroll;
    bool autoExportOnSuiteComplete = true;
    std::string lastReportPath;
    std::string racePresetName = "Race";
    std::string driftPresetName = "Drift";
    bool autoSwitchPresetPerSuite = true;
    bool disableDamageOnSpawn = true;
    bool disableEngineBrakingOnSpawn = true;

    Vekt_BehaviorTest() = default;
    Vekt_BehaviorTest(const Vekt_BehaviorTest&) = delete;

    void onCreate();
    void onEnable();
    void onDisable();
    void onStart();

    void SpawnVehicle();
    void ApplySpawnHygiene();
    void ResetVehicle();
    void OverrideInputs(float throttle, float brake, float steer, float handbrake);
    void ReleaseInputs();
    std::string GetActiveBehaviorName();
    TestSample TakeSample(float startTime);
    static void FillWheelSample(TestSample& sample, Vekt_Stability& stability);
    Routine AccelerateTo(float targetSpeedKmh, float timeoutSec);
    static float Average(const std::vector<float>& values);
    static TestResult MakeFailedResult(Suite suite, std::string testName, std::string summary, std::string detail);
    void RunSuite(Suite suite);
    void StopActiveTest();
    void ExportReport(Suite suite);
    /// The report's text, as `ExportReport` writes it.
    std::string ReportJson(Suite suite);

    // Race suite.
    Routine TestAccel_0_100();
    Routine TestBrake_100_0();
    Routine TestSkidpad();
    Routine TestSlalom();
    Routine TestThrottleOnCorner();
    TestResult EvaluateAccel(bool reached, float timeTo100, float peakSlip, int slipCount) const;
    static TestResult EvaluateBrake(float startSpeed, float stopDistance, int longestLock, float lockThreshold);
    static TestResult EvaluateSkidpad(float peakG, float sustained, int matching, int total);
    static TestResult EvaluateSlalom(float peakYaw, float endSpeed);
    static TestResult EvaluateThrottleOnCorner(float preAverage, float postAverage);

    // Drift suite.
    Routine TestDriftInitiate();
    Routine TestDriftSustain();
    Routine TestCounterSteerRecovery();
    Routine TestThrottleModulation();
    Routine TestTransitionSDrift();
    static TestResult EvaluateDriftInitiate(float peakBeta, float timeToPeak);
    static TestResult EvaluateDriftSustain(int inBand, int total, float smallest, float largest);
    static TestResult EvaluateCounterSteerRecovery(float peakBeta, float yawAt1_5);
    static TestResult EvaluateThrottleModulation(float peakBeta);
    static TestResult EvaluateTransitionSDrift(bool reversed, float reversalTime, float newSidePeak);
    /// The counter-steer that opposes a drift of this slip angle: the drift's own side turns into the spin.
    static float CounterSteerFor(float capturedBeta);

    // The panel, drawn in every pass of the scene's immediate-mode view.
    void OnGUI(Gui& gui);

private:
    Routine SuiteRoutine(Suite suite);
    void InitStyles(const Gui& gui);
    void DrawControlPanel(Gui& gui);
    void DrawTelemetry(Gui& gui);
    void DrawResults(Gui& gui);
    /// The test that a step of a suite runs.
    Routine RunTest(Suite suite, int index);
    /// Seconds of scaled time, for the windows and waits.
    static float Now();
    /// β of the car as it moves now, as a sample has it.
    float LiveSlipAngle();
    void Flick();
    void Hold();
    /// The drift tests' common start: false when the car could not reach the entry speed, with the result added.
    Routine DriftEntry(int index, std::string name, bool* reached);
    /// Until |β| reaches `degrees` or `limit` seconds pass; stores the last β tested in `captured`.
    Routine WaitForDrift(float limit, float degrees, float* captured);

    /// Selects a suite's preset for every car, first noting the selection the bench found.
    void SelectPreset(const std::string& name);
    /// The selection found before the first suite, once the bench goes: the preset is for its own scene only.
    void GiveBackPreset();

    RoutineHandle m_suite;
    bool m_presetTaken = false;
    bool m_savedOverrideBehavior = false;
    int m_savedBehaviorIndex = 0;

    Vekt_BenchCar::Styles m_styles;
};
