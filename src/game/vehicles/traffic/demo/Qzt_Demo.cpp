/*
 * Ties the widgets of a traffic trial scene to the shared spawner, the listed cars and the time
 * scale. Once traffic exists, the demo camera picks a target and that target's controller becomes
 * the watched car. Each update then shows its pedals, while the widget operations write straight
 * into the spawner or the cars.
 */
#include "game/vehicles/traffic/demo/Qzt_Demo.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/demo/Qzt_DemoCamera.h"

namespace {

constexpr int kStressedVehicles = 200;
constexpr int kRelaxedVehicles = 20;

Ref<Qzt_TrafficSpawner> spawner() {
    return Qzt_SceneManager::Instance()->spawner;
}

} // namespace

void Qzt_Demo::onCreate() {
    if (!demoCamera) demoCamera = Find::first<Qzt_DemoCamera>();
}

Routine Qzt_Demo::onStart() {
    auto traffic = Qzt_DemoCamera::WaitForTraffic();
    co_await traffic;
    Change();
    // The slider takes the scale already in force, since ResetScene loads the scene without
    // touching it.
    if (timeScaleSlider) timeScaleSlider->setValueSilently(Time::scale());
}

void Qzt_Demo::Change() {
    if (!demoCamera) return;
    demoCamera->PickRandomVehicle();
    // Read again after every pick; a null target clears the car, and DisplayUI then stops before
    // the pedals.
    carController = demoCamera->targetVehicle ? demoCamera->targetVehicle->get<Qzt_CarController>() : nullptr;
}

void Qzt_Demo::DisplayUI() {
    const size_t awake = Qzt_SceneManager::Instance()->allVehicles.size();
    if (trafficCounter) trafficCounter->setText(fmt::format("Vehicles: {}", awake));
    if (!carController) return;
    if (throttle) throttle->setValueSilently(carController->throttleInput);
    if (brake) brake->setValueSilently(carController->brakeInput);
    if (clutch) clutch->setValueSilently(carController->clutchInput);
}

void Qzt_Demo::SetIntensity(const Slider& slider) {
    if (spawner()) spawner()->maximumActiveVehicles = math::toInt(slider.value());
    // Active only at the slider's top end: with a maximum of 200, 199 switches it off.
    if (stressButton) stressButton->setActive(slider.value() >= slider.maximum());
}

void Qzt_Demo::SetStressTest() {
    if (!spawner()) return;
    // A reference, so the assignment below changes the spawner itself: 20 or 150 becomes 200, and
    // 200 or more becomes 20.
    int& most = spawner()->maximumActiveVehicles;
    most = most < kStressedVehicles ? kStressedVehicles : kRelaxedVehicles;
}

void Qzt_Demo::SetRadius(const Slider& slider) {
    if (spawner()) spawner()->radius = std::trunc(slider.value());
}

void Qzt_Demo::SetSpawnBehindCamera(const Toggle& toggle) {
    if (spawner()) spawner()->dontSpawnBehindCamera = toggle.isOn();
}

void Qzt_Demo::SetDisableBehindCamera(const Toggle& toggle) {
    if (spawner()) spawner()->disableVehiclesBehindCamera = toggle.isOn();
}

void Qzt_Demo::SetOptimization(const Toggle& toggle) {
    // Reaches only the cars listed at this moment.
    for (const Ref<Qzt_CarController>& car : Qzt_SceneManager::Instance()->allVehicles)
        if (car) car->optimization = toggle.isOn();
}

void Qzt_Demo::SetTimescale(const Slider& slider) {
    Time::setScale(slider.value());
}

void Qzt_Demo::ResetScene() {
    Scenes::load(Scenes::active().name());
}
