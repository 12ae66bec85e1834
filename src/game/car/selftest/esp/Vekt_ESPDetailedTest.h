#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Gui.h"
#include "game/car/Vekt_GenericComponent.h"
#include "game/car/handling/Vekt_Stability.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Vekt_CarController;

/// A bench for the car's stability program: spawns a demo car, drives it through eight scripted scenarios from its
/// panel, samples it every physics step, judges each scenario on fixed limits and can write the samples as CSV.
/// Nothing in the game creates it; a test scene does.
class Vekt_ESPDetailedTest : public Vekt_GenericComponent {
public:
    enum class DetailedTestType : int32_t {
        Hysteresis = 0,
        SideslipSpinRisk = 1,
        SportVsNormal = 2,
        PreserveSpeed = 3,
        SpinRecovery = 4,
        MooseTest = 5,
        Skidpad = 6,
        LiftOffOversteer = 7,
    };
    static constexpr int kTestCount = 8;
    static const char* TypeName(DetailedTestType type);

    /// One physics step of the car, in the CSV's column order.
    struct Sample {
        float time = 0;
        float speed = 0;
        float yawActualDegS = 0;
        float yawRefDegS = 0;
        float yawErrorDegS = 0;
        float sideslipDeg = 0;
        float sideslipRateDegS = 0;
        float maxBrakeNm = 0;
        int32_t activeWheelIndex = -1;
        bool espEngaged = false;
        bool espIndicator = false;
        bool isOversteer = false;
        bool absEngaged = false;
        bool tcsEngaged = false;
        float steerAngle = 0;
        float throttleInput = 0;
        float brakeInput = 0;
        float driftAngle = 0;
        float frontLeftMotor = 0, frontRightMotor = 0, rearLeftMotor = 0, rearRightMotor = 0;
    };

    struct TestResult {
        DetailedTestType type = DetailedTestType::Hysteresis;
        bool passed = false;
        std::string summary;
        std::string detail;
    };

    /// What a Sport-vs-Normal sub-run measured.
    struct SportVsNormalMetrics {
        int espOnCount = 0;
        int motorCutCount = 0;
        float maxBrakeObserved = 0;
    };

    static constexpr float UI_REFERENCE_HEIGHT = 1080;
    static constexpr int GraphW = 600;
    static constexpr int GraphH = 60;

    int32_t graphCapacity = 600;
    float graphRebuildInterval = 0.05f;
    bool autoExportCsvOnTestComplete = false;
    int32_t selectedVehicleIndex = 0;
    Ref<Vekt_CarController> vehicle;
    Ref<Transform> spawnPoint;
    bool testRunning = false;
    std::string testStatus = "Idle";
    bool freeDriveMode = false;
    std::vector<Sample> samples;
    std::vector<TestResult> results;
    std::vector<Sample> graphBuffer;
    int32_t graphHead = 0;
    int32_t graphCount = 0;
    std::string lastCsvPath;
    bool savedSettings = false;
    Vekt_Stability::ESPMode savedESPMode = Vekt_Stability::ESPMode::Normal;
    float savedPreserveSpeedFactor = 0, savedESPIntensity = 0, savedEspDeadband = 0, savedEspDeactivationDeadband = 0;
    float _preserveRunStartSpeed = 0;
    std::string _svnNormalSpeedRange = "?";
    std::string _svnSportSpeedRange = "?";

    // The panel's.
    bool showGraphs = true;
    bool showTelemetry = true;
    Vec2 resultsScroll;
    float lastGraphRebuildTime = -1;
    float _uiScale = 1, _uiRefW = 1920, _uiRefH = 1080;

    Vekt_ESPDetailedTest() = default;
    Vekt_ESPDetailedTest(const Vekt_ESPDetailedTest&) = delete;

    void onCreate();
    void onEnable();
    void onDisable();
    void onStart();
    void onPhysicsStep();
    void onDestroy();

    void SpawnVehicle();
    void DisableVehicleDamage();
    void ResetVehicle();
    void OverrideInputs(float throttle, float brake, float steer, float handbrake);
    void ReleaseInputs();
    void SaveStabilitySettings();
    void RestoreStabilitySettings();
    /// Writes the saved copy back and keeps it.
    void PutBackStabilitySettings();
    Sample TakeSample();
    void PushGraphSample(const Sample& s);
    /// The k-th oldest sample of the ring, from 0.
    const Sample& GraphSample(int k) const;
    int GraphCapacity() const { return int(graphBuffer.size()); }
    void RunTest(DetailedTestType type);
    void RunAllTests();
    void StopCurrentTest();
    Routine AccelerateTo(float kmh, float throttle, float timeoutSeconds);
    std::string GetDrivetrainLabel();
    void ExportSamplesCSV(std::string label);
    /// The file's text, as the export writes it.
    static std::string SamplesCsv(const std::vector<Sample>& list);
    /// A car at this body velocity and pose, as a sample reads it.
    static float SideslipOf(Vec3 localVelocity);
    static float DriftAngleOf(Vec3 forward, Vec3 velocity);

    // The scenarios; each leaves its verdict in `result` for the common end.
    Routine TestHysteresis(TestResult* result);
    Routine TestSideslipSpinRisk(TestResult* result);
    Routine TestSportVsNormal(TestResult* result);
    Routine TestPreserveSpeed(TestResult* result);
    Routine SportVsNormalRun(std::string label);
    Routine PreserveSpeedRun(std::string label);
    TestResult EvaluateHysteresis();
    /// The ESP holds while the error is at least this (deg/s): twice the smaller of its two deadbands.
    static float HoldThreshold(float espDeadband, float espDeactivationDeadband);
    static TestResult EvaluateHysteresis(const std::vector<Sample>& list, float espDeadband,
                                         float espDeactivationDeadband, float espMinInterventionTime);
    TestResult EvaluateSideslipSpinRisk();
    static TestResult EvaluateSideslipSpinRisk(const std::vector<Sample>& list, float sideslipMaxAngle);
    SportVsNormalMetrics CountSportVsNormalMetrics();
    static SportVsNormalMetrics CountSportVsNormalMetrics(const std::vector<Sample>& list, bool frontDriven,
                                                          bool rearDriven);
    static TestResult JudgeSportVsNormal(const SportVsNormalMetrics& normal, const SportVsNormalMetrics& sport,
                                         const std::string& normalRange, const std::string& sportRange);
    static int CountEspOn(const std::vector<Sample>& list);
    static std::string GetSpeedRangeString(const std::vector<Sample>& list);
    static float ComputeCorneringSpeedRetention(const std::vector<Sample>& list);
    static TestResult JudgePreserveSpeed(float startNone, float endNone, int espNone, float startFull, float endFull,
                                         int espFull);

    // The last four.
    Routine TestSpinRecovery(TestResult* result);
    Routine TestMoose(TestResult* result);
    Routine TestSkidpad(TestResult* result);
    Routine TestLiftOffOversteer(TestResult* result);
    Routine MooseSegment(float steer, float duration, float throttle);
    static TestResult EvaluateSpinRecovery(const std::vector<Sample>& list);
    static TestResult EvaluateMoose(const std::vector<Sample>& list);
    static TestResult EvaluateSkidpad(const std::vector<Sample>& list);
    static TestResult EvaluateLiftOff(const std::vector<Sample>& list, bool espSeen, float engageTime);

    // The panel, drawn in every pass of the scene's immediate-mode view.
    void OnGUI(Gui& gui);
    void InitGraphTextures();
    void DestroyGraphTextures();
    void UpdateGraphTextures();
    static int SignedToY(float v, float scale);
    static int UnsignedToY(float v, float scale);
    static void DrawLine(std::vector<Color>& pixels, int x0, int y0, int x1, int y1, Color c);
    static void FillColumn(std::vector<Color>& pixels, int x, int y0, int y1, Color c);
    /// Yaw, sideslip, engagement and brake, in that order.
    const GuiImage* graphImage(int index) const;

private:
    /// Runs one scenario through the common end.
    Routine Scenario(DetailedTestType type);
    Routine RunAllRoutine();
    Routine ScenarioBody(DetailedTestType type, TestResult* result);
    /// The common end of every scenario, in its order.
    void FinishScenario(DetailedTestType type, TestResult result);
    /// A phase that overrides the inputs every physics step for `duration` s, sampling when asked.
    Routine TimedPhase(float duration, float throttle, float brake, float steer, float handbrake, bool sampled);
    /// Sets the inputs once and lets `duration` s of physics steps pass, unsampled.
    Routine Pulse(float duration, float throttle, float brake, float steer, float handbrake);
    void SetMode(Vekt_Stability::ESPMode mode);
    void SetPreserveSpeed(float factor);
    static float Now();
    std::pair<Vec3, Quat> PoseAbove(float lift) const;

    void InitStyles(const Gui& gui);
    void DrawControlPanel(Gui& gui);
    void DrawTelemetry(Gui& gui);
    void DrawGraphs(Gui& gui);
    void DrawOneGraph(Gui& gui, std::string_view label, const GuiImage* tex, float h);
    void DrawResults(Gui& gui);

    RoutineHandle m_run;
    /// Run All holds the bench busy and the settings saved from its first scenario to its last.
    bool m_inRunAll = false;

    std::unique_ptr<GuiImage> graphYawTex, graphSideslipTex, graphEngagementTex, graphBrakeTex;
    /// The four in their order.
    std::array<std::unique_ptr<GuiImage>*, 4> Graphs();
    std::vector<Color> graphClearBuffer, _yawPixels, _sidePixels, _engPixels, _brakePixels;

    GuiStyle _titleStyle, _headerStyle, _passStyle, _failStyle, _activeStyle, _labelStyle, _smallLabelStyle,
        _graphLabelStyle, _boxStyle, _detailStyle;
    bool _stylesInitialized = false;
};
