/*
 * Switches a car's skid trail and smoke, works out its speed and gear, and places its wheels from
 * a few numbers. The skid part takes both effects from one test on the car controller. Speed and
 * gear are worked out in the physics step, and the frame update only converts the speed to km/h.
 * The layout writes to the transforms, colliders and joints it reaches through the wheel
 * references, and enabling those references switches the layout off.
 */
#include "game/kits/dravo/SkidMarksAi.h"

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/kits/dravo/AiCarContrtoller.h"

namespace Dravo {

void SkidMarksAi::onCreate() {
    skidMark = get<TrailRenderer>();
    smoke = get<ParticleSystem>();
    if (skidMark) skidMark->emitting = false;
    const Ref<Transform> wheel = transform()->parent() ? transform()->parent()->parent() : nullptr;
    const Ref<SphereCollider> sphere = wheel ? wheel->get<SphereCollider>() : nullptr;
    const float radius = sphere ? sphere->radius() : 0;
    // Puts the trail 3 cm above the wheel's lowest point: a radius of 0.34 gives y = -0.31. The
    // wheel is looked for two parents up; without a sphere there the radius counts as 0.
    transform()->setLocalPosition({0, 0.03f - radius, 0});
    if (skidMark && carController) skidMark->width = carController->skidWidth;
}

void SkidMarksAi::onEnable() {
    if (skidMark) skidMark->setEnabled(true);
}

void SkidMarksAi::onDisable() {
    if (skidMark) skidMark->setEnabled(false);
}

void SkidMarksAi::onUpdate() {
    if (!skidMark || !carController) return;
    skidMark->emitting = carController->grounded && math::abs(carController->carVelocity.x) > carController->SkidEnable;
    if (!smoke) return;
    if (skidMark->emitting) {
        if (!smoke->isEmitting()) smoke->play();
    } else if (smoke->isEmitting()) {
        smoke->stop();
    }
}

void GetReference::onStart() {
    if (!rb) rb = get<RigidBody>();
}

void GetReference::onPhysicsStep() {
    if (!rb) return;
    CurrentSpeedMps = rb->velocity().length();
    // With shifts 1 and 2 at 0.1 and 0.2 (10 and 20 m/s), a speed of 15 passes the first, sets
    // gear 2 and stops at the second. At a standstill a first shift above 0 ends the loop before a
    // gear is set, so the last gear stays.
    for (size_t index = 0; index < gearShifts.size(); ++index) {
        const GearShifts& shift = gearShifts[index];
        const float shiftSpeed = shift.ShiftAt * 100;
        if (index == 0 && CurrentSpeedMps > 0 && CurrentSpeedMps < shiftSpeed) currentGear = shift.GearShiftNumber;
        if (shiftSpeed > CurrentSpeedMps) break;
        currentGear = shift.GearShiftNumber + 1;
    }
}

void GetReference::onUpdate() {
    CurrentSpeedKmph = CurrentSpeedMps * 3.6f;
}

void GetReference::RenumberShifts() {
    for (size_t index = 0; index < gearShifts.size(); ++index) gearShifts[index].GearShiftNumber = int(index) + 1;
}

void VehicleEditorAI::Layout() {
    const Ref<ReferencesAI> references = get<ReferencesAI>();
    if (const Ref<AiCarContrtoller> controller = get<AiCarContrtoller>())
        controller->maxRayLength = wheelRadious + DeltaRayLength - wheelYPosition;
    if (!references) return;
    if (references->wheels) references->wheels->setLocalPosition({0, wheelYPosition, 0});
    const struct {
        const Ref<Transform>& wheel;
        Vec3 at;
    } layout[] = {{references->wheelFL, {-GapBetweenWheels, 0, FrontWheelsZPosition}},
                  {references->wheelFR, {GapBetweenWheels, 0, FrontWheelsZPosition}},
                  {references->wheelRL, {-GapBetweenWheels, 0, RearWheelsZPosition}},
                  {references->wheelRR, {GapBetweenWheels, 0, RearWheelsZPosition}}};
    const Ref<Joint> first = references->wheelFL ? references->wheelFL->get<Joint>() : nullptr;
    // Starts from the front left wheel's drive, so its other settings carry over to all the
    // joints; only spring and damper are replaced.
    JointDrive drive = first ? first->settings()[JointAxis::Y].drive : JointDrive{};
    drive.spring = SuspentionForce;
    drive.damper = Damper;
    for (const auto& [wheel, at] : layout) {
        if (!wheel) continue;
        wheel->setLocalPosition(at);
        if (const Ref<SphereCollider> sphere = wheel->get<SphereCollider>()) sphere->setRadius(wheelRadious);
        if (const Ref<Joint> joint = wheel->get<Joint>()) joint->setDrive(JointAxis::Y, drive);
    }
}

void ReferencesAI::onEnable() {
    if (const Ref<VehicleEditorAI> layout = get<VehicleEditorAI>()) layout->setEnabled(false);
}

void ReferencesAI::onDisable() {
    if (const Ref<VehicleEditorAI> layout = get<VehicleEditorAI>()) layout->setEnabled(true);
}

} // namespace Dravo
