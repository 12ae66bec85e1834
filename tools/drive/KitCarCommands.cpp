/*
 * Reports on the AI-driven car of the car kit scene. kitCar looks the car up by scene and type on
 * each call, and the state, pose and speed functions all start from it, answering null or nullopt
 * when there is no such car. The `kitcar` field gathers values from the car and its helper
 * components, while `timescale` is readable in whatever scene is active.
 */
#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "game/kits/dravo/AiCarContrtoller.h"
#include "game/kits/dravo/ReverseWhenStuck.h"
#include "game/kits/dravo/Sensors.h"
#include "game/kits/dravo/SkidMarksAi.h"
#include "game/kits/dravo/WaypointCircuit.h"

namespace drive {
namespace {

Ref<Dravo::AiCarContrtoller> kitCar() {
    if (Scenes::active().name() != content::kitScene::kCar) return nullptr;
    // Inactive objects are searched too, so a car that is switched off is still found and
    // reported.
    return Find::first<Dravo::AiCarContrtoller>(Inactive::Include);
}

/// Whole laps of its circuit behind the car's tracker.
int laps(const Dravo::WaypointProgressTracker& tracker) {
    const Ref<Dravo::WaypointCircuit>& circuit = tracker.circuit;
    // The last entry of distances serves as the length of one lap and is divided by below, so an
    // empty table or a length that is not above zero counts as no laps. The negated comparison
    // also catches NaN. With a length of 100, a progress of 250 gives floor(2.5) = 2 laps.
    if (!circuit || circuit->distances.empty() || !(circuit->distances.back() > 0)) return 0;
    return int(std::floor(tracker.progressDistance / circuit->distances.back()));
}

Json kitCarState() {
    const Ref<Dravo::AiCarContrtoller> car = kitCar();
    if (!car) return Json();
    const Ref<Dravo::WaypointProgressTracker> tracker = car->get<Dravo::WaypointProgressTracker>();
    const Ref<Dravo::ReverseWhenStuck> reverse = car->get<Dravo::ReverseWhenStuck>();
    const Ref<Dravo::GetReference> readout = car->get<Dravo::GetReference>();
    // One emitting skid mark among the car's children is enough to call it skidding.
    bool skidding = false;
    for (const Ref<Dravo::SkidMarksAi>& skid : car->getAllInChildren<Dravo::SkidMarksAi>())
        skidding = skidding || (skid->skidMark && skid->skidMark->emitting);
    Json state = Json::object();
    state.add("laps", Json(tracker ? laps(*tracker) : 0));
    state.add("kmh", Json(*kitCarKmh()));
    state.add("reversing", Json(reverse && reverse->TakingReverse));
    state.add("braking", Json(car->brakeAI < 0 || car->StopVehicle));
    state.add("obstacle", Json(car->sensorScript && car->sensorScript->obstacleInPath));
    // Which way the sensors send it (-1 right, 1 left) and what else the scripts look at.
    state.add("steer", Json(car->TurnAI));
    state.add("side", Json(car->sensorScript ? car->sensorScript->turnmultiplyer : 1.f));
    state.add("skidding", Json(skidding));
    state.add("gear", Json(readout ? readout->currentGear : 0));
    state.add("grounded", Json(car->grounded));
    const Vec3 at = car->transform()->position();
    state.add("at", Json::array().push(at.x).push(at.y).push(at.z));
    state.add("heading", Json(car->transform()->eulerAngles().y));
    state.add("progress", Json(tracker ? tracker->progressDistance : 0.f));
    // The target is given as x and z only, unlike the three numbers of `at`, and the key is
    // missing while the car has no target.
    if (car->TargetTransform) {
        const Vec3 target = car->TargetTransform->position();
        state.add("target", Json::array().push(target.x).push(target.z));
    }
    return state;
}

} // namespace

std::optional<Pose> kitCarPose() {
    const Ref<Dravo::AiCarContrtoller> car = kitCar();
    if (!car) return std::nullopt;
    return car->transform()->pose();
}

std::optional<float> kitCarKmh() {
    const Ref<Dravo::AiCarContrtoller> car = kitCar();
    if (!car || !car->rb) return std::nullopt;
    // The factor 3.6 turns metres per second into km/h, so 10 m/s reads 36. The whole velocity
    // counts, vertical part included, so a falling car also shows speed.
    return car->rb->velocity().length() * 3.6f;
}

void addKitCarCommands(Driver& driver) {
    driver.addField("kitcar", kitCarState);
    driver.addField("timescale", [] { return Json(Time::scale()); });
}

} // namespace drive
