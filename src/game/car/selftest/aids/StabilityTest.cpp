// Nothing in this file is translated: the bench is a developer's tool, in the car package's own words.
#include "engine/physics/RigidBody.h"
#include "engine/ui/GuiView.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/selftest/aids/Vekt_StabilityTest.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kSettle = 0.5f;
constexpr float kBetweenTests = 1;
/// The understeer run-up's rescue: in the last 5 s of its 20, a car under 80 km/h is set going at 120.
constexpr float kRescueWindow = 5;
constexpr float kRescueBelowKmh = 80;
// In m/s, as the body takes it: 33.33 * 3.6 = 120 km/h.
constexpr float kRescueSpeed = 33.333336f;

/// Each scenario's status at its reset and at its end, by `TestType`.
struct Texts {
    const char* resetting;
    const char* complete;
};
// The rows stand in the order of the enum, whose value is the index; a new `TestType` needs its
// row here, or the lookup would run past the end.
constexpr Texts kTexts[] = {{"Oversteer: Resetting...", "Oversteer: Complete"},
                            {"Understeer: Resetting...", "Understeer: Complete"},
                            {"ABS: Resetting...", "ABS: Complete"},
                            {"TCS: Resetting...", "TCS: Complete"}};

} // namespace

const char* Vekt_StabilityTest::TypeName(TestType type) {
    switch (type) {
    case TestType::Oversteer: return "Oversteer";
    case TestType::Understeer: return "Understeer";
    case TestType::ABS: return "ABS";
    case TestType::TCS: return "TCS";
    }
    return "Oversteer";
}

void Vekt_StabilityTest::onCreate() {
    // Without an object of this name `spawnPoint` is left as it is; if that is null, cars appear
    // at SpawnPose's default place.
    if (const Ref<SceneObject> point = Find::byName("Vekt_SpawnPoint")) spawnPoint = point->transform();
}

void Vekt_StabilityTest::onEnable() {
    GuiView::shared()->drawing.add(this, &Vekt_StabilityTest::OnGUI);
}

// Gone with its scene or switched off mid-run, the bench still gives the car back its own inputs.
void Vekt_StabilityTest::onDisable() {
    // There may be no view any more, and then there is nothing to unsubscribe from.
    if (const Ref<GuiView> view = GuiView::existing()) view->drawing.remove(this, &Vekt_StabilityTest::OnGUI);
    if (m_run) m_run.stop();
    m_run = {};
    // Stopping the run can already have set off its own clean-up, which clears the flag; this
    // covers a run still marked as going on.
    if (testRunning) ReleaseInputs();
    testRunning = m_inSequence = false;
}

void Vekt_StabilityTest::onStart() {
    SpawnVehicle();
}

float Vekt_StabilityTest::Now() {
    return Time::now();
}

void Vekt_StabilityTest::SpawnVehicle() {
    // An empty optional means that nothing was spawned or destroyed, so the present car stays.
    // Otherwise the result is taken even when it is null, since the old player car is gone by
    // then.
    if (const auto spawned = Vekt_BenchCar::Spawn(selectedVehicleIndex, spawnPoint, VektSceneManager()))
        vehicle = *spawned;
}

void Vekt_StabilityTest::ResetVehicle() {
    Vekt_BenchCar::Reset(vehicle, spawnPoint);
}

void Vekt_StabilityTest::OverrideInputs(float throttle, float brake, float steer, float handbrake) {
    Vekt_BenchCar::Override(vehicle, throttle, brake, steer, handbrake);
}

void Vekt_StabilityTest::ReleaseInputs() {
    Vekt_BenchCar::Release(vehicle);
}

Vekt_StabilityTest::TestSample Vekt_StabilityTest::TakeSample() {
    TestSample sample;
    sample.time = Now();
    // Without a car the sample carries only its time, and the window still gets one entry per
    // step.
    if (!vehicle) return sample;
    sample.speed = vehicle->absoluteSpeed();
    const Ref<RigidBody> body = vehicle->Rigid();
    // In degrees per second about the y axis: -1 rad/s reads as about -57.3.
    sample.yawRate = body ? body->angularVelocity().y * kRadToDeg : 0;
    sample.driftAngle = Vekt_BenchCar::DriftAngle(vehicle);
    if (const Ref<Vekt_Stability> stability = vehicle->Stability()) {
        sample.espEngaged = stability->ESPEngaged;
        sample.absEngaged = stability->ABSEngaged;
        sample.tcsEngaged = stability->TCSEngaged;
        // Assigned by position, so the order must be that of `Wheels::Columns`; the columns share
        // one type, and the compiler would not notice a swap. Columns() refers into a temporary
        // that lives until the end of this statement, long enough to be copied from.
        std::tie(sample.forwardSlip, sample.sidewaysSlip, sample.brakeTorque, sample.motorTorque) =
            Vekt_BenchCar::ReadWheels(*stability).Columns();
    }
    return sample;
}

void Vekt_StabilityTest::RunTest(TestType type) {
    if (testRunning) return;
    if (!vehicle) SpawnVehicle();
    if (!vehicle) return;
    if (!vehicle->Stability()) {
        testStatus = "Vehicle has no Stability component";
        return;
    }
    // Both flags are set before the start, because the routine's clean-up reads `m_inSequence` and
    // clears `testRunning`.
    testRunning = true;
    m_inSequence = false;
    // `results` is not cleared: a single test adds its entry to those already there, while a full
    // sequence starts an empty list.
    samples.clear();
    m_run = startRoutine(Scenario(type));
}

// Without a car there is nothing to drive: it spawns one first, as a single test does, or stays idle.
void Vekt_StabilityTest::RunAllTests() {
    if (testRunning) return;
    if (!vehicle) SpawnVehicle();
    if (!vehicle) return;
    testRunning = true;
    m_inSequence = true;
    m_run = startRoutine(RunAllSequential());
}

Routine Vekt_StabilityTest::Scenario(TestType type) {
    // A run that throws or is stopped still leaves the bench idle and the car on its own inputs.
    const Finally idle([this] {
        if (m_inSequence) return;
        ReleaseInputs();
        testRunning = false;
    });
    switch (type) {
    case TestType::Oversteer: {
        // Held in a local, the inner routine goes with this frame when the run is stopped midway.
        // `idle` was declared earlier and so is destroyed later, which means the inputs are
        // released after the test itself is gone.
        auto test = TestOversteer();
        co_await test;
        break;
    }
    case TestType::Understeer: {
        auto test = TestUndersteer();
        co_await test;
        break;
    }
    case TestType::ABS: {
        auto test = TestABS();
        co_await test;
        break;
    }
    case TestType::TCS: {
        auto test = TestTCS();
        co_await test;
        break;
    }
    }
}

Routine Vekt_StabilityTest::RunAllSequential() {
    const Finally idle([this] {
        ReleaseInputs();
        testRunning = m_inSequence = false;
    });
    results.clear();
    auto oversteer = TestOversteer();
    co_await oversteer;
    // Finish has released the inputs by now, so the car is on its own through this pause, until
    // the next Begin sets it back.
    co_await seconds(kBetweenTests);
    auto understeer = TestUndersteer();
    co_await understeer;
    co_await seconds(kBetweenTests);
    auto abs = TestABS();
    co_await abs;
    co_await seconds(kBetweenTests);
    auto tcs = TestTCS();
    co_await tcs;
    testStatus = "All tests complete";
}

Routine Vekt_StabilityTest::Begin(TestType type) {
    testStatus = kTexts[int(type)].resetting;
    ResetVehicle();
    // The reset leaves the car lifted above its spawn point. At 9.81 m/s² a drop of 0.5 m takes
    // about 0.32 s, so it can land before the test drives it.
    co_await seconds(kSettle);
}

// Ends at the wanted speed, at the timeout or when the car is gone, and does not tell which; the
// test goes on in each case. The throttle is still fully open on return, until the caller sets
// other inputs.
Routine Vekt_StabilityTest::Accelerate(float kmh, float timeout) {
    OverrideInputs(1, 0, 0, 0);
    const float deadline = Now() + timeout;
    while (vehicle && vehicle->absoluteSpeed() < kmh && Now() < deadline) co_await nextFrame();
}

Routine Vekt_StabilityTest::SampleWindow(float window) {
    // The list holds one window only, so a test in a sequence does not see the samples of the one
    // before.
    samples.clear();
    const float end = Now() + window;
    while (Now() < end) {
        // Waiting first means that each sample follows a physics step driven by the inputs just
        // set. A window of 3 s at a step of 0.02 s gives about 150 samples.
        co_await physicsStep();
        samples.push_back(TakeSample());
    }
}

void Vekt_StabilityTest::Finish(TestType type) {
    ReleaseInputs();
    switch (type) {
    case TestType::Oversteer: results.push_back(EvaluateOversteer()); break;
    case TestType::Understeer: results.push_back(EvaluateUndersteer()); break;
    case TestType::ABS: results.push_back(EvaluateABS()); break;
    case TestType::TCS: results.push_back(EvaluateTCS()); break;
    }
    testStatus = kTexts[int(type)].complete;
    // In a sequence the flag stays up, so RunTest and RunAllTests refuse to start anything in the
    // pause between two tests.
    if (!m_inSequence) testRunning = false;
}

Routine Vekt_StabilityTest::TestOversteer() {
    auto begin = Begin(TestType::Oversteer);
    co_await begin;
    testStatus = "Oversteer: Accelerating to 100 km/h...";
    auto approach = Accelerate(100, 15);
    co_await approach;
    testStatus = "Oversteer: Provoking (throttle + steer)...";
    OverrideInputs(1, 0, -0.9f, 0);
    if (vehicle) {
        if (const Ref<RigidBody> body = vehicle->Rigid()) {
            // Starts the slide by force: the car keeps its speed, but its path is turned 12
            // degrees from the nose, which DriftAngle reads as about +12 on level ground. At 100
            // km/h the velocity set is 100 / 3.6 = 27.8 m/s.
            const Vec3 heading = Quat::angleAxis(12, Vec3::up()) * vehicle->transform()->forward();
            body->setVelocity(heading * (vehicle->absoluteSpeed() / 3.6f));
            const Vec3 spin = body->angularVelocity();
            // Only the turn about y is replaced, by 1 rad/s away from the side the path was turned
            // to, which widens the angle; pitch and roll go on as they were.
            body->setAngularVelocity({spin.x, -1, spin.z});
        }
    }
    auto window = SampleWindow(3);
    co_await window;
    Finish(TestType::Oversteer);
}

Routine Vekt_StabilityTest::TestUndersteer() {
    auto begin = Begin(TestType::Understeer);
    co_await begin;
    testStatus = "Understeer: Accelerating to 120 km/h...";
    OverrideInputs(1, 0, 0, 0);
    constexpr float kAllowance = 20;
    const float start = Now();
    while (vehicle && vehicle->absoluteSpeed() < 120 && Now() - start < kAllowance) {
        // Applies from second 15 on, as 20 - 5 = 15. A car at 70 km/h is then put at 120 along its
        // nose, while one at 90 is left to speed up by itself until the time is over.
        if (Now() - start >= kAllowance - kRescueWindow && vehicle->absoluteSpeed() < kRescueBelowKmh)
            if (const Ref<RigidBody> body = vehicle->Rigid())
                body->setVelocity(vehicle->transform()->forward() * kRescueSpeed);
        co_await nextFrame();
    }
    testStatus = "Understeer: Provoking (throttle + steer)...";
    OverrideInputs(0.7f, 0, 1, 0);
    auto window = SampleWindow(3);
    co_await window;
    Finish(TestType::Understeer);
}

Routine Vekt_StabilityTest::TestABS() {
    auto begin = Begin(TestType::ABS);
    co_await begin;
    testStatus = "ABS: Accelerating to 80 km/h...";
    auto approach = Accelerate(80, 12);
    co_await approach;
    testStatus = "ABS: Full braking...";
    // Sets all four commands at once, so the throttle left open by Accelerate closes as the brake
    // goes on. From 80 km/h the stop begins at about 22 m/s.
    OverrideInputs(0, 1, 0, 0);
    auto window = SampleWindow(3);
    co_await window;
    Finish(TestType::ABS);
}

Routine Vekt_StabilityTest::TestTCS() {
    auto begin = Begin(TestType::TCS);
    co_await begin;
    testStatus = "TCS: Holding brakes...";
    OverrideInputs(0, 1, 0, 0);
    // Held on the brake for a second, so that the launch starts from rest.
    co_await seconds(1);
    testStatus = "TCS: Full throttle launch...";
    OverrideInputs(1, 0, 0, 0);
    // Begins right after the throttle opens, so the samples include the first moments of the
    // launch, where the wheels are most likely to spin.
    auto window = SampleWindow(4);
    co_await window;
    Finish(TestType::TCS);
}
