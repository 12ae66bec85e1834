/*
 * Switches the scene's traffic on or off, loads the traffic demo scene, and reports how many cars
 * there are, how many jams were undone and how many cars lie overturned.
 */
#include "Commands.h"
#include "Driver.h"
#include "content/traffic/Traffic.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/control/DesengarrafarTrafego.h"

#include <algorithm>

namespace drive {
namespace {

void setTraffic(const Step& step) {
    const int choice = step.choice(0, {"on", "off", "demo"});
    // Handled before the spawner is looked up, so the demo can be loaded from a scene without
    // traffic.
    if (choice == 2) return Scenes::loadNow(content::kTrafficDemoSceneName);
    const Ref<Qzt_TrafficSpawner> spawner = Find::first<Qzt_TrafficSpawner>();
    if (!spawner) throw StepFailed("there is no traffic in this scene");
    spawner->setEnabled(choice == 0);
    if (spawner->enabled()) return;
    // Reached with the spawner off: the cars it had already put out are taken away too.
    for (const Ref<Qzt_CarController>& car : spawner->spawnedTrafficVehicles) spawner->DeactivateVehicle(car);
}

} // namespace

void addTrafficCommands(Driver& driver) {
    driver.addCommand("traffic on|off|demo", setTraffic);
    driver.addField("traffic", [] { return int(KelsaVeiculos::Frota::Trafego().size()); });
    driver.addField("unjammed", [] { return *KelsaVeiculos::DesengarrafarTrafego::Desfeitos; });
    // Cars tilted past the 70 degrees at which they right themselves.
    driver.addField("overturned", [] {
        // The height of the car's unit up vector is the cosine of its tilt: 80 degrees gives 0.17,
        // under the 0.34 of 70 degrees, and counts; 60 gives 0.5 and does not.
        return int(std::ranges::count_if(KelsaVeiculos::Frota::Trafego(),
                                         [](const auto& car) { return car->transform()->up().y < math::cosDeg(70); }));
    });
}

} // namespace drive
