/*
 * Keeps a car's axles in a cached list, filled on first use, and builds a default pair where there
 * are none.
 */
#include "game/car/drivetrain/Vekt_Axles.h"

#include "game/car/drivetrain/Vekt_Axle.h"

const std::vector<Ref<Vekt_Axle>>& Vekt_Axles::Axles() {
    if (_axles.empty()) getAllInChildren(_axles, Inactive::Include);
    return _axles;
}

void Vekt_Axles::Add(Ref<Vekt_Axle> axle) {
    if (std::ranges::count(Axles(), axle) == 0) _axles.push_back(axle);
}

void Vekt_Axles::Reset() {
    constexpr float kRearBrakeShare = 0.65f;
    if (!Axles().empty()) return;
    CreateAxle("Vekt_Axle_Front")->isSteer = true;
    const Ref<Vekt_Axle> rear = CreateAxle("Vekt_Axle_Rear");
    rear->isHandbrake = true;
    rear->brakeMultiplier = kRearBrakeShare;
}

Ref<Vekt_Axle> Vekt_Axles::CreateAxle(const char* name) {
    const Ref<Vekt_Axle> axle = SceneObject::create(name, this)->add<Vekt_Axle>();
    axle->isBrake = true;
    axle->Reset();
    // The first axle is already found by the search that Add sets off, so its check for duplicates
    // keeps it from being listed twice.
    Add(axle);
    return axle;
}
