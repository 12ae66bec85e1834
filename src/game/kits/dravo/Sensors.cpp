/*
 * Casts a ray from each sensor point every physics step and reduces the hits to two answers for
 * the car's controller: whether the way is blocked, and which side the obstacle is on. The helper
 * firstHitOutside, which the controller also uses to find the ground, skips the car's own
 * colliders. GravityCustom is a separate behaviour that replaces the world's gravity on the body.
 */
#include "game/kits/dravo/Sensors.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <array>

namespace Dravo {

std::optional<RayHit> firstHitOutside(const Transform* own, Vec3 origin, Vec3 direction, float length, LayerMask mask,
                                      std::string_view ignoredTag) {
    // Written this way round so that a NaN length is refused as well as zero or a negative one.
    if (!(length > 0)) return std::nullopt;
    // Its own body and wheels may lie along the ray; the next few hits are enough to see past them.
    std::array<RayHit, 8> hits;
    const int count = Physics::raycastAll(origin, direction, hits, length, mask, Triggers::Ignore);
    // The first hit that is not skipped wins, so this relies on the hits coming nearest first.
    for (int i = 0; i < count; ++i) {
        const RayHit& hit = hits[size_t(i)];
        if (!hit.collider) continue;
        const Ref<Transform> where = hit.collider->transform();
        if (own && (where.get() == own || where->isChildOf(own))) continue;
        if (!ignoredTag.empty() && hit.collider->hasTag(ignoredTag)) return std::nullopt;
        return hit;
    }
    return std::nullopt;
}

void Sensors::onStart() {
    if (sensorArray.size() < 2)
        Log::warning("Sensors on {} has fewer than two sensors: an obstacle straight ahead keeps the side it had.",
                     object()->name());
    for (size_t index = 0; index < sensorArray.size(); ++index)
        if (!sensorArray[index].sensorPoint)
            Log::warning("Sensors on {}: sensor {} has no point and sees nothing.", object()->name(), index);
    if (!(sensorLength > 0)) Log::warning("Sensors on {} has no sensor length: it sees nothing.", object()->name());
}

bool Sensors::IsobstacleInPath() const {
    for (const Sensor& sensor : sensorArray)
        if (sensor.weight == 1) return true;
    return false;
}

// Hits on opposite sides cancel out: two on the right and one on the left give 1, one on each side
// gives 0.
float Sensors::SensorValue(std::span<const Sensor> sensors) {
    float sum = 0;
    for (const Sensor& sensor : sensors) sum += sensor.weight * sensor.direction;
    return sum;
}

void Sensors::onPhysicsStep() {
    const Transform* own = transform()->root().get();
    for (Sensor& sensor : sensorArray) {
        sensor.weight = 0;
        if (!sensor.sensorPoint) continue;
        // The side is measured in the sensor's parent space, so the points must hang from
        // something aligned with the car.
        const float side = sensor.sensorPoint->localPosition().x;
        sensor.direction = side > 0 ? 1.f : side < 0 ? -1.f : 0.f;
        // A hit on an ignored tag is no hit at all, even with something else behind it.
        if (const auto hit = firstHitOutside(own, sensor.sensorPoint->position(), sensor.sensorPoint->forward(),
                                             sensorLength, mask, IgnoreSensorTag)) {
            sensor.weight = 1;
            sensor.hit = *hit;
        }
    }
    obstacleInPath = IsobstacleInPath();
    SensorTurnAmount = SensorValue(sensorArray);
    // The sides balance or only a centre ray hit, so the sum cannot choose. The slope of the
    // surface decides instead: a normal leaning to the car's right gives -1, and the controller,
    // which steers to the opposite side, turns right. A surface met squarely leaves the previous
    // choice standing.
    if (SensorTurnAmount == 0 && obstacleInPath) {
        if (sensorArray.size() < 2) return;
        ObstacleAngle = dot(sensorArray[1].hit.normal, transform()->right());
        if (ObstacleAngle > 0)
            turnmultiplyer = -1;
        else if (ObstacleAngle < 0)
            turnmultiplyer = 1;
    } else {
        // With nothing hit the sum is 0 and the side returns to 1.
        turnmultiplyer = SensorTurnAmount >= 0 ? 1.f : -1.f;
    }
}

void GravityCustom::onStart() {
    if (!rb) rb = get<RigidBody>();
    if (!rb) {
        Log::warning("GravityCustom on {} found no rigid body: the car keeps the world's gravity.", object()->name());
        return;
    }
    // Otherwise the world's gravity would be added to the one applied in each step.
    rb->setUsesGravity(false);
}

void GravityCustom::onPhysicsStep() {
    if (!rb) return;
    // Multiplying by the mass makes the fall the same for a light or a heavy car.
    rb->addForce({0, gravity * rb->mass(), 0});
}

} // namespace Dravo
