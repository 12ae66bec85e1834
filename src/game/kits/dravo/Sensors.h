#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class RigidBody;
}

namespace Dravo {

/// One forward ray of the car's obstacle sensors.
struct Sensor {
    /// Its position is the ray's origin and its forward the ray's direction.
    Ref<Transform> sensorPoint;
    /// The side of the car it sits on: -1 left, +1 right, 0 on the centre line.
    float direction = 0;
    /// 1 while the ray hits something that counts, else 0.
    float weight = 0;
    RayHit hit;
};

/// A fan of forward rays that tells the car's controller whether something is in the way and which side to steer to.
class Sensors : public Behaviour {
public:
    // Before the controller's step, which reads what these rays found.
    static constexpr int kOrder = -10;

    /// The sensor at index 1 breaks ties, so the scene gives at least two.
    std::vector<Sensor> sensorArray;
    float sensorLength = 0;
    /// Hits on objects with this tag do not count.
    std::string IgnoreSensorTag;
    LayerMask mask = Physics::kDefaultMask;

    bool obstacleInPath = false;
    float SensorTurnAmount = 0;
    /// The side chosen, +1 or -1; the controller steers with its opposite.
    float turnmultiplyer = 1;
    float ObstacleAngle = 0;

    bool IsobstacleInPath() const;
    static float SensorValue(std::span<const Sensor> sensors);

    void onStart();
    void onPhysicsStep();
};

/// Pulls the car's body down with a gravity of its own in place of the world's.
class GravityCustom : public Behaviour {
public:
    float gravity = -30;
    Ref<RigidBody> rb;

    void onStart();
    void onPhysicsStep();
};

/// The first hit along a ray that is not part of the car under `own`, in a fixed buffer. Empty when nothing counts.
std::optional<RayHit> firstHitOutside(const Transform* own, Vec3 origin, Vec3 direction, float length, LayerMask mask,
                                      std::string_view ignoredTag = {});

} // namespace Dravo
