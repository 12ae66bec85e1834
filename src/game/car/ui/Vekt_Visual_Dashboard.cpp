/*
 * Each update turns the car's steer angle, engine speed, road speed and low-beam state into
 * rotations of the wheel and needles and into the brightness of the cabin lamps. Rotations start
 * from a stored rest pose, so errors do not add up from frame to frame. The dials take theirs in
 * onStart, which must therefore run before the first update.
 */
#include "game/car/ui/Vekt_Visual_Dashboard.h"

#include "engine/core/Text.h"
#include "engine/render/Light.h"
#include "engine/ui/Label.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/lights/Vekt_Lights.h"

namespace {

Vec3 axisOf(int axis) {
    return axis == 0 ? Vec3::right() : axis == 1 ? Vec3::up() : Vec3::forward();
}

} // namespace

void Vekt_Visual_Dashboard::RPMDial::Init() {
    if (dial) dialOrgRotation = dial->transform()->localRotation();
}

void Vekt_Visual_Dashboard::RPMDial::Update(float value) {
    const int axis = rotateAround == RotateAround::X ? 0 : rotateAround == RotateAround::Y ? 1 : 2;
    // The minus sign turns the needle backwards about its axis: at the default multiplier 0.05, a
    // value of 3000 gives -150 degrees from rest. The dial must exist here; Dials() tests it
    // first.
    dial->transform()->setLocalRotation(dialOrgRotation * Quat::angleAxis(-multiplier * value, axisOf(axis)));
    if (text) text->setText(text::number(value, "F0"));
}

void Vekt_Visual_Dashboard::InteriorLight::Init() {
    // The engine draws every light per pixel, so there is no mode to hand on.
}

void Vekt_Visual_Dashboard::InteriorLight::Update(bool on) {
    if (!lightSource) return;
    if (!lightSource->enabled()) lightSource->setEnabled(true);
    lightSource->intensity = on ? intensity : 0;
}

void Vekt_Visual_Dashboard::onStart() {
    rPMDial.Init();
    speedDial.Init();
    for (InteriorLight& light : interiorLights) {
        // A lamp left near zero would stay dark even when switched on, so it falls back to full
        // intensity.
        if (light.intensity < 0.01f) light.intensity = 1;
        light.Init();
    }
}

void Vekt_Visual_Dashboard::onUpdate() {
    SteeringWheel();
    Dials();
    Lights();
}

void Vekt_Visual_Dashboard::SteeringWheel() {
    const Ref<Vekt_CarController> car = CarController();
    if (!steeringWheel || !car) return;
    if (m_capturedWheel != steeringWheel) {
        orgSteeringWheelRot = steeringWheel->localRotation();
        m_capturedWheel = steeringWheel;
    }
    const int axis = int(steeringWheelRotateAround);
    const Quat target =
        axis >= 0 && axis <= 2
            ? orgSteeringWheelRot * Quat::angleAxis(car->steerAngle * steeringAngleMultiplier, -axisOf(axis))
            : orgSteeringWheelRot;
    // The wheel covers a share of the remaining angle: with smoother 5 and a 0.02 s frame, 0.02 *
    // 5 * 3 = 0.3. The clamp stops a long frame from overshooting.
    steeringWheel->setLocalRotation(
        slerp(steeringWheel->localRotation(), target, math::clamp01(Time::delta() * steeringAngleSmoother * 3)));
}

void Vekt_Visual_Dashboard::Dials() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    if (rPMDial.dial) rPMDial.Update(car->engineRPM);
    if (speedDial.dial) speedDial.Update(car->absoluteSpeed());
}

void Vekt_Visual_Dashboard::Lights() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Lights> lights = car ? car->Lights() : nullptr;
    if (!lights) return;
    for (InteriorLight& light : interiorLights) light.Update(lights->lowBeamHeadlights);
}
