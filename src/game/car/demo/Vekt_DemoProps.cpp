/*
 * Turns trigger contacts into actions on a car. Each station finds the controller through CarOf,
 * does nothing without one, and hands the work to a part of the car, to Vekt::Transport or to the
 * UI manager. RandomTargetPosition differs: it moves itself, whatever enters.
 */
#include "game/car/demo/Vekt_DemoProps.h"

#include "engine/physics/Collider.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/ui/Vekt_UIManager.h"

namespace {

Ref<Vekt_CarController> CarOf(const Ref<Collider>& collider) {
    return collider ? collider->getInParent<Vekt_CarController>(Inactive::Include) : nullptr;
}

} // namespace

void Vekt_GasStation::onTriggerStay(Ref<Collider> other) {
    const Ref<Vekt_CarController> car = CarOf(other);
    if (!car) return;
    const Ref<Vekt_OtherAddons> addons = car->OtherAddonsManager();
    const Ref<Vekt_FuelTank> tank = addons ? addons->FuelTank() : nullptr;
    // refillSpeed is handed over as a rate; no time step is applied here.
    if (tank && car->Damage()) tank->Refill(refillSpeed);
}

void Vekt_Teleporter::onTriggerEnter(Ref<Collider> other) {
    // Trigger colliders are ignored, so only a solid part of the car sets off the move.
    if (!other || other->isTrigger() || !spawnPoint) return;
    const Ref<Vekt_CarController> car = CarOf(other);
    if (!car) return;
    Vekt::Transport(car, spawnPoint->position(), spawnPoint->rotation());
}

void Vekt_CustomizationStation::onTriggerEnter(Ref<Collider> other) {
    const Ref<Vekt_CarController> car = CarOf(other);
    if (!car || !car->Customizer()) return;
    const Ref<Vekt_UIManager> manager = Vekt_UIManager::Instance();
    if (!manager) {
        Log::error("Vekt_UIManager couldn't be found in the scene.");
        return;
    }
    if (manager->customization) manager->customization->setActive(true);
}

void Vekt_RepairStation::onTriggerEnter(Ref<Collider> other) {
    const Ref<Vekt_CarController> car = CarOf(other);
    if (!car) return;
    // Only raises a flag; the repair itself is left to the damage part.
    if (const Ref<Vekt_Damage> damage = car->Damage()) damage->repairNow = true;
}

void RandomTargetPosition::setRandomPos() {
    // One draw serves both x and z, so a draw of 50 gives (50, 0, 50).
    const int r = Random::rangeInt(-200, 200);
    transform()->setPosition({float(r), 0, float(r)});
}

void RandomTargetPosition::onTriggerEnter(Ref<Collider>) {
    Log::info("yes");
    setRandomPos();
}
