/*
 * Places two cars cloned from their templates at poses taken from the town plan, one at the scene
 * root and one under a new "--- spawncars ---" object. `parkedCarTemplates` names the same two
 * templates, from the same constants.
 */
#include "content/cars/ParkedCars.h"

#include "content/cars/CarDimensions.h"
#include "content/town/TownPlan.h"
#include "content/town/model/Patch.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"

namespace content {
namespace {

constexpr const char* kSchoolCar = "vizoduvo";
constexpr const char* kYardCar = "journey";

std::string templateOf(std::string_view id) {
    return "Veiculos/" + std::string(id);
}

/// With the engine off, which lets it sleep while the player is far away.
Ref<SceneObject> park(const std::string& id, const Pose& ground, const SceneEntity* parent) {
    // The plan's pose is on the ground, while a car's origin lies `originHeight` above it.
    const Vec3 position = ground.position + Vec3::up() * carDimensions(id).originHeight;
    const Ref<SceneObject> car = clone(Resources::loadTemplate(templateOf(id)), position, ground.rotation, parent);
    // The template must carry a controller on its root and an engine on it or below, as both are
    // used unchecked.
    car->get<Vekt_CarController>()->neverAutoRegister = true;
    car->getInChildren<Vekt_Engine>()->engineRunning = false;
    return car;
}

} // namespace

void addParkedCars(const town::TownPlan& plan) {
    park(kSchoolCar, town::poseOf(plan.place("VagaDaAutoescola").placement), nullptr)->setName("CarroAutoEscola");
    const Ref<SceneObject> others = SceneObject::create("--- spawncars ---");
    park(kYardCar, town::poseOf(plan.place("VagaDoPatio").placement.at({4, 0, 0})), others);
}

std::vector<std::string> parkedCarTemplates() {
    return {templateOf(kSchoolCar), templateOf(kYardCar)};
}

} // namespace content
