#include "content/cars/CarTemplates.h"

#include "content/cars/CarModels.h"
#include "content/cars/driving/CarAssets.h"
#include "content/cars/driving/CarCustomization.h"
#include "content/cars/driving/CarDamage.h"
#include "content/cars/driving/CarDriver.h"
#include "content/cars/driving/CarRig.h"
#include "content/cars/driving/CarScreens.h"
#include "content/vehicles/Assembly.h"
#include "engine/Prelude.h"
#include "game/car/effects/Vekt_Particles.h"

namespace content {

namespace {

constexpr float kNearDistance = 45;

/// The test car is the saloon with every damage feature and the customiser on.
constexpr std::string_view kTestCarBase = "vizoduvo";

Ref<SceneObject> buildCar(const CarDimensions& size, bool fullyFitted = false) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    const Ref<SceneObject> model = buildCarModel(size, root.get());
    fitCarRig(size, *root, *model);
    fitCarDriver(size, *root, *model);
    // Last, so that it finds the lamps of both.
    fitCarDamage(size, *root, *model, fullyFitted);
    if (fullyFitted) {
        fitCarCustomization(size, *root, *model);
        SceneObject::create("Telas", root.get())->add<TestCarScreens>();
        root->getInChildren<Vekt_Particles>()->enableDamageSmoke = true;
    }
    return root;
}

} // namespace

Ref<SceneObject> buildCarModel(const CarDimensions& size, const SceneEntity* parent) {
    return buildCarModel(size, modelCar(size), parent);
}

Ref<SceneObject> buildCarModel(const CarDimensions& size, const VehicleModel& model, const SceneEntity* parent) {
    return assemble(model, std::string(size.id) + "_modelo", parent, kNearDistance);
}

void installCars() {
    installCarAssets();
    for (const CarDimensions& size : allCars()) {
        Resources::defineTemplate("Veiculos/" + std::string(size.id), [&size] { return buildCar(size); });
        if (size.id == kTestCarBase)
            Resources::defineTemplate(kFullyFittedTestCar, [&size] { return buildCar(size, true); });
    }
}

} // namespace content
