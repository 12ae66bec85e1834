#pragma once

#include "Frames.h"
#include "GameStart.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/world/weather/SistemaClimatico.h"

// What the benchmarks played in the whole town share.
namespace bench {

/// The whole town with its clock held at `hour`, after `settle` frames.
inline void startCityAt(float hour, int settle = 120) {
    startGameIn(content::kCitySceneName);
    KelsaClima::SistemaClimatico::FixarHora(hour);
    frames(settle);
}

/// A key held for two frames and let go, as a tap.
inline void press(engine::Key key) {
    engine::SimulatedInput::key(key, true);
    frames(2);
    engine::SimulatedInput::key(key, false);
}

/// Stands the player by the bike's left side and gets him on by F, as a player does; waits at most ten seconds.
inline bool mountFromLeft(onfoot::CharacterMotor& player, KelsaBikeIntegration::LqmBikeDriveSource& bike,
                          engine::Quat facing = {}) {
    player.place(bike.MountPointGround(-1) - bike.LevelFrame()->right() * 0.3f, facing);
    frames(20);
    press(engine::Key::F);
    for (int i = 0; i < 600 && !bike.Montado(); ++i) frames(1);
    return bike.Montado();
}

/// A "Vevir" set down at the pose, the player got on it from the left and two seconds left for the ride to settle.
inline engine::Ref<KelsaBikeIntegration::LqmBikeDriveSource> rideABike(onfoot::CharacterMotor& player,
                                                                       engine::Pose where) {
    const engine::Ref<engine::SceneObject> bike =
        engine::clone(engine::Resources::loadTemplate(content::bikeTemplatePath("Vevir")),
                      where.position + engine::Vec3(0, 0.3f, 0), where.rotation);
    const auto ride = bike->get<KelsaBikeIntegration::LqmBikeDriveSource>();
    frames(60);
    if (!mountFromLeft(player, *ride)) throw std::runtime_error("he did not get on the bike");
    frames(120);
    return ride;
}

/// Stands the player at the car's driver's door, the left-most, facing the car, and presses F, as a player does.
inline void pressFAtTheDriverDoor(onfoot::CharacterMotor& player, const engine::Transform& car) {
    const auto doors = car.object()->getAllInChildren<onfoot::ApproachPoint>();
    const auto door = std::ranges::min(
        doors, {}, [&](const auto& each) { return car.inverseTransformPoint(each->targetPosition()).x; });
    player.place(door->targetPosition() - car.right() * 0.3f, engine::Quat::look(car.right()));
    frames(20);
    press(engine::Key::F);
}

/// Gets the player into the car by its driver's door, as a player does, and stands the car on a wide flat yard
/// above the town, where towing meets nothing.
inline void driveOntoTheYard(onfoot::CharacterMotor& player, const engine::Ref<Vekt_CarController>& car) {
    pressFAtTheDriverDoor(player, *car->transform());
    const auto drive = car->get<KelsaCarIntegration::VektDriveSource>();
    for (int i = 0; i < 600 && !drive->Dirigindo(); ++i) frames(1);
    if (!drive->Dirigindo()) throw std::runtime_error("he did not get into the car");
    const engine::Ref<engine::BoxCollider> yard =
        engine::SceneObject::create("Patio do reboque")->add<engine::BoxCollider>();
    yard->setCenter({0, 299, 0});
    yard->setSize({600, 2, 600});
    Vekt::Transport(car, {0, 301.5f, 0}, engine::Quat::identity(), true);
}

} // namespace bench
