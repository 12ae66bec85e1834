/*
 * Holds the switches that a car's lamps read, and the list of those lamps. Lamps add themselves
 * through RegisterLight, which also hands them to the car's damage part. Each frame the brake and
 * reverse switches are copied from the car, and one timer drives the blink, so all indicators of a
 * car flash in step.
 */
#include "game/car/lights/Vekt_Lights.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/lights/Vekt_Light.h"

namespace {

using Type = Vekt_Light::LightType;

constexpr float kBraking = 0.1f; ///< Of the brake input.

// Skips null entries and keeps the order of registration. A caller that wants a single kind passes
// it twice.
std::vector<Ref<Vekt_Light>> ofTypes(const std::vector<Ref<Vekt_Light>>& lights, Type first, Type second) {
    std::vector<Ref<Vekt_Light>> found;
    for (const Ref<Vekt_Light>& light : lights)
        if (light && (light->lightType == first || light->lightType == second)) found.push_back(light);
    return found;
}

} // namespace

std::vector<Ref<Vekt_Light>> Vekt_Lights::Headlights() const {
    return ofTypes(lights, Type::Headlight_LowBeam, Type::Headlight_HighBeam);
}

std::vector<Ref<Vekt_Light>> Vekt_Lights::Brakelights() const {
    return ofTypes(lights, Type::Brakelight, Type::Taillight);
}

std::vector<Ref<Vekt_Light>> Vekt_Lights::Reverselights() const {
    return ofTypes(lights, Type::Reverselight, Type::Reverselight);
}

std::vector<Ref<Vekt_Light>> Vekt_Lights::Indicatorlights() const {
    return ofTypes(lights, Type::IndicatorLeftLight, Type::IndicatorRightLight);
}

void Vekt_Lights::GetAllLights() {
    for (const Ref<Vekt_Light>& light : getAllInChildren<Vekt_Light>(Inactive::Include)) RegisterLight(light);
}

void Vekt_Lights::RegisterLight(Ref<Vekt_Light> light) {
    if (!light) return;
    // A lamp registers when it is made, before its kind is set, and again when it starts.
    highBeamLightFound |= light->lightType == Type::Headlight_HighBeam;
    // Both flags are updated before the duplicate check, so a second registration still counts
    // once the kind is known.
    tailLightFound |= light->lightType == Type::Taillight;
    if (std::ranges::find(lights, light) == lights.end()) lights.push_back(light);
    // A lamp fitted after the car was built (the town's are made at start) breaks in crashes as well.
    if (const Ref<Vekt_CarController> car = CarController())
        if (const Ref<Vekt_Damage> damage = car->Damage();
            damage && std::ranges::find(damage->lights, light) == damage->lights.end())
            damage->lights.push_back(light);
}

void Vekt_Lights::onUpdate() {
    std::erase(lights, nullptr);
    if (const Ref<Vekt_CarController> car = CarController()) {
        brakeLights = car->brakeInput_V >= kBraking;
        reverseLights = car->reversingNow;
    }
    if (!indicatorsLeft && !indicatorsRight && !indicatorsAll) {
        // Holding the timer at 0 makes the next blink begin with its lit half.
        indicatorTimer = 0;
        return;
    }
    indicatorTimer += Time::delta();
    // Starts over from 0 and drops the excess: 0.99 plus a frame of 0.02 becomes 0, not 0.01.
    if (indicatorTimer >= 1) indicatorTimer = 0;
}
