#pragma once

#include "GameStart.h"
#include "content/cars/driving/CarDamage.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace bench {

/// The assembled game on the virtual clock with the fully fitted test car on flat ground, without the driver's seat
/// that keeps a car nobody sits in switched off.
inline engine::Ref<Vekt_CarController> fittedTestCar(bool asPlayer) {
    using namespace engine;
    Loop::reset();
    Time::useVirtualClock();
    app::assembleGame();
    addFlatGround(1000, 1000, "Road");
    const auto original = Resources::loadTemplate(content::kFullyFittedTestCar)->get<Vekt_CarController>();
    destroyNow(original->get<KelsaCarIntegration::VektDriveSource>());
    return Vekt::SpawnVkt(original, {0, 1, 0}, {}, asPlayer, true, asPlayer);
}

} // namespace bench
