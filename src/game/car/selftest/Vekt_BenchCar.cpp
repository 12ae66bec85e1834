/*
 * Spawns, resets, drives and reads the car under test, and draws the panel parts the benches
 * share. The functions keep no state: the caller owns the car, the selected index and the styles
 * and passes them in. An override lasts from Override until Release, which Reset calls too, so a
 * car that was set back answers to its own inputs. Readings travel in a `Wheels` table, where one
 * index means the same wheel in the sampling and in the drawing.
 */
#include "game/car/selftest/Vekt_BenchCar.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>

namespace Vekt_BenchCar {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kSpawnLift = 0.5f;

// What cannot be read keeps the 0 that `Wheels` starts with. The slips come from the car's own
// wheel part and the torques from the engine's collider, so a wheel without a collider still
// reports its slips.
void ReadWheel(Wheels& wheels, size_t index, const Ref<Vekt_WheelCollider>& wheel) {
    if (!wheel) return;
    wheels.forwardSlip[index] = wheel->ForwardSlip();
    wheels.sidewaysSlip[index] = wheel->SidewaysSlip();
    if (const Ref<WheelCollider> collider = wheel->WheelCollider()) {
        wheels.brakeTorque[index] = collider->brakeTorque();
        wheels.motorTorque[index] = collider->motorTorque();
    }
}

} // namespace

std::pair<Vec3, Quat> SpawnPose(const Ref<Transform>& spawnPoint) {
    // Lifted along the world's up, not the point's own, so a tilted spawn point does not shift the
    // car sideways.
    const Vec3 position = (spawnPoint ? spawnPoint->position() : Vec3(0, 1, 0)) + Vec3::up() * kSpawnLift;
    return {position, spawnPoint ? spawnPoint->rotation() : Quat::identity()};
}

// The optional is empty only when there was no list to spawn from. The player car is then
// untouched, and a caller can keep the one it holds.
std::optional<Ref<Vekt_CarController>> Spawn(int& selectedIndex, const Ref<Transform>& spawnPoint,
                                             const Ref<Vekt_SceneManager>& manager) {
    const Asset<Vekt_DemoVehicles> list = Vekt_DemoVehicles::Instance();
    if (!list || list->vehicles.empty()) return std::nullopt;
    // Written back to the caller: with 5 vehicles, an index of 9 becomes 4. The test for an empty
    // list has to come first, as the upper bound would otherwise be -1, below the lower one.
    selectedIndex = std::clamp(selectedIndex, 0, int(list->vehicles.size()) - 1);
    const auto [position, rotation] = SpawnPose(spawnPoint);
    if (manager) {
        if (const Ref<Vekt_CarController> player = manager->activePlayerVehicle) {
            // Deregistered while it still exists. `player` was read beforehand, so destroying it
            // does not depend on what the manager's field holds afterwards.
            Vekt::DeRegisterPlayerVehicle();
            destroy(player->object());
        }
    }
    return Vekt::SpawnVkt(list->vehicles[size_t(selectedIndex)], position, rotation, true, true, true);
}

void Reset(const Ref<Vekt_CarController>& car, const Ref<Transform>& spawnPoint) {
    if (!car) return;
    const auto [position, rotation] = SpawnPose(spawnPoint);
    car->transform()->setPosition(position);
    car->transform()->setRotation(rotation);
    if (const Ref<RigidBody> body = car->Rigid()) {
        // Moving the transform does not take away the body's motion; without this the car would
        // leave the spawn pose at its old speed and spin.
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    Release(car);
}

void Override(const Ref<Vekt_CarController>& car, float throttle, float brake, float steer, float handbrake) {
    if (!car) return;
    const Ref<Vekt_Input> input = car->Inputs();
    if (!input) return;
    // The clutch and nos commands are not set here and keep the defaults of `Vekt_Inputs`.
    Vekt_Inputs commands;
    commands.throttleInput = throttle;
    commands.brakeInput = brake;
    commands.steerInput = steer;
    commands.handbrakeInput = handbrake;
    input->OverrideInputs(commands);
}

void Release(const Ref<Vekt_CarController>& car) {
    if (!car) return;
    if (const Ref<Vekt_Input> input = car->Inputs()) input->DisableOverrideInputs();
}

float DriftAngle(const Ref<Vekt_CarController>& car) {
    if (!car) return 0;
    const Ref<RigidBody> body = car->Rigid();
    if (!body) return 0;
    const Vec3 velocity = body->velocity();
    // The limit is on the squared speed, so it lies near 0.32 m/s. Below it the direction of
    // travel says too little to give an angle.
    if (velocity.lengthSquared() <= 0.1f) return 0;
    const Vec3 forward = car->transform()->forward();
    const float lengths = forward.length() * velocity.length();
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN, hence the
    // clamp.
    const float angle =
        lengths < 1e-15f ? 0 : std::acos(std::clamp(dot(forward, velocity) / lengths, -1.0f, 1.0f)) * kRadToDeg;
    // acos gives no side, so the sign comes from the cross product's upward part. With forward (0,
    // 0, 1), a velocity of (1, 0, 1) gives +45 and one of (-1, 0, 1) gives -45.
    return dot(Vec3::up(), cross(forward, velocity)) < 0 ? -angle : angle;
}

Wheels ReadWheels(const Vekt_Stability& stability) {
    Wheels wheels;
    if (const Ref<Vekt_Axle> front = stability.frontAxle) {
        ReadWheel(wheels, 0, front->leftWheelCollider);
        ReadWheel(wheels, 1, front->rightWheelCollider);
    }
    if (const Ref<Vekt_Axle> rear = stability.rearAxle) {
        ReadWheel(wheels, 2, rear->leftWheelCollider);
        ReadWheel(wheels, 3, rear->rightWheelCollider);
    }
    return wheels;
}

namespace {

// A size of 0 keeps the base's own size, and `bold` can add weight but never take away what the
// base has.
GuiStyle Styled(const GuiStyle& base, float size, bool bold, Color color) {
    GuiStyle style = base;
    if (size > 0) style.fontSize = size;
    style.bold = bold || base.bold;
    style.textColor = color;
    return style;
}

} // namespace

void Styles::Init(const Gui& gui) {
    const GuiStyle& base = gui.skin().label;
    title = Styled(base, 16, true, {1, 0.58f, 0, 1});
    header = Styled(base, 13, true, {1, 1, 1, 1});
    pass = Styled(base, 0, true, {0, 1, 0, 1});
    fail = Styled(base, 0, true, {1, 0.3f, 0.3f, 1});
    active = Styled(base, 0, true, {1, 0.92156863f, 0.015686275f, 1});
    label = Styled(base, 11, false, {0.85f, 0.85f, 0.85f, 1});
    box = gui.skin().box;
    smallLabel = Styled(base, 10, false, {0.7f, 0.7f, 0.7f, 1});
    initialized = true;
}

bool DrawVehicleSelector(Gui& gui, const Styles& styles, float areaWidth, int& selectedIndex, bool locked,
                         float spawnHeight) {
    const Asset<Vekt_DemoVehicles> list = Vekt_DemoVehicles::Instance();
    if (!list || list->vehicles.empty()) return false;
    const int count = int(list->vehicles.size());
    gui.label("Vehicle", styles.header);
    gui.beginHorizontal();
    const bool previous = gui.button("<", GuiSize{30, 0});
    // Clamped for the display only; `selectedIndex` itself is corrected when Spawn runs.
    const Ref<Vekt_CarController>& slot = list->vehicles[size_t(std::clamp(selectedIndex, 0, count - 1))];
    // The name gets what the two 30-wide buttons and the box's padding leave: an area of 300 with
    // a padding of 10 gives 300 - 20 - 60 = 220.
    gui.label(slot ? slot->object()->name() : "---", styles.header, {areaWidth - 2 * styles.box.padding - 60, 0});
    const bool next = gui.button(">", GuiSize{30, 0});
    gui.endHorizontal();
    // Shown but dead while a run goes on: the car under test must not change.
    if (!locked) {
        // With 5 vehicles, "<" goes from 0 to 4 and ">" from 4 to 0. The name was drawn above, so
        // the new one shows at the next draw.
        if (previous) selectedIndex = selectedIndex <= 0 ? count - 1 : selectedIndex - 1;
        if (next) selectedIndex = selectedIndex >= count - 1 ? 0 : selectedIndex + 1;
    }
    gui.setEnabled(!locked);
    const bool spawn = gui.button("Spawn Vehicle", GuiSize{0, spawnHeight});
    // Switched back on so that the controls drawn after this one are not dead as well.
    gui.setEnabled(true);
    return spawn;
}

void DrawStatus(Gui& gui, const std::string& status, const GuiStyle& style) {
    // The wrap is set on a copy, as the caller's style is shared with other labels.
    GuiStyle wrapped = style;
    wrapped.wordWrap = true;
    gui.label(status, wrapped);
}

void DrawAidLamps(Gui& gui, const Styles& styles, bool esp, bool abs, bool tcs) {
    gui.beginHorizontal();
    const auto lamp = [&](const char* name, bool on) {
        // The fixed width keeps the lamps in place when a text changes between "ON" and "off".
        gui.label(std::string(name) + (on ? "ON" : "off"), on ? styles.active : styles.smallLabel, {80, 0});
    };
    lamp("ESP: ", esp);
    lamp("ABS: ", abs);
    lamp("TCS: ", tcs);
    gui.endHorizontal();
}

void DrawWheelTable(Gui& gui, const Styles& styles, const Wheels& wheels) {
    using Vekt_SelfTestText::Fixed;
    gui.space(5);
    gui.beginHorizontal();
    // The widths of 40 and 75 come back in each row below; they are what lines the columns up.
    gui.label("Wheel", styles.smallLabel, {40, 0});
    for (const char* column : {"Fwd Slip", "Side Slip", "Brake Nm", "Motor Nm"})
        gui.label(column, styles.smallLabel, {75, 0});
    gui.endHorizontal();
    for (size_t wheel = 0; wheel < 4; ++wheel) {
        gui.beginHorizontal();
        gui.label(kWheelLabels[wheel], styles.label, {40, 0});
        const float forward = wheels.forwardSlip[wheel], sideways = wheels.sidewaysSlip[wheel];
        const float brake = wheels.brakeTorque[wheel];
        // Slip can have either sign, so its size is compared: -0.35 is marked like 0.35, while
        // exactly 0.3 is not.
        gui.label(Fixed(forward, 3), std::fabs(forward) > 0.3f ? styles.fail : styles.label, {75, 0});
        gui.label(Fixed(sideways, 3), std::fabs(sideways) > 0.3f ? styles.fail : styles.label, {75, 0});
        gui.label(Fixed(brake, 0), brake > 10 ? styles.active : styles.label, {75, 0});
        gui.label(Fixed(wheels.motorTorque[wheel], 0), styles.label, {75, 0});
        gui.endHorizontal();
    }
}

} // namespace Vekt_BenchCar
