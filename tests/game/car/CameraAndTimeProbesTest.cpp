/*
 * Exercises the self-test probes in a car scene and checks what they leave behind: their results
 * and reports, the error they log when they cannot start, and the clocks, inputs, camera, damage
 * and engine they borrow. A probe is started with RunAll and then either stepped until it ends or
 * destroyed in the middle of its run, after which the shared state is compared with what stood
 * before. Time and the car's input record are shared with the whole scene, so a probe that kept
 * its own values would disturb everything after it. The verdicts of the time-scale probe are
 * tested apart, on hand-made phase results that need no scene.
 */
#include "CarTest.h"

#include "content/cars/driving/CarCameras.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/car/selftest/Vekt_ProbeRestore.h"
#include "game/car/selftest/cameras/Vekt_CameraModeProbe.h"
#include "game/car/selftest/crashcam/Vekt_CrashCamProbe.h"
#include "game/car/selftest/timescale/Vekt_TimeScaleProbe.h"

#include <gmock/gmock.h>

namespace {

using Mode = Vekt_Camera::CameraMode;

using ProbeRestoreTest = CarTest;
using TimeScaleProbeTest = CarTest;

// A report that cannot be read fails the test here, yet an empty object is returned so that the
// caller's own checks still run. Text that does not parse gives the same empty object, without a
// failure of its own.
Json reportAt(const std::string& path) {
    const Result<std::string> text = Files::readText(path);
    EXPECT_TRUE(text) << path;
    return text ? Json::parse(*text).valueOr(Json::object()) : Json::object();
}

/// The player car and its camera, as a test scene has them.
class CameraProbeTest : public CarTest {
protected:
    // The rig is looked up among inactive objects too, because it is switched on only here, once
    // the car has been spawned. The half second at the end lets the camera work on its target
    // before a test reads it.
    void withCar(std::string_view id = "sabre") {
        content::addCarCameras(nullptr);
        rig = Find::first<Vekt_Camera>(Inactive::Include);
        spawn(id);
        rig->object()->setActive(true);
        rig->SetTarget(car);
        run(0.5);
    }

    // The probe gets an object of its own, so a test can cut its run short by destroying that
    // object without touching the car or the rig.
    template <class Probe> Ref<Probe> make() { return SceneObject::create("Probe")->add<Probe>(); }

    Ref<Vekt_Camera> rig;
};

TEST_F(ProbeRestoreTest, TheClocksAndTheInputRecordComeBackAsTheyWereFound) {
    spawn("sabre");
    Time::setScale(0.8f);
    Time::setFrameCap(30);
    Vekt_ProbeClocks clocks;
    clocks.Take();
    // All three differ from the values that Take found, so a clock left out of the restore would
    // show.
    Time::setScale(0.02f);
    Time::setPhysicsStep(0.0125f);
    Time::setFrameCap(25);
    clocks.GiveBack();
    EXPECT_EQ(Time::scale(), 0.8f);
    // No step was set before Take, so this is the one the scene was already running at.
    EXPECT_EQ(Time::physicsStep(), 0.02f);
    EXPECT_EQ(Time::frameCap(), 30);
    // The scale has moved on since the restore, so a GiveBack that worked twice would pull it back
    // to 0.8.
    Time::setScale(0.5f);
    clocks.GiveBack();
    EXPECT_EQ(Time::scale(), 0.5f) << "given back twice";

    // An outside driver's record is handed back to it untouched, however the probe drove meanwhile.
    const auto outside = std::make_shared<Vekt_Inputs>(Vekt_Inputs{.throttleInput = 0.3f});
    car->Inputs()->OverrideInputs(outside);
    Vekt_ProbeInputs inputs;
    inputs.Take(car->Inputs());
    // The probe drives with a record of its own. Were its values written into the driver's record
    // instead, the throttle of 0.3 and the steering of 0 checked below would both read 1.
    inputs.Drive(std::make_shared<Vekt_Inputs>(Vekt_Inputs{.throttleInput = 1, .steerInput = 1}));
    run(0.2);
    inputs.GiveBack();
    // Pointers are compared: the very same record has to be back in place, not a copy with equal
    // values.
    EXPECT_EQ(std::shared_ptr<Vekt_Inputs>(car->Inputs()->inputs), outside);
    EXPECT_TRUE(car->Inputs()->overridePlayerInputs);
    EXPECT_EQ(outside->throttleInput, 0.3f);
    EXPECT_EQ(outside->steerInput, 0);

    // A car nobody drove goes back to nobody's record, rather than on driving from the probe's.
    car->Inputs()->DisableOverrideInputs();
    car->canControl = false;
    frame();
    // Taken after a frame without override or control, so this is the record the car falls back on
    // by itself and the one that must return.
    const std::shared_ptr<Vekt_Inputs> own = car->Inputs()->inputs;
    inputs.Take(car->Inputs());
    inputs.Drive(std::make_shared<Vekt_Inputs>(Vekt_Inputs{.throttleInput = 1}));
    inputs.GiveBack();
    // In the first half the flag had to end on, here it has to end off: it is restored as it was
    // found, not set to a fixed value.
    EXPECT_FALSE(car->Inputs()->overridePlayerInputs);
    EXPECT_EQ(std::shared_ptr<Vekt_Inputs>(car->Inputs()->inputs), own);
}

// RunAll finishes within the call here, as no frame is stepped before IsRunning is read. The
// failed setup is recorded as a check like any other, so the report holds one entry and allPass is
// false.
TEST_F(CameraProbeTest, WithoutACarTheCrashCameraProbeFailsItsSetupAndStillReports) {
    const Ref<Vekt_CrashCamProbe> crash = make<Vekt_CrashCamProbe>();
    crash->RunAll();
    ASSERT_FALSE(crash->IsRunning());
    ASSERT_EQ(crash->results.size(), 1u);
    EXPECT_EQ(crash->results[0].name, "setup");
    EXPECT_FALSE(crash->results[0].pass);
    EXPECT_EQ(crash->results[0].detail, "No active player vehicle or camera in scene.");
    const Json report = reportAt(crash->LastReportPath());
    EXPECT_FALSE(report["allPass"].asBool());
    EXPECT_EQ(report["checks"].size(), 1u);
    takeLog(LogLevel::Info);
}

TEST_F(CameraProbeTest, AWholeCrashCameraRunWithNoDecoyOrSoftBodySkipsThoseTwoAndGivesEverythingBack) {
    withCar();
    const Ref<Vekt_CrashCamera> crash = Vekt_CrashCamera::Instance();
    crash->autoTrigger = true;
    crash->cancelOnInput = false;
    // The durations are the scene's own and have to be remembered, while the two flags above are
    // set by the test and so are known.
    const float minimum = crash->minimumDuration, maximum = crash->maximumDuration;
    const float step = Time::physicsStep();

    const Ref<Vekt_CrashCamProbe> probe = make<Vekt_CrashCamProbe>();
    probe->RunAll();
    // The limit on the wait turns a probe that never ends into a failed test instead of a hang.
    ASSERT_TRUE(runUntil([&] { return !probe->IsRunning(); }, 200));
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);

    // Skipped checks are among the 27: they count as passed and carry a detail that starts with
    // SKIPPED.
    EXPECT_EQ(probe->results.size(), 27u);
    for (const Vekt_CrashCamProbe::CheckResult& each : probe->results) {
        EXPECT_TRUE(each.pass) << each.name << ": " << each.detail;
        // The comparison works both ways. These two must be skipped, as the scene has neither a
        // decoy car nor a soft body, and no other check may be, so one that quietly stopped
        // testing anything would be found.
        const bool skippable =
            each.name == "crashcam-ignores-non-player-vehicle" || each.name == "crashcam-exits-on-solver-settled";
        EXPECT_EQ(each.detail.starts_with("SKIPPED"), skippable) << each.name << ": " << each.detail;
    }
    EXPECT_EQ(Time::scale(), 1);
    // Compared exactly, so the saved step has to be put back. A step scaled down and then
    // multiplied up again could differ in its last bits.
    EXPECT_EQ(Time::physicsStep(), step);
    EXPECT_TRUE(crash->autoTrigger);
    EXPECT_FALSE(crash->cancelOnInput);
    EXPECT_EQ(crash->minimumDuration, minimum);
    EXPECT_EQ(crash->maximumDuration, maximum);
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    EXPECT_FALSE(car->Inputs()->overridePlayerInputs);
    EXPECT_TRUE(reportAt(probe->LastReportPath())["allPass"].asBool());
}

TEST_F(CameraProbeTest, ACrashCameraRunCutShortInSlowMotionGivesTheClocksBackExactlyAndReports) {
    withCar();
    const Ref<Vekt_CrashCamera> crash = Vekt_CrashCamera::Instance();
    const float step = Time::physicsStep();
    const Ref<Vekt_CrashCamProbe> probe = make<Vekt_CrashCamProbe>();
    probe->RunAll();
    // Inside the time section's shot, over its own step of 0.0125 s slowed to a quarter.
    ASSERT_TRUE(runUntil([&] { return Time::physicsStep() < 0.004f && crash->InSequence(); }, 30));
    // The step has been changed twice by now: the probe set 0.0125 s and the shot cut that to a
    // quarter, 0.003125 s. Destroying the probe must undo both, for ending the shot alone would
    // leave 0.0125 s.
    ASSERT_LT(Time::scale(), 1);
    // No frame runs between this and the checks, so everything has to be given back during the
    // destruction itself.
    destroyNow(probe->object());
    takeLog(LogLevel::Info);

    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Time::physicsStep(), step);
    EXPECT_FALSE(crash->InSequence());
    // A shot that runs its course lets time climb back to full speed afterwards. After a cut that
    // climb must not be under way, or it would go on changing the scale.
    EXPECT_FALSE(crash->IsRecoveringTime());
    EXPECT_TRUE(crash->autoTrigger) << "the trigger is the scene's, and goes back on";
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    // The report of the checks made so far, whole.
    const std::vector<std::string> reports = Files::list(Files::dataPath("Vekt_CrashCamProbe"));
    // The destroyed probe cannot be asked for its path, so the report is found by listing the
    // folder, which must hold just this one.
    ASSERT_EQ(reports.size(), 1u);
    const Json report = reportAt(reports[0]);
    // Two of the 27 checks of a whole run were made before the cut, and only those are listed.
    EXPECT_EQ(report["checks"].size(), 2u);
    EXPECT_EQ(report["checks"][0]["name"].asString(), "crashcam-enters-crash-mode");
}

// Unlike the crash camera probe, this one records no failed setup and writes no report. The single
// error in the log is all that tells of it.
TEST_F(CameraProbeTest, WithoutACameraTheModeProbeOnlySaysSo) {
    const Ref<Vekt_CameraModeProbe> modes = make<Vekt_CameraModeProbe>();
    modes->RunAll();
    EXPECT_FALSE(modes->IsRunning());
    EXPECT_TRUE(modes->LastReportPath().empty());
    EXPECT_EQ(takeLog(LogLevel::Error, "Vekt_CameraModeProbe: no Vekt_Camera (with pivot) in the scene."), 1);
}

TEST_F(CameraProbeTest, ACarWithNoHoodOrWheelViewGetsFourCasesTheTopOneAHundredMetresUp) {
    withCar();
    // The probe switches the effects on and off for its cases, so the flag gets a known value
    // here, to be found again after the run.
    rig->enableCollisionEffects = false;
    const Ref<Vekt_CameraModeProbe> modes = make<Vekt_CameraModeProbe>();
    modes->RunAll();
    ASSERT_TRUE(runUntil([&] { return !modes->IsRunning(); }, 60));
    takeLog(LogLevel::Info);

    const Json report = reportAt(modes->LastReportPath());
    EXPECT_EQ(report["vehicleName"].asString(), car->object()->name());
    EXPECT_TRUE(report["allPass"].asBool());
    const Json& cases = report["cases"];
    // Two views, each with the effects on and then off, make four. The assert also keeps the loop
    // within the four rows of expected.
    ASSERT_EQ(cases.size(), 4u);
    // The base of the view from above lies 100 back along z, not up along y, while TPS rests at
    // zero.
    const struct {
        const char* mode;
        bool effects;
        float baseZ;
    } expected[] = {{"TPS", true, 0}, {"TPS", false, 0}, {"TOP", true, -100}, {"TOP", false, -100}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Json& each = cases[i];
        EXPECT_EQ(each["cameraMode"].asString(), expected[i].mode);
        EXPECT_EQ(each["collisionEffects"].asBool(), expected[i].effects);
        EXPECT_EQ(each["expectedBase"]["z"].asFloat(), expected[i].baseZ);
        EXPECT_TRUE(each["pass"].asBool()) << each["note"].asString();
        EXPECT_EQ(each["note"].asString(), "OK");
        // Without effects there is no shake to measure, and -1 marks the error as not taken.
        if (!expected[i].effects) {
            EXPECT_EQ(each["postShakeError"].asFloat(), -1);
        }
    }
    EXPECT_FALSE(rig->enableCollisionEffects);
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
}

TEST_F(CameraProbeTest, AModeRunCutShortGivesTheCameraBackWithoutAReport) {
    withCar();
    rig->enableCollisionEffects = false;
    const Ref<Vekt_CameraModeProbe> modes = make<Vekt_CameraModeProbe>();
    modes->RunAll();
    run(1);
    // The flag was off before the run, so finding it on shows that the probe is at work. Without
    // this the checks below would also pass for a probe that had touched nothing.
    ASSERT_TRUE(rig->enableCollisionEffects);
    destroyNow(modes->object());
    EXPECT_FALSE(rig->enableCollisionEffects);
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    EXPECT_TRUE(Find::all<Vekt_CameraModeProbe>().empty());
}

// A second start while a run goes on is ignored: it would take the clocks or the camera as the first had changed them
// and, ending last, leave them so.
TEST_F(CameraProbeTest, ASecondStartOfACameraProbeDuringItsRunChangesNothing) {
    withCar();
    rig->enableCollisionEffects = false;
    const float step = Time::physicsStep();
    const Ref<Vekt_CrashCamera> crash = Vekt_CrashCamera::Instance();

    const Ref<Vekt_CrashCamProbe> probe = make<Vekt_CrashCamProbe>();
    probe->RunAll();
    // The bound of 0.004 picks out the right shot: the probe's 0.0125 s at a quarter is 0.003125
    // s, while the scene's usual 0.02 s at a quarter is 0.005 s and does not end the wait.
    ASSERT_TRUE(runUntil([&] { return Time::physicsStep() < 0.004f && crash->InSequence(); }, 30));
    probe->RunAll();
    ASSERT_TRUE(runUntil([&] { return !probe->IsRunning(); }, 300));
    // A second run beside the first, adding to the same results, would push the count past 27.
    EXPECT_EQ(probe->results.size(), 27u);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Time::physicsStep(), step);

    const Ref<Vekt_CameraModeProbe> modes = make<Vekt_CameraModeProbe>();
    modes->RunAll();
    run(1);
    ASSERT_TRUE(rig->enableCollisionEffects);
    modes->RunAll();
    ASSERT_TRUE(runUntil([&] { return !modes->IsRunning(); }, 60));
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);
    EXPECT_EQ(modes->LastReport().cases.size(), 4u);
    EXPECT_FALSE(rig->enableCollisionEffects);
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
}

TEST(TimeScaleProbeJudgeTest, ADrivePhasePassesOnlyWithTheSkidHeardTheEngineNeverSilentAndNothingLeftOver) {
    using Phase = Vekt_TimeScaleProbe::PhaseResult;
    // The rows sit close to the limits. With 30 light-slip ticks a loudest skid of 0.005 counts as
    // muted and fails; 29 ticks are too few to judge and pass with a remark; 0.006 over 40 ticks
    // counts as heard. One silent engine tick in 100 fails the phase, and so does one leftover
    // sound, though that adds no note.
    const struct {
        int lightSlip;
        float loudestSkid;
        int eligible, silent, residue;
        bool pass;
        const char* note;
    } cases[] = {
        {30, 0.005f, 10, 0, 0, false, "SKID MUTED DURING LIGHT SLIP (TS-01); "},
        {29, 0.005f, 10, 0, 0, true, "skid sampler inconclusive (light-slip window too short); "},
        {40, 0.006f, 100, 1, 0, false, "ENGINE SILENCE (regression); "},
        {40, 0.5f, 0, 0, 1, false, ""},
        {40, 0.5f, 50, 0, 0, true, ""},
        {0, 0, 0, 0, 0, true, "skid sampler inconclusive (light-slip window too short); "},
    };
    for (const auto& each : cases) {
        Phase phase{.engineAudibleEligibleTicks = each.eligible,
                    .engineSilentTicks = each.silent,
                    .oneShotResidue = each.residue,
                    .lightSlipTicks = each.lightSlip,
                    .maxSkidVolume = each.loudestSkid};
        Vekt_TimeScaleProbe::JudgeDrive(phase);
        EXPECT_EQ(phase.pass, each.pass) << each.note;
        EXPECT_EQ(phase.note, each.note);
        // Recovery belongs to the freeze phases, so judging a drive must leave it at zero.
        EXPECT_EQ(phase.recoverySeconds, 0);
    }

    // One accumulated sound fails a freeze however quick the recovery, and a recovery of 5.01 s
    // fails it with none. A negative count is no fault: -2 gives a residue of 0, while the note
    // keeps the raw number.
    const struct {
        int accumulated;
        float recovery;
        bool pass;
        int residue;
        const char* note;
    } freezes[] = {
        {0, 2.0f, true, 0, "recovery=2.00s, accumulatedOneShots=0"},
        {1, 0.1f, false, 1, "freeze phase failed: recovery=0.10s, accumulatedOneShots=1"},
        {-2, 0.5f, true, 0, "recovery=0.50s, accumulatedOneShots=-2"},
        {0, 5.01f, false, 0, "freeze phase failed: recovery=5.01s, accumulatedOneShots=0"},
    };
    for (const auto& each : freezes) {
        Phase phase;
        Vekt_TimeScaleProbe::JudgeFreeze(phase, each.accumulated, each.recovery);
        EXPECT_EQ(phase.pass, each.pass) << each.note;
        EXPECT_EQ(phase.oneShotResidue, each.residue);
        EXPECT_EQ(phase.note, each.note);
        EXPECT_EQ(phase.recoverySeconds, each.recovery);
    }
}

TEST_F(TimeScaleProbeTest, WithoutACarTheTimeScaleProbeOnlySaysSo) {
    const Ref<Vekt_TimeScaleProbe> probe = SceneObject::create("Probe")->add<Vekt_TimeScaleProbe>();
    probe->RunAll();
    EXPECT_FALSE(probe->IsRunning());
    EXPECT_TRUE(probe->LastReportPath().empty());
    EXPECT_EQ(takeLog(LogLevel::Error, "Vekt_TimeScaleProbe: no Vekt_CarController in the scene."), 1);
}

TEST_F(TimeScaleProbeTest, ATimeScaleRunCutShortAtDoubleSpeedGivesTheCarAndTheClockBack) {
    spawn("sabre", false);
    const Ref<Vekt_Damage> damage = car->Damage();
    // The damage must be on before the start, or finding it on at the end would prove nothing.
    ASSERT_TRUE(damage && damage->enabled());
    const Ref<Vekt_TimeScaleProbe> probe = SceneObject::create("Probe")->add<Vekt_TimeScaleProbe>();
    probe->RunAll();
    // No frame has run since RunAll, so the probe has to take hold of the car within that call.
    ASSERT_FALSE(damage->enabled());
    ASSERT_TRUE(car->engineRunning || car->Engine()->engineRunning);
    ASSERT_TRUE(runUntil([] { return Time::scale() == 2; }, 30));
    run(0.5);
    EXPECT_GT(car->speed, 10) << "driven at full throttle";
    destroyNow(probe->object());
    takeLog(LogLevel::Info);

    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(damage->enabled());
    // The engine was running during the probe's drive, so giving the car back includes stopping
    // it.
    EXPECT_FALSE(car->Engine()->engineRunning);
    EXPECT_FALSE(car->Inputs()->overridePlayerInputs);
    // The crash camera probe writes down what it has when it is cut short; this one leaves its
    // folder empty.
    EXPECT_TRUE(Files::list(Files::dataPath("Vekt_TimeScaleProbe")).empty()) << "only a finished run reports";
}

TEST_F(TimeScaleProbeTest, ASecondStartDuringARunChangesNothingAndTheFirstStillGivesAllBack) {
    spawn("sabre", false);
    const Ref<Vekt_TimeScaleProbe> probe = SceneObject::create("Probe")->add<Vekt_TimeScaleProbe>();
    probe->RunAll();
    ASSERT_TRUE(runUntil([] { return Time::scale() == 2; }, 30));
    probe->RunAll();
    EXPECT_EQ(Time::scale(), 2) << "the run at double speed goes on";
    // Had the second start taken the state anew, it would have saved a scale of 2, a running
    // engine and an input override, and the checks below would find them still there.
    destroyNow(probe->object());
    takeLog(LogLevel::Info);

    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(car->Engine()->engineRunning);
    EXPECT_FALSE(car->Inputs()->overridePlayerInputs);
}

} // namespace
