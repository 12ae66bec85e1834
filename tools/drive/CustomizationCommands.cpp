/*
 * Gives a drive script a new test car with the player at the wheel, and fields that read what the
 * driven car is fitted with. The command places the player and the car itself, then goes through
 * the Driver's own script lines and frames for getting in. The readings look the driven car up
 * each time they run, so they follow a change of car.
 */
#include "Commands.h"
#include "Driver.h"
#include "Lanes.h"

#include "content/cars/driving/CarDamage.h"
#include "engine/core/Json.h"
#include "engine/physics/WheelCollider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/vehicles/Frota.h"

namespace drive {
namespace {

using KelsaBikeIntegration::BikeDrive;

constexpr float kSecondsToGetIn = 10;

// A missing manager, car or customizer comes out as null, so callers have one test to make.
Ref<Vekt_Customizer> drivenCustomizer() {
    const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
    const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
    return car ? car->Customizer() : nullptr;
}

/// The car with every feature, on the nearest lane; the player gets in by the driver's door.
void testCar(Driver& driver) {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    const Ref<SceneObject> original = Resources::loadTemplate(content::kFullyFittedTestCar);
    const float hub = original->getInChildren<WheelCollider>(Inactive::Include)->transform()->position().y;
    onfoot::CharacterMotor& player = drive->Locomocao();
    const Pose lane = nearestLane(player.position());
    const Ref<SceneObject> previous = drive->isActive() ? drive->Fonte() : nullptr;
    // The car is cloned at the lane's own pose with this same rotation, so the player stands three
    // units to its side, facing as it does.
    player.place(lane.transformPoint({-3, 0.3f, 0}), lane.rotation);
    // A second one brings a new car, as a new session would: the old one goes.
    destroyNow(previous);
    // Puts the measured wheel 0.6 above the lane when the template's root is at height 0: a hub of
    // 0.35 raises the root by 0.25.
    clone(original.get(), lane.position + Vec3::up() * (0.6f - hub), lane.rotation);
    driver.run(1);
    driver.execute("door left");
    driver.execute("key F");
    if (!driver.runUntil([&] { return drive->state() == onfoot::DriveState::Driving; }, kSecondsToGetIn))
        throw StepFailed("the player did not get into the test car");
    driver.run(1);
}

} // namespace

void addCustomizationCommands(Driver& driver) {
    driver.addCommand("testcar", [&driver](const Step&) { testCar(driver); });
    // From the driven car's loadout, as it would be stored.
    const auto loadoutField = [&driver](const char* name, int Vekt_CustomizationLoadout::*field) {
        // Captures the member pointer by value, since the reading runs after this call has
        // returned.
        driver.addField(name, [field]() -> Json {
            const Ref<Vekt_Customizer> customizer = drivenCustomizer();
            return customizer ? Json(customizer->GetLoadout().*field) : Json();
        });
    };
    loadoutField("carengine", &Vekt_CustomizationLoadout::engineLevel);
    loadoutField("carspoiler", &Vekt_CustomizationLoadout::spoiler);
    loadoutField("carwheels", &Vekt_CustomizationLoadout::wheel);
    driver.addField("carpainted", []() -> Json {
        const Ref<Vekt_Customizer> customizer = drivenCustomizer();
        return customizer ? Json(!Vekt_CustomizationLoadout::IsUnpainted(customizer->GetLoadout().paint)) : Json();
    });
}

} // namespace drive
