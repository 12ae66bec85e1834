#pragma once

#include "engine/math/Quat.h"
#include "engine/physics/WheelSettings.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace engine {

class Collider;
class RigidBody;

namespace physics {
class SceneLink;
class Wheel;
} // namespace physics

/// What a wheel stood on in the last step. Slips run from -1 to 1: 0.25 is a skid and 0.35 wheelspin.
struct WheelHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    Vec3 forward; ///< The way it rolls, along the ground.
    Vec3 sideways;
    float force = 0;        ///< N that it carries
    float forwardSlip = 0;  ///< Positive when it turns forwards faster than the ground passes, negative when locked.
    float sidewaysSlip = 0; ///< Positive when it slides to its right.
};

/// A sprung, driven and steered wheel of the nearest RigidBody above it. It finds the ground with a ray along its
/// object's down axis, on the layers that its own collides with. It is not a Collider: nothing hits it, and queries
/// miss it. WheelSettings explains the values, all of which may be changed every step.
class WheelCollider final : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    Vec3 center() const { return m_settings.center; }
    void setCenter(Vec3 center);
    float radius() const { return m_settings.radius; }
    void setRadius(float radius);
    float travel() const { return m_settings.travel; }
    void setTravel(float travel);
    float mass() const { return m_settings.mass; }
    void setMass(float mass);
    float spinDamping() const { return m_settings.spinDamping; }
    void setSpinDamping(float damping);
    float forceHeight() const { return m_settings.forceHeight; }
    void setForceHeight(float height);
    Suspension suspension() const { return m_settings.suspension; }
    void setSuspension(const Suspension& suspension);
    FrictionCurve forwardFriction() const { return m_settings.forwardFriction; }
    void setForwardFriction(const FrictionCurve& curve);
    FrictionCurve sidewaysFriction() const { return m_settings.sidewaysFriction; }
    void setSidewaysFriction(const FrictionCurve& curve);

    float motorTorque() const { return m_settings.motorTorque; }
    void setMotorTorque(float torque);
    float brakeTorque() const { return m_settings.brakeTorque; }
    void setBrakeTorque(float torque);
    float steerAngle() const { return m_settings.steerAngle; }
    void setSteerAngle(float degrees);

    Ref<RigidBody> body() const;
    /// RigidBody::setWheelSubSteps() on its body.
    void setSubSteps(float speed, int stepsBelow, int stepsAbove);

    /// Positive when rolling forwards.
    float rpm() const;
    void setRpm(float rpm);
    bool isGrounded() const;
    std::optional<WheelHit> groundHit() const;
    /// The kilograms of the body that rest on this wheel.
    float sprungMass() const;
    /// The hub, with travel, steering and spin. It follows an interpolated body smoothly.
    Pose worldPose() const;

    void onEnable();
    void onDisable();
    void onParentChanged();

private:
    friend class physics::SceneLink;

    /// Stores a finite value, and wakes the body if it differs.
    void set(float& setting, float value, const char* what);
    void setCurve(FrictionCurve& setting, const FrictionCurve& curve);

    WheelSettings m_settings;
    mutable Transient<std::shared_ptr<physics::Wheel>> m_wheel;
};

} // namespace engine
