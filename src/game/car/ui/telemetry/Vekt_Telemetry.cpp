/*
 * Writes the live numbers of the player's car into labels, first wheel by wheel and then for the
 * whole car. The car is looked up again in each update, and without one the rows keep their last
 * text. Numbers are formatted every time, but the names of wheels and ground are kept as ready
 * strings by row. Those strings belong to one car and are dropped when another becomes active.
 */
#include "game/car/ui/telemetry/Vekt_Telemetry.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Label.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

// Nothing in this file is translated: a developer's page, in the car code's own words.

namespace {

// A missing label is skipped, so a page may leave out any row.
void show(const Ref<Label>& label, std::string_view text) {
    if (label) label->setText(text);
}

std::string engaged(bool on) {
    return on ? "Engaged" : "Not Engaged";
}

} // namespace

// The colliders and their texts must be cleared together. If two cars stand on the same ground and
// only the text were cleared, the collider would still match and an empty text would be shown.
void Vekt_Telemetry::ClearCaches() {
    cachedWheelNameText.fill({});
    cachedHitColliders.fill(nullptr);
    cachedHitText.fill({});
}

void Vekt_Telemetry::onUpdate() {
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    // Overwritten in each update, so a car assigned from outside does not last.
    carController = manager ? manager->activePlayerVehicle : nullptr;
    if (!carController) return;
    Vekt_CarController& car = *carController;
    if (carController != cachedTelemetryController) {
        cachedTelemetryController = carController;
        ClearCaches();
    }

    const auto& wheels = car.AllWheelColliders();
    // Bounded by both lists: a car with fewer wheels, or a page with fewer rows, shows what both have.
    const size_t shown = std::min({wheels.size(), wheelInfos.size(), size_t(4)});
    // One index serves the wheels, the rows and the caches, and 4 is the size of the caches. Six
    // wheels on a page of three rows show the first three.
    for (size_t i = 0; i < shown; ++i) {
        const Ref<Vekt_WheelCollider>& part = wheels[i];
        const Ref<WheelCollider> collider = part ? part->WheelCollider() : nullptr;
        // Skipping instead of stopping keeps row and wheel numbers in step; the skipped row
        // retains its old text.
        if (!collider) continue;
        const WheelInfo& rows = wheelInfos[i];
        // Empty means not built yet. A wheel object renamed later keeps its old name here until
        // the car changes.
        if (cachedWheelNameText[i].empty()) cachedWheelNameText[i] = "Name: " + collider->object()->name();
        show(rows.wheelName, cachedWheelNameText[i]);
        show(rows.RPM_Wheel, "RPM: " + text::number(collider->rpm(), "F0"));
        show(rows.Torque_Wheel, "Torque: " + text::number(collider->motorTorque(), "F0"));
        show(rows.Brake_Wheel, "Brake: " + text::number(collider->brakeTorque(), "F0"));
        show(rows.Force_Wheel, "Force: " + text::number(part->bumpForce, "F0"));
        show(rows.Angle_Wheel, "Angle: " + text::number(collider->steerAngle(), "F0"));
        show(rows.Sideways_Wheel, "Slip_Sd: " + text::number(part->SidewaysSlip(), "F2"));
        show(rows.Forward_Wheel, "Slip_Fwd: " + text::number(part->ForwardSlip(), "F2"));
        if (const Ref<Collider> ground = part->wheelHit.collider) {
            if (ground != cachedHitColliders[i]) {
                cachedHitColliders[i] = ground;
                cachedHitText[i] = "Hit: " + ground->object()->name();
            }
            // The grounded test has the last word: a wheel off the ground shows a bare "Hit: "
            // even while its hit data still names a collider.
            show(rows.GroundHit_Wheel, collider->isGrounded() ? cachedHitText[i] : "Hit: ");
        }
    }

    if (const Ref<Vekt_Stability> stability = car.Stability()) {
        // These flags tell whether an aid is working at this moment, unlike the ABS, ESP and TCS
        // switches that the dashboard button reads.
        show(ABS, "ABS: " + engaged(stability->ABSEngaged));
        show(ESP, "ESP: " + engaged(stability->ESPEngaged));
        show(TCS, "TCS: " + engaged(stability->TCSEngaged));
    } else {
        show(ABS, "ABS: Not Equipped");
        show(ESP, "ESP: Not Equipped");
        show(TCS, "TCS: Not Equipped");
    }
    show(wheelSpeed, "Wheel Speed Average: " + text::number(car.wheelRPM2Speed, "F0"));
    show(physicalSpeed, "Speed: " + text::number(car.speed, "F0"));
    show(engineRPM, "Engine RPM: " + text::number(car.engineRPM, "F0"));
    show(finalTorque, "Final Torque: " + text::number(car.producedDifferentialTorque, "F0"));
    // The order matters: any direction other than 1 shows R, even when neutral is set as well.
    // Forward gears count from zero, so a currentGear of 2 is shown as 3.
    show(gear, car.direction != 1 ? "Gear: R"
               : car.NGearNow     ? "Gear: N"
                                  : "Gear: " + std::to_string(car.currentGear + 1));
    show(controllable, "Controllable: " + std::string(car.IsControllableByPlayer() ? "True" : "False"));
    show(throttle_P, "Player Throttle: " + text::number(car.throttleInput_P, "F2"));
    show(steer_P, "Player Steer: " + text::number(car.steerInput_P, "F2"));
    show(brake_P, "Player Brake: " + text::number(car.brakeInput_P, "F2"));
    show(handbrake_P, "Player Handbrake: " + text::number(car.handbrakeInput_P, "F2"));
    show(clutch_P, "Player Clutch: " + text::number(car.clutchInput_P, "F2"));
    show(throttle_V, "Vehicle Throttle: " + text::number(car.throttleInput_V, "F2"));
    show(steer_V, "Vehicle Steer: " + text::number(car.steerInput_V, "F2"));
    show(brake_V, "Vehicle Brake: " + text::number(car.brakeInput_V, "F2"));
    show(handbrake_V, "Vehicle Handbrake: " + text::number(car.handbrakeInput_V, "F2"));
    show(clutch_V, "Vehicle Clutch: " + text::number(car.clutchInput_V, "F2"));
}
