/*
 * Holds four separate vehicle pieces: a body that floats over the ground and is pushed relative to
 * the camera, torque from input while airborne, pedals turned by the back wheel's torque, and a
 * search for a free side to get out.
 */
#include "game/police/cars/CustomGenericVehicle.h"

#include "engine/input/InputAction.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"

namespace KqoTPS::VehicleSystem {

void CustomGenericVehicle::UpdatePlayerInputs() {
    if (!PlayerInputs) return;
    SetVertical(PlayerInputs->ThrottleAxis());
    SetHorizontal(PlayerInputs->SteerAxis());
}

void CustomGenericVehicle::Create() {
    KqoVehicle::Create();
    if (!MainCamera) MainCamera = Camera::main();
    if (!RigidBody) return;
    // Tick sets the heading and the height itself, so physics must neither turn the body nor pull
    // it down.
    RigidBody->setFrozen(Freeze::Rotation);
    RigidBody->setUsesGravity(false);
}

void CustomGenericVehicle::Tick() {
    KqoVehicle::Tick();
    if (!RigidBody || !IsOn || !ControlsEnabled || !UsePlayerInputs) return;
    const float dt = Time::delta();
    const Ref<Transform> eu = transform();
    if (MainCamera) {
        const Ref<Transform> camera = MainCamera->transform();
        // Normalising keeps only the direction: inputs of 0.5 and 1 straight ahead push equally
        // hard.
        const Vec3 rumo = (camera->forward() * Vertical() + camera->right() * Horizontal()).normalized();
        RigidBody->addForce(rumo * (Acceleration * dt), Push::Acceleration);
    }
    const Vec3 plano = Velocity.flat();
    // Turns only when moving forward, so reversing does not swing the body round. The length test
    // avoids asking for a heading from a zero vector.
    if (ForwardSpeed() > 0.1f && plano.lengthSquared() > 0)
        eu->setRotation(
            slerp(eu->rotation(), Quat::look(plano, Vec3::up()), math::clamp(RotationSpeed * dt, 0.f, 1.f)));
    if (const std::optional<RayHit> chao =
            Physics::raycast(eu->position(), Vec3::down(), Physics::kUnlimited, GroundLayer, Triggers::Ignore)) {
        const Vec3 alvo = chao->point + Vec3::up() * MaxHeight;
        // The fraction grows with the distance left. With Damping 5 and a 0.02 s frame, 2 m away
        // gives 0.2 and a 0.4 m move, while 0.5 m gives 0.05 and 0.025 m. The clamp prevents
        // overshoot.
        RigidBody->setPosition(
            lerp(RigidBody->position(), alvo, math::clamp(distance(eu->position(), alvo) * Damping * dt, 0.f, 1.f)));
    }
}

void KqoVehicleAirRotation::onEnable() {
    if (VerticalAction) VerticalAction->setEnabled(true);
    if (HorizontalAction) HorizontalAction->setEnabled(true);
}

void KqoVehicleAirRotation::onDisable() {
    if (VerticalAction) VerticalAction->setEnabled(false);
    if (HorizontalAction) HorizontalAction->setEnabled(false);
}

void KqoVehicleAirRotation::onUpdate() {
    if (!UseInputs || !Vehicle || !Vehicle->IsOn || Vehicle->IsGrounded || !Vehicle->RigidBody) return;
    const float vertical = VerticalAction ? VerticalAction->value() : 0;
    const float horizontal = HorizontalAction ? HorizontalAction->value() : 0;
    const Vec3 giro{X ? vertical : 0, Y ? horizontal : 0, 0};
    Vehicle->RigidBody->addLocalTorque(giro * (Time::delta() * Force), Push::Acceleration);
}

void BikePedal::onCreate() {
    if (!Bike) Bike = getInParent<MotorcycleController>(Inactive::Include);
    if (!FootUpOrientator && Bike) FootUpOrientator = Bike->transform();
}

void BikePedal::onUpdate() {
    if (!Bike || !Bike->IsGrounded || !BackWheel) return;
    // The floor keeps the division below defined when the top speed is zero.
    const float topo = math::max(Bike->Engine.MaxForwardSpeed, 0.001f);
    // Torque gives the direction and speed the scale: at half the top speed the factor is 0.5.
    // Coasting without torque leaves the pedals still.
    const float graus =
        Time::delta() * BackWheel->motorTorque() * PedalRotateSpeed * math::abs(Bike->ForwardSpeed()) / topo;
    transform()->rotate(Quat::angleAxis(graus, Vec3::right()));
    if (!FootUpOrientator) return;
    for (const Ref<Transform>& pedal : {RightPedal, LeftPedal}) {
        if (!pedal) continue;
        // The crank's rotation has just carried the pedals along, so each is tilted back by the
        // shortest turn that lines its up axis with the orientator's.
        pedal->setRotation(Quat::fromTo(pedal->up(), FootUpOrientator->up()) * pedal->rotation());
    }
}

Vec3 KqoVehicleZividizarED::GetExitPosition(LayerMask layers) const {
    const Ref<Transform> eu = transform();
    // Both probes start at the exit's own height and forward offset, so they test the path
    // sideways from there.
    const Vec3 origem = eu->position() + eu->forward() * ExitPosition.z + eu->up() * ExitPosition.y;
    const float alcance = math::abs(ExitPosition.x);
    const bool esquerda = Physics::raycast(origem, -eu->right(), alcance, layers, Triggers::Ignore).has_value();
    const bool direita = Physics::raycast(origem, eu->right(), alcance, layers, Triggers::Ignore).has_value();
    // A zero vector means both sides are blocked; the caller has to check for it before placing
    // anyone.
    if (esquerda && direita) return {};
    Vec3 saida = ExitPosition;
    // The side it would leave by is the first probe's.
    if (esquerda) saida.x = -saida.x;
    return eu->transformPoint(saida);
}

} // namespace KqoTPS::VehicleSystem
