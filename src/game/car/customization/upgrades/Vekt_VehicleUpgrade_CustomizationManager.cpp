/*
 * Keeps a car's suspension, camber, headlight and tyre-smoke settings in one record and puts them
 * on the car's parts. Start-up waits for the end of the frame, reads the car into the default
 * record, then takes the loadout's record, or reads the car again when that one was never filled,
 * and applies it. Each setting passes through its setter, which writes the record first, then the
 * parts that exist, and ends with a refresh and save. Applying a whole record, at start-up or on a
 * restore, is a run of those same setters.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/effects/Vekt_WheelSlipParticles.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

// Reads only the left wheel, since the setters give both wheels of an axle the same values. A
// missing axle or left wheel leaves all five outputs untouched, so the record keeps whatever it
// held before.
void readAxle(const Ref<Vekt_Axle>& axle, float& camber, float& target, float& distance, float& spring, float& damper) {
    const Ref<Vekt_WheelCollider> left = axle ? axle->leftWheelCollider : nullptr;
    if (!left) return;
    camber = left->camber;
    // Camber lives on the car's own wheel component, the other four on the physics collider, so
    // without a collider the camber is still read.
    if (const Ref<WheelCollider> collider = left->WheelCollider()) {
        target = collider->suspension().targetPosition;
        distance = collider->travel();
        spring = collider->suspension().spring;
        damper = collider->suspension().damper;
    }
}

/// The first tyre-smoke system of the car.
Ref<ParticleSystem> firstSmoke(Vekt_CarController& car) {
    // Stops at the first effect that has a particle system; null means the car has no smoke to
    // read, and the caller then keeps the colour already in the record.
    const Ref<Vekt_Particles> particles = car.Particles();
    if (!particles) return nullptr;
    for (const Vekt_Particles::WheelParticles& wheel : particles->Wheels())
        for (const Ref<Vekt_WheelSlipParticles>& effect : wheel.allWheelParticles)
            if (effect && effect->WheelParticles()) return effect->WheelParticles();
    return nullptr;
}

} // namespace

void Vekt_VehicleUpgrade_CustomizationManager::Initialize() {
    // Returns before anything is read: both records are filled only when the routine resumes at
    // the end of the frame.
    startRoutine(InitializeAtEndOfFrame());
}

Routine Vekt_VehicleUpgrade_CustomizationManager::InitializeAtEndOfFrame() {
    co_await endOfFrame();
    customizationData = {};
    customizationDataDefault = {};
    // The default must be read before Apply changes the car, otherwise it would hold the loadout's
    // settings and Restore would have nothing else to go back to.
    ReadCar(customizationDataDefault);
    customizationDataDefault.initialized = true;
    Vekt_CustomizationLoadout* loadout = Loadout();
    // Without a loadout the car stays as it is, but the default record is already filled, so
    // Restore has its values.
    if (!loadout) co_return;
    customizationData = loadout->customizationData;
    // A loadout whose record was never filled would apply blank values, so the car's present ones
    // are taken instead and marked as initialized. The Apply below then saves them through the
    // setters.
    if (!customizationData.initialized) {
        ReadCar(customizationData);
        customizationData.initialized = true;
    }
    Apply(customizationData);
}

// Fills only what the car can supply; a part that is missing leaves its fields as they were.
void Vekt_VehicleUpgrade_CustomizationManager::ReadCar(Vekt_CustomizationData& data) {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    readAxle(car->FrontAxle(), data.cambersFront, data.suspensionTargetFront, data.suspensionDistanceFront,
             data.suspensionSpringForceFront, data.suspensionDamperFront);
    readAxle(car->RearAxle(), data.cambersRear, data.suspensionTargetRear, data.suspensionDistanceRear,
             data.suspensionSpringForceRear, data.suspensionDamperRear);
    // The first headlight stands for all of them, as SetHeadlightsColor gives every headlight the
    // same colour.
    if (const Ref<Vekt_Lights> lights = car->Lights())
        if (const auto headlights = lights->Headlights(); !headlights.empty() && headlights.front())
            data.headlightColor = headlights.front()->GetLightColor();
    // The record holds a single colour, so just the "from" end of the particle colour is kept.
    if (const Ref<ParticleSystem> smoke = firstSmoke(*car)) data.wheelSmokeColor = smoke->color.from;
}

// Going through the setters changes the car and customizationData together, whichever record is
// passed in. Each of the twelve calls also refreshes and saves, so one Apply does that twelve
// times.
void Vekt_VehicleUpgrade_CustomizationManager::Apply(const Vekt_CustomizationData& data) {
    // The setters write into the record they read from, so work from a copy.
    const Vekt_CustomizationData values = data;
    SetHeadlightsColor(values.headlightColor);
    SetSmokeColor(values.wheelSmokeColor);
    SetFrontCambers(values.cambersFront);
    SetRearCambers(values.cambersRear);
    SetFrontSuspensionsTargetPos(values.suspensionTargetFront);
    SetRearSuspensionsTargetPos(values.suspensionTargetRear);
    SetFrontSuspensionsDistances(values.suspensionDistanceFront);
    SetRearSuspensionsDistances(values.suspensionDistanceRear);
    SetFrontSuspensionsSpringForce(values.suspensionSpringForceFront);
    SetRearSuspensionsSpringForce(values.suspensionSpringForceRear);
    SetFrontSuspensionsSpringDamper(values.suspensionDamperFront);
    SetRearSuspensionsSpringDamper(values.suspensionDamperRear);
}

// The change is called once for each wheel present, so an axle with only one wheel still gets it
// on that one.
template <class Change> void Vekt_VehicleUpgrade_CustomizationManager::OnWheels(Ref<Vekt_Axle> axle, Change change) {
    if (!axle) return;
    for (const Ref<Vekt_WheelCollider>& wheel : {axle->leftWheelCollider, axle->rightWheelCollider})
        if (wheel) change(*wheel);
}

namespace {

// The field is a pointer to member, which lets one helper serve target position, spring and
// damper.
template <class Field> void setSuspension(Vekt_WheelCollider& wheel, Field field, float value) {
    const Ref<WheelCollider> collider = wheel.WheelCollider();
    if (!collider) return;
    // This is a copy, so the edit reaches the collider only through setSuspension. Starting from
    // the current values keeps the other fields: setting the spring leaves damper and target as
    // they were.
    Suspension suspension = collider->suspension();
    suspension.*field = value;
    collider->setSuspension(suspension);
}

} // namespace

void Vekt_VehicleUpgrade_CustomizationManager::SetSmokeColor(Color color) {
    // The record is written even when there is no car or no particles, so the choice is kept
    // regardless of what can show it.
    customizationData.wheelSmokeColor = color;
    // Colours every effect of every wheel, not just the one that firstSmoke reads back.
    if (const Ref<Vekt_CarController> car = CarController())
        if (const Ref<Vekt_Particles> particles = car->Particles())
            for (const Vekt_Particles::WheelParticles& wheel : particles->Wheels())
                for (const Ref<Vekt_WheelSlipParticles>& effect : wheel.allWheelParticles)
                    if (effect && effect->WheelParticles()) effect->WheelParticles()->color = color;
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetHeadlightsColor(Color color) {
    customizationData.headlightColor = color;
    if (const Ref<Vekt_CarController> car = CarController())
        if (const Ref<Vekt_Lights> lights = car->Lights())
            for (const Ref<Vekt_Light>& light : lights->Headlights())
                if (light) light->SetLightColor(color);
    // Comes last so that the record and the lights already hold the new colour when the refresh
    // and save run.
    RefreshAndSave();
}

// Camber is set on the wheel component itself and needs no physics collider, unlike the suspension
// setters below.
void Vekt_VehicleUpgrade_CustomizationManager::SetFrontCambers(float degrees) {
    customizationData.cambersFront = degrees;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->FrontAxle(), [&](Vekt_WheelCollider& wheel) { wheel.camber = degrees; });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetRearCambers(float degrees) {
    customizationData.cambersRear = degrees;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->RearAxle(), [&](Vekt_WheelCollider& wheel) { wheel.camber = degrees; });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsTargetPos(float target) {
    // Clamped before it is stored, so record and collider agree: 1.4 is kept and applied as 1, and
    // -0.2 as 0.
    target = math::clamp01(target);
    customizationData.suspensionTargetFront = target;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->FrontAxle(),
                 [&](Vekt_WheelCollider& wheel) { setSuspension(wheel, &Suspension::targetPosition, target); });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetRearSuspensionsTargetPos(float target) {
    target = math::clamp01(target);
    customizationData.suspensionTargetRear = target;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->RearAxle(),
                 [&](Vekt_WheelCollider& wheel) { setSuspension(wheel, &Suspension::targetPosition, target); });
    RefreshAndSave();
}

// Each axle clamps, stores and saves for itself, so one call here saves twice.
void Vekt_VehicleUpgrade_CustomizationManager::SetAllSuspensionsTargetPos(float target) {
    SetFrontSuspensionsTargetPos(target);
    SetRearSuspensionsTargetPos(target);
}

void Vekt_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsDistances(float metres) {
    customizationData.suspensionDistanceFront = metres;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->FrontAxle(), [&](Vekt_WheelCollider& wheel) {
            // Travel has its own setter on the collider and is not changed through the Suspension
            // copy, so setSuspension is not used here. ReadCar gets it back with travel().
            if (const Ref<WheelCollider> collider = wheel.WheelCollider()) collider->setTravel(metres);
        });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetRearSuspensionsDistances(float metres) {
    customizationData.suspensionDistanceRear = metres;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->RearAxle(), [&](Vekt_WheelCollider& wheel) {
            if (const Ref<WheelCollider> collider = wheel.WheelCollider()) collider->setTravel(metres);
        });
    RefreshAndSave();
}

// The force is stored and applied as given, with no clamp, unlike the target position.
void Vekt_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsSpringForce(float force) {
    customizationData.suspensionSpringForceFront = force;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->FrontAxle(),
                 [&](Vekt_WheelCollider& wheel) { setSuspension(wheel, &Suspension::spring, force); });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetRearSuspensionsSpringForce(float force) {
    customizationData.suspensionSpringForceRear = force;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->RearAxle(), [&](Vekt_WheelCollider& wheel) { setSuspension(wheel, &Suspension::spring, force); });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsSpringDamper(float force) {
    customizationData.suspensionDamperFront = force;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->FrontAxle(),
                 [&](Vekt_WheelCollider& wheel) { setSuspension(wheel, &Suspension::damper, force); });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::SetRearSuspensionsSpringDamper(float force) {
    customizationData.suspensionDamperRear = force;
    if (const Ref<Vekt_CarController> car = CarController())
        OnWheels(car->RearAxle(), [&](Vekt_WheelCollider& wheel) { setSuspension(wheel, &Suspension::damper, force); });
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_CustomizationManager::Repair() {
    // Only raises a flag for the damage component to act on; neither record changes and nothing is
    // saved.
    if (const Ref<Vekt_CarController> car = CarController())
        if (const Ref<Vekt_Damage> damage = car->Damage()) damage->repairNow = true;
}

// Because Apply uses the setters, this also overwrites customizationData with the default values
// and saves them, so the earlier settings are not kept there.
void Vekt_VehicleUpgrade_CustomizationManager::Restore() {
    Apply(customizationDataDefault);
}
