/*
 * Tells an AI driver while its car is inside the zone, and again when it leaves, so that it can
 * keep to the zone's speed. A touching collider is traced up to its car and on to that car's AI;
 * without either it is ignored.
 */
#include "game/car/ai/Vekt_AIBrakeZone.h"

#include "engine/physics/BoxCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/ai/Vekt_AI.h"

namespace {

Ref<Vekt_AI> driverOf(const Ref<Collider>& collider) {
    const Ref<Vekt_CarController> car = collider ? collider->getInParent<Vekt_CarController>() : nullptr;
    return car && car->OtherAddonsManager() ? car->OtherAddonsManager()->AI() : nullptr;
}

} // namespace

void Vekt_AIBrakeZone::onCreate() {
    trigger = get<BoxCollider>();
}

void Vekt_AIBrakeZone::onTriggerStay(Ref<Collider> other) {
    const Ref<Vekt_AI> driver = enabled() && trigger ? driverOf(other) : nullptr;
    // The car's own position must be in the box; a bumper touching it is not enough.
    if (driver && trigger->bounds().contains(driver->CarController()->transform()->position()))
        driver->EnteredBrakeZone(this);
}

void Vekt_AIBrakeZone::onTriggerExit(Ref<Collider> other) {
    if (const Ref<Vekt_AI> driver = enabled() ? driverOf(other) : nullptr) driver->ExitedBrakeZone();
}
