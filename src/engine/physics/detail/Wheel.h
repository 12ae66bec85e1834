#pragma once

#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/geometry/ConvexShape.h"

namespace engine::physics {

class World;

/// A WheelCollider as the simulation sees it: a suspension ray and a tyre.
///
/// Spring and tyre are solved implicitly, as soft limits on the body's velocity. That is what keeps them stable at any
/// speed, and lets a tyre become rigid at a standstill instead of creeping.
class Wheel {
public:
    explicit Wheel(const WheelSettings& settings) : m_settings(settings) {}

    /// Divides the body's mass between its wheels so that it would balance on them.
    static void shareWeight(Body& body);
    /// Lets a body's wheels act on it for one step. Its other forces must have been applied already.
    static void solve(Body& body, const World& world, btScalar seconds);

    /// `mount` is the hub at full compression, in the body's space. True when that is a change.
    bool place(const btTransform& mount, btScalar scale);
    /// The hub against its mount, with travel, steering and spin, `secondsBack` before the end of the last step.
    btTransform hubPose(btScalar secondsBack) const;

    btScalar spin() const { return m_spin; }
    void setSpin(btScalar radiansPerSecond) { m_spin = radiansPerSecond; }
    /// Turning or about to turn, so that the body should stay awake.
    bool isBusy() const;
    void stop();
    /// Forgets the ground and the spin.
    void reset();

    const std::optional<WheelHit>& hit() const { return m_hit; }
    btScalar sprungMass() const { return m_sprungMass; }

    Ref<WheelCollider> owner;
    Body* body = nullptr;
    int layer = 0;

private:
    /// One direction in which the ground pushes the body.
    struct Row {
        void aim(const Body& body, const btVector3& direction, const btVector3& arm, const btVector3& groundVelocity);
        btScalar speed(const Motion& motion) const {
            return axis.dot(motion.linear) + lever.dot(motion.angular) - groundSpeed;
        }
        /// What the speed would be without this row's impulse.
        btScalar freeSpeed(const Motion& motion) const { return freeOf(speed(motion)); }
        btScalar freeOf(btScalar speed) const { return speed - give * impulse; }
        void push(Motion& motion, btScalar amount) const {
            motion.linear += response.linear * amount;
            motion.angular += response.angular * amount;
        }
        void setImpulse(Motion& motion, btScalar total) {
            push(motion, total - impulse);
            impulse = total;
        }

        btVector3 axis{0, 0, 0};
        btVector3 lever{0, 0, 0};
        Motion response;
        btScalar give = 0; ///< m/s for each N·s
        btScalar groundSpeed = 0;
        btScalar impulse = 0; ///< over one sub-step
    };

    struct Slip {
        btScalar ahead; ///< The forward row's speed.
        btScalar forward;
        btScalar sideways;
        btScalar forwardPerSpeed; ///< slip for each m/s of sliding
        btScalar sidewaysPerSpeed;
        btScalar softness; ///< 0 at a standstill, 1 when rolling
    };

    btScalar radius() const;
    btScalar travel() const { return m_settings.travel * m_scale; }
    btScalar restExtension() const { return travel() * (1 - m_settings.suspension.targetPosition); }
    btScalar spinInertia() const;
    btQuaternion steering() const;

    /// Places the mount and its ray for the step.
    void place();
    btVector3 rollingNormal(const World& world, Path ray, const btVector3& normal) const;
    void findGround(const World& world);
    /// Fixes what the step's sub-steps share, each `seconds` long.
    void beginStep(btScalar gravity, btScalar seconds);
    /// Fixes what the sub-step's iterations share.
    void beginSubStep(Motion& motion, btScalar stepSeconds);
    void solveSuspension(Motion& motion);
    void solveTyre(Motion& motion);
    void solveRolling(Motion& motion, btScalar ahead, btScalar compliance, btScalar maxImpulse);
    void endSubStep(const Motion& motion, btScalar seconds);
    void report(const Motion& motion, btScalar subStepSeconds);
    Slip slip(const Motion& motion) const;

    const WheelSettings& m_settings;
    btTransform m_mount = btTransform::getIdentity();
    btScalar m_scale = 1;
    btScalar m_sprungMass = 0;

    std::optional<btScalar> m_extension; ///< How far the hub hangs below the mount; unknown before the first step.
    btScalar m_spin = 0;                 ///< rad/s
    btScalar m_unopposedSpin = 0;        ///< What the motor alone would make of the spin in this sub-step.
    btScalar m_angle = 0;

    std::optional<WheelHit> m_hit;
    btScalar m_uprightness = 1; ///< The cosine between the suspension and the ground's normal.
    btScalar m_subStepSeconds = 0;
    Row m_normal, m_forward, m_sideways;

    // Within one step the settings, the body's pose and the ground hold still, so these are worked out once for it,
    // or for each sub-step.
    btTransform m_placed = btTransform::getIdentity(); ///< The mount in the world.
    Path m_ray;                                        ///< Down the suspension, from the top of the tyre.
    btScalar m_radius = 0;
    btScalar m_spinInertia = 0;
    btScalar m_motorImpulse = 0;  ///< N·m·s in a sub-step
    btScalar m_spinDivisor = 1;   ///< The inertia with the spin's damping over a sub-step.
    btScalar m_maxBraking = 0;    ///< N·m·s in a sub-step
    btScalar m_weight = 0;        ///< N
    btScalar m_restExtension = 0; ///< m
    btScalar m_springImpulse = 0; ///< The spring's and the weight's, over a sub-step.
    btScalar m_resistance = 0;    ///< N·s for each m/s of rising
    btScalar m_springShare = 1;   ///< What the resistance leaves of a push, as its divisor.
    btScalar m_leastRising = 0;   ///< m/s at which the hub stays clear of the ground, or the bump stop lifts it.
};

} // namespace engine::physics
