/*
 * Couples a trailer to a car through its joint and runs it while towed or parked. At start the
 * joint's motions are saved and then freed; attaching connects the car's body and puts them back,
 * and detaching frees them again. The physics step takes the coupled state from the joint itself,
 * then sets the wheel torques and pushes back a trailer that has folded too far. The frame update
 * decides whether the trailer is at rest before it places and steers the wheels, and it passes the
 * towing car to the lights.
 */
#include "game/car/trailer/Vekt_TrailerController.h"

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/util/CarMath.h"
#include "game/car/util/Vekt_GetBounds.h"

namespace {

constexpr float kRehitchWait = 1;
constexpr float kParkingBrake = 5000; ///< N·m a wheel
constexpr float kJackknifeGain = 5;   ///< rad/s² for each degree too far
constexpr float kJackknifeDamping = 0.95f;
constexpr float kRestingSpeed = 0.1f;
/// How far a self-steering wheel shifts for each degree, across and along the trailer.
constexpr float kSteerShiftAcross = 0.01f, kSteerShiftAlong = 0.015f;

Ref<Vekt_TrailerAttacher> hitchOf(const Ref<Vekt_CarController>& car) {
    return car && car->OtherAddonsManager() ? car->OtherAddonsManager()->TrailAttacher() : nullptr;
}

// Reuses a child of that name, so assembling a trailer twice does not add it twice.
Ref<Transform> childNamed(const SceneEntity& parent, const char* name) {
    const Ref<Transform> child = parent.transform()->find(name);
    return child ? child : SceneObject::create(name, &parent)->transform();
}

} // namespace

void Vekt_TrailerController::TrailerWheel::Torque(float torque) const {
    if (wheelCollider) wheelCollider->setMotorTorque(torque);
}

void Vekt_TrailerController::TrailerWheel::Brake(float torque) const {
    if (wheelCollider) wheelCollider->setBrakeTorque(torque);
}

void Vekt_TrailerController::JointRestrictions::Get(const engine::Joint& joint) {
    for (size_t axis = 0; axis < motions.size(); ++axis) motions[axis] = joint.motion(JointAxis(axis));
}

void Vekt_TrailerController::JointRestrictions::Set(engine::Joint& joint) const {
    for (size_t axis = 0; axis < motions.size(); ++axis) joint.setMotion(JointAxis(axis), motions[axis]);
}

void Vekt_TrailerController::JointRestrictions::Reset(engine::Joint& joint) {
    joint.setAllMotions(JointMotion::Free);
}

Ref<RigidBody> Vekt_TrailerController::Rigid() {
    return get<RigidBody>();
}

Ref<Joint> Vekt_TrailerController::Joint() {
    return get<engine::Joint>();
}

Vec3 Vekt_TrailerController::CenterPosition() {
    if (!_centerPosition) _centerPosition = Vekt_GetBounds::CreateCenterMarker(*transform());
    return _centerPosition->position();
}

Ref<Transform> Vekt_TrailerController::TrailerConnectionPoint() {
    if (!trailerConnectionPoint) trailerConnectionPoint = childNamed(*this, "Vekt_TrailerConnectionPoint");
    // A local position of exactly zero means the point was not placed by hand, so it moves to the
    // hitch.
    if (attacher && trailerConnectionPoint->localPosition() == Vec3::zero())
        trailerConnectionPoint->setPosition(attacher->transform()->position());
    return trailerConnectionPoint;
}

void Vekt_TrailerController::AttachTrailer(Ref<Vekt_CarController> car) {
    const Ref<engine::Joint> joint = Joint();
    // DetachTrailer starts the timer too, so a car still touching the hitch cannot couple again at
    // once.
    if (attached || timer > 0 || !car || !joint) return;
    carController = car;
    timer = kRehitchWait;
    attached = true;
    if (const Ref<Vekt_TrailerAttacher> hitch = hitchOf(car)) hitch->attachedTrailer = this;

    // On the car's centre line, at the height where the two met: a car's origin is far above its tow ball.
    const Vec3 point = TrailerConnectionPoint()->position();
    joint->setConnectedBody(car->Rigid());
    joint->setAnchor(transform()->inverseTransformPoint(point));
    // Both anchors come from the same world point. One that lies at (0.1, 0.5, -2.4) in the car's
    // space becomes (0, 0.5, -2.4), which removes the sideways offset of the meeting.
    joint->setConnectedAnchor(car->transform()->inverseTransformPoint(point).withX(0));
    // DetachTrailer left all six motions free, so without this the joint would hold nothing.
    jointRestrictions.Set(*joint);
    if (legs) legs->setActive(false);
    Rigid()->setKinematic(false);
}

void Vekt_TrailerController::DetachTrailer() {
    // Needs carController, so it runs before that is cleared. The hitch may have touched another
    // trailer since, and that reference must stay.
    if (const Ref<Vekt_TrailerAttacher> hitch = hitchOf(carController); hitch && hitch->attachedTrailer == this)
        hitch->attachedTrailer = nullptr;
    carController = nullptr;
    attached = false;
    timer = kRehitchWait;
    if (const Ref<engine::Joint> joint = Joint()) {
        joint->setConnectedBody(nullptr);
        joint->setConnectedAnchor(Vec3::zero());
        JointRestrictions::Reset(*joint);
    }
    if (legs) legs->setActive(true);
}

void Vekt_TrailerController::GetAllLights() {
    getAllInChildren(allLights, Inactive::Include);
}

void Vekt_TrailerController::onStart() {
    // The motions must be saved before DetachTrailer frees them, or AttachTrailer would later
    // restore a joint that is free in every direction.
    if (Joint()) jointRestrictions.Get(*Joint());
    DetachTrailer();
    GetAllLights();
}

void Vekt_TrailerController::onDisable() {
    if (carController) DetachTrailer();
}

void Vekt_TrailerController::onPhysicsStep() {
    const Ref<RigidBody> body = Rigid();
    if (!body) return;
    const bool joined = Joint() && Joint()->connectedBody();
    // Its car was destroyed. Left locked, the joint would drag the trailer to the world's origin.
    if (attached && !joined) DetachTrailer();
    // The joint decides: attached can become true here without AttachTrailer, so the code below
    // checks carController separately.
    attached = joined;
    if (attached && COM) {
        const Vec3 centre = transform()->inverseTransformPoint(COM->position());
        // Offsets of up to 0.001 are ignored, which avoids setting the centre of mass again at
        // every step.
        if (distance(centre, body->centerOfMass()) > 0.001f) body->setCenterOfMass(centre);
    }
    for (const TrailerWheel& wheel : trailerWheels) {
        // The throttle input itself is the torque, with no scaling. Uncoupled wheels get no drive
        // and the full parking brake.
        wheel.Torque(attached && carController ? carController->throttleInput_V : 0);
        wheel.Brake(attached ? 0 : kParkingBrake);
    }
    if (carController) LimitJackknife(*body);
}

void Vekt_TrailerController::LimitJackknife(RigidBody& body) {
    const Vec3 heading = carController->transform()->inverseTransformDirection(transform()->forward());
    // The trailer's forward direction seen from the car: 0 degrees in line, and positive when it
    // points to the car's right side.
    const float fold = math::atan2Deg(heading.x, heading.z);
    const float excess = math::abs(fold) - maxAngle;
    if (excess <= 0) return;
    // The push grows with the excess and opposes the fold. With maxAngle 90 and a fold of 100
    // degrees, the excess is 10 and the acceleration -50 rad/s².
    body.addLocalTorque(Vec3::up() * (-math::sign(fold) * kJackknifeGain * excess), Push::Acceleration);
    // Applies to the whole spin at each physics step, so its strength depends on the step length.
    // At 0.02 s a step, about 8% of the spin is left after one second.
    body.setAngularVelocity(body.angularVelocity() * kJackknifeDamping);
}

void Vekt_TrailerController::onUpdate() {
    const Ref<RigidBody> body = Rigid();
    // Must be set before WheelAlign. A missing body counts as sleeping, and this keeps SteerWheels
    // from using a null body.
    isSleeping =
        !body || (body->velocity().length() < kRestingSpeed && body->angularVelocity().length() < kRestingSpeed);
    timer = math::clamp(timer - Time::delta(), 0, kRehitchWait);
    WheelAlign();
    // Repeated every frame, so after uncoupling the lights receive null and lose the old car.
    for (const Ref<Vekt_Light>& light : allLights)
        if (light) light->SetCarController(carController);
}

void Vekt_TrailerController::WheelAlign() {
    if (isSleeping) return;
    for (const TrailerWheel& wheel : trailerWheels) {
        if (!wheel.wheelCollider || !wheel.wheelModel) continue;
        const Pose hub = wheel.wheelCollider->worldPose();
        wheel.wheelModel->setPose(hub.position, hub.rotation);
    }
    SteerWheels();
}

void Vekt_TrailerController::SteerWheels() {
    carMath::Mean slip;
    // One mean serves all steering wheels, so they turn together. A wheel off the ground adds the
    // slip of a default hit.
    for (const TrailerWheel& wheel : trailerWheels)
        if (wheel.steering && wheel.wheelCollider)
            slip.add(wheel.wheelCollider->groundHit().value_or(WheelHit()).sidewaysSlip);
    // In reverse, the same slip needs the opposite turn. Standing still counts as reverse here.
    const bool forwards = dot(Rigid()->velocity(), transform()->forward()) > 0;
    const float turn = forwards ? slip.value() : -slip.value();

    for (TrailerWheel& wheel : trailerWheels) {
        if (!wheel.steering || !wheel.wheelCollider) continue;
        const Ref<Transform> mount = wheel.wheelCollider->transform();
        // The rest position is read once, before the first shift; zero marks it as not yet read.
        if (wheel.localPosition == Vec3::zero()) wheel.localPosition = mount->localPosition();
        // The turn is added to the current angle at each update, so the wheel keeps turning while
        // slip remains. With a limit of 40, 39.8 + 0.5 stops at 40.
        const float degrees =
            math::clamp(wheel.wheelCollider->steerAngle() + turn, -wheel.maxSteerAngle, wheel.maxSteerAngle);
        wheel.wheelCollider->setSteerAngle(degrees);
        // Measured from rest, so shifts never pile up. At 10 degrees, a wheel resting at x = 1
        // moves by -0.1 across and -0.15 along, and one at x = -1 by -0.1 and +0.15.
        mount->setLocalPosition(wheel.localPosition -
                                Vec3(kSteerShiftAcross, 0, kSteerShiftAlong * math::sign(wheel.localPosition.x)) *
                                    degrees);
    }
}

void Vekt_TrailerController::Reset() {
    constexpr float kMass = 1000, kLinearDamping = 0.025f, kAngularDamping = 0.5f;
    constexpr float kPitchLimit = 20, kRollLimit = 10;
    constexpr Vec3 kHitchPosition{0, 0, 2.5f}, kHitchScale{1, 0.5f, 0.1f};

    const Ref<RigidBody> body = getOrAdd<RigidBody>();
    body->setMass(kMass);
    body->setLinearDamping(kLinearDamping);
    body->setAngularDamping(kAngularDamping);
    body->setInterpolated(true);

    const Ref<engine::Joint> joint = getOrAdd<engine::Joint>();
    joint->setAxes(Vec3::right());
    // Comes first because it overwrites every motion; the turn about Y is then freed so that the
    // trailer can swing behind the car.
    joint->setAllMotions(JointMotion::Locked);
    joint->setLimits(JointAxis::AboutX, -kPitchLimit, kPitchLimit);
    joint->setMotion(JointAxis::AboutY, JointMotion::Free);
    joint->setLimits(JointAxis::AboutZ, -kRollLimit, kRollLimit);

    COM = childNamed(*this, "COM"); // not translated
    // An assigned hitch keeps its place and size.
    if (!attacher) {
        attacher = childNamed(*this, "Vekt_TrailerAttacher")->getOrAdd<Vekt_TrailerAttacher>();
        attacher->transform()->setLocalPosition(kHitchPosition);
        attacher->transform()->setLocalScale(kHitchScale);
        attacher->Reset();
    }
    // Called for its effect: it creates the point and, if unplaced, moves it to the hitch, which
    // must therefore be in position already.
    TrailerConnectionPoint();
    childNamed(*this, "Wheel Models");
    childNamed(*this, "Wheel Colliders");
}
