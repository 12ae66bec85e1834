#include "game/car/addons/Vekt_Limiter.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/util/CarMath.h"

void Vekt_Limiter::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Gearbox> gearbox = car ? car->Gearbox() : nullptr;
    if (!gearbox) return;
    if (autoSet) limitSpeedAtGear = gearbox->TargetSpeeds();
    if (limitSpeedAtGear.empty()) return;

    const int gear = gearbox->currentGear;
    const float limit = gear >= 0 && gear < int(limitSpeedAtGear.size()) ? limitSpeedAtGear[gear] : math::kInfinity;
    if (limit <= 0) return;
    limitingNow = car->absoluteSpeed() > limit;
    if (!limitingNow) return;
    if (car->Engine()) car->Engine()->CutFuelForOneStep();
    if (applyDownhillForce) ApplyDownhillForce(limit);
}

void Vekt_Limiter::ApplyDownhillForce(float limitKmh) {
    const Ref<RigidBody> body = CarController() ? CarController()->Rigid() : nullptr;
    if (body && body->velocity().length() * carMath::kMpsToKmh > limitKmh)
        body->addForce(body->velocity().normalized() * -downhillForceStrength, Push::Acceleration);
}

void Vekt_Limiter::Reset() {
    const Ref<Vekt_CarController> car = getInParent<Vekt_CarController>(Inactive::Include);
    if (!car) return;
    if (const Ref<Vekt_Gearbox> gearbox = car->getInChildren<Vekt_Gearbox>(Inactive::Include)) {
        limitSpeedAtGear.assign(gearbox->gearRatios.size(), -1);
        return;
    }
    Log::error("No Vekt_Gearbox found on this vehicle. Vekt_Limiter requires a gearbox to limit speed by gear.");
    setEnabled(false);
}
