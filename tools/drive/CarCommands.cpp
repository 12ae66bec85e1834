/*
 * Reports the state of the player's car as fields, offers the car to the cruise commands, and runs
 * the crash shot, photo mode and overturn commands. Two lookups serve these. Fields go through
 * readCar, which falls back on the last car read, while cruising and overturning go through
 * drivenCar and so stop working once the car is left. Most fields are built by addCarField, which
 * deals with the missing car, so that a reader passed to it can count on having one.
 */
#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_BodyTilt.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/Frota.h"

namespace drive {
namespace {

// The result is null both without a car manager and when the manager has no active player vehicle.
Ref<Vekt_CarController> drivenCar() {
    const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
    return manager ? manager->activePlayerVehicle : nullptr;
}

/// The car driven now, else the one driven last, so that a car just left can still be read.
Static<Ref<Vekt_CarController>> s_lastCar;

Ref<Vekt_CarController> readCar() {
    // The car is noted at the moment of a reading, so the car returned after leaving is the last
    // one that some field was read from while it was driven.
    if (const Ref<Vekt_CarController> car = drivenCar()) *s_lastCar = car;
    return *s_lastCar;
}

/// Adds a field that reads the driven or last driven car, and is null without one.
void addCarField(Driver& driver, const char* name, std::function<Json(Vekt_CarController&)> read) {
    // The reader is captured by value because the field is called long after this function has
    // returned.
    driver.addField(name, [read]() -> Json {
        const Ref<Vekt_CarController> car = readCar();
        return car ? read(*car) : Json();
    });
}

/// Degrees the body is leant by its tilt, the larger of roll and pitch.
float tiltOf(Vekt_CarController& car) {
    // A car without the addons manager or without the tilt addon counts as not leaning, so it
    // reads 0 and not null.
    const Ref<Vekt_BodyTilt> tilt = car.OtherAddonsManager() ? car.OtherAddonsManager()->BodyTilt() : nullptr;
    if (!tilt) return 0;
    const Vec3 euler = tilt->_tiltRoot()->localEulerAngles();
    // Euler angles may come as 0 to 360, so a small lean the other way looks large: 350 becomes
    // -10 and then 10. Without this, the larger of roll and pitch would be wrong for one of the
    // two directions.
    const auto signedDegrees = [](float degrees) { return math::abs(degrees > 180 ? degrees - 360 : degrees); };
    return math::max(signedDegrees(euler.x), signedDegrees(euler.z));
}

// Takes the largest slip of any wheel, forward or sideways, without its sign: -0.6 sideways beats
// 0.4 forward. Missing wheels are passed over, and a car with none reads 0.
float mostSlip(Vekt_CarController& car) {
    float most = 0;
    for (const Ref<Vekt_WheelCollider>& wheel : car.AllWheelColliders())
        if (wheel) most = math::max(most, math::max(math::abs(wheel->ForwardSlip()), math::abs(wheel->SidewaysSlip())));
    return most;
}

bool anySkidding(Vekt_CarController& car) {
    for (const Ref<Vekt_WheelCollider>& wheel : car.AllWheelColliders())
        if (wheel && wheel->isSkidding) return true;
    return false;
}

// Needs both wheel colliders of the axle to be there. CruisedCar uses it for its pose and its
// wheelbase, so the two are measured from the same points.
Vec3 middleOf(const Vekt_Axle& axle) {
    return (axle.leftWheelCollider->transform()->position() + axle.rightWheelCollider->transform()->position()) / 2;
}

// Shows one car to the cruise code in its common terms. The position is the middle of the rear
// axle, the point for which the steering formula below holds. An empty pose means the car is no
// longer the driven one, and the other readings take the car and its axles for granted.
class CruisedCar : public CruisedVehicle {
public:
    explicit CruisedCar(Ref<Vekt_CarController> car) : m_car(car) {}

    std::optional<Pose> pose() const override {
        if (!m_car || drivenCar() != m_car) return std::nullopt;
        return Pose{middleOf(*m_car->RearAxle()), m_car->transform()->rotation()};
    }
    // The controller keeps its speed in km/h and the cruise code is given m/s: 72 becomes 20.
    float speed() const override { return m_car->speed / 3.6f; }
    float grip() const override { return 4; }
    float steeringFor(float curvature) const override {
        const float wheelbase = distance(middleOf(*m_car->FrontAxle()), middleOf(*m_car->RearAxle()));
        // The wheel angle for the curve as a share of full lock, held within -1 and 1. A curvature
        // of 0.1 with a wheelbase of 2.5 needs about 14 degrees, which is 0.4 of a 35 degree lock.
        // A sharper curve than the car can take gives full lock.
        return math::clamp(math::atan2Deg(curvature * wheelbase, 1) / lock(), -1, 1);
    }
    float steering() const override { return m_car->steerAngle / lock(); }
    float rpm() const override { return m_car->engineRPM; }
    // Reverse is asked first, then neutral. The controller counts forward gears from zero, so its
    // gear 0 is reported as 1 and leaves 0 free to mean neutral.
    int gear() const override { return m_car->reversingNow ? -1 : m_car->NGearNow ? 0 : m_car->currentGear + 1; }
    bool brakesToAStand() const override { return true; }

private:
    float lock() const { return m_car->FrontAxle()->maxSteerAngle; }

    Ref<Vekt_CarController> m_car;
};

void crashShot(const Step&) {
    if (!Vekt::TriggerCrashCam()) throw StepFailed("no crash shot: no car, no car camera or no free view");
}

void photoMode(const Step& step) {
    // The cases follow the order of the words in the list, so a word added there needs its case at
    // the same place; the last one, "capture", is the default.
    switch (step.choice(0, {"on", "off", "cycle", "capture"})) {
    case 0: Vekt::EnterPhotoMode(); break;
    case 1: Vekt::ExitPhotoMode(); break;
    case 2: Vekt::CyclePhotoCameraMode(); break;
    default: Vekt::CapturePhoto(); break;
    }
}

/// Lays the driven car on its roof where it stands, to see it righted.
void overturn(const Step&) {
    const Ref<Vekt_CarController> car = drivenCar();
    if (!car) throw StepFailed("no car is driven");
    // Lifted 1.2 m first, so that the roof has room to turn under the body. Only the heading is
    // kept: pitch is dropped and roll set to 180.
    const Vec3 at = car->transform()->position() + Vec3::up() * 1.2f;
    Vekt::Transport(car, at, Quat::euler(0, car->transform()->eulerAngles().y, 180));
}

} // namespace

void addCarCommands(Driver& driver) {
    driver.addCommand("crashshot", crashShot);
    driver.addCommand("caroverturn", overturn);
    driver.addCommand("photomode on|off|cycle|capture", photoMode);
    driver.addField("carcam", []() -> Json {
        const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
        // Photo mode is asked first, so its mode name wins over the car camera. The field is
        // therefore a text in photo mode, a number with the car camera, and null with neither.
        if (Vekt_PhotoMode::IsActive()) return Vekt_PhotoMode::Instance()->CurrentModeName();
        if (!manager || !manager->activePlayerCamera) return Json();
        return int(manager->activePlayerCamera->cameraMode);
    });
    addCarField(driver, "carsteer", [](Vekt_CarController& car) -> Json { return car.steerAngle; });
    addCarField(driver, "cartilt", [](Vekt_CarController& car) -> Json { return tiltOf(car); });
    addCarField(driver, "carslip", [](Vekt_CarController& car) -> Json { return mostSlip(car); });
    addCarField(driver, "carskid", [](Vekt_CarController& car) -> Json { return anySkidding(car); });
    addCarField(driver, "carhandbrake", [](Vekt_CarController& car) -> Json { return car.handbrakeInput_V; });
    addCarField(driver, "carthrottle", [](Vekt_CarController& car) -> Json { return car.throttleInput_V; });
    // The lamp switches, as the lamps read them; "carblink" is whether an indicator is lit at this instant.
    const auto lampField = [&driver](const char* name, std::function<bool(const Vekt_Lights&)> read) {
        // Null here means either no car or a car without lights, which keeps it apart from a lamp
        // that is off.
        addCarField(driver, name, [read](Vekt_CarController& car) -> Json {
            return car.Lights() ? Json(read(*car.Lights())) : Json();
        });
    };
    lampField("carlowbeam", [](const Vekt_Lights& lights) { return lights.lowBeamHeadlights; });
    lampField("carbrakelamp", [](const Vekt_Lights& lights) { return lights.brakeLights; });
    lampField("carreverselamp", [](const Vekt_Lights& lights) { return lights.reverseLights; });
    // Left, right and hazard all share one timer, and the lamp counts as lit in the part of the
    // cycle below 0.5. An indicator that is switched on thus reads true and false by turns.
    lampField("carblink", [](const Vekt_Lights& lights) {
        return (lights.indicatorsLeft || lights.indicatorsRight || lights.indicatorsAll) &&
               lights.indicatorTimer < 0.5f;
    });
    // Seconds a shift takes, and whether one is under way.
    addCarField(driver, "carshifttime", [](Vekt_CarController& car) -> Json {
        return car.Gearbox() ? Json(car.Gearbox()->shiftingTime) : Json();
    });
    addCarField(driver, "carshifting", [](Vekt_CarController& car) -> Json {
        return car.Gearbox() ? Json(car.Gearbox()->shiftingNow) : Json();
    });
    // Whether a tail pipe is popping now.
    addCarField(driver, "carpops", [](Vekt_CarController& car) -> Json {
        const Ref<Vekt_Exhausts> pipes = car.OtherAddonsManager() ? car.OtherAddonsManager()->Exhausts() : nullptr;
        // A car without exhausts reads false, not null.
        return pipes && std::ranges::any_of(pipes->Exhaust(), [](const auto& pipe) { return pipe && pipe->popping; });
    });
    addCarField(driver, "carupright", [](Vekt_CarController& car) -> Json {
        // Degrees between the car's up and the world's: 0 upright, 90 on its side, 180 on its
        // roof. The clamp matters because rounding can push the value just past 1, where the
        // arccosine has no result.
        return math::acosDeg(math::clamp(car.transform()->up().y, -1, 1));
    });
    cruiseSources().vehicles.push_back([]() -> std::unique_ptr<CruisedVehicle> {
        // Uses drivenCar and not readCar, since a car already left must not be offered for
        // cruising.
        const Ref<Vekt_CarController> car = drivenCar();
        return car ? std::make_unique<CruisedCar>(car) : nullptr;
    });
}

} // namespace drive
