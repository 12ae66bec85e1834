/*
 * Loads the car templates on demand and keeps them until Forget.
 */
#include "game/car/demo/Vekt_DemoVehicles.h"

Static<Asset<Vekt_DemoVehicles>> Vekt_DemoVehicles::instance;

Asset<Vekt_DemoVehicles> Vekt_DemoVehicles::Instance() {
    if (!*instance) *instance = Resources::load<Vekt_DemoVehicles>(kResource);
    return *instance;
}

void Vekt_DemoVehicles::Forget() {
    *instance = nullptr;
    // Clearing the static reference is not enough; Resources is told as well.
    Resources::forget<Vekt_DemoVehicles>(kResource);
}
