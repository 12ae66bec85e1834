#include "game/car/Vekt_Axle.h"
#include "game/car/Vekt_Axles.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Gearbox.h"
#include "game/car/Vekt_Input.h"
#include "game/car/Vekt_MainComponent.h"
#include "game/car/lights/Vekt_Lights.h"

Ref<Vekt_Input> Vekt_MainComponent::Inputs() {
    return getInChildren<Vekt_Input>(Inactive::Include);
}

Ref<Vekt_Axles> Vekt_MainComponent::AxleManager() {
    return getInChildren<Vekt_Axles>(Inactive::Include);
}

Ref<Vekt_Gearbox> Vekt_MainComponent::Gearbox() {
    return getInChildren<Vekt_Gearbox>(Inactive::Include);
}

std::vector<Ref<Vekt_Axle>> Vekt_Axles::Axles() {
    return getAllInChildren<Vekt_Axle>(Inactive::Include);
}

Ref<Vekt_Lights> Vekt_MainComponent::Lights() {
    return getInChildren<Vekt_Lights>(Inactive::Include);
}

bool Vekt_CarController::IsControllableByPlayer() const {
    return false;
}
