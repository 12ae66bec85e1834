#pragma once

#include "engine/physics/Physics.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/car_bridge/CambioDsgDoCarro.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "support/GameTest.h"

/// One of the game's own cars, on a very large flat road.
class CarTest : public GameTest {
protected:
    CarTest() {
        startInEmptyCity([this] {
            road = SceneObject::create("Road")->add<BoxCollider>();
            road->setCenter({0, -1, 0});
            road->setSize({20000, 2, 20000});
        });
    }

    /// Without the drive source, which keeps a car with nobody in it dead, and with its plain gearbox.
    static Ref<Vekt_CarController> templateOf(std::string_view id) {
        const Ref<SceneObject> original = Resources::loadTemplate("Veiculos/" + std::string(id));
        destroyNow(original->get<KelsaCarIntegration::VektDriveSource>());
        destroyNow(original->get<KelsaCarIntegration::CambioDsgDoCarro>());
        return original->get<Vekt_CarController>();
    }

    /// Makes it the player's, and lets it settle on its springs.
    void spawn(std::string_view id, bool running = true) {
        const Ref<Vekt_CarController> original = templateOf(id);
        const float hubHeight = original->getInChildren<WheelCollider>(Inactive::Include)->transform()->position().y;
        car = Vekt::SpawnVkt(original, {5, 0.6f - hubHeight, 5}, {}, true, true, running);
        run(1.5);
    }

    void drive(const Vekt_Inputs& commands) { car->Inputs()->OverrideInputs(commands); }

    bool reach(float kmh, double seconds = 60) {
        drive({.throttleInput = 1});
        return runUntil([&] { return car->speed >= kmh; }, seconds);
    }

    /// Holds a speed and a steering input, and calls `watch` after each frame.
    void hold(
        float kmh, float steer, double seconds, const std::function<void()>& watch = [] {}) {
        for (int i = 0; i < seconds / kFrame; ++i) {
            drive({.throttleInput = math::clamp01((kmh - car->speed) / 4), .steerInput = steer});
            frame();
            watch();
        }
    }

    Vec3 position() const { return car->Rigid()->position(); }
    float roll() const { return math::abs(math::deltaAngle(0, car->transform()->eulerAngles().z)); }
    /// Degrees between where it points and where it goes.
    float slide() const { return angle(car->transform()->forward().flat(), car->Rigid()->velocity().flat()); }

    template <class Addon> Ref<Addon> addAddon() {
        return SceneObject::create("Add-on", car->OtherAddonsManager())->add<Addon>();
    }

    Ref<BoxCollider> road;
    Ref<Vekt_CarController> car;
};
