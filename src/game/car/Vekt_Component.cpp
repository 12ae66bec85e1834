/*
 * Ties a car part to its car, either when the car calls Initialize or when the part first looks
 * among its parents. Both ways lead to Register, which stores the car and offers the part to its
 * Adopt; a part without a car, or one that is refused, is disabled.
 */
#include "game/car/Vekt_Component.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/effects/Vekt_WheelSlipParticles.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/settings/Vekt_ChangableWheels.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"

Ref<Vekt_CarController> Vekt_Component::CarController() {
    if (_carController) return _carController;
    if (const auto car = getInParent<Vekt_CarController>(Inactive::Include)) Register(car);
    return _carController;
}

const Asset<Vekt_ChangableWheels>& Vekt_Component::VektChangableWheels() {
    if (!_VektChangableWheels) _VektChangableWheels = Vekt_RuntimeSettings::VektChangableWheelsInstance();
    return _VektChangableWheels;
}

// A null car falls back to the search among the parents.
void Vekt_Component::Initialize(Ref<Vekt_CarController> car) {
    _carController = car;
    Register(CarController());
}

void Vekt_Component::onCreate() {
    if (CarController() || MaySitOutsideACar()) return;
    Log::error("Couldn't find Vekt_CarController in parent, this component named {} is disabled!", name());
    setEnabled(false);
}

void Vekt_Component::Register(Ref<Vekt_CarController> car) {
    if (!car) {
        Log::error(
            "This component named {} ({}) is missing Vekt_CarController on parent. Be sure this component is a child object of the Vekt_CarController!",
            name(), typeName());
        setEnabled(false);
        return;
    }
    // Stored before Adopt runs, and kept even if the car refuses the part.
    _carController = car;
    if (!car->Adopt(*this)) setEnabled(false);
}

// These kinds stay enabled without a car, and no error is logged.
bool Vekt_Component::MaySitOutsideACar() {
    return dynamic_cast<Vekt_Light*>(this) || dynamic_cast<Vekt_TrailerAttacher*>(this) ||
           dynamic_cast<Vekt_WheelSlipParticles*>(this);
}
