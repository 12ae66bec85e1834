#pragma once

#include "engine/physics/BodySettings.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

namespace physics {
class Body;
class SceneLink;
} // namespace physics

/// What a push is measured in. It takes effect in the next physics step.
enum class Push {
    Force,         ///< N or N·m, for the length of the step
    Acceleration,  ///< the same, whatever the mass
    Impulse,       ///< N·s or N·m·s
    VelocityChange ///< the same, whatever the mass
};

/// Lets physics move its object, with the colliders at and below it. Writing the transform teleports the body.
/// Spin is in radians a second. A value that is not finite is refused with a warning.
class RigidBody final : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    float mass() const { return m_settings.mass; }
    void setMass(float kilograms);
    /// The share of the velocity lost in a second.
    float linearDamping() const { return m_settings.linearDamping; }
    void setLinearDamping(float damping);
    float angularDamping() const { return m_settings.angularDamping; }
    void setAngularDamping(float damping);
    bool usesGravity() const { return m_settings.usesGravity; }
    void setUsesGravity(bool uses);
    float maxSpin() const { return m_settings.maxSpin; }
    void setMaxSpin(float radiansPerSecond);
    /// How fast it is pushed out of an overlap.
    float maxSeparationSpeed() const { return m_settings.maxSeparationSpeed; }
    void setMaxSeparationSpeed(float speed);
    Freeze frozen() const { return m_settings.frozen; }
    void setFrozen(Freeze frozen);
    /// A kinematic body is moved only by code, and pushes the dynamic ones.
    bool isKinematic() const { return m_settings.kinematic; }
    void setKinematic(bool kinematic);
    /// Between steps the transform glides, one step behind the body.
    bool isInterpolated() const { return m_settings.interpolated; }
    void setInterpolated(bool interpolated);
    /// No body tunnels through the static world. A continuous one does not through other bodies either.
    bool isContinuous() const { return m_settings.continuous; }
    void setContinuous(bool continuous) { m_settings.continuous = continuous; }
    /// Off, its colliders touch nothing and queries miss them.
    bool collides() const { return m_settings.collides; }
    void setCollides(bool collides);
    /// Layers it passes through, whatever the layer matrix says.
    LayerMask excludedLayers() const { return m_settings.excludedLayers; }
    void setExcludedLayers(LayerMask layers);

    // Both follow the solid colliders until they are set, and again after a reset.
    /// From the body's origin along its axes, in metres whatever the scale.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    Inertia inertia() const;
    /// A moment of zero forbids turning about that axis.
    void setInertia(Inertia inertia);
    void resetInertia();

    /// Where physics has it, which an interpolated transform lags behind.
    Vec3 position() const;
    Quat rotation() const;
    /// These teleport the body and its transform.
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    /// A kinematic body travels there during the next step, pushing what is in the way. A dynamic one is there at
    /// once and keeps its velocity. Both stay smoothly interpolated.
    void moveTo(Vec3 position);
    void turnTo(Quat rotation);
    /// Draws it there and leaves it where physics has it: its joints and contacts never feel the move, and asleep
    /// it sleeps on. The next time physics writes its pose, it is drawn where physics has it again.
    void showAt(Vec3 position, Quat rotation);

    /// Of the centre of mass. A kinematic body reports its last step's, and ignores writes and pushes.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 spin);
    Vec3 velocityAt(Vec3 worldPoint) const;

    void addForce(Vec3 force, Push push = Push::Force);
    void addForceAt(Vec3 force, Vec3 worldPoint, Push push = Push::Force);
    void addTorque(Vec3 torque, Push push = Push::Force);
    /// Along the body's own axes.
    void addLocalForce(Vec3 force, Push push = Push::Force) { addForce(rotation() * force, push); }
    void addLocalTorque(Vec3 torque, Push push = Push::Force) { addTorque(rotation() * torque, push); }

    bool isAsleep() const;
    void sleep();
    void wake();
    /// The kinetic energy for each kilogram below which it may fall asleep; 0 keeps it awake.
    float sleepEnergy() const { return m_settings.sleepEnergy; }
    void setSleepEnergy(float energy);

    /// How many times in each step its wheels are solved, below and above a speed in m/s.
    void setWheelSubSteps(float speed, int stepsBelow, int stepsAbove);

    /// The first thing that its solid colliders would run into.
    std::optional<RayHit> sweep(Vec3 direction, float maxDistance, Triggers triggers = Triggers::Ignore) const;

    void onEnable();
    void onDisable();
    void onPhysicsStep();

private:
    friend class physics::SceneLink;

    /// The simulated body, with every pending change of the scene taken in.
    physics::Body& current() const;
    void setAmount(float& setting, float value, const char* what);
    void settingsChanged();

    BodySettings m_settings;
    mutable Transient<std::shared_ptr<physics::Body>> m_body;
    /// The transform's pose when physics last read or wrote it; any other pose is the game's doing.
    Pose m_knownPose;
};

} // namespace engine
