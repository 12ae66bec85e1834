/*
 * Drives an AI car towards TargetTransform by applying forces to its rigid body. Each frame,
 * onUpdate turns the target's direction and the sensors' findings into TurnAI and brakeAI; each
 * physics step scales these into torque and forces and applies them only while a ray finds ground.
 * Data also flows back: the step writes carVelocity, desiredTurning and grounded, which the next
 * frame's steering, wheel visuals and sounds read. Starting or stopping the vehicle also switches
 * ReverseWhenStuck on or off.
 */
#include "game/kits/dravo/AiCarContrtoller.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/dravo/ReverseWhenStuck.h"
#include "game/kits/dravo/Sensors.h"

namespace Dravo {

// Everything here is optional: without a body the physics step does nothing, while the wheels and
// sounds still run.
void AiCarContrtoller::onCreate() {
    rb = get<RigidBody>();
    if (!rb) rb = getInParent<RigidBody>();
    if (!rb) Log::warning("AiCarContrtoller on {} has no rigid body: it only turns its wheels.", object()->name());
    grounded = false;
    if (engineSounds.size() > 1 && engineSounds[1]) engineSounds[1]->setMuted(true);
    if (rb && CenterOfMass) rb->setCenterOfMass(CenterOfMass->localPosition());

    Vec3 sum;
    for (const Ref<Transform>& tyre : TireMeshes) {
        // The wheel's place is taken from the object two levels above its mesh.
        const Ref<Transform> holder = tyre && tyre->parent() ? tyre->parent()->parent() : nullptr;
        if (holder) sum += holder->localPosition();
    }
    // Averages four wheel holders and drops the height. Holders at z 1.4, 1.4, -1.2 and -1.2 sum
    // to 0.4 and give a centre at z 0.1.
    centerOfMass_ground = {0.25f * sum.x, 0, 0.25f * sum.z};

    // Copied once for the grip's slope correction, so a later change to the component's gravity is
    // not followed there.
    if (const Ref<GravityCustom> custom = get<GravityCustom>())
        VehicleGravity = custom->gravity;
    else
        VehicleGravity = Physics::gravity().y;
    ReportMissing();
}

void AiCarContrtoller::ReportMissing() const {
    // Each step already does without what is missing; this says which, once, when the car is made.
    const std::string& name = object()->name();
    const struct {
        const Curve& curve;
        const char* says;
    } curves[] = {{accelerationCurve, "no acceleration curve: it never drives"},
                  {frictionCurve, "no friction curve: nothing holds it from sliding sideways"},
                  {turnCurve, "no turn curve: it never steers"},
                  {driftCurve, "no drift curve: it spins without damping"},
                  {engineCurve, "no engine curve: its engine never rises in pitch"}};
    for (const auto& [curve, says] : curves)
        if (curve.empty()) Log::warning("AiCarContrtoller on {} has {}.", name, says);
    if (!groundCheck)
        Log::warning("AiCarContrtoller on {} has no ground check: it feels for the ground from its middle.", name);
    if (!sensorScript) Log::warning("AiCarContrtoller on {} has no sensors: it drives into whatever is ahead.", name);
    if (engineSounds.size() < 2 || !engineSounds[0] || !engineSounds[1])
        Log::warning("AiCarContrtoller on {} lacks its engine or skid sound: it is heard without it.", name);
}

void AiCarContrtoller::onStart() {
    start_Vehicle();
}

void AiCarContrtoller::start_Vehicle() {
    StopVehicle = false;
    if (const Ref<ReverseWhenStuck> reverse = get<ReverseWhenStuck>()) reverse->setEnabled(true);
}

// Reversing goes off too, since a car parked on purpose would otherwise count as stuck and back
// away.
void AiCarContrtoller::stop_Vehicle() {
    StopVehicle = true;
    if (const Ref<ReverseWhenStuck> reverse = get<ReverseWhenStuck>()) reverse->setEnabled(false);
}

bool AiCarContrtoller::obstacleAhead() const {
    return sensorScript && sensorScript->obstacleInPath;
}

float AiCarContrtoller::sensorSide() const {
    return sensorScript ? sensorScript->turnmultiplyer : 1;
}

void AiCarContrtoller::onUpdate() {
    tireVisuals();
    audioControl();
    // Without a target the wheels and sounds still run, but the AI's requests keep their last
    // values.
    if (!TargetTransform) return;

    targetPosition = TargetTransform->position();
    const Vec3 position = transform()->position();
    const Vec3 forward = transform()->forward();
    const Vec3 toTarget = targetPosition - position;
    const float dist = toTarget.length();
    const Vec3 dir = toTarget.normalized();
    const float off = angle(dir, forward);

    // Brakes only above a forward speed of 15, so a slow car can still turn towards a target far
    // to its side or steer around an obstacle.
    brakeAI = ((off > brakeAngle || obstacleAhead()) && carVelocity.z > 15) ? -1.f : 0.f;

    if (dist > 1) {
        if (dot(dir, forward) > 0 || dist > 5) SpeedAI = 1;
        // desiredTurning comes from the latest physics step. At 15 degrees off with a TurnAngle of
        // 30 the curve is read at 0.5; the sign then picks the side.
        const float turn = turnCurve.evaluate(desiredTurning / TurnAngle);
        TurnAI = signedAngle(forward, dir, Vec3::up()) > 0 ? turn : -turn;
    } else {
        TurnAI = 0;
    }
}

void AiCarContrtoller::onPhysicsStep() {
    if (!rb) return;
    const float dt = Time::physicsStep();
    // Refreshed before the target test, so that the wheels and sounds follow the real motion even
    // without a target.
    carVelocity = transform()->inverseTransformDirection(rb->velocity());
    curveVelocity = carVelocity.length() / 100;
    if (!TargetTransform) return;

    const bool obstacle = obstacleAhead();
    // An obstacle overrides the target: the negative factor steers away from the side the sensors
    // chose. With a torque of 100, a step of 0.02 and TurnAI at 1, free steering gives 2000 before
    // the curve.
    const float steering = StopVehicle ? 0
                           : obstacle  ? turnTorque * sensorSide() * dt * -1000
                                       : turnTorque * TurnAI * dt * 1000;
    const float drive = StopVehicle ? 0 : accelerationForce * SpeedAI * dt * 1000;
    // Fades out below a speed of 1 so that braking does not throw a nearly still car backwards.
    // With a force of 150 and a step of 0.02, full braking is 3000 at speed 1 or more and 750 at
    // 0.25.
    brakeInput = (StopVehicle ? brakeForce : -brakeAI * brakeForce) * dt * 1000 * math::min(carVelocity.length(), 1.f);

    const float forwardSpeed = math::abs(carVelocity.z) / 100;
    speedValue = drive * accelerationCurve.evaluate(forwardSpeed);
    if (separateReverseCurve && drive < 0 && carVelocity.z < 0)
        speedValue = drive * ReverseCurve.evaluate(forwardSpeed);
    fricValue = frictionForce * frictionCurve.evaluate(carVelocity.length() / 100);

    // Both directions are flattened, so a slope or a target at another height does not count as a
    // turn.
    const Vec3 flatForward = projectOnPlane(transform()->forward(), Vec3::up());
    const Vec3 flatToTarget = projectOnPlane(targetPosition - transform()->position(), Vec3::up());
    desiredTurning = angle(flatForward, flatToTarget);
    // When steering for the target, TurnAI already carries this curve's value, so a curve value of
    // 0.5 leaves about a quarter of the torque.
    turnValue = steering * turnCurve.evaluate(desiredTurning / TurnAngle);

    const Transform& origin = groundCheck ? *groundCheck : *transform();
    // The ray follows the car's own down axis, so a car on its side or roof does not find the
    // ground beneath it. The car's whole hierarchy is ignored.
    const auto ground =
        firstHitOutside(transform()->root().get(), origin.position(), -transform()->up(), maxRayLength, groundMask);
    if (ground) {
        hit = *ground;
        accelarationLogic();
        turningLogic();
        frictionLogic(dt);
        brakeLogic();
        // Spin damping follows sideways speed: at 35 the curve is read at 0.5.
        rb->setAngularDamping(dragAmount * driftCurve.evaluate(math::abs(carVelocity.x) / 70));
        grounded = true;
        // The high damping is what brings a stopped car to rest and holds it there.
        rb->setLinearDamping(StopVehicle ? 5 : 0.1f);
        // On the ground the centre sits between the wheels at height 0; in the air it returns to
        // CenterOfMass.
        rb->setCenterOfMass(centerOfMass_ground);
    } else {
        grounded = false;
        rb->setLinearDamping(0.1f);
        if (CenterOfMass) rb->setCenterOfMass(CenterOfMass->localPosition());
        // With airDrag set, the damping from the last grounded step stays in force during the
        // jump.
        if (!airDrag) rb->setAngularDamping(0.1f);
    }
}

void AiCarContrtoller::accelarationLogic() {
    if (SpeedAI > 0.1f || SpeedAI < -0.1f) {
        const Vec3 at = groundCheck ? groundCheck->position() : transform()->position();
        rb->addForceAt(transform()->forward() * speedValue, at);
    }
}

// No torque below 0.1, so the car cannot turn on the spot. Going backwards flips the sign, as
// steering does on a real car.
void AiCarContrtoller::turningLogic() {
    if (carVelocity.z > 0.1f)
        rb->addTorque(transform()->up() * turnValue);
    else if (carVelocity.z < -0.1f)
        rb->addTorque(transform()->up() * -turnValue);
}

void AiCarContrtoller::frictionLogic(float dt) {
    const Vec3 right = transform()->right();
    const Vec3 lateral = right * carVelocity.x;
    // Never more than stops the sideways motion in one step, so it cannot push the car the other way.
    Vec3 grip = clampLength(-lateral.normalized() * fricValue * 50, lateral.length() / dt * rb->mass());
    // Cancels the part of gravity that pulls along the car's right axis, so it does not creep
    // sideways on a bank. On level ground that part is zero.
    grip -= project(Vec3(0, VehicleGravity * rb->mass(), 0), right);
    rb->addForceAt(grip, fricAt ? fricAt->position() : transform()->position());
}

// Pushes against the current motion, with a dead zone of 0.1 on either side so that the force does
// not flip back and forth at rest.
void AiCarContrtoller::brakeLogic() {
    const Vec3 at = groundCheck ? groundCheck->position() : transform()->position();
    if (carVelocity.z > 0.1f)
        rb->addForceAt(-transform()->forward() * brakeInput, at);
    else if (carVelocity.z < -0.1f)
        rb->addForceAt(transform()->forward() * brakeInput, at);
}

// Public because ReverseWhenStuck calls it while this controller is switched off. The spin is a
// fixed share of the speed for each call, not scaled by time.
void AiCarContrtoller::tireVisuals() {
    for (const Ref<Transform>& tyre : TireMeshes)
        if (tyre) tyre->rotateAround(tyre->position(), tyre->right(), carVelocity.z / 3);

    // The visual angle is capped at TurnAngle: 50 degrees off with a limit of 30 and TurnAI at
    // -0.5 shows -15.
    const float reach = math::min(desiredTurning, TurnAngle);
    const float steer = obstacleAhead() ? -sensorSide() * reach : TurnAI * reach;
    for (const Ref<Transform>& wheel : TurnTires) {
        if (!wheel) continue;
        const Vec3 euler = wheel->localEulerAngles();
        const Quat aim = Quat::euler(euler.x, steer, euler.z);
        // Each call covers the share slerpTime of the remaining angle, so the wheels ease into the
        // turn.
        wheel->setLocalRotation(slerp(wheel->localRotation(), aim, slerpTime));
    }
}

void AiCarContrtoller::audioControl() {
    if (engineSounds.size() > 1 && engineSounds[1]) {
        // With SkidEnable at 20, the skid is heard above a sideways speed of 19.9, and only on the
        // ground.
        engineSounds[1]->setMuted(!(grounded && math::abs(carVelocity.x) > SkidEnable - 0.1f));
        engineSounds[1]->setPitch(1);
    }
    if (engineSounds.empty() || !engineSounds[0]) return;
    const float pitch = 2 * engineCurve.evaluate(curveVelocity);
    engineSounds[0]->setPitch(pitch);
    if (engineSounds.size() != 2 && engineSounds.size() > 2 && engineSounds[2]) engineSounds[2]->setPitch(pitch);
}

} // namespace Dravo
