// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
#include "game/car/selftest/crashcam/Vekt_CrashCamProbe.h"

#include "engine/physics/Collider.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_Inputs.h"

namespace {

/// The longest a shot and its ramp back are waited for.
constexpr double kIdleBound = 10;

} // namespace

// A second run over the first would take the clocks and the crash camera as the first had changed them, and give
// those back.
void Vekt_CrashCamProbe::RunAll() {
    if (running) return;
    startRoutine(RunAllRoutine());
}

Routine Vekt_CrashCamProbe::RunAllRoutine() {
    running = true;
    results.clear();
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    car = manager ? manager->activePlayerVehicle : nullptr;
    cam = manager ? manager->activePlayerCamera : nullptr;
    if (!car || !cam) {
        // Nothing has been changed yet, so nothing is given back.
        Check("setup", false, "No active player vehicle or camera in scene.");
        WriteReport();
        running = false;
        co_return;
    }

    crashCam = Vekt_CrashCamera::Instance();
    clocks.Take();
    savedSettings = {crashCam->autoTrigger, crashCam->cancelOnInput, crashCam->minimumDuration,
                     crashCam->maximumDuration};
    settingsTaken = true;
    savedCameraMode = int(cam->cameraMode);
    cameraModeTaken = true;
    inputs.Take(car->Inputs());

    // Left by a finished run, by a failure inside it or with its routine closed from outside: the clocks, the crash
    // camera and the car are given back and the report is written either way.
    const Finally leave([this] {
        RestoreAll();
        WriteReport();
        running = false;
    });

    crashCam->autoTrigger = false;
    Routine section = SectionCameraMode();
    co_await section;
    Routine idle = WaitForTimeIdle();
    co_await idle;
    section = SectionTimeRestore();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionTrigger();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionFacade();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionShotSelection();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionCameraMotion();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionExit();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionAudio();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;
    section = SectionPhotoModeInterplay();
    co_await section;
    idle = WaitForTimeIdle();
    co_await idle;

    crashCam->autoTrigger = false;
    if (crashCam->InSequence()) crashCam->EndSequence();
    idle = WaitForTimeIdle();
    co_await idle;
}

void Vekt_CrashCamProbe::Check(const std::string& name, bool pass, const std::string& detail) {
    results.push_back({name, pass, detail});
    Log::info("Vekt_CrashCamProbe: {}{} — {}", pass ? "PASS " : "FAIL ", name, detail);
}

Routine Vekt_CrashCamProbe::WaitReal(float seconds) {
    const double start = Time::real();
    while (Time::real() - start < seconds) co_await nextFrame();
}

Routine Vekt_CrashCamProbe::WaitForTimeIdle() {
    const double start = Time::real();
    while (crashCam && (crashCam->InSequence() || crashCam->IsRecoveringTime()) && Time::real() - start < kIdleBound)
        co_await nextFrame();
    co_await nextFrame();
}

Vec3 Vekt_CrashCamProbe::SyntheticAnchorAhead() const {
    const Vec3 origin = car->transform()->position();
    const Vec3 forward = car->transform()->forward();
    float reach = 0;
    for (const Ref<Collider>& collider : car->getAllInChildren<Collider>()) {
        if (!collider->isActiveAndEnabled() || collider->isTrigger()) continue;
        const Bounds box = collider->bounds();
        for (int corner = 0; corner < 8; ++corner) reach = math::max(reach, dot(forward, box.corner(corner) - origin));
    }
    return origin + forward * (math::max(reach, 2) + 1);
}

Vec3 Vekt_CrashCamProbe::Backward() const {
    return -car->transform()->forward();
}

bool Vekt_CrashCamProbe::BeginAtAnchor() {
    return crashCam->BeginSequence(car, SyntheticAnchorAhead(), Backward());
}

void Vekt_CrashCamProbe::DriveWithThrottle(float throttle) {
    // A fresh record each time, as a new press would be.
    commands = std::make_shared<Vekt_Inputs>();
    commands->throttleInput = throttle;
    inputs.Drive(commands);
}

void Vekt_CrashCamProbe::WriteReport() {
    ProbeReport report;
    report.checks = results;
    for (const CheckResult& each : results)
        if (!each.pass) report.allPass = false;
    const std::string path =
        Vekt_WriteProbeReport("Vekt_CrashCamProbe", "Vekt_CrashCamProbe", "report_", Vekt_ProbeReportJson(report));
    if (path.empty()) return;
    lastReportPath = path;
    Log::info("Vekt_CrashCamProbe: DONE allPass={} -> {}", report.allPass ? "True" : "False", path);
}

void Vekt_CrashCamProbe::RestoreAll() {
    if (crashCam) {
        if (crashCam->InSequence()) crashCam->EndSequence();
        crashCam->ForceRestoreTimeImmediate();
    }
    if (std::exchange(photoModeEnteredByUs, false) && Vekt_PhotoMode::IsActive()) Vekt::ExitPhotoMode();
    if (occludingBox) destroyNow(occludingBox);
    occludingBox = nullptr;
    inputs.GiveBack();
    if (std::exchange(settingsTaken, false) && crashCam) {
        crashCam->autoTrigger = savedSettings.autoTrigger;
        crashCam->cancelOnInput = savedSettings.cancelOnInput;
        crashCam->minimumDuration = savedSettings.minimumDuration;
        crashCam->maximumDuration = savedSettings.maximumDuration;
    }
    if (std::exchange(cameraModeTaken, false) && cam) cam->cameraMode = Vekt_Camera::CameraMode(savedCameraMode);
    // Last, over whatever the shots and photo mode put back on their way out.
    clocks.GiveBack();
}
