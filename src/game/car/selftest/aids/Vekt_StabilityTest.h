#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Gui.h"
#include "game/car/Vekt_GenericComponent.h"
#include "game/car/selftest/Vekt_BenchCar.h"

#include <array>
#include <string>
#include <vector>

class Vekt_CarController;

/// A bench for a test scene that spawns a demo car and drives it through four manoeuvres from its panel, to see
/// that the ESP brakes the right wheel in oversteer and in understeer, the ABS keeps the wheels from locking and the
/// TCS keeps the driven wheels from spinning. Nothing in the game creates it.
class Vekt_StabilityTest : public Vekt_GenericComponent {
public:
    enum class TestType : int32_t { Oversteer = 0, Understeer = 1, ABS = 2, TCS = 3 };

    struct TestSample {
        float time = 0;
        float speed = 0;      ///< km/h
        float driftAngle = 0; ///< Degrees, positive with the velocity right of the nose.
        float yawRate = 0;    ///< Degrees a second.
        bool espEngaged = false;
        bool absEngaged = false;
        bool tcsEngaged = false;
        std::array<float, 4> forwardSlip{};
        std::array<float, 4> sidewaysSlip{};
        std::array<float, 4> brakeTorque{};
        std::array<float, 4> motorTorque{};
    };

    struct TestResult {
        TestType testType = TestType::Oversteer;
        bool passed = false;
        std::string summary;
        std::string detail;
    };

    static const char* TypeName(TestType type);

    int selectedVehicleIndex = 2;
    Ref<Vekt_CarController> vehicle;
    Ref<Transform> spawnPoint;
    bool testRunning = false;
    std::string testStatus = "Idle";
    bool freeDriveMode = false;
    std::vector<TestSample> samples;
    std::vector<TestResult> results;
    Vec2 resultsScroll;

    Vekt_StabilityTest() = default;
    Vekt_StabilityTest(const Vekt_StabilityTest&) = delete;

    void onCreate();
    void onEnable();
    void onDisable();
    void onStart();

    void SpawnVehicle();
    void ResetVehicle();
    void OverrideInputs(float throttle, float brake, float steer, float handbrake);
    void ReleaseInputs();
    TestSample TakeSample();
    void RunTest(TestType type);
    void RunAllTests();

    Routine TestOversteer();
    Routine TestUndersteer();
    Routine TestABS();
    Routine TestTCS();
    Routine RunAllSequential();

    TestResult EvaluateOversteer() const;
    TestResult EvaluateUndersteer() const;
    TestResult EvaluateABS() const;
    TestResult EvaluateTCS() const;

    // The panel, drawn in every pass of the scene's immediate-mode view.
    void OnGUI(Gui& gui);

private:
    Routine Scenario(TestType type);
    /// The shared opening of every scenario: its resetting text, the reset and half a second's wait.
    Routine Begin(TestType type);
    /// One sample each physics step for `window` seconds, from an empty list.
    Routine SampleWindow(float window);
    /// The shared close: inputs released, the judge's result added, the completion text.
    void Finish(TestType type);
    /// Throttle only, each frame, until `kmh` or `timeout` seconds.
    Routine Accelerate(float kmh, float timeout);
    static float Now();

    void InitStyles(const Gui& gui);
    void DrawControlPanel(Gui& gui);
    void DrawTelemetry(Gui& gui);
    void DrawResults(Gui& gui);

    RoutineHandle m_run;
    bool m_inSequence = false;
    Vekt_BenchCar::Styles m_styles;
};
