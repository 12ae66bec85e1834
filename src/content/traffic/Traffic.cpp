#include "content/traffic/Traffic.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/CarTemplates.h"
#include "content/physics/GameLayers.h"
#include "content/town/TownObjects.h"
#include "content/town/TownPlan.h"
#include "content/traffic/TrafficCar.h"
#include "game/vehicles/traffic/Qzt_AssetPaths.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/vehicles/traffic/Qzt_Settings.h"
#include "game/vehicles/traffic/Qzt_TrafficLight.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

namespace content {
namespace {

/// A car that woke nearer than this to a junction could not stop at the line.
constexpr float kRoomToStop = 11;
/// Seconds by which each junction's cycle runs ahead of the last one's, so that they do not all change together.
constexpr float kJunctionStagger = 7;

std::string templatePath(const CarDimensions& size) {
    return "Trafego/" + std::string(size.id);
}

Asset<Qzt_AssetPaths> listTemplates() {
    const auto paths = makeAsset<Qzt_AssetPaths>();
    for (const CarDimensions& size : allTrafficCars())
        paths->demoVehicles.push_back(Resources::loadTemplate(templatePath(size))->get<Qzt_CarController>());
    return paths;
}

void addLight(const town::TownObjects::Signal& signal, const town::TrafficLight& planned) {
    const Ref<Qzt_TrafficLight> light = signal.object->add<Qzt_TrafficLight>();
    light->triggerCollider = signal.stopBox;
    light->redLight = signal.lenses[0];
    light->yellowLight = signal.lenses[1];
    light->greenLight = signal.lenses[2];
    // Half a cycle apart, both roads get their yellow, and are red together while the junction clears.
    const float cycle = light->CycleLength();
    light->timer = math::repeat(float(planned.junction) * kJunctionStagger + float(planned.phase) * cycle / 2, cycle);
}

/// No car wakes in a junction, or so close before one that it would miss the stop line.
void keepJunctionsClear(const town::TownPlan& plan, SceneObject& systems) {
    const Ref<SceneObject> zones = SceneObject::create("Cruzamentos", &systems);
    for (const town::Junction& junction : plan.roads.junctions) {
        Vec3 centre;
        for (const town::JunctionArm& arm : junction.arms) centre += arm.mouth.at(0) / float(junction.arms.size());
        float reach = 0;
        for (const town::JunctionArm& arm : junction.arms) reach = math::max(reach, distance(centre, arm.mouth.at(0)));

        const Ref<SceneObject> zone = SceneObject::create("Cruzamento", zones);
        zone->transform()->setPosition(centre);
        zone->add<Qzt_DontSpawnAround>()->radius = reach + kRoomToStop;
    }
}

} // namespace

void addRegistry(SceneObject& systems) {
    SceneObject::create("Qzt_SceneManager", &systems)->add<Qzt_SceneManager>();
}

Ref<Qzt_TrafficSpawner> addSpawner(SceneObject& systems) {
    using namespace GameLayer;
    const auto spawner = SceneObject::create("Qzt_TrafficSpawner", &systems)->add<Qzt_TrafficSpawner>();
    for (const Ref<Qzt_CarController>& car : Qzt_AssetPaths::Instance()->demoVehicles) {
        const bool bus = car->vehicleType == Qzt_VehicleTypes::VehicleType::Bus;
        spawner->trafficVehicles.push_back({car, bus ? 1 : 10});
    }
    spawner->maximumActiveVehicles = 10;
    spawner->radius = 200;
    spawner->checkMainCameraRuntime = true;
    spawner->disableVehiclesBehindCamera = true;
    spawner->distanceToDisable = 130;
    spawner->spawnGroundMask = maskOf({kDefault});
    spawner->spawnObstacleMask = kStopsTraffic;
    return spawner;
}

std::vector<std::string> trafficTemplates() {
    std::vector<std::string> paths;
    for (const CarDimensions& size : allTrafficCars()) paths.push_back(templatePath(size));
    return paths;
}

void installTraffic() {
    installTrafficCarAssets();
    // As a catalogue car's, the modelling may be done beside the game before the recipe takes it.
    for (const CarDimensions& size : allTrafficCars())
        Resources::defineTemplate(
            templatePath(size),
            [&size] {
                const std::optional<VehicleModel> made = takeCarModelledAhead(size.id);
                return buildTrafficCar(size, made ? &*made : nullptr);
            },
            [&size] { modelCarAhead(size); });
    Resources::define<Qzt_AssetPaths>(Qzt_AssetPaths::kPath, listTemplates);
    Resources::define<Qzt_Settings>(Qzt_Settings::kPath, [] { return makeAsset<Qzt_Settings>(); });
    installTrafficDemo();
}

void addTraffic(const town::TownObjects& town, const town::TownPlan& plan, SceneObject& systems) {
    for (size_t index = 0; index < town.trafficLights.size(); ++index)
        addLight(town.trafficLights[index], plan.roadside.trafficLights[index]);
    addRegistry(systems);
    keepJunctionsClear(plan, systems);
    addSpawner(systems);
}

} // namespace content
