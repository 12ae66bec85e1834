/*
 * Waits for traffic, picks a target and follows it from behind and above, at a distance taken from
 * the target's size.
 */
#include "game/vehicles/traffic/demo/Qzt_DemoCamera.h"

#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_GetBounds.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"

Routine Qzt_DemoCamera::WaitForTraffic() {
    while (Qzt_SceneManager::Instance()->allVehicles.empty()) co_await nextFrame();
}

Routine Qzt_DemoCamera::onStart() {
    auto traffic = WaitForTraffic();
    co_await traffic;
    if (pickRandomVehicleOnStart) PickRandomVehicle();
}

void Qzt_DemoCamera::PickRandomVehicle() {
    // A copy, because the erasing below must not take cars out of the manager's own list.
    std::vector<Ref<Qzt_CarController>> cars = Qzt_SceneManager::Instance()->allVehicles;
    std::erase_if(cars, [this](const auto& car) { return !car || car->transform() == targetVehicle; });
    if (!cars.empty()) SetTarget(cars[Random::rangeInt(0, int(cars.size()))]->transform());
}

void Qzt_DemoCamera::SetTarget(Ref<Transform> target) {
    constexpr float kHeightPerDistance = 0.35f;
    targetVehicle = target;
    if (!target || !autoCalculateDistanceAndHeight) return;
    // The box's diagonal: a car 2 wide, 1.5 high and 6 long gives distance 6.5 and height 2.275.
    distance = Qzt_GetBounds::GetBounds(*target).value_or(Bounds()).size().length();
    height = kHeightPerDistance * distance;
}

void Qzt_DemoCamera::onLateUpdate() {
    if (!targetVehicle) return;
    const Vec3 target = targetVehicle->position();
    // The up direction is the camera's own, read before lookAt turns it for this frame.
    transform()->setPosition(target - targetVehicle->forward() * distance + transform()->up() * height);
    transform()->lookAt(target);
}
