// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "engine/core/DateTime.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Files.h"
#include "engine/ui/GuiView.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Axles.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/selftest/Vekt_BenchCar.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>

namespace {

using Vekt_SelfTestText::Fixed;
using Type = Vekt_ESPDetailedTest::DetailedTestType;

constexpr float kRadToDeg = 57.29578f;
// Metres above the spawn point at which a reset car is placed, so that it drops onto its wheels
// and does not start inside the ground.
constexpr float kResetLift = 0.8f;
constexpr float kBetweenScenarios = 0.75f;
// Lower bound for the graph's ring buffer, whatever capacity is configured, zero and negative
// values included.
constexpr int kLeastGraphCapacity = 100;
const char* const kFolder = "Vekt_ESP_Tests";
// The 22 columns must stay in the order in which SamplesCsv writes its values; nothing ties the
// two together except their sequence.
const char* const kCsvHeader = "time,speed_kmh,yaw_actual_degS,yaw_ref_degS,yaw_error_degS,beta_deg,beta_rate_degS,"
                               "max_brake_Nm,active_wheel,esp,esp_indicator,is_oversteer,abs,tcs,steer_deg,throttle,"
                               "brake,drift_deg,fl_motor,fr_motor,rl_motor,rr_motor\n";

// Both torques default to zero, which is what a missing wheel or collider reports in a sample.
struct WheelTorques {
    float brake = 0, motor = 0;
};

WheelTorques TorquesOf(const Ref<Vekt_WheelCollider>& wheel) {
    if (!wheel) return {};
    const Ref<WheelCollider> collider = wheel->WheelCollider();
    if (!collider) return {};
    return {collider->brakeTorque(), collider->motorTorque()};
}

/// The status at each scenario's end, and the label of its samples' file.
struct Names {
    const char* complete;
    const char* label;
};

// The switch has no default branch, so a compiler that warns about unhandled enumerators can point
// out a newly added scenario. The return after it serves values outside the enumeration.
Names NamesOf(Type type) {
    switch (type) {
    case Type::Hysteresis: return {"Hysteresis: Complete", "hysteresis"};
    case Type::SideslipSpinRisk: return {"Sideslip: Complete", "sideslip_spin_risk"};
    case Type::SportVsNormal: return {"Sport vs Normal: Complete", "sport_vs_normal"};
    case Type::PreserveSpeed: return {"PreserveSpeed: Complete", "preserve_speed"};
    case Type::SpinRecovery: return {"SpinRecovery: Complete", "spin_recovery"};
    case Type::MooseTest: return {"Moose: Complete", "moose"};
    case Type::Skidpad: return {"Skidpad: Complete", "skidpad"};
    case Type::LiftOffOversteer: return {"LiftOff: Complete", "liftoff_oversteer"};
    }
    return {"Complete", "unknown"};
}

const char* Flag(bool on) {
    return on ? "1" : "0";
}

} // namespace

const char* Vekt_ESPDetailedTest::TypeName(DetailedTestType type) {
    switch (type) {
    case Type::Hysteresis: return "Hysteresis";
    case Type::SideslipSpinRisk: return "SideslipSpinRisk";
    case Type::SportVsNormal: return "SportVsNormal";
    case Type::PreserveSpeed: return "PreserveSpeed";
    case Type::SpinRecovery: return "SpinRecovery";
    case Type::MooseTest: return "MooseTest";
    case Type::Skidpad: return "Skidpad";
    case Type::LiftOffOversteer: return "LiftOffOversteer";
    }
    return "?";
}

// Without an object of that name in the scene, spawnPoint keeps the value it already had. The ring
// buffer gets its full size here, so PushGraphSample only has to overwrite slots.
void Vekt_ESPDetailedTest::onCreate() {
    if (const Ref<SceneObject> point = Find::byName("Vekt_SpawnPoint")) spawnPoint = point->transform();
    graphBuffer.assign(size_t(std::max(kLeastGraphCapacity, graphCapacity)), Sample());
}

void Vekt_ESPDetailedTest::onEnable() {
    GuiView::shared()->drawing.add(this, &Vekt_ESPDetailedTest::OnGUI);
}

// Gone with its scene or switched off mid-run, the bench still gives the car back its inputs and settings.
void Vekt_ESPDetailedTest::onDisable() {
    // Uses existing() and tests the result, as there may be no view left to unsubscribe from when
    // the scene is going away.
    if (const Ref<GuiView> view = GuiView::existing()) view->drawing.remove(this, &Vekt_ESPDetailedTest::OnGUI);
    if (testRunning) StopCurrentTest();
}

void Vekt_ESPDetailedTest::onStart() {
    InitGraphTextures();
    SpawnVehicle();
}

void Vekt_ESPDetailedTest::onDestroy() {
    DestroyGraphTextures();
}

// Feeds the live graph on every physics step, whether a test runs or not. This ring is separate
// from samples, which only the sampled phases fill.
void Vekt_ESPDetailedTest::onPhysicsStep() {
    if (vehicle && vehicle->Stability()) PushGraphSample(TakeSample());
}

float Vekt_ESPDetailedTest::Now() {
    return Time::now();
}

// Without a spawn point the pose is based on a point one unit above the origin, unrotated; a lift
// of 0.8 then gives a height of 1.8.
std::pair<Vec3, Quat> Vekt_ESPDetailedTest::PoseAbove(float lift) const {
    const Vec3 position = (spawnPoint ? spawnPoint->position() : Vec3(0, 1, 0)) + Vec3::up() * lift;
    return {position, spawnPoint ? spawnPoint->rotation() : Quat::identity()};
}

void Vekt_ESPDetailedTest::SpawnVehicle() {
    // Checked first so that a scene without demo cars is left without a scene manager too.
    const Asset<Vekt_DemoVehicles> list = Vekt_DemoVehicles::Instance();
    if (!list || list->vehicles.empty()) return;
    // When no car could be spawned the result is empty and vehicle keeps its former value.
    if (const auto spawned = Vekt_BenchCar::Spawn(selectedVehicleIndex, spawnPoint, VektSceneManager()))
        vehicle = *spawned;
    savedSettings = false; // they belonged to the car just destroyed
    DisableVehicleDamage();
}

// Switches off damage and detachable parts, on inactive children too, so that a knock in one
// scenario cannot change how the car drives in the next. The repair comes last, when nothing can
// add new damage.
void Vekt_ESPDetailedTest::DisableVehicleDamage() {
    if (!vehicle) return;
    if (const Ref<Vekt_Damage> damage = vehicle->getInChildren<Vekt_Damage>(Inactive::Include))
        damage->setEnabled(false);
    for (const Ref<Vekt_DetachablePart>& part : vehicle->getAllInChildren<Vekt_DetachablePart>(Inactive::Include))
        part->setEnabled(false);
    Vekt::Repair(vehicle);
}

// Brings the car to the same starting state before each run: pose, motion, inputs and wheel
// torques. The caller must still wait for it to settle, because it is placed above the ground.
void Vekt_ESPDetailedTest::ResetVehicle() {
    if (!vehicle) return;
    const auto [position, rotation] = PoseAbove(kResetLift);
    vehicle->transform()->setPosition(position);
    vehicle->transform()->setRotation(rotation);
    // Moving the transform does not stop the body. Without clearing both velocities the car would
    // leave the spawn point with the speed and spin of the previous run.
    if (const Ref<RigidBody> body = vehicle->Rigid()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    // Drops the last command of the phase before, which would otherwise keep driving the car while
    // it settles.
    if (const Ref<Vekt_Input> input = vehicle->Inputs()) {
        input->overrideExternalInputs = false;
        input->DisableOverrideInputs();
    }
    if (const Ref<Vekt_Axles> axles = vehicle->AxleManager()) {
        for (const Ref<Vekt_Axle>& axle : axles->Axles()) {
            if (!axle) continue;
            // Torques left on the colliders would act on the wheels until they are next written,
            // so they are cleared on both sides of every axle that exists.
            for (const Ref<Vekt_WheelCollider>& wheel : {axle->leftWheelCollider, axle->rightWheelCollider}) {
                if (!wheel) continue;
                if (const Ref<WheelCollider> collider = wheel->WheelCollider()) {
                    collider->setBrakeTorque(0);
                    collider->setMotorTorque(0);
                }
            }
        }
    }
}

// Replaces the whole command set, so whatever a caller does not want must be passed as 0. The
// override stays in force until ReleaseInputs or ResetVehicle, also after the phase that set it
// has ended.
void Vekt_ESPDetailedTest::OverrideInputs(float throttle, float brake, float steer, float handbrake) {
    if (!vehicle) return;
    const Ref<Vekt_Input> input = vehicle->Inputs();
    if (!input) return;
    input->overrideExternalInputs = true;
    Vekt_Inputs commands;
    commands.throttleInput = throttle;
    commands.brakeInput = brake;
    commands.steerInput = steer;
    commands.handbrakeInput = handbrake;
    input->OverrideInputs(commands);
}

void Vekt_ESPDetailedTest::ReleaseInputs() {
    if (!vehicle) return;
    if (const Ref<Vekt_Input> input = vehicle->Inputs()) {
        input->overrideExternalInputs = false;
        input->DisableOverrideInputs();
    }
}

// Takes the snapshot once and then refuses until the flag is dropped; a second call during a run
// would otherwise store values that a scenario has already changed. A scenario that alters another
// stability setting needs it added both here and in PutBackStabilitySettings.
void Vekt_ESPDetailedTest::SaveStabilitySettings() {
    if (savedSettings || !vehicle) return;
    const Ref<Vekt_Stability> stability = vehicle->Stability();
    if (!stability) return;
    savedESPMode = stability->espMode;
    savedPreserveSpeedFactor = stability->preserveSpeedFactor;
    savedESPIntensity = stability->ESPIntensity;
    savedEspDeadband = stability->espDeadband;
    savedEspDeactivationDeadband = stability->espDeactivationDeadband;
    savedSettings = true;
}

// Writes the saved values but leaves the flag set, so that a sequence can call it after each
// scenario and still have the snapshot for the next.
void Vekt_ESPDetailedTest::PutBackStabilitySettings() {
    if (!savedSettings || !vehicle) return;
    const Ref<Vekt_Stability> stability = vehicle->Stability();
    if (!stability) return;
    stability->espMode = savedESPMode;
    stability->preserveSpeedFactor = savedPreserveSpeedFactor;
    stability->ESPIntensity = savedESPIntensity;
    stability->espDeadband = savedEspDeadband;
    stability->espDeactivationDeadband = savedEspDeactivationDeadband;
}

void Vekt_ESPDetailedTest::RestoreStabilitySettings() {
    // Repeats the checks of PutBackStabilitySettings so that the flag is dropped only if the
    // values were really written back.
    if (!savedSettings || !vehicle || !vehicle->Stability()) return;
    PutBackStabilitySettings();
    savedSettings = false;
}

void Vekt_ESPDetailedTest::SetMode(Vekt_Stability::ESPMode mode) {
    if (const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr) stability->espMode = mode;
}

void Vekt_ESPDetailedTest::SetPreserveSpeed(float factor) {
    if (const Ref<Vekt_Stability> stability = vehicle ? vehicle->Stability() : nullptr)
        stability->preserveSpeedFactor = factor;
}

float Vekt_ESPDetailedTest::SideslipOf(Vec3 localVelocity) {
    return std::fabs(localVelocity.z) > 0.5f ? std::atan2(localVelocity.x, std::fabs(localVelocity.z)) * kRadToDeg : 0;
}

// Signed angle from the car's nose to its direction of travel. Unlike SideslipOf it reaches 180
// degrees when the car moves backwards. Speeds up to about 0.32 m/s, the root of 0.1, give 0.
float Vekt_ESPDetailedTest::DriftAngleOf(Vec3 forward, Vec3 velocity) {
    if (velocity.lengthSquared() <= 0.1f) return 0;
    const float lengths = forward.length() * velocity.length();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, for which acos returns NaN; the clamp prevents
    // that.
    const float angle = std::acos(std::clamp(dot(forward, velocity) / lengths, -1.0f, 1.0f)) * kRadToDeg;
    // acos gives no side, so the sign comes from the vertical part of the cross product. With
    // forward (0,0,1), a velocity of (1,0,1) gives +45 and (-1,0,1) gives -45.
    return dot(Vec3::up(), cross(forward, velocity)) < 0 ? -angle : angle;
}

// Reads the car's state into one record for both the graph and the scenarios. What is missing
// leaves its fields at their defaults: without a car only the time is set, without a stability
// component only speed, steering, inputs and drift as well.
Vekt_ESPDetailedTest::Sample Vekt_ESPDetailedTest::TakeSample() {
    Sample s;
    s.time = Now();
    if (!vehicle) return s;
    s.speed = vehicle->absoluteSpeed();
    s.steerAngle = vehicle->steerAngle;
    if (const Ref<Vekt_Input> input = vehicle->Inputs()) {
        if (input->inputs) {
            s.throttleInput = input->inputs->throttleInput;
            s.brakeInput = input->inputs->brakeInput;
        }
    }
    const Ref<RigidBody> body = vehicle->Rigid();
    const Vec3 velocity = body ? body->velocity() : Vec3();
    s.driftAngle = DriftAngleOf(vehicle->transform()->forward(), velocity);

    const Ref<Vekt_Stability> stability = vehicle->Stability();
    if (!stability) return s;
    if (body) {
        s.yawActualDegS = body->angularVelocity().y * kRadToDeg;
        // The inverse rotation turns the world velocity into the car's own axes, which SideslipOf
        // needs for its sideways and lengthwise parts.
        s.sideslipDeg = SideslipOf(body->rotation().inverse() * velocity);
    }
    s.yawRefDegS = stability->debugYawRefDegS;
    s.yawErrorDegS = stability->debugYawErrorDegS;
    s.sideslipRateDegS = stability->debugSideslipRateDegS;
    s.activeWheelIndex = stability->debugActiveWheelIndex;
    s.espEngaged = stability->ESPEngaged;
    s.espIndicator = stability->ESPIndicatorEngaged;
    s.isOversteer = stability->debugIsOversteer;
    s.absEngaged = stability->ABSEngaged;
    s.tcsEngaged = stability->TCSEngaged;

    // The order is front left, front right, rear left, rear right. An absent axle leaves its two
    // entries at zero, so the maximum and the motor values below need no checks.
    WheelTorques wheels[4];
    if (const Ref<Vekt_Axle> front = stability->frontAxle) {
        wheels[0] = TorquesOf(front->leftWheelCollider);
        wheels[1] = TorquesOf(front->rightWheelCollider);
    }
    if (const Ref<Vekt_Axle> rear = stability->rearAxle) {
        wheels[2] = TorquesOf(rear->leftWheelCollider);
        wheels[3] = TorquesOf(rear->rightWheelCollider);
    }
    for (const WheelTorques& wheel : wheels) s.maxBrakeNm = std::max(s.maxBrakeNm, wheel.brake);
    s.frontLeftMotor = wheels[0].motor;
    s.frontRightMotor = wheels[1].motor;
    s.rearLeftMotor = wheels[2].motor;
    s.rearRightMotor = wheels[3].motor;
    return s;
}

// Writes at graphHead, the next free slot, and moves it on with a wrap. Once the buffer is full
// the count stays at the capacity and each new sample replaces the oldest.
void Vekt_ESPDetailedTest::PushGraphSample(const Sample& s) {
    const int capacity = GraphCapacity();
    if (capacity == 0) return;
    graphBuffer[size_t(graphHead)] = s;
    graphHead = (graphHead + 1) % capacity;
    if (graphCount < capacity) ++graphCount;
}

// Index 0 is the oldest sample and graphCount - 1 the newest; k must lie in that range and the
// buffer must not be empty. With capacity 100, a full buffer and the head at 30, k = 0 gives slot
// 30 and k = 99 gives slot 29. Adding the capacity keeps the sum from going negative when the head
// has wrapped.
const Vekt_ESPDetailedTest::Sample& Vekt_ESPDetailedTest::GraphSample(int k) const {
    const int capacity = GraphCapacity();
    return graphBuffer[size_t((graphHead + capacity - graphCount + k) % capacity)];
}

// Ends at the target speed, at the timeout or when the car is gone, and does not tell the caller
// which. The throttle stays applied afterwards, so the next phase takes over without a gap.
Routine Vekt_ESPDetailedTest::AccelerateTo(float kmh, float throttle, float timeoutSeconds) {
    OverrideInputs(throttle, 0, 0, 0);
    const float deadline = Now() + timeoutSeconds;
    while (vehicle && vehicle->absoluteSpeed() < kmh && Now() < deadline) co_await nextFrame();
}

// Holds one set of inputs for the given time and, if asked, records one sample per physics step.
// With a step of 0.02 s, a phase of 0.6 s gives about 30 samples. They are appended, so several
// phases can build one recording and the scenario must clear the list itself.
Routine Vekt_ESPDetailedTest::TimedPhase(float duration, float throttle, float brake, float steer, float handbrake,
                                         bool sampled) {
    const float end = Now() + duration;
    while (Now() < end) {
        OverrideInputs(throttle, brake, steer, handbrake);
        // Taken before waiting for the step, so the first sample shows the car as it enters the
        // phase.
        if (sampled) samples.push_back(TakeSample());
        co_await physicsStep();
    }
}

// Like an unsampled TimedPhase, except that the inputs are sent once and simply stay in force.
Routine Vekt_ESPDetailedTest::Pulse(float duration, float throttle, float brake, float steer, float handbrake) {
    OverrideInputs(throttle, brake, steer, handbrake);
    const float end = Now() + duration;
    while (Now() < end) co_await physicsStep();
}

// Starts a single scenario and returns at once; the work goes on in m_run. It does nothing while
// another run is active, and tries to spawn a car if there is none.
void Vekt_ESPDetailedTest::RunTest(DetailedTestType type) {
    if (testRunning) return;
    if (!vehicle) SpawnVehicle();
    if (!vehicle) return;
    if (!vehicle->Stability()) {
        testStatus = "Vehicle has no Stability component";
        return;
    }
    testRunning = true;
    samples.clear();
    // Must come before the routine starts, because scenarios change the mode and factors on the
    // car itself.
    SaveStabilitySettings();
    m_run = startRoutine(Scenario(type));
}

// Unlike RunTest it does not spawn a car. The m_inRunAll flag makes FinishScenario keep the run
// and the settings snapshot alive between scenarios.
void Vekt_ESPDetailedTest::RunAllTests() {
    if (testRunning || !vehicle) return;
    if (!vehicle->Stability()) {
        testStatus = "Vehicle has no Stability component";
        return;
    }
    testRunning = true;
    m_inRunAll = true;
    SaveStabilitySettings();
    m_run = startRoutine(RunAllRoutine());
}

Routine Vekt_ESPDetailedTest::RunAllRoutine() {
    results.clear();
    // The index is cast straight to the type, so the enumerators must run without gaps from 0 to
    // kTestCount - 1.
    for (int index = 0; index < kTestCount; ++index) {
        if (index > 0) co_await seconds(kBetweenScenarios);
        auto scenario = Scenario(DetailedTestType(index));
        co_await scenario;
    }
    // Busy to the end, and the car's own settings back once, after the last scenario.
    m_inRunAll = false;
    RestoreStabilitySettings();
    testStatus = "All detailed ESP tests complete";
    testRunning = false;
    m_run = {};
}

Routine Vekt_ESPDetailedTest::Scenario(DetailedTestType type) {
    // Lives in this coroutine's frame, and the body writes to it through a pointer. That is valid
    // because the body is awaited to its end before the result is moved on.
    TestResult result;
    result.type = type;
    auto body = ScenarioBody(type, &result);
    co_await body;
    FinishScenario(type, std::move(result));
}

// Not a coroutine itself: it only picks a test and hands back that test's routine for Scenario to
// await.
Routine Vekt_ESPDetailedTest::ScenarioBody(DetailedTestType type, TestResult* result) {
    switch (type) {
    case Type::Hysteresis: return TestHysteresis(result);
    case Type::SideslipSpinRisk: return TestSideslipSpinRisk(result);
    case Type::SportVsNormal: return TestSportVsNormal(result);
    case Type::PreserveSpeed: return TestPreserveSpeed(result);
    case Type::SpinRecovery: return TestSpinRecovery(result);
    case Type::MooseTest: return TestMoose(result);
    case Type::Skidpad: return TestSkidpad(result);
    case Type::LiftOffOversteer: return TestLiftOffOversteer(result);
    }
    return TestHysteresis(result);
}

// The common end of each scenario, alone or in a sequence. Inputs are released first so that the
// car does not drive on with the last command while the result is stored and the settings are put
// back.
void Vekt_ESPDetailedTest::FinishScenario(DetailedTestType type, TestResult result) {
    ReleaseInputs();
    // These two keep one entry each, replaced only once the new one is in hand: a stopped run takes nothing away.
    if (type == Type::SportVsNormal || type == Type::PreserveSpeed)
        std::erase_if(results, [type](const TestResult& old) { return old.type == type; });
    result.type = type;
    results.push_back(std::move(result));
    const Names names = NamesOf(type);
    if (m_inRunAll) {
        // Each scenario of the sequence starts from the car's own settings, as it would alone.
        PutBackStabilitySettings();
    } else {
        // A single run also drops the snapshot, so the next run saves the settings afresh and
        // picks up changes made to the car in between.
        RestoreStabilitySettings();
    }
    testStatus = names.complete;
    // Within a sequence the bench stays busy here, otherwise another test could be started during
    // the pause between scenarios; RunAllRoutine clears these itself at the end.
    if (!m_inRunAll) {
        testRunning = false;
        m_run = {};
    }
    if (autoExportCsvOnTestComplete) ExportSamplesCSV(names.label);
}

// The routine is stopped before the inputs are released, since a phase that still ran would
// override them again on its next step. No result is added for the interrupted scenario, and
// results already stored remain.
void Vekt_ESPDetailedTest::StopCurrentTest() {
    if (m_run) {
        m_run.stop();
        m_run = {};
    }
    m_inRunAll = false;
    ReleaseInputs();
    RestoreStabilitySettings();
    testStatus = "Stopped";
    testRunning = false;
}

// Dashes stand both for no car and for a car without a powered axle.
std::string Vekt_ESPDetailedTest::GetDrivetrainLabel() {
    if (!vehicle) return "---";
    const Ref<Vekt_Axle> front = vehicle->FrontAxle();
    const Ref<Vekt_Axle> rear = vehicle->RearAxle();
    const bool frontPowered = front && front->isPower;
    const bool rearPowered = rear && rear->isPower;
    if (frontPowered && rearPowered) return "AWD";
    if (frontPowered) return "FWD";
    if (rearPowered) return "RWD";
    return "---";
}

std::string Vekt_ESPDetailedTest::SamplesCsv(const std::vector<Sample>& list) {
    std::string text = kCsvHeader;
    // About 160 characters per row are set aside to avoid repeated growth. It is only an estimate;
    // longer rows merely make the string grow.
    text.reserve(text.size() + list.size() * 160);
    for (const Sample& s : list) {
        // A point for decimals on every device: the file is read by tools, not by the player.
        text += Fixed(s.time, 4) + ',' + Fixed(s.speed, 2) + ',' + Fixed(s.yawActualDegS, 3) + ',' +
                Fixed(s.yawRefDegS, 3) + ',' + Fixed(s.yawErrorDegS, 3) + ',' + Fixed(s.sideslipDeg, 3) + ',' +
                Fixed(s.sideslipRateDegS, 3) + ',' + Fixed(s.maxBrakeNm, 1) + ',' + std::to_string(s.activeWheelIndex) +
                ',' + Flag(s.espEngaged) + ',' + Flag(s.espIndicator) + ',' + Flag(s.isOversteer) + ',' +
                Flag(s.absEngaged) + ',' + Flag(s.tcsEngaged) + ',' + Fixed(s.steerAngle, 2) + ',' +
                Fixed(s.throttleInput, 3) + ',' + Fixed(s.brakeInput, 3) + ',' + Fixed(s.driftAngle, 3) + ',' +
                Fixed(s.frontLeftMotor, 1) + ',' + Fixed(s.frontRightMotor, 1) + ',' + Fixed(s.rearLeftMotor, 1) + ',' +
                Fixed(s.rearRightMotor, 1) + '\n';
    }
    return text;
}

// Writes what samples holds at the moment, which for the two comparison scenarios is their second
// run only.
void Vekt_ESPDetailedTest::ExportSamplesCSV(std::string label) {
    if (samples.empty()) {
        lastCsvPath = "(no samples)";
        return;
    }
    const std::string name = "vekt_esp_" + label + "_" + DateTime::localNow().format("yyyyMMdd_HHmmss") + ".csv";
    const std::string path = Files::join(Files::dataPath(kFolder), name);
    // Written whole or not at all: a run killed midway leaves no half file.
    const Status written = Files::writeText(path, SamplesCsv(samples));
    // On failure lastCsvPath keeps its former value, so it does not name a file that was never
    // written.
    if (!written) {
        Log::error("[Vekt_ESPDetailedTest] Could not write {}: {}", path, written.error());
        return;
    }
    lastCsvPath = path;
    Log::info("[Vekt_ESPDetailedTest] Exported {} samples to: {}", samples.size(), path);
}
