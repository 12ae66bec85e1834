/*
 * Registers a lamp once, ignores collisions, and clears the broken flag on repair.
 */
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"

void Vekt_Lights::RegisterLight(Ref<Vekt_Light> light) {
    if (light && std::ranges::find(lights, light) == lights.end()) lights.push_back(light);
}

void Vekt_Light::OnCollision(float) {}

void Vekt_Light::OnRepair() {
    broken = false;
}
