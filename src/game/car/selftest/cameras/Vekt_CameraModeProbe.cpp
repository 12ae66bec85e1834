// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
#include "game/car/selftest/cameras/Vekt_CameraModeProbe.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/selftest/Vekt_ProbeReport.h"

namespace {

// Steps the camera through two to four modes, twice each, and judges the pivot's local position
// against the offset expected for the mode. RunAll starts RunAllRoutine, which notes the camera's
// settings, awaits one RunCase at a time and gathers the results through a callback into a local
// report. GiveBack runs before the verdict is written, and again from a scope guard, where its
// taken flag makes the second call do nothing. Until the finished report replaces it, the member
// report holds just the vehicle's name.
Json vectorJson(Vec3 v) {
    Json out = Json::object();
    out.add("x", v.x);
    out.add("y", v.y);
    out.add("z", v.z);
    return out;
}

} // namespace

// A second run over the first would take the camera as the first had set it, and give that back.
void Vekt_CameraModeProbe::RunAll() {
    if (running) return;
    startRoutine(RunAllRoutine());
}

std::string Vekt_CameraModeProbe::ModeName(CameraMode mode) {
    switch (mode) {
    case CameraMode::TOP: return "TOP";
    case CameraMode::FPS: return "FPS";
    case CameraMode::WHEEL: return "WHEEL";
    // RunAllRoutine asks for four modes only. A mode added there needs its own case here, or its
    // results would be labelled TPS.
    default: return "TPS";
    }
}

Vec3 Vekt_CameraModeProbe::ExpectedBase(CameraMode mode) const {
    // In TOP the pivot sits back along its local z axis, so a topCameraDistance of 10 gives (0, 0,
    // -10). The other modes are expected to leave it at the origin.
    return mode == CameraMode::TOP ? Vec3{0, 0, -cam->topCameraDistance} : Vec3{};
}

Routine Vekt_CameraModeProbe::RunAllRoutine() {
    running = true;
    cam = Find::first<Vekt_Camera>();
    if (!cam || !cam->pivot) {
        Log::error("Vekt_CameraModeProbe: no Vekt_Camera (with pivot) in the scene.");
        // The guard that clears running does not exist yet, so each early exit clears it by hand.
        // Nothing has been taken from the camera at this point.
        running = false;
        co_return;
    }
    if (!cam->cameraTarget.playerVehicle) {
        Log::error("Vekt_CameraModeProbe: Vekt_Camera has no player vehicle.");
        running = false;
        co_return;
    }

    report = {};
    report.vehicleName = cam->cameraTarget.playerVehicle->object()->name();
    savedEffects = cam->enableCollisionEffects;
    savedMode = cam->cameraMode;
    taken = true;
    // A run cut short gives the camera back too, though it writes no report.
    const Finally leave([this] {
        GiveBack();
        running = false;
    });

    std::vector<CameraMode> modes{CameraMode::TPS, CameraMode::TOP};
    // The hood and wheel modes are tried only if the car has those cameras, so a run has between 4
    // and 8 cases.
    if (cam->cameraTarget.HoodCamera()) modes.push_back(CameraMode::FPS);
    if (cam->cameraTarget.WheelCamera()) modes.push_back(CameraMode::WHEEL);
    ProbeReport building = report;
    // Holds building by reference, which works because building lives in this routine's frame
    // while each case is awaited.
    const auto append = [&building](const CaseResult& result) { building.cases.push_back(result); };
    for (const CameraMode mode : modes)
        for (const bool effects : {true, false}) {
            Routine one = RunCase(mode, effects, append);
            co_await one;
        }
    GiveBack();

    building.allPass = true;
    for (const CaseResult& each : building.cases) building.allPass = building.allPass && each.pass;
    report = building;
    const std::string path =
        Vekt_WriteProbeReport("Vekt_CameraModeProbe", "Vekt_CameraModeProbe", "CameraModeProbe_", ReportJson(report));
    // If no file was written, lastReportPath keeps its earlier value, although report already
    // holds the new results.
    if (path.empty()) co_return;
    lastReportPath = path;
    Log::info("Vekt_CameraModeProbe: {} ({} cases). Report: {}", report.allPass ? "ALL PASS" : "FAILURES",
              report.cases.size(), path);
}

Routine Vekt_CameraModeProbe::RunCase(CameraMode mode, bool effects, std::function<void(const CaseResult&)> done) {
    CaseResult result;
    result.cameraMode = ModeName(mode);
    result.collisionEffects = effects;
    cam->enableCollisionEffects = effects;
    cam->ChangeCamera(mode);
    co_await realSeconds(settleSeconds);

    const Ref<Transform> pivot = cam->pivot->transform();
    result.expectedBase = ExpectedBase(mode);
    result.settledPivotLocalPos = pivot->localPosition();
    result.settledError = distance(result.settledPivotLocalPos, result.expectedBase);
    const bool settled = result.settledError <= positionTolerance;
    if (effects) {
        cam->TriggerCollisionShake(1);
        co_await realSeconds(shakeDecaySeconds);
        result.postShakeError = distance(cam->pivot->transform()->localPosition(), result.expectedBase);
        // Both measurements must be within tolerance. With 0.25, a pivot that settles at 0.20 but
        // rests at 0.30 after the shake fails.
        result.pass = settled && result.postShakeError <= positionTolerance;
    } else {
        result.pass = settled;
    }
    if (result.pass)
        result.note = "OK";
    else if (!settled)
        result.note = "Pivot settled " + text::number(result.settledError, "F3") +
                      " away from the expected base — collision system is stomping the mode-authored pivot offset.";
    else
        result.note = "Pivot did not return to the mode base after a collision shake (error " +
                      text::number(result.postShakeError, "F3") + ").";
    done(result);
}

void Vekt_CameraModeProbe::GiveBack() {
    // Clears the flag before looking at the camera, so the settings are given back at most once
    // per run.
    if (!std::exchange(taken, false) || !cam) return;
    cam->enableCollisionEffects = savedEffects;
    cam->ChangeCamera(savedMode);
}

std::string Vekt_CameraModeProbe::ReportJson(const ProbeReport& report) {
    Json cases = Json::array();
    for (const CaseResult& each : report.cases) {
        Json item = Json::object();
        item.add("cameraMode", each.cameraMode);
        item.add("collisionEffects", each.collisionEffects);
        item.add("expectedBase", vectorJson(each.expectedBase));
        item.add("settledPivotLocalPos", vectorJson(each.settledPivotLocalPos));
        item.add("settledError", each.settledError);
        item.add("postShakeError", each.postShakeError);
        item.add("pass", each.pass);
        item.add("note", each.note);
        cases.push(std::move(item));
    }
    Json root = Json::object();
    root.add("vehicleName", report.vehicleName);
    root.add("cases", std::move(cases));
    root.add("allPass", report.allPass);
    return root.write(JsonStyle::Pretty);
}
