/*
 * Slows cars inside a trigger zone by raising their body's linear damping with speed, and gives
 * each its own damping back when it leaves.
 */
#include "game/car/zones/Vekt_SpeedLimiter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"

namespace {

constexpr float kDampingPerKmh = 0.02f;

Ref<Vekt_CarController> carOf(const Ref<Collider>& collider) {
    const Ref<Vekt_CarController> car = collider ? collider->getInParent<Vekt_CarController>() : nullptr;
    return car && car->Rigid() ? car : nullptr;
}

} // namespace

void Vekt_SpeedLimiter::onTriggerStay(Ref<Collider> other) {
    const Ref<Vekt_CarController> car = carOf(other);
    if (!car) return;
    // Keeps the first value only; later calls would otherwise store the raised damping.
    defaultDrag.try_emplace(car->Rigid(), car->Rigid()->linearDamping());
    // 100 km/h gives a damping of 2.
    car->Rigid()->setLinearDamping(car->absoluteSpeed() * kDampingPerKmh);
}

void Vekt_SpeedLimiter::onTriggerExit(Ref<Collider> other) {
    const Ref<Vekt_CarController> car = carOf(other);
    if (!car) return;
    if (const auto own = defaultDrag.extract(car->Rigid())) car->Rigid()->setLinearDamping(own.mapped());
}
