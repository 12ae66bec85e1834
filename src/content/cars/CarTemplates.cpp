#include "content/cars/CarTemplates.h"

#include "content/cars/CarModels.h"
#include "content/cars/driving/CarAssets.h"
#include "content/cars/driving/CarCustomization.h"
#include "content/cars/driving/CarDamage.h"
#include "content/cars/driving/CarDriver.h"
#include "content/cars/driving/CarRig.h"
#include "content/cars/driving/CarScreens.h"
#include "content/cars/driving/CarTuning.h"
#include "content/vehicles/Assembly.h"
#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/effects/Vekt_Particles.h"

#include <map>
#include <mutex>

namespace content {

namespace {

constexpr float kNearDistance = 45;

/// The test car is the saloon with every damage feature and the customiser on.
constexpr std::string_view kTestCarBase = "vizoduvo";

/// Cars modelled on a worker before their templates are built; each recipe takes its own.
struct ModelledAhead {
    std::mutex mutex;
    std::map<std::string, VehicleModel, std::less<>> models;
};

ModelledAhead& modelledAhead() {
    static ModelledAhead ahead;
    return ahead;
}

/// The same model either way: modelling is a function of the car's dimensions alone.
VehicleModel takeModel(const CarDimensions& size) {
    if (std::optional<VehicleModel> made = takeCarModelledAhead(size.id)) return *std::move(made);
    return modelCar(size);
}

Ref<SceneObject> buildCar(const CarDimensions& size, bool fullyFitted = false) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    const Ref<SceneObject> model = buildCarModel(size, takeModel(size), root.get());
    fitCarRig(size, fullyFitted ? testCarTuning() : carTuning(size.id), *root, *model);
    fitCarDriver(size, *root, *model);
    // Last, so that it finds the lamps of both.
    fitCarDamage(size, *root, *model, fullyFitted);
    if (fullyFitted) {
        fitCarCustomization(size, *root, *model);
        SceneObject::create("Telas", root.get())->add<TestCarScreens>();
        root->getInChildren<Vekt_Particles>()->enableDamageSmoke = true;
        // Its rev limiter crackles at each cut, as the bikes' does.
        root->getInChildren<Vekt_Audio>()->limiterSound.audioClips = Resources::loadAll<SoundClip>("EstalosDoCorte");
        // Every view of the camera works on it: the hood view looks out from just ahead of the windscreen's foot.
        const Ref<SceneObject> hood = SceneObject::create("Vekt_HoodCamera", root.get());
        hood->transform()->setLocalPosition(size.toCar({0, size.waist + 0.12f, size.cabinFrontZ + 0.15f}));
        hood->add<Vekt_HoodCamera>();
        // The wheel view low by the driver's rear wing, along the flank, where the driver's seat would put it: the
        // demo scenes' copies have no seat to do so.
        const Vec3 eye = size.toCar({-(size.halfWidth + 0.25f), 0.55f, size.rearZ + 0.1f});
        const Ref<SceneObject> wheel = SceneObject::create("Vekt_WheelCamera", root.get());
        wheel->transform()->setLocalPose(eye, Quat::look(size.toCar({0, 0.3f, size.frontAxleZ}) - eye));
        wheel->add<Vekt_WheelCamera>();
    }
    return root;
}

} // namespace

Ref<SceneObject> buildCarModel(const CarDimensions& size, const SceneEntity* parent) {
    return buildCarModel(size, modelCar(size), parent);
}

Ref<SceneObject> buildCarModel(const CarDimensions& size, const VehicleModel& model, const SceneEntity* parent) {
    return assemble(model, std::string(size.id) + "_modelo", parent, kNearDistance, kTrafficMiddleDistance);
}

void modelCarAhead(std::string_view id) {
    modelCarAhead(carDimensions(id));
}

void modelCarAhead(const CarDimensions& size) {
    VehicleModel model = modelCar(size);
    const std::scoped_lock lock(modelledAhead().mutex);
    modelledAhead().models.insert_or_assign(std::string(size.id), std::move(model));
}

std::optional<VehicleModel> takeCarModelledAhead(std::string_view id) {
    const std::scoped_lock lock(modelledAhead().mutex);
    if (auto found = modelledAhead().models.extract(std::string(id))) return std::move(found.mapped());
    return std::nullopt;
}

void forgetCarModelledAhead(std::string_view id) {
    const std::scoped_lock lock(modelledAhead().mutex);
    if (const auto found = modelledAhead().models.find(id); found != modelledAhead().models.end())
        modelledAhead().models.erase(found);
}

void installCars() {
    installCarAssets();
    for (const CarDimensions& size : allCars()) {
        // Modelling takes most of a car's recipe (35 ms for the cargo van): it is done beside the game.
        Resources::defineTemplate(
            "Veiculos/" + std::string(size.id), [&size] { return buildCar(size); },
            [&size] { modelCarAhead(size.id); });
        if (size.id == kTestCarBase)
            Resources::defineTemplate(kFullyFittedTestCar, [&size] { return buildCar(size, true); });
    }
}

} // namespace content
