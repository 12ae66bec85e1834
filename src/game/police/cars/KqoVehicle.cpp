/*
 * Gives vehicles their shared motion state and the probes for overturning, walls and overlaps.
 * Create fetches the rigid body, and Tick then polls the inputs and refreshes Velocity and
 * LocalVelocity from it. The box probes go through boxTouches and one shared static slot, so a
 * result must be used as a yes or no at once and not kept as a collider.
 */
#include "game/police/cars/KqoVehicle.h"

#include "engine/physics/Physics.h"

namespace KqoTPS::VehicleSystem {

Static<std::array<Ref<Collider>, 1>> VehicleOverturnCheck::s_NaCaixa;

namespace {

// Offsets are in world units along the vehicle's axes; its scale is not applied.
Vec3 inVehicle(const Transform& vehicle, Vec3 local) {
    return vehicle.position() + vehicle.right() * local.x + vehicle.up() * local.y + vehicle.forward() * local.z;
}

bool boxTouches(const Transform& vehicle, Vec3 centre, Vec3 halfSize, LayerMask layers) {
    std::array<Ref<Collider>, 1>& slot = *VehicleOverturnCheck::s_NaCaixa;
    const int found = Physics::overlap(Probe::box(inVehicle(vehicle, centre), halfSize, vehicle.rotation()), slot,
                                       layers, Triggers::Ignore);
    // Drops the reference so that the static slot does not hold on to the collider after the
    // query.
    slot[0] = nullptr;
    return found > 0;
}

} // namespace

// up.y is the cosine of the tilt: below 0.35 is past about 70 degrees and always overturned, from
// 0.7 up is within about 46 degrees and never.
void VehicleOverturnCheck::Check(const Transform& vehicle) {
    const float up = vehicle.up().y;
    if (up < 0.35f) {
        IsOverturned = true;
    } else if (up < 0.7f) {
        // Half way over: only a roof resting on something counts.
        IsOverturned = boxTouches(vehicle, CheckboxPosition, CheckboxScale, CheckboxLayerMask);
    } else {
        IsOverturned = false;
    }
}

void VehicleRaycastCheck::Check(const Transform& vehicle, Vec3 direction) {
    raycastHit =
        Physics::raycast(inVehicle(vehicle, OriginPosition), direction, RayMaxDistance, RayLayerMask, Triggers::Ignore);
    IsCollided = false;
    if (!raycastHit || !raycastHit->collider) return;
    const Ref<Collider>& hit = raycastHit->collider;
    // A wall is a face steeper than about 70 degrees on a collider at least 0.8 tall, so a 0.2
    // kerb with an upright side does not count.
    IsCollided =
        raycastHit->normal.y < 0.35f && hit->bounds().size().y >= 0.8f && !hit->transform()->isChildOf(&vehicle);
}

void VehicleOverlapBoxCheck::Check(const Transform& vehicle) {
    Collided = boxTouches(vehicle, CheckboxPosition, CheckboxScale, CheckboxLayerMask);
    if (Collided) Log::info("collided");
}

// Moves at a constant rate: target 1 from 0 at riseRate 2 and dt 0.02 gives 0.04. riseRate also
// serves a reversal, while fallRate applies only once the target is inside the dead zone; a
// remainder within that zone then snaps to 0.
float KqoVehicle::ProcessInput(float target, float current, float riseRate, float fallRate, float deadZone) {
    target = math::clamp(target, -1.f, 1.f);
    if (math::abs(target) <= deadZone) target = 0;
    const float dt = Time::delta();
    float result;
    if (target != 0) {
        result = math::moveTowards(current, target, riseRate * dt);
    } else if (math::abs(current) <= deadZone) {
        result = 0;
    } else {
        result = math::moveTowards(current, 0.f, fallRate * dt);
    }
    return math::clamp(result, -1.f, 1.f);
}

void KqoVehicle::AddForwardAcceleration(float force) {
    if (IsOn && RigidBody) RigidBody->addForce(transform()->forward() * force, Push::Acceleration);
}

void KqoVehicle::AlignVehicleToNormal(Vec3 normal, float speed) {
    const Ref<Transform> own = transform();
    // The smallest turn from the present up to the normal, applied in world space before the
    // current rotation, so the heading is kept as far as possible.
    const Quat target = Quat::fromTo(own->up(), normal) * own->rotation();
    const Quat turned = slerp(own->rotation(), target, math::clamp(Time::delta() * speed, 0.f, 1.f));
    if (RigidBody) {
        RigidBody->setRotation(turned);
    } else {
        own->setRotation(turned);
    }
}

void KqoVehicle::UpdateCenterOfMass(Vec3 centre) {
    if (RigidBody) RigidBody->setCenterOfMass(centre);
}

void KqoVehicle::Create() {
    RigidBody = get<engine::RigidBody>();
}

void KqoVehicle::Tick() {
    if (!RigidBody) return;
    // Runs before the velocities are refreshed, so an override reads last frame's values.
    if (UsePlayerInputs) UpdatePlayerInputs();
    Velocity = RigidBody->velocity();
    LocalVelocity = transform()->inverseTransformDirection(Velocity);
}

} // namespace KqoTPS::VehicleSystem
