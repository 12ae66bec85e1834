// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/ui/GuiView.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/Vekt_Version.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/Vekt_BenchCar.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"
#include "game/car/settings/Vekt_BehaviorType.h"
#include "game/car/settings/Vekt_Settings.h"

#include <cmath>

namespace {

// Runs five scripted driving tests in a row on one spawned car and writes their results as a JSON
// report. RunSuite claims the bench through testRunning and starts SuiteRoutine, which switches
// the preset, awaits each test, releases the car's inputs and exports. StopActiveTest cuts that
// routine off from outside, so it repeats the release and the flag reset that the routine would
// have reached at its end. SelectPreset and GiveBackPreset bracket the settings shared by every
// car: the selection is noted before the first change and put back when the component is disabled.
constexpr float kRadToDeg = 57.29578f;
constexpr float kBetweenTests = 0.5f;
const char* const kFolder = "Vekt_BehaviorTests";

} // namespace

const char* Vekt_BehaviorTest::SuiteName(Suite suite) {
    switch (suite) {
    case Suite::Race: return "Race";
    case Suite::Drift: return "Drift";
    case Suite::None: break;
    }
    return "None";
}

void Vekt_BehaviorTest::onCreate() {
    if (const Ref<SceneObject> point = Find::byName("Vekt_SpawnPoint")) spawnPoint = point->transform();
}

void Vekt_BehaviorTest::onEnable() {
    GuiView::shared()->drawing.add(this, &Vekt_BehaviorTest::OnGUI);
}

// Gone with its scene or switched off mid-suite, the bench still gives the car back its own inputs, and every car
// the preset selection it found.
void Vekt_BehaviorTest::onDisable() {
    // The view is asked for with existing() here, which may come back empty, so the handler is
    // removed only if there is a view to remove it from.
    if (const Ref<GuiView> view = GuiView::existing()) view->drawing.remove(this, &Vekt_BehaviorTest::OnGUI);
    if (testRunning) StopActiveTest();
    GiveBackPreset();
}

void Vekt_BehaviorTest::SelectPreset(const std::string& name) {
    // Only the first switch notes the settings. A Race suite followed by a Drift suite comes
    // through here twice, and noting them again would save the Race selection as the one to
    // restore.
    if (!m_presetTaken) {
        if (const Asset<Vekt_Settings>& settings = VektSettings()) {
            m_savedOverrideBehavior = settings->overrideBehavior;
            m_savedBehaviorIndex = settings->behaviorSelectedIndex;
            m_presetTaken = true;
        }
    }
    Vekt::SetBehavior(name);
}

void Vekt_BehaviorTest::GiveBackPreset() {
    // Clearing the flag while reading it makes a second call do nothing and lets the next
    // SelectPreset note the selection afresh.
    if (!std::exchange(m_presetTaken, false)) return;
    const Asset<Vekt_Settings>& settings = VektSettings();
    if (!settings) return;
    settings->overrideBehavior = m_savedOverrideBehavior;
    settings->behaviorSelectedIndex = m_savedBehaviorIndex;
    // Raised after both fields are back, so that a listener reading the settings finds the
    // restored pair.
    Vekt_Events::Event_OnBehaviorChanged();
}

void Vekt_BehaviorTest::onStart() {
    SpawnVehicle();
}

float Vekt_BehaviorTest::Now() {
    return Time::now();
}

void Vekt_BehaviorTest::SpawnVehicle() {
    // An empty result leaves vehicle as it was, so a failed respawn does not clear the reference
    // to an earlier car.
    if (const auto spawned = Vekt_BenchCar::Spawn(selectedVehicleIndex, spawnPoint, VektSceneManager())) {
        vehicle = *spawned;
        ApplySpawnHygiene();
    }
}

// Works one way only: a set flag switches its feature off, but clearing the flag later does not
// switch the feature on again for a car already treated.
void Vekt_BehaviorTest::ApplySpawnHygiene() {
    if (!vehicle) return;
    if (disableDamageOnSpawn)
        if (const Ref<Vekt_Damage> damage = vehicle->Damage()) damage->setEnabled(false);
    if (disableEngineBrakingOnSpawn)
        if (const Ref<Vekt_Engine> engine = vehicle->Engine()) engine->engineBraking = false;
}

void Vekt_BehaviorTest::ResetVehicle() {
    Vekt_BenchCar::Reset(vehicle, spawnPoint);
}

void Vekt_BehaviorTest::OverrideInputs(float throttle, float brake, float steer, float handbrake) {
    Vekt_BenchCar::Override(vehicle, throttle, brake, steer, handbrake);
}

void Vekt_BehaviorTest::ReleaseInputs() {
    Vekt_BenchCar::Release(vehicle);
}

std::string Vekt_BehaviorTest::GetActiveBehaviorName() {
    if (!vehicle) return "—";
    const Vekt_BehaviorType* behavior = vehicle->GetVehicleBehaviorType();
    return behavior ? behavior->behaviorName : "(none)";
}

float Vekt_BehaviorTest::LiveSlipAngle() {
    return Vekt_BenchCar::DriftAngle(vehicle);
}

Vekt_BehaviorTest::TestSample Vekt_BehaviorTest::TakeSample(float startTime) {
    TestSample sample;
    sample.time = Now() - startTime;
    // Without a car the sample carries just its time, and all other fields keep their zero or
    // false defaults.
    if (!vehicle) return sample;
    sample.speed = vehicle->absoluteSpeed();
    sample.position = vehicle->transform()->position();
    const Ref<RigidBody> body = vehicle->Rigid();
    const float yaw = body ? body->angularVelocity().y : 0;
    sample.yawRate = yaw * kRadToDeg;
    sample.slipAngle = LiveSlipAngle();
    // Centripetal acceleration is speed times yaw rate, which needs m/s and radians, hence the
    // division by 3.6 and the raw yaw. At 72 km/h and 0.5 rad/s that is 20 * 0.5 = 10 m/s², or
    // about 1.02 g.
    sample.lateralG = (sample.speed / 3.6f) * yaw / 9.81f;
    if (const Ref<Vekt_Stability> stability = vehicle->Stability()) {
        sample.espEngaged = stability->ESPEngaged;
        sample.absEngaged = stability->ABSEngaged;
        sample.tcsEngaged = stability->TCSEngaged;
        FillWheelSample(sample, *stability);
    }
    return sample;
}

void Vekt_BehaviorTest::FillWheelSample(TestSample& sample, Vekt_Stability& stability) {
    // The four targets have the same type, so a changed order would still compile; it has to match
    // the order of Columns().
    std::tie(sample.forwardSlip, sample.sidewaysSlip, sample.brakeTorque, sample.motorTorque) =
        Vekt_BenchCar::ReadWheels(stability).Columns();
}

// Ends on reaching the speed, on the timeout or when the car is gone, without telling which, so a
// caller has to check the speed itself. Full throttle stays applied afterwards.
Routine Vekt_BehaviorTest::AccelerateTo(float targetSpeedKmh, float timeoutSec) {
    OverrideInputs(1, 0, 0, 0);
    const float deadline = Now() + timeoutSec;
    while (vehicle && vehicle->absoluteSpeed() < targetSpeedKmh && Now() < deadline) co_await nextFrame();
}

float Vekt_BehaviorTest::Average(const std::vector<float>& values) {
    if (values.empty()) return 0;
    double sum = 0;
    for (const float value : values) sum += value;
    return float(sum / double(values.size()));
}

Vekt_BehaviorTest::TestResult Vekt_BehaviorTest::MakeFailedResult(Suite suite, std::string testName,
                                                                  std::string summary, std::string detail) {
    return {suite, std::move(testName), false, std::move(summary), std::move(detail), {}};
}

void Vekt_BehaviorTest::RunSuite(Suite suite) {
    if (testRunning) return;
    if (!vehicle) SpawnVehicle();
    if (!vehicle) return;
    testRunning = true;
    samples.clear();
    // Applied again because the car may have been spawned before the two flags were last changed.
    ApplySpawnHygiene();
    m_suite = startRoutine(SuiteRoutine(suite));
}

Routine Vekt_BehaviorTest::SuiteRoutine(Suite suite) {
    // Cleared at the start, so the report exported at the end holds this suite's results and not
    // those of the one before.
    results.clear();
    const std::string preset = suite == Suite::Race ? racePresetName : driftPresetName;
    if (autoSwitchPresetPerSuite && !preset.empty()) {
        testStatus = "Switching to preset: " + preset;
        SelectPreset(preset);
        co_await seconds(kBetweenTests);
    }
    for (int index = 0; index < 5; ++index) {
        // Five tests get four pauses, none before the first, which has had its own wait if the
        // preset was switched.
        if (index > 0) co_await seconds(kBetweenTests);
        auto test = RunTest(suite, index);
        co_await test;
    }
    ReleaseInputs();
    if (autoExportOnSuiteComplete) ExportReport(suite);
    testStatus = suite == Suite::Race ? "Race suite complete" : "Drift suite complete";
    testRunning = false;
    m_suite = {};
}

Routine Vekt_BehaviorTest::RunTest(Suite suite, int index) {
    if (suite == Suite::Race) {
        switch (index) {
        case 0: return TestAccel_0_100();
        case 1: return TestBrake_100_0();
        case 2: return TestSkidpad();
        case 3: return TestSlalom();
        default: return TestThrottleOnCorner();
        }
    }
    switch (index) {
    case 0: return TestDriftInitiate();
    case 1: return TestDriftSustain();
    case 2: return TestCounterSteerRecovery();
    case 3: return TestThrottleModulation();
    default: return TestTransitionSDrift();
    }
}

void Vekt_BehaviorTest::StopActiveTest() {
    // The handle is empty once a suite has finished by itself. The lines below run even then, so
    // Stop on an idle bench still releases the inputs.
    if (m_suite) {
        m_suite.stop();
        m_suite = {};
    }
    ReleaseInputs();
    testStatus = "Stopped";
    testRunning = false;
}

void Vekt_BehaviorTest::ExportReport(Suite suite) {
    if (results.empty()) {
        lastReportPath = "(no results)";
        return;
    }
    const std::string folder = Files::dataPath(kFolder);
    // The time goes down to the second, so exports of one suite made in different seconds get
    // different files.
    const std::string name = "vekt_behavior_" + text::lower(SuiteName(suite)) + "_" +
                             DateTime::localNow().format("yyyyMMdd_HHmmss") + ".json";
    const std::string path = Files::join(folder, name);
    // Written whole or not at all: a run killed midway leaves the last report as it was.
    const Status written = Files::writeText(path, ReportJson(suite));
    // A failed write returns before lastReportPath is set, which leaves the path shown in the
    // panel unchanged.
    if (!written) {
        Log::error("[Vekt_BehaviorTest] Could not write {}: {}", path, written.error());
        return;
    }
    lastReportPath = path;
    Log::info("[Vekt_BehaviorTest] Exported {} report ({} tests) to: {}", SuiteName(suite), results.size(), path);
}
