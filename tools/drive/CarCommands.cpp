#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/Frota.h"

namespace drive {
namespace {

Ref<Vekt_CarController> drivenCar() {
    const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
    return manager ? manager->activePlayerVehicle : nullptr;
}

Vec3 middleOf(const Vekt_Axle& axle) {
    return (axle.leftWheelCollider->transform()->position() + axle.rightWheelCollider->transform()->position()) / 2;
}

class CruisedCar : public CruisedVehicle {
public:
    explicit CruisedCar(Ref<Vekt_CarController> car) : m_car(car) {}

    std::optional<Pose> pose() const override {
        if (!m_car || drivenCar() != m_car) return std::nullopt;
        return Pose{middleOf(*m_car->RearAxle()), m_car->transform()->rotation()};
    }
    float speed() const override { return m_car->speed / 3.6f; }
    float grip() const override { return 4; }
    float steeringFor(float curvature) const override {
        const float wheelbase = distance(middleOf(*m_car->FrontAxle()), middleOf(*m_car->RearAxle()));
        return math::clamp(math::atan2Deg(curvature * wheelbase, 1) / lock(), -1, 1);
    }
    float steering() const override { return m_car->steerAngle / lock(); }
    float rpm() const override { return m_car->engineRPM; }
    int gear() const override { return m_car->reversingNow ? -1 : m_car->NGearNow ? 0 : m_car->currentGear + 1; }

private:
    float lock() const { return m_car->FrontAxle()->maxSteerAngle; }

    Ref<Vekt_CarController> m_car;
};

void crashShot(const Step&) {
    if (!Vekt::TriggerCrashCam()) throw StepFailed("no crash shot: no car, no car camera or no free view");
}

void photoMode(const Step& step) {
    switch (step.choice(0, {"on", "off", "cycle", "capture"})) {
    case 0: Vekt::EnterPhotoMode(); break;
    case 1: Vekt::ExitPhotoMode(); break;
    case 2: Vekt::CyclePhotoCameraMode(); break;
    default: Vekt::CapturePhoto(); break;
    }
}

} // namespace

void addCarCommands(Driver& driver) {
    driver.addCommand("crashshot", crashShot);
    driver.addCommand("photomode on|off|cycle|capture", photoMode);
    driver.addField("carcam", []() -> Json {
        const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
        if (Vekt_PhotoMode::IsActive()) return Vekt_PhotoMode::Instance()->CurrentModeName();
        if (!manager || !manager->activePlayerCamera) return Json();
        return int(manager->activePlayerCamera->cameraMode);
    });
    cruiseSources().vehicles.push_back([]() -> std::unique_ptr<CruisedVehicle> {
        const Ref<Vekt_CarController> car = drivenCar();
        return car ? std::make_unique<CruisedCar>(car) : nullptr;
    });
}

} // namespace drive
